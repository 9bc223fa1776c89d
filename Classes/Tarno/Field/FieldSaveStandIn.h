#pragma once

#include "GameData/KeyRecords.h"
#include "GameData/RecordAccess.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMain.h"

// What the saving screens ask of the field, kept here until the field core exists; then these
// become FieldKey::IsEnabledSubCommands, FieldKey::IsEndContentsKey and FieldMain::Export.
namespace FieldSaveStandIn {

// Any key world but a scenario key has its sub-commands.
inline bool IsEnabledSubCommands(const FieldKey& key) { return key.GetUseKeyInfo()->type != 1; }

inline bool IsEndContentsKey(const FieldKey& key) { return key.GetUseKeyInfo()->type == 5; }

// The field holds no map or position of its own yet: the record keeps what it has.
inline void Export(FieldMain&, FLD_INFO*, bool) {}

}  // namespace FieldSaveStandIn
