#pragma once

#include <string>
#include <vector>

namespace tovix2d {

class Ref;

// Objects whose creator's reference is dropped when the pool is cleared. Pools nest: a new
// pool becomes the current one until it is destroyed. The director clears the bottom pool
// after every frame. Main thread only.
class AutoreleasePool {
public:
  explicit AutoreleasePool(std::string name = {});
  ~AutoreleasePool();
  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;

  static AutoreleasePool& current();

  void addObject(Ref* object);
  // Releases every object held now; objects autoreleased meanwhile wait for the next clear.
  void clear();
  bool contains(const Ref* object) const;
  std::size_t size() const { return m_objects.size(); }
  const std::string& name() const { return m_name; }

private:
  std::string m_name;
  std::vector<Ref*> m_objects;
  bool m_clearing = false;
};

}  // namespace tovix2d
