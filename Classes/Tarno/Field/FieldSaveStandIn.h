#pragma once

#include "Base/CallRecorder.h"
#include "GameData/KeyRecords.h"
#include "GameData/RecordAccess.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMain.h"

// What the saving screens ask of the field, kept here until the field core exists; the two key
// questions are the field key's own. Export and Import are the controller's own.
namespace FieldSaveStandIn {

// Any key world but a scenario key has its sub-commands.
inline bool IsEnabledSubCommands(const FieldKey& key) { return key.IsEnabledSubCommands(); }

inline bool IsEndContentsKey(const FieldKey& key) { return key.IsEndContentsKey(); }

inline void Export(FieldMain& field, FLD_INFO* info, bool force) { field.Export(info, force); }

}  // namespace FieldSaveStandIn

namespace FieldSaveStandIn {

// The field takes its position from the record when it next starts.
inline void Import(FieldMain& field, const FLD_INFO* info) { field.Import(info); }

// FieldMain::ChangeTitle: the field leaves for the title scene.
void ChangeTitle(FieldMain& field, bool flag);

}  // namespace FieldSaveStandIn

namespace FieldSaveStandIn {

// FieldMain::changeAnybodyBattle and FieldMain::ChangeNetworkLobby: the field leaves for the
// online battle menus or moves the player to the lobby; recorded until the field core exists.
inline void changeAnybodyBattle(FieldMain&) { Vop::CallRecorder::record("FieldMain::changeAnybodyBattle"); }
inline void ChangeNetworkLobby(FieldMain&, bool) { Vop::CallRecorder::record("FieldMain::ChangeNetworkLobby"); }

}  // namespace FieldSaveStandIn
