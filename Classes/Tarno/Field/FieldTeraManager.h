#pragma once

#include <cstdint>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldTask.h"

// The giant monsters of the field. Until they exist the manager keeps every level operation's
// default and is ready when the field comes back from a scene unless told to hold it.
class FieldTeraManager : public FieldTask {
public:
  bool ReturnScene(int32_t /*nextScene*/) { return m_returnReady; }
  void SetReturnReady(bool ready) { m_returnReady = ready; }
  // Moves the player out of a giant monster; with none placed there is nothing to move out of.
  void PlayerPositionCorrect() { ++m_positionCorrects; }
  int GetPositionCorrectCount() const { return m_positionCorrects; }
  // The giant monster stands in the area as a monster, and where; none is placed yet.
  bool IsTeraMonsterOut() const { return false; }
  Vop::Mobile::Vector3 GetTeraPos() const { return Vop::Mobile::Vector3(); }

private:
  bool m_returnReady = true;
  int m_positionCorrects = 0;
};
