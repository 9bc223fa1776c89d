#pragma once

#include <memory>
#include <utility>

#include "GameData/KeyRecords.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"

namespace Corvane {
namespace Field {
class EndContentsKeyCalculator;
}  // namespace Field
}  // namespace Corvane

// The key world in use in the field: the record of the key it was entered with.
class FieldKey {
public:
  explicit FieldKey(const KEY_INFO& key) : m_key(key) {}
  FieldKey(const FieldKey&) = delete;
  FieldKey& operator=(const FieldKey&) = delete;

  const KEY_INFO* GetUseKeyInfo() const { return &m_key; }
  bool IsScenarioKey() const { return m_key.type == 1; }
  bool IsSpecialKey() const { return m_key.type == 2; }
  bool IsNetworkKey() const { return m_key.type == 3; }
  bool IsCustomKey() const { return m_key.type == 4; }
  bool IsEndContentsKey() const { return m_key.type == 5; }
  bool IsCustomOrEndContentsKey() const { return m_key.type == 4 || m_key.type == 5; }
  // The calculator of a custom or end-contents world; none for the other keys.
  FieldCustomKeyCalculator* GetCustomKeyCalculator_WithEndContents() const {
    return IsCustomOrEndContentsKey() ? m_calculator.get() : nullptr;
  }
  void SetCustomKeyCalculator(std::unique_ptr<FieldCustomKeyCalculator> calculator) {
    m_calculator = std::move(calculator);
  }
  // The post-game calculator of an end-contents key; none for the other keys.
  Corvane::Field::EndContentsKeyCalculator* GetEndContentsKeyCalculator() const;
  // Installs the post-game calculator over the key's own copy.
  void CreateEndContentsKeyCalculator();
  // The map the key's world starts on; -1 when the key names none.
  int GetUseMapId() const;
  // Writes a post-game stage into the key's copy and prepares the calculator for it.
  void UpdateEndContentsKey(int stageCount, int state);
  // Developer output; the game prints nothing.
  void CheckPrint() const {}
  // The quest under way in the key world.
  FieldKeyPlayStatus& GetPlayStatus() const { return FieldKeyPlayStatus::Current(); }

private:
  KEY_INFO m_key;
  std::unique_ptr<FieldCustomKeyCalculator> m_calculator;
};
