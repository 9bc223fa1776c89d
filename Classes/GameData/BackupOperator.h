#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "GameData/InnerSaveData.h"
#include "GameData/SaveFileSystem.h"

// The save file "savedata" in the save-data path: builds it from the save image, writes it
// through "savedata_temp", reads and checks it, applies it and hands it to and from the cloud
// copy. One operator lives for the whole process; every operation completes in its call.
// Results: 0 success; 1 no save file (loads only); 2 file error or failed check; 4 too little
// space or write error.
class BackupOperator {
public:
  explicit BackupOperator(SaveFileSystem& files = SaveFileSystem::Device());
  ~BackupOperator();
  BackupOperator(const BackupOperator&) = delete;
  BackupOperator& operator=(const BackupOperator&) = delete;

  // Copies the save image into the buffer and builds the header; answers the header sum.
  uint32_t SetupInnerSaveData();
  // Writes the buffer as it is.
  int StartBackup();
  // Saves the running game; while the party snapshot is active the file gets its values.
  int BackupSaveData();
  // Reads "savedata" into the buffer (cleared when there is none); always 0.
  int StartLoad();
  // 2 when the buffer fails the check, else copies its image into the save image.
  int AppliInnerSaveData();
  bool IsInnerDataValid() const;
  enum LoadResult : int { kLoaded = 0, kNoFile = 1, kRefused = 2 };
  // kNoFile without a file (the image untouched); kRefused when it fails the check (it is then
  // kept aside as "savedata_bad", or "savedata_bad1", "savedata_bad2", ... when that is taken,
  // with one warning naming both); else kLoaded with the image applied.
  int LoadSaveData();
  // The summary of the saved game; false without a file or when its header does not check.
  bool GetSavedPlayerData(PlayerData& out);
  bool CheckExistSaveFile();
  void DeleteSaveData();
  void Format();
  void FormatAsync();
  int WaitFormat() const { return 0; }
  int IsBusyForSave() const { return 0; }
  int IsBusyForLoad() const { return 0; }
  // A copy of the whole buffer, for the cloud upload.
  std::vector<uint8_t> GetInnerSaveData() const;
  // The cloud download: accepts only what a load accepts, else changes nothing.
  bool SetInnerSaveData(const InnerSaveData& data);
  // Event bit flag n of the image held in the buffer; 0 for a flag outside 0 to 2655.
  int GetInnerSaveEvtBitFlg(int n) const;

private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};
