/*
 * Reads JSON settings files into reader objects and shares them through one map per kind, keyed by
 * path. The public calls take the mutex once and then work through the two Locked helpers, which
 * expect it to be held already; the mutex is not recursive, so a helper must not call back into a
 * public method. A load searches the map first and reads the file only on a miss, keeping the
 * reader only if it parsed. Readers are held by shared pointer, so dropping a cache entry does not
 * pull it away from a caller still using it.
 */
#include "Resource/Manager.h"

#include <cstdio>
#include <stdexcept>

#include "Base/DataFileReport.h"
#include "Resource/AnimSettingAnalysis.h"
#include "Resource/EnvSettingAnalysis.h"
#include "Resource/ModelSettingAnalysis.h"
#include "Tovix2dEx/File.h"

namespace Resource {

namespace {

using Factory = Manager::SettingPtr (*)();

// Gives every reader type's create the same signature, so that one table can hold them all; the
// result converts to the base pointer on return.
template <class Reader>
Manager::SettingPtr make() {
  return Reader::create();
}

// Indexed by the enum's value, so the order must follow eResourceSetting: 0 environment, 1 to 9
// model, 10 material, 11 visibility. An entry left out would shift the later kinds and leave a
// null function at the end.
const Factory kFactories[kResourceSettingNum] = {
    make<EnvSettingAnalysis>,           make<ModelSettingAnalysis>, make<ModelSettingAnalysis>,
    make<ModelSettingAnalysis>,         make<ModelSettingAnalysis>, make<ModelSettingAnalysis>,
    make<ModelSettingAnalysis>,         make<ModelSettingAnalysis>, make<ModelSettingAnalysis>,
    make<ModelSettingAnalysis>,         make<MaterialAnimSettingAnalysis>,
    make<VisibilityAnimSettingAnalysis>,
};

// What a kind's file is, for its report.
const char* const kKindNames[kResourceSettingNum] = {
    "environment setting", "model setting", "model setting", "model setting",
    "model setting",       "model setting", "model setting", "model setting",
    "model setting",       "model setting", "material animation setting", "visibility animation setting",
};

// The path of the format into a buffer of the manager's size; false when it would not fit.
bool buildPath(std::string& out, const char* format, const char* a, const char* b, const char* c) {
  char buf[Manager::kPathBufferSize];
  const int n = std::snprintf(buf, sizeof buf, format, a ? a : "", b ? b : "", c ? c : "");
  // snprintf returns the length it wanted, without the terminating zero. With 256 bytes a path of
  // 255 characters fits and one of 256 is refused rather than cut; out is then left as it was.
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof buf) return false;
  out.assign(buf, static_cast<std::size_t>(n));
  return true;
}

// Keeps the trailing slash: "a/b/c.json" gives "a/b/", and a path without a slash gives an empty
// folder. Animation paths are joined straight onto this, with no slash added.
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

Manager::Manager() = default;

Manager::~Manager() = default;

std::size_t Manager::slot(eResourceSetting kind) {
  // Going through unsigned turns a negative value into a very large one, so the single comparison
  // below covers both ends of the range.
  const auto i = static_cast<std::size_t>(static_cast<unsigned int>(kind));
  if (i >= static_cast<std::size_t>(kResourceSettingNum)) throw std::out_of_range("array::at");
  return i;
}

// The caller must hold m_mutex. The pointer is returned as a copy, so the reader stays alive for
// the caller even if its entry is dropped after the lock is released.
Manager::SettingPtr Manager::searchLocked(eResourceSetting kind, const std::string& path) const {
  const std::unique_ptr<Cache>& cache = m_caches[slot(kind)];
  if (!cache) return nullptr;
  const auto it = cache->find(path);
  return it == cache->end() ? nullptr : it->second;
}

// The caller must hold m_mutex. The file is read and parsed under it, so two threads asking for
// the same path cannot both read it, but other callers wait meanwhile. The reader comes back even
// when parsing fails; only the loaded flag tells the two cases apart.
Manager::SettingPtr Manager::loadLocked(eResourceSetting kind, const std::string& path, bool& loaded) {
  if (SettingPtr cached = searchLocked(kind, path)) {
    loaded = true;
    return cached;
  }
  std::string text;
  {
    Tovix2dEx::FileRPtr file = Tovix2dEx::fileReadSync(path.c_str(), 0);
    // An absent or zero-length file leaves the text empty, which is what keeps the report further
    // down silent.
    if (file && file->buf() != nullptr && file->fileSize() > 0) {
      text.assign(static_cast<const char*>(file->buf()), static_cast<std::size_t>(file->fileSize()));
    }
    Tovix2dEx::fileDestroy(file);
  }
  SettingPtr reader = kFactories[slot(kind)]();
  reader->folderName = folderOf(path);
  loaded = reader->analysisFromString(text);
  // A failed reader is not cached, so the next request for the path tries the file again.
  if (loaded) {
    std::unique_ptr<Cache>& cache = m_caches[slot(kind)];
    if (!cache) cache = std::make_unique<Cache>();
    cache->emplace(path, reader);
  } else if (!text.empty()) {
    // A missing file is its caller's to judge (some are optional); one that is there must read.
    Vop::ReportDataFile(path, std::string("is no ") + kKindNames[slot(kind)] + " (cut short or damaged)");
  }
  return reader;
}

Manager::SettingPtr Manager::loadSetting(eResourceSetting kind, const std::string& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  bool loaded = false;
  // The flag is dropped here. A caller that needs to know whether the file parsed can search for
  // the path afterwards, since only parsed readers are found.
  return loadLocked(kind, path, loaded);
}

Manager::SettingPtr Manager::loadSetting(eResourceSetting kind, const char* directory, const char* name,
                                         const char* suffix) {
  std::string path;
  if (!buildPath(path, "%s/%s%s", directory, name, suffix)) return kFactories[slot(kind)]();
  return loadSetting(kind, path);
}

Manager::SettingPtr Manager::loadEnvSetting(const std::string& path) { return loadSetting(ENV, path); }

bool Manager::loadAnimationsFromModelSetting(const ModelSettingAnalysis& model) {
  // Held over the whole loop, which is why loadLocked is called and not loadSetting: locking again
  // on the same thread would hang.
  std::lock_guard<std::mutex> lock(m_mutex);
  const struct {
    const ModelAnimSettingAnalysisBase& section;
    eResourceSetting kind;
  } kSections[] = {{model.materialAnim, MATERIAL_ANIM}, {model.visibilityAnim, VISIBILITY_ANIM}};
  for (const auto& s : kSections) {
    for (const auto& info : s.section.infos) {
      std::string path;
      // The folder already ends in a slash: "map/" and "door" give "map/door.json".
      if (!buildPath(path, "%s%s%s", model.folderName.c_str(), info.animFile.c_str(), ".json")) return false;
      bool loaded = false;
      // The returned reader is let go, leaving the cache as its only holder. Fetch it by search
      // before deleteUnusedCache runs, or it is dropped. Files loaded before a failing one stay
      // cached.
      loadLocked(s.kind, path, loaded);
      if (!loaded) return false;
    }
  }
  return true;
}

Manager::SettingPtr Manager::searchSettingAnalysisPtr(eResourceSetting kind, const std::string& path) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return searchLocked(kind, path);
}

Manager::SettingConstPtr Manager::searchSettingAnalysisConstPtr(eResourceSetting kind,
                                                                const std::string& path) const {
  return searchSettingAnalysisPtr(kind, path);
}

Manager::SettingPtr Manager::searchSettingAnalysisPtr(eResourceSetting kind, const char* directory,
                                                      const char* name, const char* suffix) const {
  // Called only for its range check, so a bad kind throws even when the path would not fit.
  slot(kind);
  std::string path;
  if (!buildPath(path, "%s/%s%s", directory, name, suffix)) return nullptr;
  return searchSettingAnalysisPtr(kind, path);
}

Manager::SettingConstPtr Manager::searchSettingAnalysisConstPtr(eResourceSetting kind, const char* directory,
                                                                const char* name, const char* suffix) const {
  return searchSettingAnalysisPtr(kind, directory, name, suffix);
}

Manager::SettingPtr Manager::searchEnvSettingAnalysis(const std::string& path) const {
  return searchSettingAnalysisPtr(ENV, path);
}

void Manager::deleteUnusedCache() {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (std::unique_ptr<Cache>& cache : m_caches) {
    if (!cache) continue;
    for (auto it = cache->begin(); it != cache->end();) {
      // A count of 1 means only the map holds the reader. No one can gain a copy from the map
      // while the lock is held, so the entry cannot come into use between test and erase.
      it = it->second.use_count() == 1 ? cache->erase(it) : std::next(it);
    }
    if (cache->empty()) cache.reset();
  }
}

}  // namespace Resource
