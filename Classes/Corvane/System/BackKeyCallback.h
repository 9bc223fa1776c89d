#pragma once

#include <functional>
#include <memory>

namespace Corvane {
namespace System {

// A handler of the back key at one level (0 to 4), enabled while its menu is the one to
// answer the key.
class BackKeyCallback {
public:
  using Handler = std::function<void()>;

  static std::unique_ptr<BackKeyCallback> create();

  // Disables the handler first.
  virtual ~BackKeyCallback();
  BackKeyCallback(const BackKeyCallback&) = delete;
  BackKeyCallback& operator=(const BackKeyCallback&) = delete;

  // Moving a set handler to another level disables it at the old one; set does not enable.
  virtual void set(Handler handler, int level);
  // On the back key of StaticInstance, if there is one.
  virtual void enable();
  virtual void disable();
  virtual void invoke();
  virtual int level() const;

private:
  BackKeyCallback();

  Handler m_handler;
  int m_level = 0;
};

}  // namespace System
}  // namespace Corvane
