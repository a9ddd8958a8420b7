/*
 * Implements file access on a POSIX system. FPhysicalPlatformFile answers existence, size, time
 * and permission questions with stat, opens files as FFileHandlePosix wrappers around stdio FILE
 * streams, and lists folders with opendir/readdir in a case-insensitive name order. The generic
 * IPlatformFile methods below (recursive listing, folder trees, recursive deletion, copying and
 * finding files) use only virtual calls, so they work on whichever platform file the manager hands
 * out. FPlatformFileManager returns the physical one unless a topmost platform file has been set.
 * Paths are converted to UTF-8 with forward slashes before each system call.
 */
#include "GenericPlatform/GenericPlatformFile.h"

#include "Algo/Sort.h"
#include "HAL/PlatformFileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"
#include "Containers/StringConv.h"
#include "StandIn/StringConv.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	// The path in UTF-8 with forward slashes (a backslash byte is never part of a longer UTF-8 sequence).
	void ToNative(const TCHAR* Path, std::string& OutNative)
	{
		UE::Core::Private::ConvertTCHARToUTF8(Path, static_cast<int32>(std::char_traits<TCHAR>::length(Path)), OutNative);
		std::replace(OutNative.begin(), OutNative.end(), '\\', '/');
	}

	std::string ToNative(const TCHAR* Path)
	{
		std::string Native;
		ToNative(Path, Native);
		return Native;
	}

	bool Stat(const TCHAR* Path, struct stat& OutStat)
	{
		// Files are looked for very often, from several threads at once: each thread converts into its own buffer.
		thread_local std::string Native;
		ToNative(Path, Native);
		// Any stat failure, including a missing path, reads as false.
		return ::stat(Native.c_str(), &OutStat) == 0;
	}

	FDateTime ToDateTime(const timespec& Time)
	{
		// FDateTime ticks are 100 ns, so nanoseconds are divided by 100: 1,500 ns adds 15 ticks.
		return FDateTime(FDateTime::FromUnixTimestamp(Time.tv_sec).GetTicks() + Time.tv_nsec / 100);
	}

	FFileStatData ToStatData(const struct stat& FileStat)
	{
		// Folders report a size of -1, and an entry counts as read-only when its owner write bit
		// is clear.
		const bool bIsDirectory = S_ISDIR(FileStat.st_mode);
		// Linux keeps no creation time here: the last status change stands in for it.
		return FFileStatData(ToDateTime(FileStat.st_ctim), ToDateTime(FileStat.st_atim), ToDateTime(FileStat.st_mtim),
			bIsDirectory ? -1 : static_cast<int64>(FileStat.st_size), bIsDirectory, (FileStat.st_mode & S_IWUSR) == 0);
	}

	// Owns its FILE stream and closes it on destruction; callers delete the handle, or hold it in
	// a TUniquePtr, to close the file.
	class FFileHandlePosix final : public IFileHandle
	{
	public:
		explicit FFileHandlePosix(FILE* InFile) : File(InFile) {}

		virtual ~FFileHandlePosix() override { std::fclose(File); }

		virtual int64 Tell() override { return static_cast<int64>(ftello(File)); }

		virtual bool Seek(int64 NewPosition) override
		{
			return fseeko(File, static_cast<off_t>(NewPosition), SEEK_SET) == 0;
		}

		virtual bool SeekFromEnd(int64 NewPositionRelativeToEnd) override
		{
			return fseeko(File, static_cast<off_t>(NewPositionRelativeToEnd), SEEK_END) == 0;
		}

		virtual bool Read(uint8* Destination, int64 BytesToRead) override
		{
			// Zero bytes succeed without calling fread; otherwise a short read, such as one at end
			// of file, is a failure.
			return BytesToRead == 0 || std::fread(Destination, 1, static_cast<SIZE_T>(BytesToRead), File) ==
										   static_cast<SIZE_T>(BytesToRead);
		}

		virtual bool Write(const uint8* Source, int64 BytesToWrite) override
		{
			return BytesToWrite == 0 ||
				   std::fwrite(Source, 1, static_cast<SIZE_T>(BytesToWrite), File) == static_cast<SIZE_T>(BytesToWrite);
		}

		// Both kinds of flush are the same fflush of the stream's buffer.
		virtual bool Flush(const bool bFullFlush) override { return std::fflush(File) == 0; }

		virtual int64 Size() override
		{
			struct stat FileStat;
			// The size comes from the stream's descriptor, or -1 when fstat fails.
			return fstat(fileno(File), &FileStat) == 0 ? static_cast<int64>(FileStat.st_size) : -1;
		}

	private:
		FILE* File;
	};

	/** The disk, through POSIX calls; relative paths resolve against the working folder. */
	class FPhysicalPlatformFile final : public IPlatformFile
	{
	public:
		virtual const TCHAR* GetName() const override { return TEXT("PhysicalFile"); }

		virtual bool FileExists(const TCHAR* Filename) override
		{
			struct stat FileStat;
			// Only regular files count, so a folder of that name is not a file.
			return Stat(Filename, FileStat) && S_ISREG(FileStat.st_mode);
		}

		virtual int64 FileSize(const TCHAR* Filename) override
		{
			struct stat FileStat;
			return Stat(Filename, FileStat) && S_ISREG(FileStat.st_mode) ? static_cast<int64>(FileStat.st_size) : -1;
		}

		virtual bool DeleteFile(const TCHAR* Filename) override
		{
			// Read-only files are never deleted here, which is why DeleteDirectoryRecursively
			// clears the flag first.
			if (!FileExists(Filename) || IsReadOnly(Filename))
			{
				return false;
			}
			return ::unlink(ToNative(Filename).c_str()) == 0;
		}

		virtual bool IsReadOnly(const TCHAR* Filename) override
		{
			struct stat FileStat;
			return Stat(Filename, FileStat) && (FileStat.st_mode & S_IWUSR) == 0;
		}

		virtual bool MoveFile(const TCHAR* To, const TCHAR* From) override
		{
			// An existing destination is replaced unless it is read-only.
			if (!FileExists(From) || (FileExists(To) && IsReadOnly(To)))
			{
				return false;
			}
			if (::rename(ToNative(From).c_str(), ToNative(To).c_str()) == 0)
			{
				return true;
			}
			// Across file systems rename cannot work: copy, then remove the original.
			return errno == EXDEV && CopyFile(To, From) && ::unlink(ToNative(From).c_str()) == 0;
		}

		virtual bool SetReadOnly(const TCHAR* Filename, bool bNewReadOnlyValue) override
		{
			struct stat FileStat;
			if (!Stat(Filename, FileStat))
			{
				return false;
			}
			const mode_t WriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
			// Making a file read-only clears the owner, group and other write bits; making it
			// writable sets only the owner's bit. The 07777 mask keeps the permission bits and
			// drops the file-type bits of st_mode.
			const mode_t NewMode = bNewReadOnlyValue ? (FileStat.st_mode & ~WriteBits) : (FileStat.st_mode | S_IWUSR);
			return ::chmod(ToNative(Filename).c_str(), NewMode & 07777) == 0;
		}

		virtual FDateTime GetTimeStamp(const TCHAR* Filename) override
		{
			struct stat FileStat;
			// A missing path gives FDateTime::MinValue.
			return Stat(Filename, FileStat) ? ToDateTime(FileStat.st_mtim) : FDateTime::MinValue();
		}

		virtual FFileStatData GetStatData(const TCHAR* FilenameOrDirectory) override
		{
			struct stat FileStat;
			return Stat(FilenameOrDirectory, FileStat) ? ToStatData(FileStat) : FFileStatData();
		}

		virtual IFileHandle* OpenRead(const TCHAR* Filename, bool bAllowWrite) override
		{
			// Only regular files open for reading.
			if (!FileExists(Filename))
			{
				return nullptr;
			}
			FILE* File = std::fopen(ToNative(Filename).c_str(), "rb");
			return File ? new FFileHandlePosix(File) : nullptr;
		}

		virtual IFileHandle* OpenWrite(const TCHAR* Filename, bool bAppend, bool bAllowRead) override
		{
			if (FileExists(Filename) && IsReadOnly(Filename))
			{
				return nullptr;
			}
			// "wb" and "w+b" empty an existing file, while "ab" and "a+b" write at its end; the +
			// modes also allow reading.
			const char* Mode = bAppend ? (bAllowRead ? "a+b" : "ab") : (bAllowRead ? "w+b" : "wb");
			FILE* File = std::fopen(ToNative(Filename).c_str(), Mode);
			return File ? new FFileHandlePosix(File) : nullptr;
		}

		virtual bool DirectoryExists(const TCHAR* Directory) override
		{
			struct stat FileStat;
			return Stat(Directory, FileStat) && S_ISDIR(FileStat.st_mode);
		}

		virtual bool CreateDirectory(const TCHAR* Directory) override
		{
			// A folder that already exists counts as success; the 0775 mode is still subject to
			// the process umask.
			return ::mkdir(ToNative(Directory).c_str(), 0775) == 0 || DirectoryExists(Directory);
		}

		virtual bool DeleteDirectory(const TCHAR* Directory) override
		{
			// rmdir removes only empty folders.
			return ::rmdir(ToNative(Directory).c_str()) == 0;
		}

		virtual bool IterateDirectory(const TCHAR* Directory, FDirectoryVisitor& Visitor) override
		{
			DIR* Handle = ::opendir(ToNative(Directory).c_str());
			if (!Handle)
			{
				// A folder that cannot be opened fails before any entry is visited.
				return false;
			}
			struct FEntry
			{
				FString Name;
				/** The name in lower case, made once: a sort compares each name many times. */
				FString FoldedName;
				// Folders and files as the listing tells them; links and file systems that do not tell are asked.
				unsigned char Type = DT_UNKNOWN;
			};
			TArray<FEntry> Entries;
			while (const dirent* Entry = ::readdir(Handle))
			{
				// The . and .. entries are skipped, so a recursive walk never revisits a folder
				// through them.
				if (std::strcmp(Entry->d_name, ".") != 0 && std::strcmp(Entry->d_name, "..") != 0)
				{
					FString Name = UE::StandIn::FromUtf8(Entry->d_name);
					FString FoldedName = Name.ToLower();
					Entries.Add({MoveTemp(Name), MoveTemp(FoldedName), Entry->d_type});
				}
			}
			::closedir(Handle);

			// The disk's own order is arbitrary; list as Windows does, by name ignoring case.
			Algo::Sort(Entries, [](const FEntry& A, const FEntry& B)
			{
				// Names compare ignoring case first, and names equal but for case are then ordered
				// case-sensitively, e.g. "Readme" before "readme", so the order is the same on
				// every run.
				const int32 Order = A.FoldedName.Compare(B.FoldedName, ESearchCase::CaseSensitive);
				return Order != 0 ? Order < 0 : A.Name.Compare(B.Name, ESearchCase::CaseSensitive) < 0;
			});

			// One path for every entry, its name put after the folder's each time.
			FString Path = Directory;
			FPaths::NormalizeFilename(Path);
			if (!Path.IsEmpty() && !Path.EndsWith(TEXT("/")))
			{
				Path += TEXT("/");
			}
			const int32 PrefixLength = Path.Len();
			for (const FEntry& Entry : Entries)
			{
				// The path is cut back to the folder prefix without freeing memory, so every entry
				// reuses the same buffer.
				Path.LeftInline(PrefixLength, EAllowShrinking::No);
				Path += Entry.Name;
				// Links to folders count as folders, so recursive walks go into them.
				const bool bIsDirectory = Entry.Type == DT_DIR || ((Entry.Type == DT_UNKNOWN || Entry.Type == DT_LNK) && DirectoryExists(*Path));
				// A false from the visitor stops the listing, and IterateDirectory returns false.
				if (!Visitor.Visit(*Path, bIsDirectory))
				{
					return false;
				}
			}
			return true;
		}
	};

	class FFunctionVisitor final : public IPlatformFile::FDirectoryVisitor
	{
	public:
		explicit FFunctionVisitor(IPlatformFile::FDirectoryVisitorFunc InFunc) : Func(InFunc) {}

		virtual bool Visit(const TCHAR* FilenameOrDirectory, bool bIsDirectory) override
		{
			return Func(FilenameOrDirectory, bIsDirectory);
		}

	private:
		IPlatformFile::FDirectoryVisitorFunc Func;
	};
}

bool IPlatformFile::IterateDirectory(const TCHAR* Directory, FDirectoryVisitorFunc Visitor)
{
	FFunctionVisitor FunctionVisitor(Visitor);
	return IterateDirectory(Directory, FunctionVisitor);
}

bool IPlatformFile::IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitor& Visitor)
{
	// Each entry is visited before the contents of a folder entry.
	return IterateDirectory(Directory,
							[this, &Visitor](const TCHAR* FilenameOrDirectory, bool bIsDirectory)
							{
								if (!Visitor.Visit(FilenameOrDirectory, bIsDirectory))
								{
									return false;
								}
								// A false from any level ends the whole walk and is returned up
								// through every level.
								return !bIsDirectory || IterateDirectoryRecursively(FilenameOrDirectory, Visitor);
							});
}

bool IPlatformFile::IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitorFunc Visitor)
{
	FFunctionVisitor FunctionVisitor(Visitor);
	return IterateDirectoryRecursively(Directory, FunctionVisitor);
}

bool IPlatformFile::CreateDirectoryTree(const TCHAR* Directory)
{
	FString Path = Directory;
	FPaths::NormalizeFilename(Path);
	// An empty path or an existing folder succeeds at once.
	if (Path.IsEmpty() || DirectoryExists(*Path))
	{
		return true;
	}
	// An absolute path keeps its leading slash; empty segments from doubled slashes are dropped.
	FString Built = Path.StartsWith(TEXT("/")) ? FString(TEXT("/")) : FString();
	TArray<FString> Segments;
	Path.ParseIntoArray(Segments, TEXT("/"), true);
	for (const FString& Segment : Segments)
	{
		// e.g. /a/b/c checks and creates /a, then /a/b, then /a/b/c, stopping at the first folder
		// that cannot be made.
		Built += Segment;
		if (!DirectoryExists(*Built) && !CreateDirectory(*Built))
		{
			return false;
		}
		Built += TEXT("/");
	}
	return true;
}

bool IPlatformFile::DeleteDirectoryRecursively(const TCHAR* Directory)
{
	TArray<FString> Files;
	TArray<FString> Folders;
	// Everything is collected before anything is deleted; the listing puts each folder ahead of
	// its contents.
	IterateDirectoryRecursively(Directory,
								[&Files, &Folders](const TCHAR* Path, bool bIsDirectory)
								{
									(bIsDirectory ? Folders : Files).Add(Path);
									return true;
								});
	for (const FString& File : Files)
	{
		// Read-only is cleared because DeleteFile refuses read-only files; a failed delete is not
		// reported here, only through the final check.
		SetReadOnly(*File, false);
		DeleteFile(*File);
	}
	// Deepest folders first.
	for (int32 Index = Folders.Num() - 1; Index >= 0; --Index)
	{
		// Walking the pre-order listing backwards reaches each folder after its children, so it is
		// empty by the time rmdir runs.
		DeleteDirectory(*Folders[Index]);
	}
	DeleteDirectory(Directory);
	// The result is whether the folder is gone, not whether each step worked.
	return !DirectoryExists(Directory);
}

bool IPlatformFile::CopyFile(const TCHAR* To, const TCHAR* From)
{
	IFileHandle* Source = OpenRead(From);
	if (!Source)
	{
		return false;
	}
	// OpenWrite empties an existing destination and fails on a read-only one.
	IFileHandle* Dest = OpenWrite(To);
	if (!Dest)
	{
		delete Source;
		return false;
	}
	bool bSuccess = true;
	TArray<uint8> Buffer;
	Buffer.SetNumZeroed(1024 * 1024);
	for (int64 Remaining = Source->Size(); Remaining > 0 && bSuccess;)
	{
		// e.g. a 2.5 MiB file copies in chunks of 1 MiB, 1 MiB and 0.5 MiB; the first failed read
		// or write ends the loop and leaves a partial destination.
		const int64 Chunk = Remaining < Buffer.Num() ? Remaining : Buffer.Num();
		bSuccess = Source->Read(Buffer.GetData(), Chunk) && Dest->Write(Buffer.GetData(), Chunk);
		Remaining -= Chunk;
	}
	delete Source;
	delete Dest;
	return bSuccess;
}

void IPlatformFile::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
	const FString Extension = FileExtension ? FileExtension : TEXT("");
	IterateDirectory(Directory,
					 [&FoundFiles, &Extension](const TCHAR* Path, bool bIsDirectory)
					 {
						 // The extension is matched as a case-sensitive suffix of the whole path,
						 // so ".txt" does not match "a.TXT"; a null or empty extension matches
						 // every file.
						 if (!bIsDirectory && FString(Path).EndsWith(Extension, ESearchCase::CaseSensitive))
						 {
							 FoundFiles.Add(Path);
						 }
						 return true;
					 });
}

void IPlatformFile::FindFilesRecursively(TArray<FString>& FoundFiles, const TCHAR* Directory,
										 const TCHAR* FileExtension)
{
	const FString Extension = FileExtension ? FileExtension : TEXT("");
	IterateDirectoryRecursively(Directory,
								[&FoundFiles, &Extension](const TCHAR* Path, bool bIsDirectory)
								{
									// The same suffix rule as FindFiles, applied over the whole
									// tree in visiting order.
									if (!bIsDirectory && FString(Path).EndsWith(Extension, ESearchCase::CaseSensitive))
									{
										FoundFiles.Add(Path);
									}
									return true;
								});
}

FString IPlatformFile::ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename)
{
	return FPaths::ConvertRelativePathToFull(FString(Filename));
}

FString IPlatformFile::ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename)
{
	// Writing uses the same absolute path as reading.
	return ConvertToAbsolutePathForExternalAppForRead(Filename);
}

FPlatformFileManager& FPlatformFileManager::Get()
{
	// Created on the first call and never deleted.
	static FPlatformFileManager* Singleton = new FPlatformFileManager();
	return *Singleton;
}

IPlatformFile& FPlatformFileManager::GetPlatformFile()
{
	static IPlatformFile* Physical = new FPhysicalPlatformFile();
	// The physical file is also created once and never deleted; a topmost platform file, when set,
	// takes precedence over it.
	return TopmostPlatformFile ? *TopmostPlatformFile : *Physical;
}

void FPlatformFileManager::SetPlatformFile(IPlatformFile* NewTopmostPlatformFile)
{
	// The pointer is only stored, so it must stay valid while it is set; nullptr returns to the
	// physical file.
	TopmostPlatformFile = NewTopmostPlatformFile;
}

IPlatformFile* FPlatformFileManager::FindPlatformFile(const TCHAR* Name)
{
	IPlatformFile& PlatformFile = GetPlatformFile();
	// Only the current platform file is compared, by name and ignoring case; any other name gives
	// nullptr.
	return FCString::Stricmp(PlatformFile.GetName(), Name) == 0 ? &PlatformFile : nullptr;
}
