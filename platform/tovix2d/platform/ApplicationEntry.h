#pragma once

#include <memory>

namespace tovix2d {

class Application;

// How the platform finds the program's application delegate inside the library: the
// delegate's own source registers a maker at load time, the platform glue (the host here)
// asks for the application when it starts.
//
//   // in the delegate's .cpp
//   static const tovix2d::ApplicationRegistrar s_registrar([] {
//     return std::unique_ptr<tovix2d::Application>(std::make_unique<AppDelegate>());
//   });
using ApplicationMaker = std::unique_ptr<Application> (*)();

// The last maker registered wins; registering none is allowed (the platform then runs
// without the program).
void registerApplicationMaker(ApplicationMaker maker);
bool hasApplicationMaker();
// The program's application, or none when no maker was registered.
std::unique_ptr<Application> createApplication();

struct ApplicationRegistrar {
  explicit ApplicationRegistrar(ApplicationMaker maker) { registerApplicationMaker(maker); }
};

}  // namespace tovix2d
