/*
 * Fills numbered slots with models, shared model files or environment lights and fogs, and hands
 * them out by slot number. A slot counts as taken once its path is not empty, and most lookups
 * start from that test. Preloads advance through preload_update, which walks the slot numbers that
 * notePreload records, so code that changes a slot's preload has to call notePreload afterwards.
 * resetData empties a slot and makes it free for createModel and SetData again.
 */
#include "Graphics/ResGraphicsManager.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <stdexcept>

using Vop::Mobile::ModelBasic;

namespace {

// A path that does not fit the slot's buffer is refused rather than cut: a cut path would
// name another file.
bool fitsSlot(const char* path) {
  if (path == nullptr) return false;
  // 63 characters plus the terminating zero exactly fill the 64-byte buffer, which is why the
  // copies elsewhere take strlen + 1 bytes without a further check.
  if (std::strlen(path) <= ResGraphicsManager::kPathMax) return true;
  std::fprintf(stderr, "graphics slot: path \"%s\" is longer than %zu characters\n", path,
               ResGraphicsManager::kPathMax);
  return false;
}

// "a/b/c.d.e" gives folder "a/b" and name "c.d": only the last extension goes. The dot is looked
// for after the folder is cut off, so a dot in a folder name does no harm. Without a slash the
// folder is empty.
void splitPath(const std::string& p, std::string& folder, std::string& name) {
  const std::size_t slash = p.find_last_of('/');
  folder = slash == std::string::npos ? "" : p.substr(0, slash);
  name = slash == std::string::npos ? p : p.substr(slash + 1);
  if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
}

// Spreads the making of a model over separate update calls; m_model and m_done together tell which
// step comes next.
class PreLoadModelImpl final : public PreLoadModel {
public:
  void initialize(Resource::Manager* manager, Resource::eResourceSetting kind, const char* path,
                  ModelBasic::eAddTex mode) override {
    m_manager = manager;
    m_kind = kind;
    m_mode = mode;
    m_path = path != nullptr ? path : "";
    splitPath(m_path, m_folder, m_name);
  }
  bool isEnd() const override { return m_done; }
  void update() override {
    if (m_done) return;
    // No model yet means the first step is due. Returning after it leaves create_fix to a later
    // update, so one call never does both.
    if (m_model == nullptr) {
      ModelBasic* made = ModelBasic::create_setup(m_folder.c_str(), m_name.c_str());
      m_model = made;
      return;
    }
    // Set before create_fix runs, so an error thrown there does not make later updates repeat the
    // step.
    m_done = true;
    ModelBasic::create_fix(m_model, m_manager, m_kind, m_folder.c_str(), m_name.c_str(), m_mode);
  }
  ModelBasic* getModel() const override { return m_model; }

private:
  // Holds a reference between the steps, as the model may have no other owner until a caller takes
  // it.
  tovix2d::RefPtr<ModelBasic> m_model;
  ModelBasic::eAddTex m_mode = 0;
  Resource::Manager* m_manager = nullptr;
  std::string m_path;
  std::string m_folder;
  std::string m_name;
  Resource::eResourceSetting m_kind = Resource::ENV;
  bool m_done = false;
};

// For the methods that report a bad slot number by throwing; the others test valid() and return
// quietly.
void checkRange(int slot, int count) {
  if (slot < 0 || slot >= count) throw std::out_of_range("vector::_M_range_check");
}

}  // namespace

std::shared_ptr<PreLoadModel> PreLoadModel::create(Resource::Manager* manager, Resource::eResourceSetting kind,
                                                   const char* path, ModelBasic::eAddTex mode) {
  auto p = std::make_shared<PreLoadModelImpl>();
  p->initialize(manager, kind, path, mode);
  return p;
}

std::shared_ptr<PreLoadModel> sharedPreLoadModel(Resource::Manager* manager, Resource::eResourceSetting kind,
                                                 const char* path, ModelBasic::eAddTex mode) {
  // Main thread only; an entry outlives its holders only as an expired link.
  static std::map<std::string, std::weak_ptr<PreLoadModel>> cache;
  const std::string key = path != nullptr ? path : "";
  // For a new path cache[key] inserts an empty link, whose lock gives null just as an expired one
  // does, so both cases go on to create.
  if (auto held = cache[key].lock()) return held;
  auto made = PreLoadModel::create(manager, kind, path, mode);
  cache[key] = made;
  return made;
}

ResGraphicsManager::ResGraphicsManager(int count) : ResGraphicsManager(count, nullptr) {}

// A count of zero or less gives an empty table, in which every slot number is invalid.
ResGraphicsManager::ResGraphicsManager(int count, Resource::Manager* manager)
    : m_slots(count > 0 ? static_cast<std::size_t>(count) : 0), m_manager(manager) {}

// Goes through resetData because merely destroying the slots would skip the cleanup of models that
// no scene shows.
ResGraphicsManager::~ResGraphicsManager() {
  for (int i = 0; i < count(); ++i) resetData(i);
}

void ResGraphicsManager::createModel(int slot, Resource::eResourceSetting kind, const char* path,
                                     ModelBasic::eAddTex mode) {
  if (!valid(slot) || at(slot).IsValid() || !fitsSlot(path)) return;
  // Built aside and moved in at the end, so an error thrown while the model is made leaves the
  // slot free.
  Data d;
  std::memcpy(d.path, path, std::strlen(path) + 1);
  d.addTex = mode;
  d.kind = kind;
  d.model = ModelBasic::create(m_manager, kind, path, mode, false);
  at(slot) = std::move(d);
  notePreload(slot);
}

// Touches no slot: the table keeps no reference to this model, so the caller has to retain it or
// place it in a scene.
ModelBasic* ResGraphicsManager::createModel(Resource::eResourceSetting kind, const char* path,
                                            ModelBasic::eAddTex mode) {
  if (!fitsSlot(path)) return nullptr;
  return ModelBasic::create(m_manager, kind, path, mode, false);
}

void ResGraphicsManager::preloadModel(int slot, Resource::eResourceSetting kind, const char* path,
                                      ModelBasic::eAddTex mode, bool shared) {
  checkRange(slot, count());
  if (!fitsSlot(path)) return;
  // The slot may already be taken. A model in it stays, and getPreloadModel goes on returning that
  // one until the new preload has ended.
  Data& d = at(slot);
  std::memcpy(d.path, path, std::strlen(path) + 1);
  d.addTex = mode;
  d.kind = kind;
  d.preload = shared ? sharedPreLoadModel(m_manager, kind, path, mode) : PreLoadModel::create(m_manager, kind, path, mode);
  notePreload(slot);
}

// Blocks until the file is read. Only the slot's path and file change, not its preload, so
// notePreload is not needed.
void ResGraphicsManager::preloadBundle3D(int slot, const char* path) {
  checkRange(slot, count());
  if (!fitsSlot(path)) return;
  std::shared_ptr<Tovix2dEx::Bundle3DFile> file = Tovix2dEx::sharedBundle3DFile(path);
  file->wait();
  // Loaded or failed by now, so a failure is raised here, before the slot is filled.
  Tovix2dEx::runWithLoadedBase(
      file, [](std::shared_ptr<Tovix2dEx::AsyncResourceBase>) {},
      [](std::exception_ptr error) { std::rethrow_exception(error); });
  Data& d = at(slot);
  std::memcpy(d.path, path, std::strlen(path) + 1);
  d.file = std::move(file);
}

bool ResGraphicsManager::SetData(int slot, const Data& data) {
  if (!valid(slot) || at(slot).IsValid()) return false;
  // The copy shares the model, file and preload with its source, so a preload copied this way has
  // more than one holder, which resetData takes into account.
  at(slot) = data;
  notePreload(slot);
  return true;
}

void ResGraphicsManager::createEnv(int slot, const char* path) {
  checkRange(slot, count());
  if (m_manager == nullptr || !fitsSlot(path)) return;
  auto env = std::dynamic_pointer_cast<Resource::EnvSettingAnalysis>(m_manager->loadSetting(Resource::ENV, path));
  // Null when nothing was loaded or the setting is of another type; the slot then keeps what it
  // had.
  if (env == nullptr) return;
  Data& d = at(slot);
  std::memcpy(d.path, path, std::strlen(path) + 1);
  // The slot may hold fogs from an earlier call, which would otherwise shift the indexes getFog
  // uses.
  d.fogs.clear();
  for (std::size_t i = 0; i < env->fog.fogs.size(); ++i)
    d.fogs.emplace_back(Vop::Mobile::Base::FogBase::create(&env->fog, static_cast<int>(i)));
  d.light = Vop::Mobile::Base::LightSet::Create(&env->light);
  // Moved last, because the lines above still read through env. The slot keeps the setting alive
  // beside the fogs and light made from its parts.
  d.env = std::move(env);
}

std::shared_ptr<Vop::Mobile::Base::LightSet> ResGraphicsManager::getLight(int slot) const {
  return valid(slot) && at(slot).IsLight() ? at(slot).light : nullptr;
}

// The slot keeps its reference to the fog, so a caller that needs it after resetData must retain
// it. A negative i is refused before the cast, which would turn -1 into a huge index.
Vop::Mobile::Base::FogBase* ResGraphicsManager::getFog(int slot, int i) const {
  if (!valid(slot) || i < 0 || !at(slot).IsFog(static_cast<unsigned>(i))) return nullptr;
  return at(slot).fogs[static_cast<std::size_t>(i)];
}

// Makes the model anew from the slot's recorded path, kind and texture mode instead of copying an
// object, so it also works while the slot's preload is unfinished.
ModelBasic* ResGraphicsManager::cloneModel(int slot) {
  if (!valid(slot) || !at(slot).IsModel()) return nullptr;
  const Data& d = at(slot);
  return ModelBasic::create(m_manager, d.kind, d.path, d.addTex, false);
}

ModelBasic* ResGraphicsManager::getPreloadModel(int slot) const {
  if (!valid(slot) || !at(slot).IsValid()) return nullptr;
  const Data& d = at(slot);
  // A half-made model is not handed out: until the preload ends the answer is the slot's own
  // model, or null if it has none.
  if (d.preload == nullptr || !d.preload->isEnd()) return d.model;
  return d.preload->getModel();
}

// True also when there is nothing to wait for, so a caller polling an empty or invalid slot does
// not wait forever.
bool ResGraphicsManager::isEndPreload(int slot) const {
  if (!valid(slot) || !at(slot).IsValid() || at(slot).preload == nullptr) return true;
  return at(slot).preload->isEnd();
}

Vop::Mobile::ResGraphicsFile ResGraphicsManager::getResGraphicsFile(int slot) const {
  if (!valid(slot) || !at(slot).IsBundle3D()) return {};
  return Vop::Mobile::ResGraphicsFile(at(slot).file);
}

std::optional<std::string> ResGraphicsManager::getPath(int slot) const {
  if (!valid(slot) || !at(slot).IsValid()) return std::nullopt;
  return std::string(at(slot).path);
}

void ResGraphicsManager::waitLoad(int slot) {
  if (!valid(slot) || !at(slot).IsValid()) return;
  Data& d = at(slot);
  if (d.preload != nullptr) {
    d.preload->update();
  } else if (d.model == nullptr && d.file != nullptr) {
    d.file->wait();
  }
}

// A finished preload stays listed until its slot is reset or loses it; inserting or erasing a
// number twice does no harm.
void ResGraphicsManager::notePreload(int slot) {
  if (at(slot).preload != nullptr) {
    m_preloadSlots.insert(slot);
  } else {
    m_preloadSlots.erase(slot);
  }
}

// With preloads in slots 2 (ended), 5 and 7 (both new) and `all` false, slot 2 costs nothing, slot
// 5 takes one step and the budget of 1 is spent, so slot 7 waits until slot 5 has ended. With
// `all` true, slots 5 and 7 take one step each. A shared preload held by two slots can then take
// two steps in one call.
void ResGraphicsManager::preload_update(bool all) {
  int budget = 1;
  // In slot order; the next slot is looked up afresh in case a step changed the list.
  for (auto it = m_preloadSlots.begin(); it != m_preloadSlots.end();) {
    // Copied out because the iterator would dangle if the step removed this slot from the set.
    const int slot = *it;
    Data& d = at(slot);
    if (d.preload != nullptr && !d.preload->isEnd()) {
      d.preload->update();
      --budget;
    }
    if (!all && budget <= 0) break;
    it = m_preloadSlots.upper_bound(slot);
  }
}

void ResGraphicsManager::resetData(int slot) {
  if (!valid(slot) || !at(slot).IsValid()) return;
  Data& d = at(slot);
  // A model's scheduled update holds it: one that no scene shows is the slot's alone, so its
  // schedule goes with it. A model a caller placed in a scene is left to that caller.
  if (d.model != nullptr && d.model->getParent() == nullptr) d.model->cleanup();
  // A use count above 1 means another slot or caller still holds the preload, and cleaning up its
  // model would stop it for them too. The weak link in the shared cache does not count.
  if (d.preload != nullptr && d.preload.use_count() == 1 && d.preload->getModel() != nullptr &&
      d.preload->getModel()->getParent() == nullptr)
    d.preload->getModel()->cleanup();
  // Clears the path too, which is what frees the slot. It has to follow the cleanups, since it
  // drops the references they go through.
  d = Data{};
  notePreload(slot);
}
