#pragma once

class BackupOperator;

// The save code's reach to the auto-save driver (a menu) and to the save operator slot of the
// application frame, both above it. App fills the table where it keeps those slots; a hook left
// empty reads as no driver and no operator.
struct SaveHooks {
  enum class AutoSave { kNone, kRunning, kSaved, kFailed };
  // Starts an auto-save now.
  void (*runAutoSave)();
  // A save file was read: the next scene follows a load.
  void (*saveRead)();
  AutoSave (*autoSaveState)();
  BackupOperator* (*saveOperator)();
};

extern SaveHooks g_saveHooks;
