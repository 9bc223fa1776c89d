/*
 * Fills the animation slots of a camera id from JSON files and lends them out by id. Init must
 * size the entries first, since Read, Get and Release refuse an id outside them. Settings are
 * shared pointers held both in the slots and in a static store by path, so after a Release or a
 * new Init the next Read gets them back without the disk, as long as the look-up generation
 * stands.
 */
#include "BattleView/BattleCameraResManager.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

#include <rapidjson/document.h>

#include "Base/DataFileReport.h"
#include "BattleView/BattleCameraResID.h"
#include "Tovix2dEx/File.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// The files read so far in the run, by path; a missing one is kept as null. Main thread.
struct FileStore {
  std::unordered_map<std::string, std::shared_ptr<Resource::CameraAnimSettingAnalysis>> files;
  std::uint64_t generation = 0;
};

// A changed look-up generation empties the store before the search, so a path kept as missing is
// looked for afresh.
std::shared_ptr<Resource::CameraAnimSettingAnalysis> readCamera(const std::string& path) {
  static FileStore store;
  const std::uint64_t generation = tovix2d::FileUtils::getInstance()->getLookupGeneration();
  if (generation != store.generation) {
    store.files.clear();
    store.generation = generation;
  }
  const auto kept = store.files.find(path);
  if (kept != store.files.end()) return kept->second;
  std::shared_ptr<Resource::CameraAnimSettingAnalysis> setting;
  if (Tovix2dEx::isFileExist(path.c_str())) {
    std::unique_ptr<Tovix2dEx::FileR> file = Tovix2dEx::fileReadSync(path.c_str(), 0);
    if (file != nullptr && file->result() == Tovix2dEx::File::kSucceeded && file->buf() != nullptr) {
      std::string text(static_cast<const char*>(file->buf()), static_cast<std::size_t>(file->fileSize()));
      Tovix2dEx::fileDestroy(file);
      // A file without camera animations is kept empty, as its reader leaves it.
      setting = std::make_shared<Resource::CameraAnimSettingAnalysis>();
      if (!setting->analysisFromString(text)) {
        // A failed analysis does not prove damage, because valid JSON without camera animations
        // can end here too. The second parse tells them apart, and only text that is no JSON is
        // reported.
        rapidjson::Document document;
        document.Parse(text.c_str());
        if (document.HasParseError()) Vop::ReportDataFile(path, "is no camera animation (no JSON; cut short or damaged)");
      }
    }
  }
  store.files.emplace(path, setting);
  return setting;
}

}  // namespace

int BattleCameraResManager::Init(int arrangements) {
  m_entries.clear();
  m_entries.resize(static_cast<std::size_t>(BattleCameraResID::kFixedNum + (arrangements > 0 ? arrangements : 0)));
  m_readAt.assign(m_entries.size(), 0);
  return 1;
}

bool BattleCameraResManager::Read(int id) {
  if (!isValidId(id)) return false;
  Slots& slots = m_entries[static_cast<std::size_t>(id)];
  const std::uint64_t readAt = tovix2d::FileUtils::getInstance()->getLookupGeneration() + 1;
  if (m_readAt[static_cast<std::size_t>(id)] == readAt) return true;
  m_readAt[static_cast<std::size_t>(id)] = readAt;
  const std::string name = BattleCameraResID::ResName(id);
  for (int i = 0; i < kAnimNum; ++i) {
    auto& slot = slots[static_cast<std::size_t>(i)];
    // A filled slot keeps its setting even when the generation has moved; only empty ones are
    // tried again. An id without a name keeps empty slots, and Read still returns true.
    if (slot != nullptr || name.empty()) continue;
    char path[512];
    // Slot 7 of bc_a becomes Battle/Camera/bc_a/bc_a_07.json.
    std::snprintf(path, sizeof path, "Battle/Camera/%s/%s_%02d.json", name.c_str(), name.c_str(), i);
    slot = readCamera(path);
  }
  return true;
}

bool BattleCameraResManager::Release(int id) {
  if (!isValidId(id)) return false;
  for (auto& slot : m_entries[static_cast<std::size_t>(id)]) slot.reset();
  // Zero stands for never read, so the next Read does not return early and fills the slots again.
  m_readAt[static_cast<std::size_t>(id)] = 0;
  return true;
}

const BattleCameraResManager::Slots* BattleCameraResManager::Get(int id) const {
  return isValidId(id) ? &m_entries[static_cast<std::size_t>(id)] : nullptr;
}
