// The cloud copy's checks and its way into the save file: the game record's side alone.
#include "Corvane/Title/Menu/CloudSave/CloudCopy.h"

#include <cstdio>
#include <cstring>

#include "GameData/BackupOperator.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGamePlayer.h"

namespace Corvane::Title::Menu::CloudSave {

namespace {

// Checked where it lies: a refused copy costs no save-sized block.
bool isCopy(bool success, const std::vector<unsigned char>& data) {
  return success && data.size() == InnerSaveData::GetBufferSize() &&
         reinterpret_cast<const InnerSaveData*>(data.data())->IsInnerDataValid();
}

}  // namespace

std::shared_ptr<InnerSaveData> acceptCopy(bool success, const std::vector<unsigned char>& data) {
  if (!isCopy(success, data)) return nullptr;
  // Left uninitialised (no 1.7 MB clear): the copy overwrites every byte.
  std::shared_ptr<InnerSaveData> copy(new InnerSaveData);
  std::memcpy(copy->GetBuffer(), data.data(), data.size());
  return copy;
}

bool acceptCopy(bool success, const std::vector<unsigned char>& data, InnerSaveData& into) {
  if (!isCopy(success, data)) return false;
  std::memcpy(into.GetBuffer(), data.data(), data.size());
  return true;
}

CloudUploadTime uploadTimeOf(const InnerSaveData& copy) { return copy.GetSaveData()->extra_data.cloud_upload_time; }

bool isUploadTimeKnown(const CloudUploadTime& t) {
  return t.year > 0 || t.month > 0 || t.day > 0 || t.hour > 0 || t.minutes > 0 || t.seconds > 0;
}

std::string formatUploadTime(const CloudUploadTime& t) {
  // Widened: a copy's fields are any 32-bit values.
  char text[96];
  std::snprintf(text, sizeof text, "%04lld/%02lld/%02d %02d:%02d:%02d", static_cast<long long>(t.year) + 1900,
                static_cast<long long>(t.month) + 1, t.day, t.hour, t.minutes, t.seconds);
  return text;
}

CloudUploadTime uploadTimeFrom(const std::tm& local) {
  return CloudUploadTime{local.tm_year, local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

bool nothingPlayed() {
  const Tarno::SYSTEM_INFO* system = SynGame_GetSystemInfo();
  return system->play_time == 0 || system->monster_uid_cnt == 0;
}

bool applyDownload(BackupOperator& backup, const std::shared_ptr<InnerSaveData>& copy) {
  if (!copy || !backup.SetInnerSaveData(*copy)) return false;
  if (backup.StartBackup() != 0) {
    // The buffer goes back to the game record, which is unchanged.
    backup.SetupInnerSaveData();
    return false;
  }
  return backup.LoadSaveData() == BackupOperator::kLoaded;
}

}  // namespace Corvane::Title::Menu::CloudSave
