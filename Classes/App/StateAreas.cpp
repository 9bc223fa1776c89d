#include "App/StateAreas.h"

#include "App/MainSlots.h"
#include "Base/StateHash.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameTimer.h"
#include "Math/Random.h"
#include "Scene/SceneManager.h"

namespace Corvane {
namespace App {
namespace StateAreas {

namespace {
constexpr const char* kAreas[] = {"save-image", "scene-stack", "frame-counter", "random-seed"};
}

void add() {
  using Vop::StateHash;
  // The image is little-endian in place, so its bytes are its stated form.
  StateHash::add("save-image", [](StateHash::Writer& w) { w.bytes(SynGame_GetSaveData(), sizeof(SAVEDATA)); });
  StateHash::add("scene-stack", [](StateHash::Writer& w) {
    const Vop::SceneManager* scenes = Main::SceneManager();
    w.u8(scenes != nullptr ? 1 : 0);
    if (scenes != nullptr) scenes->WriteState(w);
  });
  StateHash::add("frame-counter", [](StateHash::Writer& w) {
    w.u32(SynGame_GetCommonTimer(0));
    w.u8(SynGame_IsPlyTimeCnt() ? 1 : 0);
  });
  StateHash::add("random-seed", [](StateHash::Writer& w) { w.u32(Vop::Random::Seed()); });
}

void remove() {
  for (const char* name : kAreas) Vop::StateHash::remove(name);
}

}  // namespace StateAreas
}  // namespace App
}  // namespace Corvane
