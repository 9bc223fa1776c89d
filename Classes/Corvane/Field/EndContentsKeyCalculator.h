#pragma once

#include <cstdint>

#include "GameData/KeyRecords.h"

namespace Corvane {
namespace Field {

// The post-game key's stage calculator, kept here until the key worlds exist. It knows no stage
// of its own: a key it is given is never finished (state 0), and its updates change nothing.
class EndContentsKeyCalculator {
public:
  void Init(const KEY_INFO* key, bool /*network*/, const void* /*list*/) { m_key = key; }
  void KeyStageUpdate() {}
  void KeyDataUpdate(KEY_INFO* /*key*/) {}
  // 1 once the key's last stage is cleared.
  uint8_t GetState() const { return 0; }

private:
  const KEY_INFO* m_key = nullptr;
};

}  // namespace Field
}  // namespace Corvane
