#pragma once

// Hooks called by the save supporter around a save and a load.
class IBackupFunctor {
public:
  virtual ~IBackupFunctor() = default;
  virtual void OnPreSeve() = 0;
  virtual void OnPostSave() = 0;
  virtual void OnPreLoad() {}
  virtual void OnPostLoad() {}
};
