#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tovix2d/platform/Application.h"

namespace host {

// The host's stand-in for the game while the library brings no application delegate of its
// own: it prepares the engine the way the game's launch does (search paths, view, exception
// handler, 1/30 s fixed step) and runs a small scene of moving boxes that answers touches
// and the back key, so the host, the engine and their trace can be exercised end to end.
class DemoApplication : public tovix2d::Application {
public:
  using Log = std::function<void(const std::string&)>;

  DemoApplication(std::uint32_t seed, Log log);
  ~DemoApplication() override;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

private:
  std::uint32_t m_seed;
  Log m_log;
};

}  // namespace host
