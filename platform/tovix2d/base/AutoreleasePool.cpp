/*
 * Keeps a stack of the living pools, the newest last, and gives up each pool's references when it
 * is cleared or destroyed.
 */
#include "tovix2d/base/AutoreleasePool.h"

#include <algorithm>

#include "tovix2d/base/Macros.h"
#include "tovix2d/base/Ref.h"

namespace tovix2d {

namespace {
std::vector<AutoreleasePool*>& poolStack() {
  static std::vector<AutoreleasePool*> stack;
  return stack;
}
}  // namespace

AutoreleasePool::AutoreleasePool(std::string name) : m_name(std::move(name)) {
  m_objects.reserve(150);
  poolStack().push_back(this);
}

AutoreleasePool::~AutoreleasePool() {
  clear();
  auto& stack = poolStack();
  // Searching instead of popping lets pools be destroyed in any order.
  auto it = std::find(stack.begin(), stack.end(), this);
  if (it != stack.end()) stack.erase(it);
}

AutoreleasePool& AutoreleasePool::current() {
  // Touching the stack before the static pool is built makes it outlive that pool, whose
  // destructor still uses it.
  auto& stack = poolStack();
  if (stack.empty()) {
    // The bottom pool lives for the process; its objects are released at exit.
    static AutoreleasePool bottom("bottom");
    (void)bottom;
  }
  return *stack.back();
}

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::clear() {
  TOVIX2D_ASSERT(!m_clearing, "autorelease pool cleared from inside its own clear");
  m_clearing = true;
  std::vector<Ref*> objects;
  // Releasing may autorelease further objects; they land in the emptied m_objects and can't
  // disturb this loop.
  objects.swap(m_objects);
  for (Ref* object : objects) object->release();
  m_clearing = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace tovix2d
