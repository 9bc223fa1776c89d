#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "GameData/KeyRecords.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldKeyCalculator.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"

class FieldScenarioKeyCalculator;
class FieldSpecialKeyCalculator;
class FieldNetworkKeyCalculator;
namespace Corvane {
namespace Field {
class EndContentsKeyCalculator;
}  // namespace Field
}  // namespace Corvane

// The key world in use in the field: a copy of the key it was entered with, the calculator its
// type chooses and the play status of its quest.
class FieldKey {
public:
  FieldKey() = default;
  // The same as Init(&key, freeMode).
  explicit FieldKey(const KEY_INFO& key, bool freeMode = false) { Init(&key, freeMode); }
  ~FieldKey();
  FieldKey(const FieldKey&) = delete;
  FieldKey& operator=(const FieldKey&) = delete;

  // Ends the old key; a null key leaves none in use. A record whose type byte is not 1-5
  // (save data) is refused the same way.
  void Init(const KEY_INFO* key, bool freeMode);
  void CreateKeyCalculator(const KEY_INFO* key, bool freeMode);
  void Exit();

  bool IsUse() const { return m_key.has_value(); }
  bool IsScenarioKey() const { return isType(FieldKeyCalculator::KEY_CALCULATOR_SCENARIO); }
  bool IsSpecialKey() const { return isType(FieldKeyCalculator::KEY_CALCULATOR_SPECIAL); }
  bool IsNetworkKey() const { return isType(FieldKeyCalculator::KEY_CALCULATOR_NETWORK); }
  bool IsCustomKey() const { return isType(FieldKeyCalculator::KEY_CALCULATOR_CUSTOM); }
  bool IsEndContentsKey() const { return isType(FieldKeyCalculator::KEY_CALCULATOR_END_CONTENTS); }
  bool IsCustomOrEndContentsKey() const { return IsCustomKey() || IsEndContentsKey(); }
  // Every key but a scenario key.
  bool IsEnabledSubCommands() const { return IsUse() && !IsScenarioKey(); }

  // The copy; null when no key is in use.
  const KEY_INFO* GetUseKeyInfo() const { return m_key ? &*m_key : nullptr; }
  // The map the key's world starts on; -1 when no key is in use or its world names none.
  int GetUseMapId() const;

  // The calculator seen as its class; null for another type.
  FieldKeyCalculator* GetKeyCalculator() const { return m_calculator.get(); }
  FieldScenarioKeyCalculator* GetScenarioKeyCalculator() const;
  FieldSpecialKeyCalculator* GetSpecialKeyCalculator() const;
  FieldNetworkKeyCalculator* GetNetworkKeyCalculator() const;
  FieldCustomKeyCalculator* GetCustomKeyCalculator() const;
  FieldCustomKeyCalculator* GetCustomKeyCalculator_WithEndContents() const;
  Corvane::Field::EndContentsKeyCalculator* GetEndContentsKeyCalculator() const;
  // Replaces the calculator of a custom or post-game key (the test scenes give their own).
  void SetCustomKeyCalculator(std::unique_ptr<FieldCustomKeyCalculator> calculator);
  // Installs the post-game calculator afresh over the key's copy.
  void CreateEndContentsKeyCalculator();
  // Writes a post-game stage into the key's copy and prepares the calculator for it.
  void UpdateEndContentsKey(int stageCount, int state);
  // Developer output; the game prints nothing.
  void CheckPrint() const {}
  // The quest under way in the key world.
  FieldKeyPlayStatus& GetPlayStatus() const { return FieldKeyPlayStatus::Current(); }
  // Whether any field key holds a key (a replaced key may go after its successor came).
  static bool IsAnyKeyInUse();

private:
  bool isType(int type) const { return m_key && m_calculator && m_calculator->GetCalculatorType() == type; }
  void setKey(const KEY_INFO* key);

  std::optional<KEY_INFO> m_key;
  std::unique_ptr<FieldKeyCalculator> m_calculator;
};
