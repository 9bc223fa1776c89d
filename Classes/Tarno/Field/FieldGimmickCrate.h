#pragma once

#include <cstdint>

#include "Tarno/Field/FieldGimmick.h"

// A crate set up by a script: empty, holding an item, or hiding a monster that opens it.
class FieldGimmickCrate : public FieldGimmick {
public:
  FieldGimmickCrate() : FieldGimmick(4, 2) {}
  void init(int resource) override;
  void update() override;
  void setParamGene(float p1, float p2, float p3, float p4, float p5, float p6) override;
  bool DoAction(FieldObject* player) override;
  bool IsActionArea(const FieldObject* player) const override;
  int GetClassType() const override { return CLASS_CRATE; }
  void ChangeState(uint8_t state) override;

  bool IsDoAction(const FieldObject* player) const;
  bool IsAppearanceMonster() const;
  bool IsMonsterSeen() const { return m_monsterSeen != 0; }
  bool IsConfigured() const { return m_notConfigured == 0; }
  int GetOpenedFlag() const { return m_openedFlag; }

private:
  void SetUpItem();
  void Act_Start();
  void Act_OpenWait();
  void Act_ItemGet();
  void Act_End();

  int m_openedFlag = 0;
  int m_monsterFlag = 0;
  FieldObject* m_item = nullptr;
  int m_itemSymbol = 0;
  int m_itemId = 0;
  int m_itemValue = 0;
  uint8_t m_monsterSeen = 0;
  uint8_t m_notConfigured = 0;
  uint8_t m_fieldStopped = 0;
};

// A tree with a monster perched in it: shaking it drops the monster and one to three items.
class FieldGimmickTree : public FieldGimmick {
public:
  static constexpr int kFlagStart = 1590;
  FieldGimmickTree() : FieldGimmick(2, 2) {}
  void init(int resource) override;
  void exit() override;
  void update() override;
  bool DoAction(FieldObject* player) override;
  bool IsActionArea(const FieldObject* player) const override;
  int GetClassType() const override { return CLASS_TREE; }

  void SetupFallMonster();
  int GetFallMonsterPeculiarId() const;
  void StartFallMonster();
  void SetupAndStartFallItem();
  Vop::Mobile::Vector3 GetMonsterPos() const;
  void SetEndFlag(int flag) { m_endFlag = flag; }
  int GetEndFlag() const { return m_endFlag; }
  int GetTreeIndex() const { return m_treeIndex; }
  bool IsShaken() const { return m_shaken != 0; }
  int GetStep() const { return m_step; }

  // The item a roll r gives: table B below 51 (symbol 5), else table A (symbol 0); the flight
  // frames and height factor of r.
  struct Fall {
    int symbol;
    int item;
    int frames;
    float height;
  };
  static Fall FallOf(int r, int s);
  static int LiveTrees();

private:
  void stepEnd();

  uint8_t m_shaken = 0;
  int m_placedMonster = -1;
  int m_treeIndex = -1;
  int m_toggle = 1;
  Vop::Mobile::Vector3 m_rest;
  int m_fallGroup = 0;
  int m_endFlag = -1;
  int m_step = 0;
  int m_prevStep = 0;
  int m_nextStep = 0;
  uint64_t m_frameTotal = 0;
  uint64_t m_frameInStep = 0;
};

// Restores the party when a script sets its state, with a message afterwards.
class FieldGimmickRecoverySpot : public FieldGimmick {
public:
  FieldGimmickRecoverySpot() : FieldGimmick(2, 2) {}
  void init(int resource) override;
  bool DoAction(FieldObject* player) override;
  int GetClassType() const override { return CLASS_RECOVERY_SPOT; }
  void ChangeState(uint8_t state) override;
};
