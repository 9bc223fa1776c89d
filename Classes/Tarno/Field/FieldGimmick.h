#pragma once

#include <cstdint>

#include "Tarno/Field/FieldObject.h"

// A gimmick of the map, kept here until the gimmicks exist: it keeps what the field and the
// scripts switch on it (enabled, state, animation status, its part of the map's hit meshes).
class FieldGimmick : public FieldObject {
public:
  explicit FieldGimmick(int definition) : FieldObject(OBJECT_TYPE_GIMMICK), m_definition(definition) {}

  void init(int resource) override { m_resource = resource; }
  void exit() override {}

  void Enable() { m_enabled = true; }
  void Disable() { m_enabled = false; }
  void ChangeState(uint8_t state) { m_state = state; }
  void RemoveToMapHit(bool) { m_onMapHit = false; }
  void SetAnimationStatus(int status) { m_animationStatus = status; }

  int GetDefinition() const { return m_definition; }
  int GetResource() const { return m_resource; }
  bool IsEnabled() const { return m_enabled; }
  uint8_t GetState() const { return m_state; }
  bool IsOnMapHit() const { return m_onMapHit; }
  int GetAnimationStatus() const { return m_animationStatus; }

private:
  int m_definition;
  int m_resource = -1;
  bool m_enabled = true;
  uint8_t m_state = 0;
  bool m_onMapHit = true;
  int m_animationStatus = 0;
};
