#include "App/StaticInstance.h"

#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "GameData/BackupOperator.h"
#include "GameData/SaveHooks.h"

// The members the save code reaches live with it; the rest are in StaticInstanceFrame.cpp.
std::unique_ptr<BackupOperator> StaticInstance::mBackupOperator;
std::unique_ptr<Corvane::Menu::SaveLoad::AutoSave> StaticInstance::s_auto_save;

namespace {

// Filled as the slots come to be, so that whatever holds these slots has the save code reach them.
[[maybe_unused]] const bool g_saveHooksFilled = [] {
  g_saveHooks.runAutoSave = [] {
    if (StaticInstance::s_auto_save) StaticInstance::s_auto_save->run(0.0f, true);
  };
  g_saveHooks.saveRead = [] {
    if (StaticInstance::s_auto_save) StaticInstance::s_auto_save->setLoadingAfter(true);
  };
  g_saveHooks.autoSaveState = [] {
    const Corvane::Menu::SaveLoad::AutoSave* autoSave = StaticInstance::s_auto_save.get();
    if (autoSave == nullptr) return SaveHooks::AutoSave::kNone;
    if (autoSave->isRunAutoSave()) return SaveHooks::AutoSave::kRunning;
    return autoSave->getLastSaveResult() == 0 ? SaveHooks::AutoSave::kSaved : SaveHooks::AutoSave::kFailed;
  };
  g_saveHooks.saveOperator = [] { return StaticInstance::mBackupOperator.get(); };
  return true;
}();

}  // namespace
