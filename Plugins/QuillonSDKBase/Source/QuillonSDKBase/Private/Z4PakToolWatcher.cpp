/*
 * Follows each pak tool from the core ticker with one heap object per tool, which the static
 * Watchers array keeps alive until the tool's outcome is known. A watcher has two phases.
 * TickMaking polls the make process every CheckInterval; when it exits with code 0, the same tool
 * is started with "-list" and its stdout on a pipe, and ticking switches to every frame.
 * TickListing drains that pipe into ListingOutput until the listing process ends. CheckListing
 * then decodes the listing, writes the build report and looks for each manifest mount path among
 * the listed ones; every path ends in a success or failure notification.
 */
#include "Z4PakToolWatcher.h"

#if WITH_EDITOR

#include "Containers/StringConv.h"
#include "Framework/Notifications/NotificationManager.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/Paths.h"
#include "QuillonSDKBase.h"
#include "Widgets/Notifications/SNotificationList.h"
#include "Z4BuildReport.h"

#define LOCTEXT_NAMESPACE "Z4PakToolWatcher"

// Owns every watched tool's watcher. Removing one destroys it, and its destructor removes its
// ticker and closes its process handle and pipes; StopAll empties the array, ending every watcher
// at once.
TArray<TUniquePtr<FZ4PakToolWatcher>> FZ4PakToolWatcher::Watchers;

namespace
{
	// Seconds between polls while the pak is being made; the listing phase ticks every frame
	// instead.
	constexpr float CheckInterval = 0.1f;
	constexpr int32 MaxNamedEntries = 3;

	// Names at most MaxNamedEntries entries, joined by ", ", and counts the rest: for A, B, C, D,
	// E it gives "A, B, C and 2 more". An empty array gives empty text.
	FText JoinFirstEntries(const TArray<FString>& Entries)
	{
		FString Joined;
		for (int32 Index = 0; Index < Entries.Num() && Index < MaxNamedEntries; ++Index)
		{
			Joined += (Index > 0 ? TEXT(", ") : TEXT("")) + Entries[Index];
		}
		if (Entries.Num() > MaxNamedEntries)
		{
			return FText::Format(LOCTEXT("EntriesAndMore", "{0} and {1} more"), FText::FromString(Joined), FText::AsNumber(Entries.Num() - MaxNamedEntries));
		}
		return FText::FromString(Joined);
	}

	// The completion state is set only when the notification manager actually returned an item.
	void ShowOutcome(bool bSuccess, const FText& Text, const FText& SubText)
	{
		FNotificationInfo Info(Text);
		Info.SubText = SubText;
		Info.bFireAndForget = true;
		Info.bUseSuccessFailIcons = true;
		// A failure stays longer: its text says what to look at.
		Info.ExpireDuration = bSuccess ? 8.0f : 20.0f;
		if (TSharedPtr<SNotificationItem> Item = FSlateNotificationManager::Get().AddNotification(Info))
		{
			Item->SetCompletionState(bSuccess ? SNotificationItem::CS_Success : SNotificationItem::CS_Fail);
		}
	}

	// Built on first use and shared by the subtext of every failure notification.
	const FText& OutputLogHint()
	{
		static const FText Hint = LOCTEXT("OutputLogHint", "The pak command, its manifest and these details are in the Output Log (Z4LogSDK).");
		return Hint;
	}
}

// A tool that did not start is reported at once and gets no watcher. The check requires a report
// even then.
void FZ4PakToolWatcher::Watch(FProcHandle PakTool, const FString& InPakFilePath, const FString& InPakToolDir, TUniquePtr<FZ4BuildReport> InReport)
{
	check(InReport);
	// Used only for messages; the watcher keeps the path as it was given, and that is what the
	// listing command and the size query use.
	const FString FullPakPath = FPaths::ConvertRelativePathToFull(InPakFilePath);
	if (!PakTool.IsValid())
	{
		UE_LOG(Z4LogSDK, Error, TEXT("The pak tool UnrealPak.exe could not be started in %s; %s was not made."), *FPaths::ConvertRelativePathToFull(InPakToolDir), *FullPakPath);
		ShowOutcome(false, FText::Format(LOCTEXT("ToolNotStarted", "Pak not made: UnrealPak.exe could not be started in {0}"), FText::FromString(FPaths::ConvertRelativePathToFull(InPakToolDir))), OutputLogHint());
		return;
	}
	// The constructor is private, so the object is made with new here rather than with MakeUnique.
	TUniquePtr<FZ4PakToolWatcher> Watcher(new FZ4PakToolWatcher(PakTool, InPakFilePath, InPakToolDir, MoveTemp(InReport)));
	Watcher->StartTicking(CheckInterval);
	// Moving the TUniquePtr into the array leaves the object where it is, so the raw pointer held
	// by the ticker lambda stays valid.
	Watchers.Add(MoveTemp(Watcher));
}

// The lambda holds the raw pointer, not ownership. Once Tick returns false, the lambda destroys
// the watcher by removing it from Watchers, then returns false so the ticker drops this delegate.
void FZ4PakToolWatcher::StartTicking(float Interval)
{
	FZ4PakToolWatcher* RawWatcher = this;
	TickerHandle = FTSTicker::GetCoreTicker().AddTicker(TEXT("Z4PakToolWatcher"), Interval, [RawWatcher](float DeltaTime)
	{
		if (RawWatcher->Tick(DeltaTime))
		{
			return true;
		}
		// This destroys the watcher, so RawWatcher must not be used after this line.
		Watchers.RemoveAll([RawWatcher](const TUniquePtr<FZ4PakToolWatcher>& Each) { return Each.Get() == RawWatcher; });
		return false;
	});
}

// Only the first watcher's pak is given. A watcher that is still listing its pak counts too,
// because it stays in Watchers until the listing has been checked.
FString FZ4PakToolWatcher::GetPakBeingMade()
{
	return Watchers.Num() > 0 ? FPaths::ConvertRelativePathToFull(Watchers[0]->PakFilePath) : FString();
}

void FZ4PakToolWatcher::StopAll()
{
	Watchers.Empty();
}

FZ4PakToolWatcher::FZ4PakToolWatcher(FProcHandle InPakTool, const FString& InPakFilePath, const FString& InPakToolDir, TUniquePtr<FZ4BuildReport> InReport)
	: Process(InPakTool)
	, PakFilePath(InPakFilePath)
	, PakToolDir(InPakToolDir)
	, Report(MoveTemp(InReport))
{
}

// The pipes exist only once a listing has been begun, so they are closed only when one of them is
// set.
FZ4PakToolWatcher::~FZ4PakToolWatcher()
{
	FTSTicker::RemoveTicker(TickerHandle);
	FPlatformProcess::CloseProc(Process);
	if (ListingReadPipe || ListingWritePipe)
	{
		FPlatformProcess::ClosePipe(ListingReadPipe, ListingWritePipe);
	}
}

bool FZ4PakToolWatcher::Tick(float DeltaTime)
{
	return bListing ? TickListing() : TickMaking();
}

// ReturnCode stays -1 if the code cannot be read, and that counts as a failure.
bool FZ4PakToolWatcher::TickMaking()
{
	if (FPlatformProcess::IsProcRunning(Process))
	{
		return true;
	}
	int32 ReturnCode = -1;
	FPlatformProcess::GetProcReturnCode(Process, &ReturnCode);
	FPlatformProcess::CloseProc(Process);
	if (ReturnCode != 0)
	{
		ReportToolFailure(ReturnCode);
		return false;
	}

	// The listing only feeds this check, so it runs without a console window.
	if (!FPlatformProcess::CreatePipe(ListingReadPipe, ListingWritePipe))
	{
		ShowOutcome(false, FText::Format(LOCTEXT("ListingNotStarted", "Pak made but not checked: {0}"), FText::FromString(FPaths::ConvertRelativePathToFull(PakFilePath))), OutputLogHint());
		return false;
	}
	// The path is quoted so that spaces in it survive, and "-list" makes the tool print the pak's
	// entries.
	const FString ListArguments = FString::Printf(TEXT("\"%s\" -list"), *PakFilePath);
	// The tool runs hidden, with PakToolDir as its working directory and its stdout written to
	// ListingWritePipe; no stdin pipe is given.
	Process = FPlatformProcess::CreateProc(TEXT("UnrealPak.exe"), *ListArguments, false, true, true, nullptr, 0, *PakToolDir, ListingWritePipe, nullptr);
	// The pipes made above stay open until the destructor closes them.
	if (!Process.IsValid())
	{
		ShowOutcome(false, FText::Format(LOCTEXT("ListingNotStarted", "Pak made but not checked: {0}"), FText::FromString(FPaths::ConvertRelativePathToFull(PakFilePath))), OutputLogHint());
		return false;
	}
	// From here on, Tick goes to TickListing.
	bListing = true;
	// The listing is read every frame: the tool waits whenever the pipe is full, and a large pak's listing fills it
	// hundreds of times.
	FTSTicker::RemoveTicker(TickerHandle);
	StartTicking(0.0f);
	return true;
}

// The process state is sampled before the read, so when it has ended, that read comes after its
// last write and nothing is left in the pipe when the handle is closed.
bool FZ4PakToolWatcher::TickListing()
{
	// Read on every check: a listing longer than the pipe holds would otherwise never end.
	const bool bRunning = FPlatformProcess::IsProcRunning(Process);
	ReadListingOutput();
	if (bRunning)
	{
		return true;
	}
	int32 ReturnCode = -1;
	FPlatformProcess::GetProcReturnCode(Process, &ReturnCode);
	FPlatformProcess::CloseProc(Process);
	CheckListing(ReturnCode);
	return false;
}

// Each call replaces Chunk, and the loop ends once the pipe has nothing more waiting, so one tick
// drains all that has arrived.
void FZ4PakToolWatcher::ReadListingOutput()
{
	TArray<uint8> Chunk;
	while (FPlatformProcess::ReadPipeToArray(ListingReadPipe, Chunk))
	{
		ListingOutput.Append(Chunk);
	}
}

// The order is the exit code, then the report, then the manifest comparison; a failed listing
// writes no report.
void FZ4PakToolWatcher::CheckListing(int32 ListingReturnCode)
{
	// Decoded whole: a chunk read from the pipe may end inside a character.
	FString Listing;
	{
		// The bytes are decoded as UTF-8 with their count given, so the buffer needs no closing
		// NUL.
		const FUTF8ToTCHAR Decoded(reinterpret_cast<const ANSICHAR*>(ListingOutput.GetData()), ListingOutput.Num());
		Listing = FString::ConstructFromPtrSize(Decoded.Get(), Decoded.Length());
	}
	ListingOutput.Empty();
	const FString FullPakPath = FPaths::ConvertRelativePathToFull(PakFilePath);
	if (ListingReturnCode != 0)
	{
		UE_LOG(Z4LogSDK, Error, TEXT("The pak %s was made but its listing failed with exit code %d:\n%s"), *FullPakPath, ListingReturnCode, *Listing);
		ShowOutcome(false, FText::Format(LOCTEXT("ListingFailed", "Pak made but unreadable: listing {0} ended with exit code {1}"), FText::FromString(FullPakPath), FText::AsNumber(ListingReturnCode)), OutputLogHint());
		return;
	}

	TArray<FZ4BuildReport::FListedFile> ListedFiles = FZ4BuildReport::ParseListing(Listing);
	Listing.Empty();
	// Built before ListedFiles is moved into the report below. Duplicate mount paths collapse, so
	// Listed.Num() in the success message counts distinct paths.
	TSet<FString> Listed;
	Listed.Reserve(ListedFiles.Num());
	for (const FZ4BuildReport::FListedFile& File : ListedFiles)
	{
		Listed.Add(File.MountPath);
	}
	// The report describes the pak as it is, complete or not.
	const FText Changes = Report->Write(PakFilePath, MoveTemp(ListedFiles));
	const TArray<FZ4BuildReport::FManifestEntry>& ManifestEntries = Report->GetManifestEntries();
	TArray<FString> Missing;
	// Only manifest entries are looked for; files in the pak that the manifest does not name are
	// not reported.
	for (const FZ4BuildReport::FManifestEntry& Entry : ManifestEntries)
	{
		if (!Listed.Contains(Entry.MountPath))
		{
			Missing.Add(Entry.MountPath);
		}
	}
	if (Missing.Num() > 0)
	{
		UE_LOG(Z4LogSDK, Error, TEXT("The pak %s lacks %d of the manifest's %d entries: %s"), *FullPakPath, Missing.Num(), ManifestEntries.Num(), *FString::Join(Missing, TEXT(", ")));
		ShowOutcome(false,
			FText::Format(LOCTEXT("PakIncomplete", "Pak incomplete: {0} lacks {1} of {2} files"), FText::FromString(FullPakPath), FText::AsNumber(Missing.Num()), FText::AsNumber(ManifestEntries.Num())),
			FText::Format(LOCTEXT("MissingEntries", "Missing: {0}. {1}"), JoinFirstEntries(Missing), OutputLogHint()));
		return;
	}

	const int64 PakSize = IFileManager::Get().FileSize(*PakFilePath);
	UE_LOG(Z4LogSDK, Log, TEXT("Pak made: %s (%d files, %lld bytes)"), *FullPakPath, Listed.Num(), PakSize);
	// The subtext carries what the report says changed since the last pak.
	ShowOutcome(true, FText::Format(LOCTEXT("PakMade", "Pak made: {0} ({1} files, {2} bytes)"), FText::FromString(FullPakPath), FText::AsNumber(Listed.Num()), FText::AsNumber(PakSize)), Changes);
}

void FZ4PakToolWatcher::ReportToolFailure(int32 ReturnCode)
{
	// The tool's own messages were in its console window; the likeliest cause, a cooked file gone since
	// the manifest was written, can be named here.
	IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
	// Each manifest entry whose cooked source file is no longer on disk is collected. The log
	// names all of them, while the notification names at most MaxNamedEntries.
	TArray<FString> MissingSources;
	for (const FZ4BuildReport::FManifestEntry& Entry : Report->GetManifestEntries())
	{
		if (!PlatformFile.FileExists(*Entry.CookedPath))
		{
			MissingSources.Add(Entry.CookedPath);
		}
	}
	const FString FullPakPath = FPaths::ConvertRelativePathToFull(PakFilePath);
	UE_LOG(Z4LogSDK, Error, TEXT("The pak tool ended with exit code %d; %s was not made.%s%s"), ReturnCode, *FullPakPath,
		MissingSources.Num() > 0 ? TEXT(" Missing source files: ") : TEXT(""), *FString::Join(MissingSources, TEXT(", ")));
	const FText Text = FText::Format(LOCTEXT("ToolFailed", "Pak not made: UnrealPak.exe ended with exit code {0} for {1}"), FText::AsNumber(ReturnCode), FText::FromString(FullPakPath));
	if (MissingSources.Num() > 0)
	{
		ShowOutcome(false, Text, FText::Format(LOCTEXT("MissingSources", "Missing source files: {0}. {1}"), JoinFirstEntries(MissingSources), OutputLogHint()));
	}
	else
	{
		ShowOutcome(false, Text, OutputLogHint());
	}
}

#undef LOCTEXT_NAMESPACE

#endif
