#pragma once

#include "Tarno/Field/FieldTask.h"

// The field items' task: it keeps every level operation's default; the controller calls its
// per-frame update.
class FieldItemManager : public FieldTask {
public:
  void Update() {}
};
