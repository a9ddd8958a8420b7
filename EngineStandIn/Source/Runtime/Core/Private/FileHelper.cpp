/*
 * Loads files into byte arrays or strings, and saves bytes, strings or lines, all through the
 * current platform file from FPlatformFileManager. Reading text detects a UTF-16 mark in either
 * byte order or a UTF-8 mark, and otherwise decodes the text as UTF-8. Saving text runs Encode,
 * which by default chooses ANSI for pure ASCII and UTF-16LE with a mark otherwise. Every save goes
 * through WriteBytes, which applies the write flags and creates the target folder first.
 */
#include "Misc/FileHelper.h"

#include "Containers/StringConv.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/Paths.h"
#include "Templates/UniquePtr.h"

#include <string>

namespace
{
	IPlatformFile& PlatformFile()
	{
		return FPlatformFileManager::Get().GetPlatformFile();
	}

	template <typename ArrayType>
	bool LoadToArray(ArrayType& Result, const TCHAR* Filename)
	{
		TUniquePtr<IFileHandle> Handle(PlatformFile().OpenRead(Filename));
		if (!Handle)
		{
			return false;
		}
		const int64 Size = Handle->Size();
		// A file larger than the array's size type can count, e.g. beyond int32's maximum for
		// TArray, fails rather than being cut short; so does a size of -1 from a failed fstat.
		if (Size < 0 || Size > static_cast<int64>(TNumericLimits<typename ArrayType::SizeType>::Max()))
		{
			return false;
		}
		// Result is emptied only once the file is open and its size is accepted; an earlier
		// failure leaves it as it was.
		Result.Reset();
		Result.AddUninitialized(static_cast<typename ArrayType::SizeType>(Size));
		// The handle closes when Handle goes out of scope, on every return path.
		return Handle->Read(Result.GetData(), Size);
	}

	/** Writes the bytes, honouring the engine's write flags; creates the folder first. */
	bool WriteBytes(const uint8* Data, int64 Size, const TCHAR* Filename, IFileManager* FileManager, uint32 WriteFlags)
	{
		IFileManager& Manager = FileManager ? *FileManager : IFileManager::Get();
		// With NoReplaceExisting set, an existing file is never touched.
		if ((WriteFlags & FILEWRITE_NoReplaceExisting) && Manager.FileExists(Filename))
		{
			return false;
		}
		if ((WriteFlags & FILEWRITE_EvenIfReadOnly) && Manager.FileExists(Filename))
		{
			// Clearing read-only lets OpenWrite succeed, since OpenWrite refuses read-only files.
			PlatformFile().SetReadOnly(Filename, false);
		}
		const FString Directory = FPaths::GetPath(FString(Filename));
		if (!Directory.IsEmpty())
		{
			// Creates every missing parent folder; a bare file name has no folder part and skips
			// this step.
			Manager.MakeDirectory(*Directory, true);
		}
		TUniquePtr<IFileHandle> Handle(PlatformFile().OpenWrite(Filename, (WriteFlags & FILEWRITE_Append) != 0,
																(WriteFlags & FILEWRITE_AllowRead) != 0));
		if (!Handle)
		{
			return false;
		}
		// The flush pushes buffered bytes out before the handle closes, so a failed write shows in
		// the result.
		return Handle->Write(Data, Size) && Handle->Flush();
	}

	void AppendUtf16LE(std::string& Out, uint32 Code)
	{
		auto Put = [&Out](uint32 Unit)
		{
			Out.push_back(static_cast<char>(Unit & 0xFF));
			Out.push_back(static_cast<char>((Unit >> 8) & 0xFF));
		};
		// e.g. U+1F600 becomes 0xF600 after the subtraction, giving the high unit 0xD800+0x3D =
		// 0xD83D and the low unit 0xDC00+0x200 = 0xDE00.
		if (Code >= 0x10000 && Code <= 0x10FFFF)
		{
			Code -= 0x10000;
			Put(0xD800 + (Code >> 10));
			Put(0xDC00 + (Code & 0x3FF));
		}
		else
		{
			// Values beyond Unicode become U+FFFD; values below 0x10000 are written as one unit.
			Put(Code > 0x10FFFF ? 0xFFFD : Code);
		}
	}

	std::string Encode(FStringView String, FFileHelper::EEncodingOptions EncodingOptions)
	{
		using EEncodingOptions = FFileHelper::EEncodingOptions;
		// If every character is at most 0x7F the text is written as ANSI; any higher character
		// switches to UTF-16LE with a mark.
		if (EncodingOptions == EEncodingOptions::AutoDetect)
		{
			EncodingOptions = EEncodingOptions::ForceAnsi;
			for (const TCHAR Char : String)
			{
				if (static_cast<uint32>(Char) > 0x7F)
				{
					EncodingOptions = EEncodingOptions::ForceUnicode;
					break;
				}
			}
		}

		std::string Bytes;
		switch (EncodingOptions)
		{
			case EEncodingOptions::ForceUnicode:
				// FF FE is the little-endian mark that BufferToString recognises.
				Bytes = "\xFF\xFE";
				for (const TCHAR Char : String)
				{
					AppendUtf16LE(Bytes, static_cast<uint32>(Char));
				}
				break;
			case EEncodingOptions::ForceUTF8:
				UE::Core::Private::ConvertTCHARToUTF8(String.GetData(), String.Len(), Bytes);
				Bytes.insert(0, "\xEF\xBB\xBF");
				break;
			case EEncodingOptions::ForceUTF8WithoutBOM:
				UE::Core::Private::ConvertTCHARToUTF8(String.GetData(), String.Len(), Bytes);
				break;
			case EEncodingOptions::ForceAnsi:
			default:
				UE::Core::Private::ConvertTCHARToAnsi(String.GetData(), String.Len(), Bytes);
				break;
		}
		return Bytes;
	}

	void DecodeUtf16(FString& Result, const uint8* Buffer, int32 Size, bool bBigEndian)
	{
		std::wstring Wide;
		Wide.reserve(static_cast<SIZE_T>(Size / 2));
		auto UnitAt = [&](int32 Index) -> uint32
		{
			return bBigEndian ? (uint32(Buffer[Index]) << 8) | Buffer[Index + 1]
							  : (uint32(Buffer[Index + 1]) << 8) | Buffer[Index];
		};
		// An odd trailing byte is dropped.
		for (int32 Index = 0; Index + 1 < Size; Index += 2)
		{
			const uint32 Unit = UnitAt(Index);
			// A high surrogate followed by a low one joins into one code point; a lone surrogate
			// is kept as its own unit.
			if (Unit >= 0xD800 && Unit <= 0xDBFF && Index + 3 < Size)
			{
				const uint32 Low = UnitAt(Index + 2);
				if (Low >= 0xDC00 && Low <= 0xDFFF)
				{
					// e.g. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
					Wide.push_back(static_cast<TCHAR>(0x10000 + ((Unit - 0xD800) << 10) + (Low - 0xDC00)));
					Index += 2;
					continue;
				}
			}
			Wide.push_back(static_cast<TCHAR>(Unit));
		}
		Result = FString::ConstructFromPtrSize(Wide.c_str(), static_cast<int32>(Wide.size()));
	}
}

void FFileHelper::BufferToString(FString& Result, const uint8* Buffer, int32 Size)
{
	if (Size >= 2 && Buffer[0] == 0xFF && Buffer[1] == 0xFE)
	{
		DecodeUtf16(Result, Buffer + 2, Size - 2, false);
	}
	else if (Size >= 2 && Buffer[0] == 0xFE && Buffer[1] == 0xFF)
	{
		DecodeUtf16(Result, Buffer + 2, Size - 2, true);
	}
	else
	{
		// A UTF-8 mark is skipped; text with no mark at all is also read as UTF-8.
		const int32 Skip = (Size >= 3 && Buffer[0] == 0xEF && Buffer[1] == 0xBB && Buffer[2] == 0xBF) ? 3 : 0;
		std::wstring Wide;
		UE::Core::Private::ConvertUTF8ToTCHAR(reinterpret_cast<const ANSICHAR*>(Buffer) + Skip, Size - Skip, Wide);
		Result = FString::ConstructFromPtrSize(Wide.c_str(), static_cast<int32>(Wide.size()));
	}
	// A text file may carry a terminator; strings do not.
	while (Result.Len() > 0 && Result[Result.Len() - 1] == 0)
	{
		Result.LeftChopInline(1);
	}
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags)
{
	return LoadToArray(Result, Filename);
}

bool FFileHelper::LoadFileToArray(TArray64<uint8>& Result, const TCHAR* Filename, uint32 Flags)
{
	return LoadToArray(Result, Filename);
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags, uint32 ReadFlags)
{
	TArray<uint8> Bytes;
	// Reading goes through a TArray, so files larger than int32 can count fail.
	if (!LoadFileToArray(Bytes, Filename, ReadFlags))
	{
		return false;
	}
	BufferToString(Result, Bytes.GetData(), Bytes.Num());
	return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
	FString Text;
	if (!LoadFileToString(Text, Filename))
	{
		return false;
	}
	Text.ParseIntoArrayLines(Result);
	return true;
}

bool FFileHelper::SaveArrayToFile(TArrayView64<const uint8> Array, const TCHAR* Filename, IFileManager* FileManager,
								  uint32 WriteFlags)
{
	return WriteBytes(Array.GetData(), Array.Num(), Filename, FileManager, WriteFlags);
}

bool FFileHelper::SaveArrayToFile(const TArray64<uint8>& Array, const TCHAR* Filename, IFileManager* FileManager,
								  uint32 WriteFlags)
{
	return WriteBytes(Array.GetData(), Array.Num(), Filename, FileManager, WriteFlags);
}

bool FFileHelper::SaveStringToFile(FStringView String, const TCHAR* Filename, EEncodingOptions EncodingOptions,
								   IFileManager* FileManager, uint32 WriteFlags)
{
	const std::string Bytes = Encode(String, EncodingOptions);
	return WriteBytes(reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int64>(Bytes.size()), Filename,
					  FileManager, WriteFlags);
}

bool FFileHelper::SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename,
										EEncodingOptions EncodingOptions, IFileManager* FileManager, uint32 WriteFlags)
{
	FString Combined;
	for (const FString& Line : Lines)
	{
		Combined += Line;
		// Every line, the last one included, ends with LINE_TERMINATOR.
		Combined += LINE_TERMINATOR;
	}
	return SaveStringToFile(Combined, Filename, EncodingOptions, FileManager, WriteFlags);
}
