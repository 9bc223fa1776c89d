#include "Corvane/Scene/TitleSelect.h"

#include "App/ChangeScene.h"
#include "App/SceneTitle.h"
#include "Base/CallRecorder.h"

namespace Corvane {
namespace Scene {

std::unique_ptr<Vop::SceneBase> TitleSelect::Create() { return std::make_unique<TitleSelect>(); }

bool TitleSelect::OnInitialize() {
  Vop::CallRecorder::record("TitleSelect::OnInitialize");
  return true;
}

void TitleSelect::OnUpdate() {
  Vop::CallRecorder::record("TitleSelect::OnUpdate");
  if (m_left) return;
  m_left = true;
  ::Main::ChangeScene(SceneTitle::Create, true);
}

}  // namespace Scene
}  // namespace Corvane
