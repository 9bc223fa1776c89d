/*
 * Advances a save one step per OnUpdate: state 0 starts it, 1 polls it, 2 requests the field
 * scene, and -1 does nothing more.
 */
#include "OldMenu/MenuNetLobbyStartSave.h"

#include "App/BackupSupporter.h"
#include "App/SceneField.h"
#include "App/StaticInstance.h"
#include "OldMenu/MenuManager.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"

void MenuNetLobbyStartSave::OnUpdate() {
  BackupSupporter* save = StaticInstance::mBackupSupporter.get();
  switch (mState) {
    case 0:
      if (save != nullptr) save->StartSave(true, false);
      mState = 1;
      break;
    case 1: {
      // With no backup supporter the result counts as an error stop, so a null one passes state 0
      // unharmed and ends the menu here.
      const int result = save != nullptr ? save->Update() : BackupSupporter::kErrorStop;
      if (result == BackupSupporter::kFinished) {
        mState = 2;
      } else if (result == BackupSupporter::kErrorStop) {
        // A failed save does not go on to the lobby: the menu ends and the player stays.
        mState = -1;
        if (MenuManager* manager = GetManager()) manager->ChangeParentLower(0, true);
      }
      break;
    }
    case 2:
      if (FieldMain* field = StaticInstance::mFieldMain.get()) {
        // Reset comes before the map id is written, so it cannot undo the id.
        field->mNextMapInit.Reset();
        field->mNextMapInit.mapId = FieldMap::GetMapId(kLobbyMap);
      }
      ChangeScene(&SceneField::Create);
      mState = -1;
      break;
    default: break;
  }
}
