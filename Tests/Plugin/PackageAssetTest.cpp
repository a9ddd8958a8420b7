/*
 * Checks that a UZ4Package record survives save, unload and reload: its stored fields come back,
 * while the cached and runtime members are left out of the saved file and are empty after loading.
 * Further tests cover the file extension SaveAsset picks, how a skeletal mesh entry is found again
 * after its package is unloaded, the bounds of the record accessors, and the PackId format. Each
 * fixture test builds its assets inside its own FTestProject and FStandInEngine. Assets that a
 * package points to are saved before the package itself.
 */
#include "PackageTestUtils.h"
#include "Animation/AnimBlueprint.h"
#include "Animation/AnimInstance.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "StandIn/TestProject.h"
#include "UObject/Package.h"
#include "Z4Package.h"
#include "Z4SDKStatics.h"
#include <gtest/gtest.h>

using namespace UE::StandIn;
using namespace UE::Quillon::Test;

namespace
{
	class FPackageAssetTest : public ::testing::Test
	{
	protected:
		FTestProject Project;
		// Declared after Project because members are initialised in declaration order and Engine
		// is built from Project.
		FStandInEngine Engine{Project};

		// Creates a package at PackageName and a T named Name inside it. RF_Public lets other
		// packages reference the object, and RF_Standalone keeps it alive without any referencer.
		template<class T>
		T* MakeAsset(const TCHAR* PackageName, const TCHAR* Name)
		{
			UPackage* Package = CreatePackage(PackageName);
			return NewObject<T>(Package, FName(Name), RF_Public | RF_Standalone);
		}
	};
}

TEST_F(FPackageAssetTest, SavedPackageKeepsItsDataButNotRuntimeMembers)
{
	UTexture2D* Texture = MakeAsset<UTexture2D>(TEXT("/Game/MyPack/Thumbnails/T_Rock"), TEXT("T_Rock"));
	UZ4SDKStatics::SaveAsset(Texture);
	USkeletalMesh* Mesh = MakeAsset<USkeletalMesh>(TEXT("/Game/MyPack/SK_Hero"), TEXT("SK_Hero"));
	UZ4SDKStatics::SaveAsset(Mesh);

	UZ4Package* Package = MakeAsset<UZ4Package>(TEXT("/Game/MyPack/MyPackage"), TEXT("MyPackage"));
	// PackageFolder is filled in at creation by dropping the last path segment, so
	// "/Game/MyPack/MyPackage" gives "/Game/MyPack".
	EXPECT_EQ(Package->PackageFolder, TEXT("/Game/MyPack"));
	Package->Data.Name = FName(TEXT("My Pack"));
	Package->Data.Version = 2.5f;
	Package->Data.Thumbnail = Texture;
	Package->Data.bIsPakedInSDK = false;
	FZ4Asset& Rock = Package->Data.Assets.AddDefaulted_GetRef();
	Rock.AssetName = FName(TEXT("/Game/MyPack/SM_Rock"));
	Rock.ObjectPath = TEXT("/Game/MyPack/SM_Rock.SM_Rock");
	Rock.Class = UStaticMesh::StaticClass();
	Rock.Name = FName(TEXT("Rock"));
	Rock.Thumbnail = Texture;
	Rock.bExclude = true;
	Rock.Tags = {FName(TEXT("Stone"))};
	// The index map is kept in step by hand: Rock was the first entry added, so it sits at index
	// 0.
	Package->Data.AssetsIndexMap.Add(Rock.AssetName, 0);
	FZ4SkeletalMesh& Skeleton = Package->Data.Skeletons.Add(FName(TEXT("/Game/MyPack/SK_Hero")));
	Skeleton.Type = EZ4SkeletalMeshType::ThirdPerson;
	Skeleton.Mesh = Mesh;
	Skeleton.Path = Mesh->GetPathName();
	// While the mesh is still in memory, Get resolves to the very object that was assigned.
	EXPECT_EQ(Skeleton.Get(), Mesh);
	FZ4AnimationInstance& Animation = Package->Data.Animations.Add(FName(TEXT("/Game/MyPack/ABP_Hero")));
	Animation.GeneratedClassPath = TEXT("/Game/MyPack/ABP_Hero.ABP_Hero_C");
	// References is filled here only to prove it is not written to disk; after loading it must be
	// empty.
	Package->Dependencies.Add(FName(TEXT("/Game/MyPack/M_Stone"))).References.Add(Rock.AssetName);
	Package->ExternalDependencies.Add(FName(TEXT("/Game/Shared/T_Wood")), 2);
	// Copies are taken before saving, so the comparisons later on do not read from the object
	// being reloaded.
	const FString PackId = Package->Data.PackId;
	const FZ4Asset Expected = Rock;

	ASSERT_TRUE(UZ4SDKStatics::SaveAsset(Package).IsSuccessful());
	FString Saved;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Saved, *(Project.GetContentDir() + TEXT("MyPack/MyPackage.uasset"))));
	// The quotes make each check match a saved property key, not some other text that happens to
	// contain the same word.
	for (const TCHAR* RuntimeOnly : {TEXT("\"CachedMesh\""), TEXT("\"CachedClass\""), TEXT("\"PackageFolder\""), TEXT("\"References\"")})
	{
		EXPECT_FALSE(Saved.Contains(RuntimeOnly)) << *FString(RuntimeOnly);
	}

	// The package must be gone from memory so that LoadObject reads the file instead of returning
	// the live object.
	UnloadPackage(TEXT("/Game/MyPack/MyPackage"));
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/MyPack/MyPackage")), nullptr);
	UZ4Package* Loaded = LoadObject<UZ4Package>(nullptr, TEXT("/Game/MyPack/MyPackage.MyPackage"));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->Data.PackId, PackId);
	EXPECT_EQ(Loaded->Data.Name, FName(TEXT("My Pack")));
	EXPECT_FLOAT_EQ(Loaded->Data.Version, 2.5f);
	// The texture was never unloaded, so its reference resolves to the same object.
	EXPECT_EQ(Loaded->Data.Thumbnail, Texture);
	EXPECT_FALSE(Loaded->Data.bIsPakedInSDK);
	ASSERT_EQ(Loaded->Data.Assets.Num(), 1);
	const FZ4Asset& LoadedRock = Loaded->Data.Assets[0];
	EXPECT_EQ(LoadedRock.AssetName, Expected.AssetName);
	EXPECT_EQ(LoadedRock.ObjectPath, Expected.ObjectPath);
	EXPECT_EQ(LoadedRock.Class, UStaticMesh::StaticClass());
	EXPECT_EQ(LoadedRock.Name, FName(TEXT("Rock")));
	EXPECT_TRUE(LoadedRock.bExclude);
	EXPECT_EQ(LoadedRock.Tags, TArray<FName>({FName(TEXT("Stone"))}));
	EXPECT_EQ(Loaded->Data.AssetsIndexMap.FindRef(Expected.AssetName), 0);
	const FZ4SkeletalMesh* LoadedSkeleton = Loaded->Data.Skeletons.Find(FName(TEXT("/Game/MyPack/SK_Hero")));
	ASSERT_NE(LoadedSkeleton, nullptr);
	EXPECT_EQ(LoadedSkeleton->Type, EZ4SkeletalMeshType::ThirdPerson);
	EXPECT_EQ(LoadedSkeleton->Path, Mesh->GetPathName());
	// The soft pointer is compared by path because loading the package does not resolve it.
	EXPECT_EQ(LoadedSkeleton->Mesh.ToSoftObjectPath(), FSoftObjectPath(Mesh));
	EXPECT_EQ(LoadedSkeleton->CachedMesh.Get(), nullptr);
	const FZ4AnimationInstance* LoadedAnimation = Loaded->Data.Animations.Find(FName(TEXT("/Game/MyPack/ABP_Hero")));
	ASSERT_NE(LoadedAnimation, nullptr);
	EXPECT_EQ(LoadedAnimation->GeneratedClassPath, TEXT("/Game/MyPack/ABP_Hero.ABP_Hero_C"));
	EXPECT_EQ(LoadedAnimation->CachedClass.Get(), nullptr);
	ASSERT_TRUE(Loaded->Dependencies.Contains(FName(TEXT("/Game/MyPack/M_Stone"))));
	EXPECT_EQ(Loaded->Dependencies[FName(TEXT("/Game/MyPack/M_Stone"))].References.Num(), 0);
	EXPECT_EQ(Loaded->ExternalDependencies.FindRef(FName(TEXT("/Game/Shared/T_Wood"))), 2);
	// PackageFolder is not in the file; it is worked out again from the path of the loaded
	// package.
	EXPECT_EQ(Loaded->PackageFolder, TEXT("/Game/MyPack"));
}

TEST_F(FPackageAssetTest, LevelIsSavedAsMapFileAndOtherAssetsAsAssetFiles)
{
	// A UWorld is saved as .umap and any other asset as .uasset, and only one of the two files is
	// written.
	UZ4SDKStatics::SaveAsset(MakeAsset<UWorld>(TEXT("/Game/Maps/L_Cave"), TEXT("L_Cave")));
	UZ4SDKStatics::SaveAsset(MakeAsset<UStaticMesh>(TEXT("/Game/Props/SM_Chair"), TEXT("SM_Chair")));
	IFileManager& Files = IFileManager::Get();
	EXPECT_TRUE(Files.FileExists(*(Project.GetContentDir() + TEXT("Maps/L_Cave.umap"))));
	EXPECT_FALSE(Files.FileExists(*(Project.GetContentDir() + TEXT("Maps/L_Cave.uasset"))));
	EXPECT_TRUE(Files.FileExists(*(Project.GetContentDir() + TEXT("Props/SM_Chair.uasset"))));
	EXPECT_FALSE(Files.FileExists(*(Project.GetContentDir() + TEXT("Props/SM_Chair.umap"))));
}

TEST_F(FPackageAssetTest, SkeletalMeshEntryResolvesAgainAfterItsMeshWasCollected)
{
	UZ4SDKStatics::SaveAsset(MakeAsset<USkeletalMesh>(TEXT("/Game/Chars/SK_Knight"), TEXT("SK_Knight")));
	FZ4SkeletalMesh Entry;
	Entry.Path = TEXT("/Game/Chars/SK_Knight.SK_Knight");
	Entry.Mesh = FSoftObjectPath(Entry.Path);
	USkeletalMesh* First = Entry.Get();
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(Entry.CachedMesh.Get(), First);

	// Unloading collects the mesh, so the weak cache goes null while Path and Mesh still name the
	// asset.
	UnloadPackage(TEXT("/Game/Chars/SK_Knight"));
	EXPECT_EQ(Entry.CachedMesh.Get(), nullptr);
	// Get finds the cache empty and loads the mesh again from its path.
	USkeletalMesh* Second = Entry.Get();
	ASSERT_NE(Second, nullptr);
	EXPECT_TRUE(Second->IsValidLowLevel());
	EXPECT_EQ(Second->GetPathName(), Entry.Path);
}

TEST_F(FPackageAssetTest, RecordAccessorsResolveOnlyWhatExists)
{
	FZ4PackageData Data;
	// GetAsset returns null for any index outside [0, Num()), which covers an empty array, -1 and
	// Num() itself.
	EXPECT_EQ(Data.GetAsset(0), nullptr);
	Data.Assets.AddDefaulted(2);
	EXPECT_EQ(Data.GetAsset(-1), nullptr);
	EXPECT_EQ(Data.GetAsset(1), &Data.Assets[1]);
	EXPECT_EQ(Data.GetAsset(Data.Assets.Num()), nullptr);

	FZ4SkeletalMesh Unloaded;
	Unloaded.Mesh = FSoftObjectPath(TEXT("/Game/Chars/SK_Missing.SK_Missing"));
	// A path with no asset behind it gives null, and the next line checks that no package was
	// created by the attempt.
	EXPECT_EQ(Unloaded.Get(), nullptr);
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Chars/SK_Missing")), nullptr);

	UZ4SDKStatics::SaveAsset(MakeAsset<UTexture2D>(TEXT("/Game/Anim/T_NotAClass"), TEXT("T_NotAClass")));
	FZ4AnimationInstance NotAClass;
	NotAClass.GeneratedClassPath = TEXT("/Game/Anim/T_NotAClass.T_NotAClass");
	// The path names a texture, not a class, so resolving it as an anim class yields null.
	EXPECT_EQ(NotAClass.Get().Get(), nullptr);
}

TEST(PackageData, EveryRecordDrawsItsOwnSixDigitPackId)
{
	FZ4PackageData First;
	FZ4PackageData Second;
	EXPECT_NE(First.PackId, Second.PackId);
	for (const FString& PackId : {First.PackId, Second.PackId})
	{
		ASSERT_EQ(PackId.Len(), 6);
		// GetCharArray includes the terminating null, which is why 0 is accepted next to the six
		// uppercase hex digits.
		for (const TCHAR Char : PackId.GetCharArray())
		{
			EXPECT_TRUE(Char == 0 || (Char >= TEXT('0') && Char <= TEXT('9')) || (Char >= TEXT('A') && Char <= TEXT('F'))) << *PackId;
		}
	}
}
