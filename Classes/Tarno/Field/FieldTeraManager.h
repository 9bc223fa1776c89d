#pragma once

#include <cstdint>

#include "Tarno/Field/FieldTask.h"

// The giant monsters of the field. Until they exist the manager keeps every level operation's
// default and is ready when the field comes back from a scene unless told to hold it.
class FieldTeraManager : public FieldTask {
public:
  bool ReturnScene(int32_t /*nextScene*/) { return m_returnReady; }
  void SetReturnReady(bool ready) { m_returnReady = ready; }

private:
  bool m_returnReady = true;
};
