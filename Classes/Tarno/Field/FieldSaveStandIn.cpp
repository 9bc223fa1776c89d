/*
 * Records the call, then forces the field to exit before requesting the title scene.
 */
#include "Tarno/Field/FieldSaveStandIn.h"

#include "App/ChangeScene.h"
#include "App/SceneTitle.h"

namespace FieldSaveStandIn {

void ChangeTitle(FieldMain& field, bool) {
  Vop::CallRecorder::record("FieldMain::ChangeTitle");
  field.ForceExit();
  Main::ChangeScene(SceneTitle::Create, true);
}

}  // namespace FieldSaveStandIn
