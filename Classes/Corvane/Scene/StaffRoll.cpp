#include "Corvane/Scene/StaffRoll.h"

#include "App/HudMenuManager.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/StaffRoll/Main.h"

namespace Corvane {
namespace Scene {

std::unique_ptr<Vop::SceneBase> StaffRoll::Create() { return std::make_unique<StaffRoll>(); }

StaffRoll::~StaffRoll() {
  if (m_manager) m_manager->removeFromParent();
}

bool StaffRoll::OnInitialize() {
  m_manager = createHudMenuManager();
  m_manager->push(Corvane::StaffRoll::Main::create().get());
  // The roll draws its own covers: the 3D screen's cover goes at once.
  if (Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain3D()) fade->startFromCurrent(0, 1);
  return true;
}

void StaffRoll::OnUpdate() {
  if (m_manager) m_manager->update();
}

}  // namespace Scene
}  // namespace Corvane
