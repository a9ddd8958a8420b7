// "Make Pak File" over an export set of 10,000 cooked records: the export set from the registry, the
// cooked-file checks and the manifest, without the pak tool it starts. Make Pak File checks the package first, as
// "Check Package" does; the counters tell that check's share apart from Make Pak File's own work:
//   check_ms                       one CheckPackage on the same package, timed apart
//   own_work_records_per_second    records per second of Make Pak File's time less check_ms
#include "CoreMinimal.h"
#include "Engine/StaticMesh.h"
#include "StandIn/NotificationLog.h"
#include "StandIn/ProcessLog.h"
#include "StandIn/TestProject.h"
#include "UObject/Package.h"
#include "Z4Package.h"
#include "Z4SDKStatics.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
	constexpr int32 NumRecords = 10000;

	void BM_MakePakFile(benchmark::State& State)
	{
		UE::StandIn::FTestProject Project(TEXT("PakBench"));
		UE::StandIn::FStandInEngine Engine(Project);
		UZ4Package* Package = NewObject<UZ4Package>(CreatePackage(TEXT("/Game/Pack/Package")), TEXT("Package"), RF_Public | RF_Standalone);
		Package->Data.Name = FName(TEXT("Bench Pack"));
		const FString Cooked = TEXT("Saved/Cooked/Windows/PakBench/Content/Pack/");
		for (int32 Index = 0; Index < NumRecords - 1; ++Index)
		{
			const FString Name = FString::Printf(TEXT("SM_Mesh%05d"), Index);
			const FString PackageName = TEXT("/Game/Pack/") + Name;
			UStaticMesh* Mesh = NewObject<UStaticMesh>(CreatePackage(*PackageName), FName(*Name), RF_Public | RF_Standalone);
			UZ4SDKStatics::SaveAsset(Mesh);
			Package->Data.AssetsIndexMap.Add(FName(*PackageName), Index);
			Project.WriteFile(Cooked + Name + TEXT(".uasset"), TEXT("a"));
			Project.WriteFile(Cooked + Name + TEXT(".uexp"), TEXT("b"));
		}
		UZ4SDKStatics::SaveAsset(Package);
		Project.WriteFile(Cooked + TEXT("Package.uasset"), TEXT("p"));

		UE::StandIn::FProcessLog Processes;
		Processes.SetStartPrograms(false);
		double MakeSeconds = 0.0;
		double CheckSeconds = 0.0;
		for (auto _ : State)
		{
			const auto Start = std::chrono::steady_clock::now();
			Package->MakePakFile();
			const auto Made = std::chrono::steady_clock::now();
			State.PauseTiming();
			UE::StandIn::ClearShownNotifications();
			benchmark::DoNotOptimize(Package->CheckPackage());
			CheckSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Made).count();
			MakeSeconds += std::chrono::duration<double>(Made - Start).count();
			State.ResumeTiming();
		}
		State.SetItemsProcessed(State.iterations() * NumRecords);
		State.counters["check_ms"] = CheckSeconds * 1e3 / State.iterations();
		State.counters["own_work_records_per_second"] = NumRecords * State.iterations() / (MakeSeconds - CheckSeconds);
	}
}

BENCHMARK(BM_MakePakFile)->Name("MakePakFile/CookedRecords:10000")->Unit(benchmark::kMillisecond)->UseRealTime();
