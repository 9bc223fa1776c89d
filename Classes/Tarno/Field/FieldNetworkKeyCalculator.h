#pragma once

#include "GameData/KeyTable.h"
#include "Tarno/Field/FieldKeyCalculator.h"

// The calculator of a network key: its world is fixed by the record itself.
class FieldNetworkKeyCalculator : public FieldKeyCalculator {
public:
  FieldNetworkKeyCalculator() : FieldKeyCalculator(KEY_CALCULATOR_NETWORK) {}
  ~FieldNetworkKeyCalculator() override = default;

  void Init(const KEY_INFO* key) override { FieldKeyCalculator::Init(key); }
  // "KAA03" for a boss symbol larger than large, else "KAA04".
  int GetUseMapId() const override;

  int GetKeyLevel() const;
  virtual int GetBossSymbolMonsterKind() const;
  bool IsBossMonster(int enemyParamId) const;
  // Leading non-zero enemy parameter ids, 0 to 4.
  int GetEnemyPartyNum() const;
  bool IsVivedudiz() const;
  int GetEnemyParamId(int i) const;
  int GetPrizeMonsterParamId() const;
  int GetRarePrizeMonsterParamId() const;
  // The monster kind of the rare prize's enemy row, 0 when the key names no row.
  virtual int GetRarePrizeMonsterKindId() const;
  // Only the odds and the won flag: the prizes are the monsters of the two parameter ids.
  virtual void GetPrizeSetting(Key::PrizeSetting* out, Key::RESULTRANK rank) const;

  // Tests may fix the answer of GetPrizeSetting (for every rank) until it is cleared.
  static void SetPrizeSettingAnswer(const Key::PrizeSetting* answer);
};
