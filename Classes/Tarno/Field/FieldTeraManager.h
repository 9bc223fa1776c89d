#pragma once

#include <cstdint>

#include "Tarno/Field/FieldTask.h"

// The giant monsters of the field. Until they exist the manager keeps every level operation's
// default and is ready at once when the field comes back from a scene.
class FieldTeraManager : public FieldTask {
public:
  bool ReturnScene(int32_t /*nextScene*/) { return true; }
};
