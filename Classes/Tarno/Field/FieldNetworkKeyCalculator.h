#pragma once

struct KEY_INFO;

// The calculator of a network key's world.
class FieldNetworkKeyCalculator {
 public:
  FieldNetworkKeyCalculator() = default;
  virtual ~FieldNetworkKeyCalculator() = default;
  FieldNetworkKeyCalculator(const FieldNetworkKeyCalculator&) = delete;
  FieldNetworkKeyCalculator& operator=(const FieldNetworkKeyCalculator&) = delete;

  virtual void Init(const KEY_INFO* key);
  // The kind of the key's rare prize monster, 0 when none is known.
  virtual int GetRarePrizeMonsterKindId() const;
  // The kind of the key world's boss symbol, 0 when none is known.
  virtual int GetBossSymbolMonsterKind() const;
};
