/*
 * Keeps a fixed table of model effect resources, shared by reference count. load and loadAsync add
 * a reference to an entry that already has the id, or take a free one, read its settings and
 * create its model under the same index. After loadAsync the caller polls isLoadEnd, since only
 * there is the result of the read judged. Giving up the last reference runs Cleanup, which makes
 * the entry free again.
 */
#include "Graphics/EffectResManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Base/DataFileReport.h"
#include "Mobile/Base/SettingAnalysis.h"
#include "Resource/Effect.h"

namespace {

constexpr const char* kEffectRoot = "3D/effect";

// Ids are padded to three digits: 7 gives "3D/effect/efc_007/efc_007.json".
std::string settingPath(int id) {
  char setting[128];
  std::snprintf(setting, sizeof setting, "%s/efc_%03d/efc_%03d%s", kEffectRoot, id, id, ".json");
  return setting;
}

}  // namespace

EffectResManager::EffectResManager(Resource::Manager* manager) : ResGraphicsManager(kEntryNum, manager) {}

// Lets go of every entry whatever its count, while the table and the base class still exist.
EffectResManager::~EffectResManager() { forceReleaseAll(); }

int EffectResManager::find(int id) const {
  // Id 0 marks a free entry, so a search for it would otherwise return an empty one as a match.
  if (id == 0) return -1;
  for (int i = 0; i < kEntryNum; ++i)
    if (m_entries[static_cast<std::size_t>(i)].id == id) return i;
  return -1;
}

int EffectResManager::firstFree() const {
  for (int i = 0; i < kEntryNum; ++i)
    if (m_entries[static_cast<std::size_t>(i)].id == 0) return i;
  return -1;
}

bool EffectResManager::load(int id) {
  if (Effect::getKind(id) != 0) return false;
  if (const int e = find(id); e >= 0) {
    ++m_entries[static_cast<std::size_t>(e)].count;
    return true;
  }
  const int e = firstFree();
  if (e < 0) return false;
  Load(e, id, false);
  checkSetting(e);
  if (Setup(e)) return true;
  // A failed read gives the entry back, so a later load of the same id tries afresh.
  Cleanup(e);
  return false;
}

// True means that the entry is held, not that its settings have arrived.
bool EffectResManager::loadAsync(int id) {
  if (Effect::getKind(id) != 0) return false;
  if (const int e = find(id); e >= 0) {
    ++m_entries[static_cast<std::size_t>(e)].count;
    return true;
  }
  const int e = firstFree();
  if (e < 0) return false;
  Load(e, id, true);
  return true;
}

bool EffectResManager::isLoadEnd(int id) {
  const int e = find(id);
  // An id without an entry counts as ended, so a caller polling after a refused load does not wait
  // forever. A failed read also ends in true; getResId then returns -1.
  if (e < 0) return true;
  const Entry& entry = m_entries[static_cast<std::size_t>(e)];
  // A second reference does not make a read that is still running any nearer its end.
  if (entry.setting != nullptr && entry.setting->result() == Tovix2dEx::File::kPending) return false;
  if (entry.count < 2) checkSetting(e);
  if (!Setup(e)) Cleanup(e);
  return true;
}

int EffectResManager::getResId(int id) const { return find(id); }

int EffectResManager::refCount(int id) const {
  const int e = find(id);
  return e < 0 ? 0 : m_entries[static_cast<std::size_t>(e)].count;
}

void EffectResManager::release(int id) {
  const int e = find(id);
  if (e < 0) return;
  if (--m_entries[static_cast<std::size_t>(e)].count <= 0) Cleanup(e);
}

// Takes one reference from each used entry: a count of 3 becomes 2 and stays, a count of 1 is
// cleaned up.
void EffectResManager::releaseAll() {
  for (int e = 0; e < kEntryNum; ++e) {
    Entry& entry = m_entries[static_cast<std::size_t>(e)];
    // The id is tested first so that the count of a free entry stays at 0, from which Load counts
    // up.
    if (entry.id > 0 && --entry.count <= 0) Cleanup(e);
  }
}

void EffectResManager::forceRelease(int id) {
  if (const int e = find(id); e >= 0) Cleanup(e);
}

// Ignores the counts, unlike releaseAll.
void EffectResManager::forceReleaseAll() {
  for (int e = 0; e < kEntryNum; ++e) Cleanup(e);
}

void EffectResManager::Load(int entry, int id, bool async) {
  Entry& e = m_entries[static_cast<std::size_t>(entry)];
  ++e.count;
  e.id = id;
  ReleaseFile(e.setting);
  e.setting = ReadFile(settingPath(id).c_str(), async);
  char model[64];
  std::snprintf(model, sizeof model, "%s/efc_%03d/efc_%03d", kEffectRoot, id, id);
  // The async flag governs the settings file only; the model is created and waitLoad called in
  // both modes.
  createModel(entry, Resource::EFFECT_MODEL, model, 0);
  waitLoad(entry);
}

bool EffectResManager::Setup(int entry) const {
  const Entry& e = m_entries[static_cast<std::size_t>(entry)];
  return e.count >= 2 || (e.setting != nullptr && e.setting->result() == Tovix2dEx::File::kSucceeded);
}

// The settings are read whole and not looked into; a file cut short or damaged still loads its
// entry, but is said once, as every other data file is.
void EffectResManager::checkSetting(int entry) const {
  const Entry& e = m_entries[static_cast<std::size_t>(entry)];
  if (e.setting == nullptr || e.setting->result() != Tovix2dEx::File::kSucceeded || e.setting->buf() == nullptr) return;
  // Bounded by both sizes so the copy stays inside the buffer: a buffer of 4096 with a file of 900
  // gives 900 characters, and a negative size gives an empty text.
  const std::int64_t size = std::min(e.setting->bufSize(), e.setting->fileSize());
  std::string text(static_cast<const char*>(e.setting->buf()), static_cast<std::size_t>(size > 0 ? size : 0));
  Vop::Mobile::Base::SettingAnalysis document;
  if (!document.analysisFromString(text)) {
    Vop::ReportDataFile(settingPath(e.id), "is no effect setting (no JSON; cut short or damaged)");
  }
}

void EffectResManager::Cleanup(int entry) {
  resetData(entry);
  Entry& e = m_entries[static_cast<std::size_t>(entry)];
  ReleaseFile(e.setting);
  // Count and id must both return to 0: Load increments the count it finds, and firstFree looks at
  // the id.
  e.count = 0;
  e.id = 0;
}

std::unique_ptr<Tovix2dEx::FileR> EffectResManager::ReadFile(const char* path, bool async) {
  return async ? Tovix2dEx::fileRead(path, 0) : Tovix2dEx::fileReadSync(path, 0);
}

void EffectResManager::ReleaseFile(std::unique_ptr<Tovix2dEx::FileR>& holder) {
  if (holder != nullptr) Tovix2dEx::fileDestroy(holder);
}
