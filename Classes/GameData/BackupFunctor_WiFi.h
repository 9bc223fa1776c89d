#pragma once

#include "GameData/IBackupFunctor.h"

// Saves made during an online battle set-up write the player's own data: the set-up is taken
// aside before the save and put back after it.
class BackupFunctor_WiFi : public IBackupFunctor {
public:
  void OnPreSeve() override;
  void OnPostSave() override;
};
