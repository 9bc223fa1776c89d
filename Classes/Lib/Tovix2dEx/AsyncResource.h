#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Base/Exception.h"

namespace Tovix2dEx {

// A file several parts of the game need at once, loaded once per full path and shared. It is
// loading, loaded or failed, and never leaves loaded or failed.
class AsyncResourceBase {
public:
  virtual ~AsyncResourceBase() = default;
  // Never blocks; a failure the loader stored is raised again here.
  virtual bool isReady() const = 0;
};

template <class T>
class AsyncResource : public AsyncResourceBase {
public:
  using loaded_type = T;
  virtual T loaded() const = 0;
};

// A resource over the future its loader fills. Kind is the resource's kind class.
template <class T, class Kind>
class Future : public Kind, public std::shared_future<T> {
public:
  explicit Future(std::shared_future<T> future) : std::shared_future<T>(std::move(future)) {}

  bool isReady() const override {
    const std::future_status status = this->wait_until(std::chrono::steady_clock::now());
    switch (status) {
      case std::future_status::ready:
        this->get();
        return true;
      case std::future_status::timeout:
      case std::future_status::deferred:
        return false;
    }
    throw std::runtime_error(makeStringForException(
        String::format("Unknown std::future_status: %d", static_cast<int>(status)), __FILE__, __LINE__, "isReady"));
  }

  typename Kind::loaded_type loaded() const override {
    VOP_THROW_IF(!this->isReady(), "%s", notReadyMessage().c_str());
    return this->get();
  }

  virtual std::string notReadyMessage() const { return std::string(typeid(T).name()) + " is not ready"; }
};

// Runs onLoaded once the resource has loaded: at once when it is, else from a poll once a
// frame on the director's scheduler. A failure found at the call is raised to the caller; one
// found by the poll, or raised by onLoaded, goes to onFailed. A resource released while
// loading calls neither.
void runWithLoadedBase(std::shared_ptr<AsyncResourceBase> resource,
                       std::function<void(std::shared_ptr<AsyncResourceBase>)> onLoaded,
                       std::function<void(std::exception_ptr)> onFailed);

template <class R, class F,
          class = std::enable_if_t<std::is_base_of<AsyncResourceBase, R>::value>>
void runWithLoaded(std::shared_ptr<R> resource, F onLoaded, std::function<void(std::exception_ptr)> onFailed) {
  auto held = std::make_shared<F>(std::move(onLoaded));
  runWithLoadedBase(
      std::move(resource),
      [held](std::shared_ptr<AsyncResourceBase> base) { (*held)(std::static_pointer_cast<R>(std::move(base))); },
      std::move(onFailed));
}

// One resource per key while any pointer to it lives; the entry goes with the last pointer.
// No lock: one thread at a time.
template <class T, class Key = std::string, class Pointer = std::shared_ptr<T>>
class ResourceCache {
public:
  using Factory = Pointer (*)(const Key&);

  explicit ResourceCache(Factory factory) : m_factory(factory), m_entries(std::make_shared<Map>()) {}

  Pointer sharedOrNew(const Key& key) {
    auto found = m_entries->lower_bound(key);
    if (found != m_entries->end() && found->first == key) {
      if (std::shared_ptr<Holder> holder = found->second.lock()) return Pointer(holder, holder->value.get());
    }
    auto holder = std::make_shared<Holder>(m_entries);
    holder->value = m_factory(key);
    // Looked up again: the factory may have added or dropped other entries. An entry dies in its
    // holder's destructor before anything else runs, so none for this key is stale here.
    holder->position = m_entries->emplace(key, holder).first;
    holder->inserted = true;
    return Pointer(holder, holder->value.get());
  }

  std::size_t size() const { return m_entries->size(); }

private:
  struct Holder;
  using Map = std::map<Key, std::weak_ptr<Holder>>;

  struct Holder {
    explicit Holder(std::shared_ptr<Map> map) : entries(std::move(map)) {}
    ~Holder() {
      if (inserted) entries->erase(position);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    Pointer value;
    std::shared_ptr<Map> entries;
    typename Map::iterator position{};
    bool inserted = false;
  };

  Factory m_factory;
  // Shared with the holders, so a resource outliving its cache still erases safely.
  std::shared_ptr<Map> m_entries;
};

}  // namespace Tovix2dEx
