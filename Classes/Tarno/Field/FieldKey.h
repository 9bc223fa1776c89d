#pragma once

#include "GameData/KeyRecords.h"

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

private:
  KEY_INFO m_key;
};
