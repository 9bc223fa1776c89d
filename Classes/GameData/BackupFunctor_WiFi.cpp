/*
 * OnPreSeve has to copy the set-up to slot 1 before it restores slot 0, or OnPostSave would have
 * no set-up to bring back.
 */
#include "GameData/BackupFunctor_WiFi.h"

#include "GameData/VirtualSystem.h"

namespace {
constexpr int kOwnData = 0;
constexpr int kOnlineSetup = 1;
}  // namespace

void BackupFunctor_WiFi::OnPreSeve() {
  VirtualSystem::CopyData(kOnlineSetup);
  VirtualSystem::RestoreData(kOwnData, true, true);
}

void BackupFunctor_WiFi::OnPostSave() { VirtualSystem::RestoreData(kOnlineSetup, true, true); }
