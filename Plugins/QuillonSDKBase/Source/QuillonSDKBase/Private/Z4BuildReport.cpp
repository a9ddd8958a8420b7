/*
 * Builds a JSON build report that is saved next to a cooked pak, in editor builds only. The
 * constructor reads a UZ4Package and records, for each main asset, its closure: the asset itself
 * plus every dependency package whose reference list names it. It also records the inverse, from
 * package to main assets, and the package's outside dependencies. After SetFindings and
 * AddManifestEntry fill in findings and mount-path records, Write takes the files that
 * ParseListing read from a pak listing and sorts them. Write then compares them with the report
 * already at the same path, streams the new JSON, saves it and returns a one-line summary.
 */
#include "Z4BuildReport.h"

#if WITH_EDITOR

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformFileManager.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/DateTime.h"
#include "Misc/EngineVersion.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Misc/SecureHash.h"
#include "QuillonSDKBase.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "UObject/Package.h"
#include "Z4Package.h"

// The LOCTEXT calls in SummarizeChanges use this namespace; it is undefined at the end of the file
// so it does not carry into other code.
#define LOCTEXT_NAMESPACE "Z4BuildReport"

namespace
{
	// Used both to look the plugin up and as the plugin name written in the report.
	const TCHAR* const PluginName = TEXT("QuillonSDKBase");

	// Ordinal order, so that every editor, whatever its language, writes the same report.
	bool IsBefore(const FString& A, const FString& B)
	{
		return A.Compare(B, ESearchCase::CaseSensitive) < 0;
	}

	// Compares the names' strings, so the order is textual rather than the order FName keeps
	// internally; each comparison converts both names.
	void SortNames(TArray<FName>& Names)
	{
		Names.Sort([](const FName& A, const FName& B) { return IsBefore(A.ToString(), B.ToString()); });
	}

	// Writes a named JSON array of strings; an empty input still writes an empty array, so readers
	// always find the field.
	void WriteStrings(TJsonWriter<>& Writer, const TCHAR* Identifier, const TArray<FString>& Strings)
	{
		Writer.WriteArrayStart(Identifier);
		for (const FString& String : Strings)
		{
			Writer.WriteValue(String);
		}
		Writer.WriteArrayEnd();
	}

	// Same as the overload above, with each name written as its string.
	void WriteStrings(TJsonWriter<>& Writer, const TCHAR* Identifier, const TArray<FName>& Names)
	{
		Writer.WriteArrayStart(Identifier);
		for (const FName& Name : Names)
		{
			Writer.WriteValue(Name.ToString());
		}
		Writer.WriteArrayEnd();
	}

	/** The SHA-1 of the file as 40 upper-case hexadecimal digits, read a piece at a time; empty when it cannot be read. */
	FString HashFile(const FString& Path)
	{
		TUniquePtr<IFileHandle> File(FPlatformFileManager::Get().GetPlatformFile().OpenRead(*Path));
		if (!File)
		{
			return FString();
		}
		FSHA1 Sha;
		TArray<uint8> Buffer;
		// A 1 MiB buffer is reused for each piece, so memory stays flat however large the pak is.
		Buffer.SetNumUninitialized(1024 * 1024);
		// A zero-length file skips the loop and yields the hash of empty input. Any failed read
		// returns an empty string, so a pak that cannot be read gets an empty sha1 rather than a
		// partial digest.
		for (int64 Remaining = File->Size(); Remaining > 0;)
		{
			// The last piece reads only what remains: a 2.5 MiB file is read as 1, 1 and 0.5 MiB.
			const int64 Count = FMath::Min<int64>(Remaining, Buffer.Num());
			if (!File->Read(Buffer.GetData(), Count))
			{
				return FString();
			}
			Sha.Update(Buffer.GetData(), Count);
			Remaining -= Count;
		}
		return Sha.Finalize().ToString();
	}

	/** "+12.4 KB", "−512 B": a size change as a creator reads it (1 KB = 1024 bytes). */
	FString FormatSizeDifference(int64 Bytes)
	{
		// Uses a minus sign character rather than a hyphen, matching the minus in the summary
		// pattern.
		const TCHAR* Sign = Bytes < 0 ? TEXT("\u2212") : TEXT("+");
		// Negating Bytes directly would overflow for the most negative int64, so the magnitude is
		// computed as -(Bytes+1) and then 1 is added in unsigned arithmetic: -512 gives 511 + 1 =
		// 512.
		const uint64 Magnitude = Bytes < 0 ? static_cast<uint64>(-(Bytes + 1)) + 1 : static_cast<uint64>(Bytes);
		// Picks the unit by magnitude. 1023 gives "+1023 B", 12700 gives 12700 / 1024 = 12.40,
		// written "+12.4 KB", and anything from 1048576 up is written in MB.
		if (Magnitude < 1024)
		{
			return FString::Printf(TEXT("%s%llu B"), Sign, static_cast<unsigned long long>(Magnitude));
		}
		if (Magnitude < 1024 * 1024)
		{
			return FString::Printf(TEXT("%s%.1f KB"), Sign, Magnitude / 1024.0);
		}
		return FString::Printf(TEXT("%s%.1f MB"), Sign, Magnitude / (1024.0 * 1024.0));
	}

	// Finds the first occurrence of Name and takes the value after it, up to a space, a comma or
	// the end of the line. Applied to ", size: 2048 bytes" with " size: ", it yields "2048". It
	// returns false if the name is missing or the value is empty; OutValue is still overwritten
	// whenever the name is found.
	bool TryGetListedField(const FString& Line, const TCHAR* Name, FString& OutValue)
	{
		const int32 Start = Line.Find(Name, ESearchCase::CaseSensitive);
		if (Start == INDEX_NONE)
		{
			return false;
		}
		const int32 ValueStart = Start + FCString::Strlen(Name);
		int32 ValueEnd = ValueStart;
		while (ValueEnd < Line.Len() && Line[ValueEnd] != TEXT(' ') && Line[ValueEnd] != TEXT(','))
		{
			++ValueEnd;
		}
		OutValue = Line.Mid(ValueStart, ValueEnd - ValueStart);
		return ValueEnd > ValueStart;
	}
}

// Replaces any earlier findings; they are written in the order given, not sorted.
void FZ4BuildReport::SetFindings(TArray<FZ4PackageFinding> InFindings)
{
	Findings = MoveTemp(InFindings);
}

// A package whose name is None gets an empty string, so the report does not show the word None.
FZ4BuildReport::FZ4BuildReport(const UZ4Package& Package)
	: PackagePath(Package.GetPackage()->GetName())
	, PackId(Package.Data.PackId)
	, PackageName(Package.Data.Name.IsNone() ? FString() : Package.Data.Name.ToString())
	, PackageVersion(Package.Data.Version)
{
	// Each main asset's closure starts with the asset itself.
	for (const TPair<FName, int32>& MainAsset : Package.Data.AssetsIndexMap)
	{
		MainAssetClosures.Add(MainAsset.Key).Add(MainAsset.Key);
	}
	// For each dependency package, adds it to the closure of every main asset its reference list
	// names. Names that are not main assets are ignored, and AddUnique keeps a package from being
	// listed twice.
	for (const TPair<FName, FZ4ReferenceList>& Dependency : Package.Dependencies)
	{
		for (const FName& MainAsset : Dependency.Value.References)
		{
			if (TArray<FName>* Closure = MainAssetClosures.Find(MainAsset))
			{
				Closure->AddUnique(Dependency.Key);
			}
		}
	}
	// Sorts each closure, then inverts it, so each member package maps to the main assets that
	// need it.
	for (TPair<FName, TArray<FName>>& Closure : MainAssetClosures)
	{
		SortNames(Closure.Value);
		for (const FName& Member : Closure.Value)
		{
			MainAssetsOfPackage.FindOrAdd(Member).Add(Closure.Key);
		}
	}
	// Map iteration order is not sorted, so each package's list of main assets is sorted
	// afterwards to give the same output every time.
	for (TPair<FName, TArray<FName>>& MainAssets : MainAssetsOfPackage)
	{
		SortNames(MainAssets.Value);
	}
	// The outside dependencies are the keys of ExternalDependencies, sorted for the same reason.
	Package.ExternalDependencies.GetKeys(OutsideDependencies);
	SortNames(OutsideDependencies);
}

// WriteReport indexes these entries by mount path; a later entry with the same mount path replaces
// the earlier one there.
void FZ4BuildReport::AddManifestEntry(FString MountPath, FString CookedPath, FName InPackageName)
{
	ManifestEntries.Add({MoveTemp(MountPath), MoveTemp(CookedPath), InPackageName});
}

TArray<FZ4BuildReport::FListedFile> FZ4BuildReport::ParseListing(const FString& Listing)
{
	// LogPakFile: Display: "<mount path>" offset: <offset>, size: <size> bytes, ..., sha1: <digest>, compression: <method>.
	const FString EntryPrefix = TEXT("LogPakFile: Display: \"");
	const FString EntryEnd = TEXT("\" offset: ");
	TArray<FListedFile> Files;
	const TCHAR* const Chars = *Listing;
	const int32 Length = Listing.Len();
	// One line at a time: the listing of a large pak as an array of lines would be a second copy of it.
	for (int32 LineStart = 0; LineStart < Length;)
	{
		// A line ends at either '\n' or '\r'. With "\r\n", the '\n' then gives an empty line,
		// which fails the prefix test and is skipped.
		int32 LineEnd = LineStart;
		while (LineEnd < Length && Chars[LineEnd] != TEXT('\n') && Chars[LineEnd] != TEXT('\r'))
		{
			++LineEnd;
		}
		const FString Line = Listing.Mid(LineStart, LineEnd - LineStart);
		LineStart = LineEnd + 1;
		const int32 End = Line.Find(EntryEnd, ESearchCase::CaseSensitive);
		// End is INDEX_NONE (-1) when the terminator is missing. It equals the prefix length when
		// the mount path is empty. Either case is skipped.
		if (!Line.StartsWith(EntryPrefix, ESearchCase::CaseSensitive) || End <= EntryPrefix.Len())
		{
			continue;
		}
		FListedFile& File = Files.AddDefaulted_GetRef();
		File.MountPath = Line.Mid(EntryPrefix.Len(), End - EntryPrefix.Len());
		// Starts just after the closing quote, so Fields begins with " offset:" and every field is
		// preceded by a space, which the patterns below include.
		const FString Fields = Line.RightChop(End + 1);
		FString Value;
		// If the size field is missing, Size keeps its default.
		if (TryGetListedField(Fields, TEXT(" size: "), Value))
		{
			File.Size = FCString::Atoi64(*Value);
		}
		// An entry with no compressed field counts at its own size in the pak.
		File.SizeInPak = TryGetListedField(Fields, TEXT(" compressed: "), Value) ? FCString::Atoi64(*Value) : File.Size;
		TryGetListedField(Fields, TEXT(" sha1: "), File.Sha1);
	}
	return Files;
}

// Only the extension changes: "Paks/Foo.pak" becomes "Paks/Foo.json".
FString FZ4BuildReport::GetReportPath(const FString& PakFilePath)
{
	return FPaths::ChangeExtension(PakFilePath, TEXT("json"));
}

// ListedFiles is taken by value, so sorting here leaves the caller's array unchanged. The
// mount-path order keeps the file list, and the added and changed lists, in the same order from
// build to build.
FText FZ4BuildReport::Write(const FString& PakFilePath, TArray<FListedFile> ListedFiles) const
{
	ListedFiles.Sort([](const FListedFile& A, const FListedFile& B) { return IsBefore(A.MountPath, B.MountPath); });
	const FString ReportPath = GetReportPath(PakFilePath);
	const FString FullReportPath = FPaths::ConvertRelativePathToFull(ReportPath);
	const int64 PakSize = IFileManager::Get().FileSize(*PakFilePath);

	// Must run before the new report is saved, because it reads the old report at the same path.
	const FChanges Changes = CompareWithPrevious(ReportPath, PakSize, ListedFiles);
	const FText Summary = SummarizeChanges(Changes);

	FString Text;
	// A file's entry takes some 500 characters; room made once spares the copies of a growing text.
	Text.Reserve(1024 + ListedFiles.Num() * 512);
	// Written value by value: a report of a large pak as a tree of JSON objects would take many times its text.
	const TSharedRef<TJsonWriter<>> Writer = TJsonWriterFactory<>::Create(&Text);
	Writer->WriteObjectStart();
	// Hashes the whole pak here, while the root object is open.
	WriteReport(*Writer, PakFilePath, PakSize, HashFile(PakFilePath), ListedFiles);
	// When no comparison was made, whether this is the first report or the old one could not be
	// read, the field is written as null rather than left out.
	if (Changes.bCompared)
	{
		Writer->WriteObjectStart(TEXT("changes"));
		WriteChanges(*Writer, Changes);
		Writer->WriteValue(TEXT("summary"), Summary.ToString());
		Writer->WriteObjectEnd();
	}
	else
	{
		Writer->WriteNull(TEXT("changes"));
	}
	Writer->WriteObjectEnd();
	Writer->Close();
	Text += LINE_TERMINATOR;
	if (!FFileHelper::SaveStringToFile(Text, *ReportPath, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM))
	{
		UE_LOG(Z4LogSDK, Error, TEXT("The build report %s could not be written; check that its folder is writable and the file is not open elsewhere."), *FullReportPath);
		// The summary is returned even when saving fails, so the caller can still show it.
		return Summary;
	}
	UE_LOG(Z4LogSDK, Log, TEXT("Build report: %s (%s)"), *FullReportPath, *Summary.ToString());
	return Summary;
}

void FZ4BuildReport::WriteReport(TJsonWriter<>& Writer, const FString& PakFilePath, int64 PakSize, const FString& PakSha1, const TArray<FListedFile>& SortedFiles) const
{
	// Numbers go out as doubles, as JSON numbers are, so that the text stays that of earlier reports.
	Writer.WriteValue(TEXT("formatVersion"), static_cast<double>(FormatVersion));

	Writer.WriteObjectStart(TEXT("package"));
	Writer.WriteValue(TEXT("path"), PackagePath);
	Writer.WriteValue(TEXT("packId"), PackId);
	Writer.WriteValue(TEXT("name"), PackageName);
	// The package version is written as a string rather than a number.
	Writer.WriteValue(TEXT("version"), FString::SanitizeFloat(PackageVersion, 0));
	Writer.WriteObjectEnd();

	Writer.WriteObjectStart(TEXT("plugin"));
	Writer.WriteValue(TEXT("name"), FString(PluginName));
	// The version fields are written only when the plugin is found; otherwise the object holds
	// only the name.
	if (const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(PluginName))
	{
		Writer.WriteValue(TEXT("version"), static_cast<double>(Plugin->GetDescriptor().Version));
		Writer.WriteValue(TEXT("versionName"), Plugin->GetDescriptor().VersionName);
	}
	Writer.WriteObjectEnd();
	Writer.WriteValue(TEXT("engineVersion"), FEngineVersion::Current().ToString());
	// CompareWithPrevious reads this back as previousTime when the next pak is built.
	Writer.WriteValue(TEXT("time"), FDateTime::UtcNow().ToIso8601());

	Writer.WriteObjectStart(TEXT("pak"));
	Writer.WriteValue(TEXT("path"), FPaths::ConvertRelativePathToFull(PakFilePath));
	Writer.WriteValue(TEXT("size"), static_cast<double>(PakSize));
	Writer.WriteValue(TEXT("sha1"), PakSha1);
	Writer.WriteObjectEnd();

	// Packages is a set, so a package with several files counts once toward packages while every
	// file's bytes are added.
	struct FMainAssetTotal
	{
		TSet<FName> Packages;
		int64 Bytes = 0;
		int64 BytesInPak = 0;
	};
	TMap<FName, FMainAssetTotal> MainAssetTotals;
	int64 TotalBytes = 0;
	int64 TotalBytesInPak = 0;
	// Static and empty, so the reference below has something to bind to for files with no manifest
	// entry.
	static const TArray<FName> NoMainAssets;
	// Points into ManifestEntries, which this const method does not change, so the pointers stay
	// valid throughout.
	TMap<FString, const FManifestEntry*> EntryOfMountPath;
	EntryOfMountPath.Reserve(ManifestEntries.Num());
	for (const FManifestEntry& Entry : ManifestEntries)
	{
		EntryOfMountPath.Add(Entry.MountPath, &Entry);
	}
	Writer.WriteArrayStart(TEXT("files"));
	for (const FListedFile& Listed : SortedFiles)
	{
		// FindRef gives a null pointer for a mount path with no manifest entry; such a file gets
		// an empty cookedPath and package and no main assets.
		const FManifestEntry* Entry = EntryOfMountPath.FindRef(Listed.MountPath);
		const FName FilePackage = Entry ? Entry->PackageName : NAME_None;
		const TArray<FName>* NeededBy = Entry ? MainAssetsOfPackage.Find(FilePackage) : nullptr;
		const TArray<FName>& MainAssets = NeededBy ? *NeededBy : NoMainAssets;

		Writer.WriteObjectStart();
		Writer.WriteValue(TEXT("mountPath"), Listed.MountPath);
		Writer.WriteValue(TEXT("cookedPath"), Entry ? Entry->CookedPath : FString());
		Writer.WriteValue(TEXT("size"), static_cast<double>(Listed.Size));
		Writer.WriteValue(TEXT("sizeInPak"), static_cast<double>(Listed.SizeInPak));
		Writer.WriteValue(TEXT("sha1"), Listed.Sha1);
		Writer.WriteValue(TEXT("package"), Entry ? FilePackage.ToString() : FString());
		WriteStrings(Writer, TEXT("mainAssets"), MainAssets);
		Writer.WriteObjectEnd();

		// A file's bytes are added to every main asset that needs its package, so a shared package
		// counts fully toward each one, and these sums can exceed the total.
		for (const FName& MainAsset : MainAssets)
		{
			FMainAssetTotal& Total = MainAssetTotals.FindOrAdd(MainAsset);
			Total.Packages.Add(FilePackage);
			Total.Bytes += Listed.Size;
			Total.BytesInPak += Listed.SizeInPak;
		}
		// The totals include every listed file, even those with no manifest entry.
		TotalBytes += Listed.Size;
		TotalBytesInPak += Listed.SizeInPak;
	}
	Writer.WriteArrayEnd();

	// Main assets come from the closures, so one with no files in the pak still appears, with zero
	// counts.
	TArray<FName> MainAssetNames;
	MainAssetClosures.GetKeys(MainAssetNames);
	SortNames(MainAssetNames);
	Writer.WriteArrayStart(TEXT("mainAssets"));
	for (const FName& MainAsset : MainAssetNames)
	{
		const FMainAssetTotal* Total = MainAssetTotals.Find(MainAsset);
		Writer.WriteObjectStart();
		Writer.WriteValue(TEXT("name"), MainAsset.ToString());
		Writer.WriteValue(TEXT("packages"), static_cast<double>(Total ? Total->Packages.Num() : 0));
		Writer.WriteValue(TEXT("bytes"), Total ? static_cast<double>(Total->Bytes) : 0.0);
		Writer.WriteValue(TEXT("bytesInPak"), Total ? static_cast<double>(Total->BytesInPak) : 0.0);
		Writer.WriteObjectEnd();
	}
	Writer.WriteArrayEnd();

	Writer.WriteObjectStart(TEXT("total"));
	Writer.WriteValue(TEXT("files"), static_cast<double>(SortedFiles.Num()));
	Writer.WriteValue(TEXT("bytes"), static_cast<double>(TotalBytes));
	Writer.WriteValue(TEXT("bytesInPak"), static_cast<double>(TotalBytesInPak));
	Writer.WriteObjectEnd();

	WriteStrings(Writer, TEXT("outsideDependencies"), OutsideDependencies);
	Writer.WriteArrayStart(TEXT("findings"));
	for (const FZ4PackageFinding& Finding : Findings)
	{
		Writer.WriteObjectStart();
		Writer.WriteValue(TEXT("severity"), FString(FZ4PackageFinding::GetSeverityName(Finding.Severity)));
		Writer.WriteValue(TEXT("code"), Finding.Code.ToString());
		Writer.WriteValue(TEXT("package"), Finding.Package.ToString());
		WriteStrings(Writer, TEXT("chain"), Finding.Chain);
		Writer.WriteValue(TEXT("message"), Finding.Message.ToString());
		Writer.WriteValue(TEXT("hint"), Finding.Hint.ToString());
		Writer.WriteObjectEnd();
	}
	Writer.WriteArrayEnd();
}

// With no previous report, it returns default changes, neither compared nor unreadable, which
// SummarizeChanges reports as the first report.
FZ4BuildReport::FChanges FZ4BuildReport::CompareWithPrevious(const FString& ReportPath, int64 PakSize, const TArray<FListedFile>& SortedFiles)
{
	FChanges Changes;
	if (!FPlatformFileManager::Get().GetPlatformFile().FileExists(*ReportPath))
	{
		return Changes;
	}

	FString Problem;
	TSharedPtr<FJsonObject> Previous;
	{
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *ReportPath))
		{
			Problem = TEXT("it cannot be read");
		}
		else
		{
			// The reader keeps the text: both go once the tree is read, as the text of a large pak's report is large.
			const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(MoveTemp(Text));
			if (!FJsonSerializer::Deserialize(Reader, Previous) || !Previous.IsValid())
			{
				Problem = FString::Printf(TEXT("it is no JSON object (%s)"), *Reader->GetErrorMessage());
			}
		}
	}
	TMap<FString, FString> PreviousHashes;
	int64 PreviousPakSize = 0;
	int32 PreviousFormat = 0;
	const TSharedPtr<FJsonObject>* PreviousPak = nullptr;
	const TArray<TSharedPtr<FJsonValue>>* PreviousFiles = nullptr;
	// The checks run in order and the first problem found is the one reported.
	if (Problem.IsEmpty())
	{
		if (!Previous->TryGetNumberField(TEXT("formatVersion"), PreviousFormat))
		{
			Problem = TEXT("it has no format version");
		}
		else if (PreviousFormat != FormatVersion)
		{
			Problem = FString::Printf(TEXT("its format version is %d and this plug-in reads %d"), PreviousFormat, FormatVersion);
		}
		else if (!Previous->TryGetObjectField(TEXT("pak"), PreviousPak) || !(*PreviousPak)->TryGetNumberField(TEXT("size"), PreviousPakSize)
			|| !Previous->TryGetArrayField(TEXT("files"), PreviousFiles))
		{
			Problem = TEXT("it lacks the pak's size or its file list");
		}
		else
		{
			PreviousHashes.Reserve(PreviousFiles->Num());
			for (const TSharedPtr<FJsonValue>& Value : *PreviousFiles)
			{
				const TSharedPtr<FJsonObject>* File = nullptr;
				FString MountPath;
				FString Sha1;
				// A single malformed entry abandons the whole comparison rather than comparing
				// part of it.
				if (!Value.IsValid() || !Value->TryGetObject(File) || !(*File)->TryGetStringField(TEXT("mountPath"), MountPath) || !(*File)->TryGetStringField(TEXT("sha1"), Sha1))
				{
					Problem = TEXT("an entry of its file list lacks its mount path or hash");
					break;
				}
				// If a mount path appears twice in the old list, its later hash is the one kept.
				PreviousHashes.Add(MountPath, Sha1);
			}
		}
	}
	if (!Problem.IsEmpty())
	{
		UE_LOG(Z4LogSDK, Warning, TEXT("The previous build report %s was not compared with the new pak: %s. The new report replaces it."),
			*FPaths::ConvertRelativePathToFull(ReportPath), *Problem);
		// The new report is still written; only the comparison is skipped.
		Changes.bUnreadable = true;
		return Changes;
	}

	Changes.bCompared = true;
	// A missing time is not a problem; PreviousTime just stays empty.
	Previous->TryGetStringField(TEXT("time"), Changes.PreviousTime);
	// Frees the old tree before the loop; only the mount-path hashes are still needed.
	Previous.Reset();
	// Files missing from the old report are added, and files whose hash differs are changed.
	// Removing each matched path leaves only the removed ones. For example, old {A, B} and new {B,
	// C} give C added and A removed, with B compared by hash.
	for (const FListedFile& File : SortedFiles)
	{
		const FString* PreviousSha1 = PreviousHashes.Find(File.MountPath);
		if (!PreviousSha1)
		{
			Changes.Added.Add(File.MountPath);
			continue;
		}
		// Ignores letter case, so digests that differ only in case count as equal.
		if (!PreviousSha1->Equals(File.Sha1, ESearchCase::IgnoreCase))
		{
			Changes.Changed.Add(File.MountPath);
		}
		PreviousHashes.Remove(File.MountPath);
	}
	// Added and Changed are already in order because SortedFiles is sorted; the leftover keys come
	// out in map order and must be sorted.
	PreviousHashes.GetKeys(Changes.Removed);
	Changes.Removed.Sort(IsBefore);
	Changes.SizeDifference = PakSize - PreviousPakSize;
	return Changes;
}

void FZ4BuildReport::WriteChanges(TJsonWriter<>& Writer, const FChanges& Changes)
{
	Writer.WriteValue(TEXT("previousTime"), Changes.PreviousTime);
	WriteStrings(Writer, TEXT("added"), Changes.Added);
	WriteStrings(Writer, TEXT("removed"), Changes.Removed);
	WriteStrings(Writer, TEXT("changed"), Changes.Changed);
	Writer.WriteValue(TEXT("sizeDifference"), static_cast<double>(Changes.SizeDifference));
}

FText FZ4BuildReport::SummarizeChanges(const FChanges& Changes)
{
	if (!Changes.bCompared)
	{
		return Changes.bUnreadable ? LOCTEXT("NotCompared", "Not compared with the last pak: its build report could not be read (see the Output Log)")
								   : LOCTEXT("FirstReport", "First build report of this pak");
	}
	// A change in the pak's size alone, with no added, removed or changed file, still gives "No
	// change".
	if (Changes.Added.Num() == 0 && Changes.Removed.Num() == 0 && Changes.Changed.Num() == 0)
	{
		return LOCTEXT("NoChange", "No change since the last pak");
	}
	// For 2 files added, 1 removed, none changed and a size difference of 12700 bytes, this reads
	// "+2 files, −1, 0 changed, +12.4 KB".
	return FText::Format(LOCTEXT("Changes", "+{0} files, \u2212{1}, {2} changed, {3}"), Changes.Added.Num(), Changes.Removed.Num(), Changes.Changed.Num(),
		FText::FromString(FormatSizeDifference(Changes.SizeDifference)));
}

#undef LOCTEXT_NAMESPACE

#endif
