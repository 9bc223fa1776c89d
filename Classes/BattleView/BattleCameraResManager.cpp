#include "BattleView/BattleCameraResManager.h"

#include <cstdio>
#include <string>

#include <rapidjson/document.h>

#include "Base/DataFileReport.h"
#include "BattleView/BattleCameraResID.h"
#include "Tovix2dEx/File.h"

int BattleCameraResManager::Init(int arrangements) {
  m_entries.clear();
  m_entries.resize(static_cast<std::size_t>(BattleCameraResID::kFixedNum + (arrangements > 0 ? arrangements : 0)));
  return 1;
}

bool BattleCameraResManager::Read(int id) {
  if (!isValidId(id)) return false;
  Slots& slots = m_entries[static_cast<std::size_t>(id)];
  const std::string name = BattleCameraResID::ResName(id);
  for (int i = 0; i < kAnimNum; ++i) {
    auto& slot = slots[static_cast<std::size_t>(i)];
    if (slot != nullptr || name.empty()) continue;
    char path[512];
    std::snprintf(path, sizeof path, "Battle/Camera/%s/%s_%02d.json", name.c_str(), name.c_str(), i);
    if (!Tovix2dEx::isFileExist(path)) continue;
    std::unique_ptr<Tovix2dEx::FileR> file = Tovix2dEx::fileReadSync(path, 0);
    if (file == nullptr || file->result() != Tovix2dEx::File::kSucceeded || file->buf() == nullptr) continue;
    std::string text(static_cast<const char*>(file->buf()), static_cast<std::size_t>(file->fileSize()));
    Tovix2dEx::fileDestroy(file);
    // A file without camera animations is kept empty, as its reader leaves it.
    slot = std::make_unique<Resource::CameraAnimSettingAnalysis>();
    if (!slot->analysisFromString(text)) {
      rapidjson::Document document;
      document.Parse(text.c_str());
      if (document.HasParseError()) Vop::ReportDataFile(path, "is no camera animation (no JSON; cut short or damaged)");
    }
  }
  return true;
}

bool BattleCameraResManager::Release(int id) {
  if (!isValidId(id)) return false;
  for (auto& slot : m_entries[static_cast<std::size_t>(id)]) slot.reset();
  return true;
}

const BattleCameraResManager::Slots* BattleCameraResManager::Get(int id) const {
  return isValidId(id) ? &m_entries[static_cast<std::size_t>(id)] : nullptr;
}
