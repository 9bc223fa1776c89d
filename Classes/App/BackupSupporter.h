#pragma once

#include <cstdint>
#include <memory>

class IBackupFunctor;

// The save and the load with message windows: a start writes or reads the file at once, the
// saving or loading message shows for 30 frames, then the result; a loaded file that fails the
// check is offered for deletion. Screens call Update once a frame until it reports the end.
// Works on the save operator of StaticInstance.
class BackupSupporter {
public:
  // Update results.
  static constexpr int kRunning = 1;
  static constexpr int kFinished = 2;
  static constexpr int kErrorStop = 4;
  static constexpr int kDeletedDamaged = 5;

  BackupSupporter();
  ~BackupSupporter();
  BackupSupporter(const BackupSupporter&) = delete;
  BackupSupporter& operator=(const BackupSupporter&) = delete;

  // With the messages of group 4, file 30: saving 13, error 17, final 14.
  void StartSave(bool showResult, bool useMessageWindow);
  void StartSave(bool showResult, bool useMessageWindow, uint8_t group, uint8_t file, uint16_t savingMessage,
                 uint16_t errorMessage, uint16_t finalMessage);
  void StartLoad(bool showResult, bool useMessageWindow);
  // Reads and applies the file now, without windows: 2 applied, 5 not (no file or failed check).
  int LoadSync();
  int Update();
  bool IsBusy() const;
  bool IsErrorStop() const;
  // Whether the window of the current kind is open.
  bool IsOpen() const;
  // Call after the start to change it; every start sets it again.
  void SetAutoClose_LastMsg(bool autoClose);
  // Closes the floating window; answers whether the message window has finished closing.
  bool Close_LastMsg();
  // The hook object is not owned.
  void SetFunctor(IBackupFunctor* functor);
  void ResetFunctor();

private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};
