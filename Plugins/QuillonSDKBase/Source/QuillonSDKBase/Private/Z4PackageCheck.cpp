/*
 * Checks a package of assets before its pak is made and returns findings, each with a severity, a
 * code, the package concerned, a message, a hint and the chain of references that leads to that
 * package. Run lists the export set through the asset registry, then starts a task that looks at
 * each packable package's cooked file in parallel. Meanwhile, on the calling thread, it walks
 * dependencies breadth first from the main assets. The walk fills ReachedFrom and ReportedMissing,
 * which AddFinding and CheckExportSet read later, so it must run before the other checks. After
 * the task is joined, the export set, cooked files, thumbnail names, packaging settings and pak
 * name are checked, and the findings are sorted.
 */
#include "Z4PackageCheck.h"

#if WITH_EDITOR

#include "Algo/Reverse.h"
#include "Async/ParallelFor.h"
#include "AssetRegistry/ARFilter.h"
#include "AssetRegistry/AssetData.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/PackageName.h"
#include "Settings/ProjectPackagingSettings.h"
#include "Tasks/Task.h"
#include "UObject/Package.h"
#include "Z4DependencyQueryCache.h"
#include "Z4Package.h"
#include "Z4PakFileLocations.h"

#define LOCTEXT_NAMESPACE "Z4PackageCheck"

namespace
{
	// Content of the engine and of other plug-ins: not packed, and the client must have it. Classes (/Script/) are
	// code, and the reserved /Game/ folders are the client's own content.
	bool IsEngineContent(FName PackageName)
	{
		const FString Name = PackageName.ToString();
		// For example, "/Engine/BasicShapes/Cube" gives true and "/Game/Foo" gives false; the
		// prefix test ignores case, so "/game/Foo" also counts as the client's content.
		return !FPackageName::IsScriptPackage(Name) && !Name.StartsWith(TEXT("/Game/"), ESearchCase::IgnoreCase);
	}
}

FZ4PackageCheck::FZ4PackageCheck(const UZ4Package& InPackage, FZ4DependencyQueryCache& InQueries, IAssetRegistry& InAssetRegistry)
	: Package(InPackage)
	, Queries(InQueries)
	, AssetRegistry(InAssetRegistry)
{
}

TArray<FZ4PackageFinding> FZ4PackageCheck::Run(TConstArrayView<FName> ExportPackageNames)
{
	// The cooked files are looked at on other threads while the walk asks the registry on this one.
	const FExportSet ExportSet = ListExportSet(ExportPackageNames);
	const FString CookedContentDir = FZ4PakFileLocations::GetCookedContentDir();
	// The lambda captures two locals by reference; this is sound because GetResult below waits for
	// the task before either local goes out of scope.
	UE::Tasks::TTask<TArray<FCookedFile>> CookedFiles = UE::Tasks::Launch(TEXT("Z4PackageCheck.LookAtCookedFiles"), [&ExportSet, &CookedContentDir]
	{
		return LookAtCookedFiles(ExportSet, CookedContentDir);
	});
	WalkFromMainAssets();
	// GetResult blocks until the cooked files have all been looked at; CheckExportSet runs after
	// the walk so that ReportedMissing is already filled.
	CheckExportSet(ExportSet, CookedFiles.GetResult());
	CheckThumbnailNames();
	CheckSettingsAndName();
	// Sorts by severity's enum value, then code, then package name, all compared as text; because
	// the sort is stable, findings equal on all three keys keep the order they were added in.
	Findings.StableSort([](const FZ4PackageFinding& A, const FZ4PackageFinding& B)
	{
		if (A.Severity != B.Severity)
		{
			return A.Severity < B.Severity;
		}
		if (A.Code != B.Code)
		{
			return A.Code.LexicalLess(B.Code);
		}
		return A.Package.LexicalLess(B.Package);
	});
	return MoveTemp(Findings);
}

void FZ4PackageCheck::WalkFromMainAssets()
{
	TArray<FName> MainAssets;
	// The main assets are the keys of AssetsIndexMap.
	Package.Data.AssetsIndexMap.GetKeys(MainAssets);
	Queries.LookAheadOnDisk(MainAssets);

	// Breadth first from every main asset at once: each package is met once, and its chain is a shortest one.
	TArray<FName> ToVisit;
	for (const FName& MainAsset : MainAssets)
	{
		if (!ReachedFrom.Contains(MainAsset))
		{
			// NAME_None as the origin marks a root, which is where GetChain stops; a main asset
			// listed twice is seeded only once.
			ReachedFrom.Add(MainAsset, NAME_None);
			ToVisit.Add(MainAsset);
		}
	}
	// ToVisit doubles as the queue: Next moves through it while new entries are appended, so the
	// loop ends once no unseen dependency remains.
	for (int32 Next = 0; Next < ToVisit.Num(); ++Next)
	{
		const FName Current = ToVisit[Next];
		for (const FName& Dependency : Queries.GetDependencies(Current))
		{
			// Anything already reached, whether a root or a dependency, is skipped; this ends
			// cycles and gives each package at most one finding from the walk.
			if (ReachedFrom.Contains(Dependency))
			{
				continue;
			}
			ReachedFrom.Add(Dependency, Current);
			// Only OutsideFolder and the places not listed here are queued, so the dependencies of
			// NotCustom and NotOnDisk packages are not walked, even though those packages are
			// recorded in ReachedFrom.
			switch (Queries.GetPlaceOnDisk(Dependency))
			{
			case FZ4DependencyQueryCache::EPlace::NotCustom:
				if (IsEngineContent(Dependency))
				{
					AddFinding(EZ4FindingSeverity::Note, TEXT("EngineContent"), Dependency,
						LOCTEXT("EngineContent", "Engine or plug-in content is referenced. It is not packed: the client must have it."),
						LOCTEXT("EngineContentHint", "Nothing to do when the client has this content; otherwise copy it into the package's folder and use the copy."));
				}
				break;
			case FZ4DependencyQueryCache::EPlace::NotOnDisk:
				// Lets CheckExportSet skip a second MissingPackage finding for the same package.
				ReportedMissing.Add(Dependency);
				AddFinding(EZ4FindingSeverity::Error, TEXT("MissingPackage"), Dependency,
					LOCTEXT("MissingPackage", "A referenced package has no file on disk, so the pak cannot carry it."),
					LOCTEXT("MissingPackageHint", "Restore the package, or remove the reference to it, then click Find Dependencies."));
				break;
			case FZ4DependencyQueryCache::EPlace::OutsideFolder:
				AddFinding(EZ4FindingSeverity::Warning, TEXT("OutsideDependency"), Dependency,
					LOCTEXT("OutsideDependency", "A dependency lies outside the package's folder; it is packed, and may clash with the same path in another creator's pak."),
					LOCTEXT("OutsideDependencyHint", "Click Copy Dependencies to copy it into the package's folder, or move it there."));
				ToVisit.Add(Dependency);
				break;
			default:
				ToVisit.Add(Dependency);
				break;
			}
		}
	}
}

FZ4PackageCheck::FExportSet FZ4PackageCheck::ListExportSet(TConstArrayView<FName> ExportPackageNames) const
{
	FExportSet ExportSet;
	// Drops repeats but keeps the first-seen order: [A, B, A] gives Names [A, B].
	TSet<FName> Distinct;
	for (const FName& PackageName : ExportPackageNames)
	{
		bool bRepeated = false;
		Distinct.Add(PackageName, &bRepeated);
		if (!bRepeated)
		{
			ExportSet.Names.Add(PackageName);
		}
	}
	FARFilter Filter;
	Filter.PackageNames = ExportSet.Names;
	TArray<FAssetData> Assets;
	AssetRegistry.GetAssets(Filter, Assets, true);

	// A set, because a package holding several assets must be listed once; a package holding a
	// redirector and another valid asset lands in both Redirectors and Packable.
	TSet<FName> Packable;
	for (const FAssetData& Asset : Assets)
	{
		if (!Asset.IsValid())
		{
			continue;
		}
		ExportSet.Listed.Add(Asset.PackageName);
		if (FAssetData::IsRedirectorClassName(Asset.AssetClassPath))
		{
			ExportSet.Redirectors.Add(Asset.PackageName);
			continue;
		}
		if (Asset.GetClass() == UWorld::StaticClass())
		{
			ExportSet.Maps.Add(Asset.PackageName);
		}
		Packable.Add(Asset.PackageName);
	}
	// LookAtCookedFiles and CheckExportSet both index this array, so its order is what pairs each
	// name with its cooked file.
	ExportSet.Packable = Packable.Array();
	return ExportSet;
}

TArray<FZ4PackageCheck::FCookedFile> FZ4PackageCheck::LookAtCookedFiles(const FExportSet& ExportSet, const FString& CookedContentDir)
{
	TArray<FCookedFile> CookedFiles;
	// Sizing the array first lets each worker write only its own slot, with no locking, and keeps
	// the results in Packable's order.
	CookedFiles.SetNum(ExportSet.Packable.Num());
	ParallelFor(ExportSet.Packable.Num(), [&ExportSet, &CookedContentDir, &CookedFiles](int32 Index)
	{
		const FName PackageName = ExportSet.Packable[Index];
		CookedFiles[Index] = LookAtCookedFile(PackageName, ExportSet.Maps.Contains(PackageName), CookedContentDir);
	});
	return CookedFiles;
}

void FZ4PackageCheck::CheckExportSet(const FExportSet& ExportSet, const TArray<FCookedFile>& CookedFiles)
{
	for (const FName& PackageName : ExportSet.Names)
	{
		// A package the registry never listed gets MissingPackage unless the walk has already
		// reported it; because of the else, a missing package is never also checked as a
		// redirector.
		if (!ExportSet.Listed.Contains(PackageName) && !ReportedMissing.Contains(PackageName))
		{
			AddFinding(EZ4FindingSeverity::Error, TEXT("MissingPackage"), PackageName,
				LOCTEXT("UnlistedPackage", "The asset registry has no record of this package of the export set: its file is missing or cannot be read, so the pak cannot carry it."),
				LOCTEXT("UnlistedPackageHint", "Restore or save the package again, or remove what uses it, then click Find Dependencies."));
		}
		else if (ExportSet.Redirectors.Contains(PackageName))
		{
			AddFinding(EZ4FindingSeverity::Warning, TEXT("Redirector"), PackageName,
				LOCTEXT("Redirector", "A redirector is in the export set; the pak does not carry redirectors, so what still points through it finds nothing in the client."),
				LOCTEXT("RedirectorHint", "Fix up redirectors in the package's folder (right-click the folder in the Content Browser), then click Find Dependencies."));
		}
	}
	for (int32 Index = 0; Index < ExportSet.Packable.Num(); ++Index)
	{
		CheckCookedFile(ExportSet.Packable[Index], CookedFiles[Index]);
	}
}

FZ4PackageCheck::FCookedFile FZ4PackageCheck::LookAtCookedFile(FName PackageName, bool bIsMap, const FString& CookedContentDir)
{
	// Maps and other assets have different extensions, and this one extension selects both the
	// cooked file and the source file whose time stamps are compared.
	const FString& Extension = bIsMap ? FPackageName::GetMapPackageExtension() : FPackageName::GetAssetPackageExtension();
	FCookedFile CookedFile;
	FZ4PakFileLocations::GetCookedFilePaths(PackageName.ToString() + Extension, CookedContentDir, CookedFile.DiskPath, CookedFile.MountPath);
	// One look at the disk tells whether the cooked file is there and when it was written.
	IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
	const FFileStatData Cooked = PlatformFile.GetStatData(*CookedFile.DiskPath);
	// A directory at that path counts as not cooked.
	CookedFile.bCooked = Cooked.bIsValid && !Cooked.bIsDirectory;
	if (CookedFile.bCooked)
	{
		const FDateTime SourceTime = PlatformFile.GetTimeStamp(*FPackageName::LongPackageNameToFilename(PackageName.ToString(), Extension));
		// If the source file's time cannot be read, GetTimeStamp gives MinValue and nothing is
		// called stale; equal times are not stale either.
		CookedFile.bStale = SourceTime != FDateTime::MinValue() && Cooked.ModificationTime < SourceTime;
	}
	return CookedFile;
}

void FZ4PackageCheck::CheckCookedFile(FName PackageName, const FCookedFile& CookedFile)
{
	const FString& DiskPath = CookedFile.DiskPath;
	const FString& MountPath = CookedFile.MountPath;
	FString ClientPath = MountPath;
	// The client length is measured without the leading "../../../":
	// "../../../Proj/Content/X.uasset" counts as "Proj/Content/X.uasset", which is 21 characters.
	ClientPath.RemoveFromStart(TEXT("../../../"));
	// Either length over its own limit gives a single finding that states both lengths.
	if (DiskPath.Len() > MaxCookedPathLength || ClientPath.Len() > MaxClientPathLength)
	{
		FFormatNamedArguments Arguments;
		Arguments.Add(TEXT("DiskPath"), FText::FromString(DiskPath));
		Arguments.Add(TEXT("DiskLength"), DiskPath.Len());
		Arguments.Add(TEXT("MaxDiskLength"), MaxCookedPathLength);
		Arguments.Add(TEXT("ClientPath"), FText::FromString(ClientPath));
		Arguments.Add(TEXT("ClientLength"), ClientPath.Len());
		Arguments.Add(TEXT("MaxClientLength"), MaxClientPathLength);
		AddFinding(EZ4FindingSeverity::Error, TEXT("CookedPathTooLong"), PackageName,
			FText::Format(LOCTEXT("CookedPathTooLong", "The cooked file's path is too long for Windows: {DiskPath} has {DiskLength} characters (at most {MaxDiskLength}), and {ClientPath} in the client {ClientLength} (at most {MaxClientLength})."), Arguments),
			LOCTEXT("CookedPathTooLongHint", "Give the package or its folders shorter names, or move the project to a shorter folder, then cook again."));
	}

	// Path length is checked even when there is no cooked file; the early return skips the stale
	// check, since bStale is only set for a cooked file.
	if (!CookedFile.bCooked)
	{
		AddFinding(EZ4FindingSeverity::Error, TEXT("Uncooked"), PackageName,
			FText::Format(LOCTEXT("Uncooked", "The package has not been cooked for Windows: there is no {0}."), FText::FromString(DiskPath)),
			LOCTEXT("UncookedHint", "Click Cook Assets, then make the pak."));
		return;
	}
	if (CookedFile.bStale)
	{
		AddFinding(EZ4FindingSeverity::Error, TEXT("StaleCookedFile"), PackageName,
			LOCTEXT("StaleCookedFile", "The cooked file is older than the package's file: the pak would ship the asset as it was at the last cook."),
			LOCTEXT("StaleCookedFileHint", "Click Cook Assets, then make the pak."));
	}
}

void FZ4PackageCheck::CheckThumbnailNames()
{
	// Maps each thumbnail object name to the first asset seen using it. A later asset whose
	// thumbnail has that name but is a different object gets a warning; sharing the same object is
	// fine. With three assets whose distinct thumbnails are all named T, two findings result, both
	// naming the first asset.
	TMap<FName, const FZ4Asset*> FirstWithName;
	for (const FZ4Asset& Asset : Package.Data.Assets)
	{
		if (!Asset.Thumbnail)
		{
			continue;
		}
		const FName ThumbnailName = Asset.Thumbnail->GetFName();
		const FZ4Asset* const* First = FirstWithName.Find(ThumbnailName);
		if (!First)
		{
			FirstWithName.Add(ThumbnailName, &Asset);
			continue;
		}
		if ((*First)->Thumbnail == Asset.Thumbnail)
		{
			continue;
		}
		const FName ThumbnailPackage = Asset.Thumbnail->GetOutermost()->GetFName();
		FZ4PackageFinding& Finding = AddFinding(EZ4FindingSeverity::Warning, TEXT("SharedThumbnailName"), ThumbnailPackage,
			FText::Format(LOCTEXT("SharedThumbnailName", "The thumbnails of {0} and {1} are both named {2}: the client shows one picture for both."),
				FText::FromName((*First)->AssetName), FText::FromName(Asset.AssetName), FText::FromName(ThumbnailName)),
			LOCTEXT("SharedThumbnailNameHint", "Rename one of the thumbnails, or give one main asset another thumbnail."));
		// Replaces the walk's chain: the finding points from the asset to its thumbnail's package.
		Finding.Chain = {Asset.AssetName, ThumbnailPackage};
	}
}

void FZ4PackageCheck::CheckSettingsAndName()
{
	// Findings about the package as a whole are filed under the name of its own outermost package.
	const FName Self = Package.GetOutermost()->GetFName();
	if (GetDefault<UProjectPackagingSettings>()->bShareMaterialShaderCode)
	{
		AddFinding(EZ4FindingSeverity::Warning, TEXT("SharedMaterialShaderCode"), Self,
			LOCTEXT("SharedMaterialShaderCode", "\"Share Material Shader Code\" is on in the packaging settings: the pak will not carry the package's shaders."),
			LOCTEXT("SharedMaterialShaderCodeHint", "Turn off Share Material Shader Code in Project Settings > Packaging (the README explains why), cook again and make the pak."));
	}
	if (Package.Data.Name.IsNone())
	{
		AddFinding(EZ4FindingSeverity::Warning, TEXT("NoPublicName"), Self,
			LOCTEXT("NoPublicName", "The package has no public name: its pak would be called None.pak."),
			LOCTEXT("NoPublicNameHint", "Give the package a Name under Public Metadata."));
		// Without a name, the pak-name check is skipped.
		return;
	}
	const FString PakName = FZ4PakFileLocations::GetPakName(Package.Data.Name);
	if (!FZ4PakFileLocations::IsSafePakName(PakName))
	{
		AddFinding(EZ4FindingSeverity::Error, TEXT("UnsafePakName"), Self,
			FText::Format(LOCTEXT("UnsafePakName", "The pak cannot be named \"{0}\" (the package's name without its spaces)."), FText::FromString(PakName)),
			LOCTEXT("UnsafePakNameHint", "Rename the package: a pak name may not be empty, contain two dots in a row, control characters or any of / \\ \" : * ? < > | & ^ %, or be a device name such as CON or LPT1."));
	}
}

TArray<FName> FZ4PackageCheck::GetChain(FName PackageName) const
{
	TArray<FName> Chain;
	// Follows ReachedFrom back to a root, then reverses. With Main reaching M and M reaching T, it
	// collects [T, M, Main] and returns [Main, M, T]; a name the walk never reached gives just
	// [Name].
	for (FName Link = PackageName; !Link.IsNone(); )
	{
		Chain.Add(Link);
		const FName* From = ReachedFrom.Find(Link);
		Link = From ? *From : NAME_None;
	}
	Algo::Reverse(Chain);
	return Chain;
}

FZ4PackageFinding& FZ4PackageCheck::AddFinding(EZ4FindingSeverity Severity, const TCHAR* Code, FName PackageName, FText Message, FText Hint)
{
	// The returned reference points into Findings and may be invalidated by the next AddFinding,
	// so callers must use it at once, as CheckThumbnailNames does.
	FZ4PackageFinding& Finding = Findings.AddDefaulted_GetRef();
	Finding.Severity = Severity;
	Finding.Code = FName(Code);
	Finding.Package = PackageName;
	Finding.Chain = GetChain(PackageName);
	Finding.Message = MoveTemp(Message);
	Finding.Hint = MoveTemp(Hint);
	return Finding;
}

#undef LOCTEXT_NAMESPACE

#endif
