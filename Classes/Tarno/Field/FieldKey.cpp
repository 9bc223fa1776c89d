/*
 * Holds one copied key together with the calculator that matches its type, and keeps the shared
 * play status in step with how many keys are held. Init drops the old key, stores the copy, then
 * builds a calculator that points into that copy. The typed getters check the key type before
 * casting, so a caller gets null for any other kind of key.
 */
#include "Tarno/Field/FieldKey.h"

#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "GameData/KeyRule.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"
#include "Tarno/Field/FieldScenarioKeyCalculator.h"
#include "Tarno/Field/FieldSpecialKeyCalculator.h"

namespace {
// Shared by all FieldKey objects; setKey is the one place that changes it.
int sKeysInUse = 0;
}  // namespace

bool FieldKey::IsAnyKeyInUse() { return sKeysInUse > 0; }

FieldKey::~FieldKey() {
  // The calculator points at the copy: it goes first.
  m_calculator.reset();
  setKey(nullptr);
}

void FieldKey::setKey(const KEY_INFO* key) {
  // The old key is uncounted before the new one is counted, so replacing a key leaves the total
  // unchanged. With two objects holding keys, clearing one takes the count from 2 to 1 and the
  // play status stays in use.
  if (m_key) --sKeysInUse;
  if (key != nullptr) {
    m_key = *key;
    ++sKeysInUse;
  } else {
    m_key.reset();
  }
  GetPlayStatus().SetUse(sKeysInUse > 0);
}

void FieldKey::Init(const KEY_INFO* key, bool freeMode) {
  // Runs before the key is checked, so a null key or a type out of range still clears the previous
  // key and leaves this object empty.
  Exit();
  if (key == nullptr || key->type < Key::kScenario || key->type > Key::kEndContents) return;
  setKey(key);
  // The address of the stored copy is passed, not the caller's pointer, so the calculator does not
  // depend on the caller's key staying alive.
  CreateKeyCalculator(&*m_key, freeMode);
}

void FieldKey::CreateKeyCalculator(const KEY_INFO* key, bool freeMode) {
  if (key == nullptr) return;
  std::unique_ptr<FieldKeyCalculator> made;
  switch (key->type) {
    case Key::kScenario: made = std::make_unique<FieldScenarioKeyCalculator>(); break;
    case Key::kSpecial: made = std::make_unique<FieldSpecialKeyCalculator>(); break;
    case Key::kNetwork: made = std::make_unique<FieldNetworkKeyCalculator>(); break;
    case Key::kCustom: {
      // Held by its own type until Init is done, because this Init also takes the free mode flag;
      // the shared tail below passes only the key.
      auto custom = std::make_unique<FieldCustomKeyCalculator>(FieldKeyCalculator::KEY_CALCULATOR_CUSTOM);
      custom->Init(key, freeMode);
      m_calculator = std::move(custom);
      return;
    }
    case Key::kEndContents: {
      // The post-game world takes no free mode.
      auto end = std::make_unique<Corvane::Field::EndContentsKeyCalculator>();
      end->Init(key, false, nullptr);
      m_calculator = std::move(end);
      return;
    }
    // An unknown type leaves the current calculator in place.
    default: return;
  }
  m_calculator = std::move(made);
  m_calculator->Init(key);
}

void FieldKey::Exit() {
  m_calculator.reset();
  // The reset comes before setKey, whose SetUse call then writes the final flag from the keys
  // other objects still hold.
  GetPlayStatus().Reset();
  setKey(nullptr);
}

int FieldKey::GetUseMapId() const { return m_key && m_calculator ? m_calculator->GetUseMapId() : -1; }

FieldScenarioKeyCalculator* FieldKey::GetScenarioKeyCalculator() const {
  return IsScenarioKey() ? static_cast<FieldScenarioKeyCalculator*>(m_calculator.get()) : nullptr;
}

FieldSpecialKeyCalculator* FieldKey::GetSpecialKeyCalculator() const {
  return IsSpecialKey() ? static_cast<FieldSpecialKeyCalculator*>(m_calculator.get()) : nullptr;
}

FieldNetworkKeyCalculator* FieldKey::GetNetworkKeyCalculator() const {
  return IsNetworkKey() ? static_cast<FieldNetworkKeyCalculator*>(m_calculator.get()) : nullptr;
}

FieldCustomKeyCalculator* FieldKey::GetCustomKeyCalculator() const {
  return IsCustomKey() ? static_cast<FieldCustomKeyCalculator*>(m_calculator.get()) : nullptr;
}

FieldCustomKeyCalculator* FieldKey::GetCustomKeyCalculator_WithEndContents() const {
  return IsCustomOrEndContentsKey() ? static_cast<FieldCustomKeyCalculator*>(m_calculator.get()) : nullptr;
}

Corvane::Field::EndContentsKeyCalculator* FieldKey::GetEndContentsKeyCalculator() const {
  // The dynamic cast matters because SetCustomKeyCalculator can put a plain custom calculator
  // under an end-contents key; that case yields null.
  return IsEndContentsKey() ? dynamic_cast<Corvane::Field::EndContentsKeyCalculator*>(m_calculator.get()) : nullptr;
}

void FieldKey::SetCustomKeyCalculator(std::unique_ptr<FieldCustomKeyCalculator> calculator) {
  if (!m_key || (m_key->type != Key::kCustom && m_key->type != Key::kEndContents)) return;
  m_calculator = std::move(calculator);
}

void FieldKey::CreateEndContentsKeyCalculator() {
  if (!IsEndContentsKey()) return;
  CreateKeyCalculator(&*m_key, false);
}

void FieldKey::UpdateEndContentsKey(int stageCount, int state) {
  Corvane::Field::EndContentsKeyCalculator* calculator = GetEndContentsKeyCalculator();
  if (calculator == nullptr) return;
  // The stored key is updated first, then the calculator that was initialised from it.
  Corvane::Field::EndContentsKeyCalculator::KeyDataUpdate(&*m_key, stageCount, state);
  calculator->UpdateKeyInfo(stageCount, state);
}
