#include "App/StaticInstance.h"

#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "GameData/BackupOperator.h"

// The members the save code reaches live with it; the rest are in StaticInstanceFrame.cpp.
std::unique_ptr<BackupOperator> StaticInstance::mBackupOperator;
std::unique_ptr<Corvane::Menu::SaveLoad::AutoSave> StaticInstance::s_auto_save;
