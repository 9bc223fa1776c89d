#pragma once

namespace Resource {

// The cache of JSON settings of models, effects and scenes. Nothing is cached until the
// settings readers exist, so dropping unused entries has nothing to drop.
class Manager {
public:
  Manager();
  virtual ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  void deleteUnusedCache();
};

}  // namespace Resource
