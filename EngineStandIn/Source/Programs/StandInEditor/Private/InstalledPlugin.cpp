/*
 * Finds a plug-in's .uplugin descriptor under a project's Plugins folder, reads its version and
 * module list from JSON, and orders the editor-relevant modules for loading. FindInstalledPlugin
 * fills an FInstalledPlugin through ReadDescriptor. GetEditorModulesInLoadOrder later filters
 * those modules by type and sorts them by loading phase. Each failure returns false with a message
 * in OutError.
 */
#include "InstalledPlugin.h"

#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "StandIn/StringConv.h"

#include <nlohmann/json.hpp>

namespace UE::StandInEditor
{
	namespace
	{
		// A phase's index is its place in the load order, and GetEditorModulesInLoadOrder sorts by
		// that index.
		const TCHAR* LoadingPhases[] = {TEXT("EarliestPossible"), TEXT("PostConfigInit"), TEXT("PostSplashScreen"),
										TEXT("PreEarlyLoadingScreen"), TEXT("PreLoadingScreen"), TEXT("PreDefault"),
										TEXT("Default"), TEXT("PostDefault"), TEXT("PostEngineInit")};

		// Only modules whose Type matches one of these, ignoring case, are kept by
		// GetEditorModulesInLoadOrder.
		const TCHAR* EditorModuleTypes[] = {TEXT("Runtime"), TEXT("RuntimeNoCommandlet"), TEXT("RuntimeAndProgram"),
											TEXT("ClientOnly"), TEXT("ServerOnly"), TEXT("Editor"),
											TEXT("EditorNoCommandlet"), TEXT("EditorAndProgram"), TEXT("Developer"),
											TEXT("DeveloperTool"), TEXT("UncookedOnly")};

		int32 LoadingPhaseIndex(const FString& Phase)
		{
			if (Phase.IsEmpty())
			{
				// A missing phase counts as Default: nine phases minus 3 gives index 6.
				return UE_ARRAY_COUNT(LoadingPhases) - 3;
			}
			for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(LoadingPhases)); ++Index)
			{
				if (Phase.Equals(LoadingPhases[Index], ESearchCase::IgnoreCase))
				{
					return Index;
				}
			}
			// An unknown phase gives INDEX_NONE, which ReadDescriptor rejects.
			return INDEX_NONE;
		}

		FString JsonString(const nlohmann::json& Object, const char* Key)
		{
			const auto Found = Object.find(Key);
			// A missing key and a non-string value both read as an empty string.
			return Found != Object.end() && Found->is_string() ? UE::StandIn::FromUtf8(Found->get<std::string>()) : FString();
		}

		bool ReadDescriptor(const FString& File, FInstalledPlugin& OutPlugin, FString& OutError)
		{
			FString Text;
			if (!FFileHelper::LoadFileToString(Text, *File))
			{
				OutError = FString::Printf(TEXT("%s cannot be read"), *File);
				return false;
			}
			// Parsing without exceptions turns malformed JSON into a discarded value, which is not
			// an object and so fails the check below.
			const nlohmann::json Descriptor = nlohmann::json::parse(UE::StandIn::ToUtf8(Text), nullptr, false);
			if (!Descriptor.is_object() || (Descriptor.contains("Modules") && !Descriptor["Modules"].is_array()))
			{
				OutError = FString::Printf(TEXT("%s is not a valid plug-in descriptor"), *File);
				return false;
			}
			OutPlugin.VersionName = JsonString(Descriptor, "VersionName");
			// A descriptor with no Modules key is valid and gives no modules.
			for (const nlohmann::json& Module : Descriptor.value("Modules", nlohmann::json::array()))
			{
				// A module that is not an object, or has no non-empty string Name, fails the whole
				// read; modules read before it stay in OutPlugin.Modules.
				const FString ModuleName = Module.is_object() ? JsonString(Module, "Name") : FString();
				if (ModuleName.IsEmpty())
				{
					OutError = FString::Printf(TEXT("%s lists a module without a name"), *File);
					return false;
				}
				const FString Phase = JsonString(Module, "LoadingPhase");
				if (LoadingPhaseIndex(Phase) == INDEX_NONE)
				{
					OutError = FString::Printf(TEXT("%s gives the module %s the unknown loading phase %s"), *File, *ModuleName, *Phase);
					return false;
				}
				// Type is not checked here; a type outside EditorModuleTypes only drops the module
				// from GetEditorModulesInLoadOrder.
				OutPlugin.Modules.Add({FName(*ModuleName), JsonString(Module, "Type"), Phase});
			}
			return true;
		}
	}

	TArray<FName> FInstalledPlugin::GetEditorModulesInLoadOrder() const
	{
		TArray<const FPluginModuleDescriptor*> Loaded;
		for (const FPluginModuleDescriptor& Module : Modules)
		{
			for (const TCHAR* Type : EditorModuleTypes)
			{
				if (Module.Type.Equals(Type, ESearchCase::IgnoreCase))
				{
					Loaded.Add(&Module);
					break;
				}
			}
		}
		// The sort is stable, so modules in the same phase keep their descriptor order.
		Loaded.StableSort([](const FPluginModuleDescriptor& A, const FPluginModuleDescriptor& B)
			{
				return LoadingPhaseIndex(A.LoadingPhase) < LoadingPhaseIndex(B.LoadingPhase);
			});
		TArray<FName> Names;
		for (const FPluginModuleDescriptor* Module : Loaded)
		{
			Names.Add(Module->Name);
		}
		return Names;
	}

	bool FindInstalledPlugin(const FString& ProjectDir, const FString& Name, FInstalledPlugin& OutPlugin, FString& OutError)
	{
		const FString PluginsDir = FPaths::Combine(ProjectDir, TEXT("Plugins/"));
		TArray<FString> Found;
		// Searches every depth under Plugins/ for a file named exactly Name.uplugin.
		IFileManager::Get().FindFilesRecursive(Found, *PluginsDir, *(Name + TEXT(".uplugin")), true, false);
		if (Found.IsEmpty())
		{
			OutError = FString::Printf(TEXT("The plug-in %s is not installed in this project: %s.uplugin is missing from %s (install it with the workspace's Scripts/InstallPlugin.sh %s)"),
				*Name, *Name, *PluginsDir, *FPaths::ConvertRelativePathToFull(ProjectDir));
			return false;
		}
		if (Found.Num() > 1)
		{
			// Sorting makes the two paths in the message the same on every run.
			Found.Sort();
			OutError = FString::Printf(TEXT("The plug-in %s is installed twice in this project: %s and %s"), *Name, *Found[0], *Found[1]);
			return false;
		}
		// OutPlugin is cleared first so nothing from an earlier plug-in carries over; BaseDir is
		// the descriptor's folder with a trailing slash.
		OutPlugin = FInstalledPlugin();
		OutPlugin.Name = Name;
		OutPlugin.BaseDir = FPaths::GetPath(Found[0]) + TEXT("/");
		return ReadDescriptor(Found[0], OutPlugin, OutError);
	}
}
