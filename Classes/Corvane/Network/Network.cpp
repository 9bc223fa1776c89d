#include "Corvane/Network/Network.h"

#include <memory>

#include "Base/CallRecorder.h"

namespace Corvane {
namespace Network {

namespace {

// Room for 20 tasks; no task kind exists yet.
class TaskManager {
public:
  void update() {}
};

std::unique_ptr<TaskManager> g_manager;

}  // namespace

void Initialize() {
  Vop::CallRecorder::record("Network::Initialize");
  g_manager = std::make_unique<TaskManager>();
}

void Update() {
  Vop::CallRecorder::record("Network::Update");
  if (g_manager) g_manager->update();
}

void Finalize() {
  Vop::CallRecorder::record("Network::Finalize");
  g_manager.reset();
}

bool IsInitialized() { return g_manager != nullptr; }

}  // namespace Network
}  // namespace Corvane
