#pragma once

#include "Tarno/Field/FieldTask.h"

// The generator of roaming foreign masters; until they exist it keeps every level operation's default.
class FieldForeignMasterGenerator : public FieldTask {
public:
  // Forgets the masters kept across stages; nothing is kept until the masters exist.
  static void ResetKeepData() {}
};
