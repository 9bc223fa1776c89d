#include "Scene/SceneManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "android/log.h"

namespace Vop {

namespace {
// The scene's class name for the log.
std::string nameOf(const SceneBase& scene) {
  int status = 0;
  char* readable = abi::__cxa_demangle(typeid(scene).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable != nullptr ? readable : typeid(scene).name();
  std::free(readable);
  return name;
}

class SceneCreatorDefault : public SceneManager::SceneCreatorBase {
public:
  std::unique_ptr<SceneBase> Create() override { return create != nullptr ? create() : nullptr; }
  SceneManager::CreateFunction create = nullptr;
};
}  // namespace

class SceneManager::Impl {
public:
  ~Impl() {
    if (pending != &defaultCreator) delete pending;
    pending = nullptr;
    outgoing.reset();
    current.reset();
  }

  // Both forms after the default creator has (or has not) been given the function.
  bool request(SceneCreatorBase* creator, DeleteTiming timing) {
    if (pending != nullptr) return false;
    pending = creator;
    if (timing != DeleteTiming_SecondUpdate && timing != DeleteTiming_NextUpdate && timing != DeleteTiming_None) {
      timing = DeleteTiming_NextUpdate;
    }
    // No outgoing scene can be waiting here: it exists only while a creator is pending.
    if (current) {
      outgoing = std::move(current);
      countdown = timing == DeleteTiming_SecondUpdate ? 2 : 1;
    }
    current.reset();
    return true;
  }

  std::unique_ptr<SceneBase> outgoing;
  int32_t countdown = 0;
  std::unique_ptr<SceneBase> current;
  // Either &defaultCreator or a creator handed in, then owned here.
  SceneCreatorBase* pending = nullptr;
  SceneCreatorDefault defaultCreator;
};

SceneManager::SceneManager() : m_impl(std::make_unique<Impl>()) {}

SceneManager::~SceneManager() = default;

bool SceneManager::Change(CreateFunction create, DeleteTiming timing) {
  m_impl->defaultCreator.create = create;
  return m_impl->request(&m_impl->defaultCreator, timing);
}

bool SceneManager::Change(std::unique_ptr<SceneCreatorBase>& creator, DeleteTiming timing) {
  if (!creator || m_impl->pending != nullptr) return false;
  const bool taken = m_impl->request(creator.get(), timing);
  if (taken) creator.release();
  return taken;
}

void SceneManager::Update() {
  Impl& d = *m_impl;
  --d.countdown;
  if (d.countdown <= 0) {
    d.outgoing.reset();
    d.countdown = 0;
  }
  if (d.pending != nullptr && !d.outgoing) {
    SceneCreatorBase* creator = d.pending;
    std::unique_ptr<SceneCreatorBase> owned(creator != &d.defaultCreator ? creator : nullptr);
    d.pending = nullptr;
    d.current = creator->Create();
    if (d.current) __android_log_print(ANDROID_LOG_INFO, "corvane", "scene entered: %s", nameOf(*d.current).c_str());
  }
  if (d.current) d.current->Update();
}

SceneBase* SceneManager::Current() const { return m_impl->current.get(); }

bool SceneManager::IsChanging() const { return m_impl->pending != nullptr; }

void SceneManager::WriteState(StateHash::Writer& w) const {
  const Impl& d = *m_impl;
  // The mangled class name is the same in every build; an address would not be.
  auto classOf = [](const SceneBase* scene) { return scene != nullptr ? typeid(*scene).name() : ""; };
  w.text(classOf(d.current.get()));
  w.u8(d.current && d.current->IsInitialized() ? 1 : 0);
  w.text(classOf(d.outgoing.get()));
  w.i32(d.countdown);
  w.u8(d.pending != nullptr ? 1 : 0);
}

}  // namespace Vop
