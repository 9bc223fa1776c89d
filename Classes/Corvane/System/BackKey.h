#pragma once

#include <memory>

namespace Corvane {
namespace System {

class BackKeyCallback;

// The Android back key, routed to exactly one handler: the one in the highest of five levels.
// A press while a finger is on the screen is dropped. Main thread only.
class BackKey {
public:
  static constexpr int kLevelNum = 5;

  // Without a 2D layer in the scene render tree the key has no listener and does nothing.
  static std::unique_ptr<BackKey> create();

  virtual ~BackKey();
  BackKey(const BackKey&) = delete;
  BackKey& operator=(const BackKey&) = delete;

  // A level above 4 (or below 0) raises std::out_of_range.
  virtual void set(BackKeyCallback* handler, int level);
  // Without force, empties the slot only when it holds this handler.
  virtual void clear(BackKeyCallback* handler, int level, bool force);
  virtual void clearAll();

  // What the key listener and the frame hook do; for the platform's glue and tests.
  void onKeyReleased(int keyCode);
  void onFrame();

private:
  class Impl;
  BackKey();
  std::unique_ptr<Impl> m_impl;
};

}  // namespace System
}  // namespace Corvane
