#pragma once

#include "Tarno/Field/FieldGimmick.h"

// A whirlpool: pulls the player in within 100 units and throws them to a point of a grade.
class FieldGimmickEddying : public FieldGimmick {
public:
  static constexpr float PULL_LEN = 10000.0f;
  static constexpr int kKingKind = 861;
  static constexpr int kMnsBitStart = 180;

  FieldGimmickEddying();
  void init(int resource) override;
  void exit() override;
  void update() override;
  int GetClassType() const override { return CLASS_EDDYING; }

  void SetUpMonster();
  int GetMnsEvtBitNumber() const { return kMnsBitStart - 1 + m_number; }
  // Grade 2 after a king win, 0 after a loss; else drawn from the grade table.
  int GetGrade() const;
  bool IsUzushioKingBattleEnd() const;
  Vop::Mobile::Vector3 GetFlowMove(const Vop::Mobile::Vector3& position) const;
  void FadeStart(int value);
  bool IsFadeEnd() const;

  void SetMermaidThrow(bool on) { m_mermaid = on ? 1 : 0; }
  bool HoldsKing() const { return m_king != 0; }
  int GetNumber() const { return m_number; }
  void SetCaptureValue(float v) { m_capture = v; }
  static int LiveNum() { return msNum; }
  static int KingNum() { return msAddMns; }
  // The grade a draw r of the row gives.
  static int GradeOfDraw(int row, int r);

private:
  void landAt(const Vop::Mobile::Vector3& at);

  int m_number = 0;
  uint8_t m_king = 0;
  uint8_t m_mermaid = 1;
  float m_capture;
  static int msNum;
  static int msAddMns;
};
