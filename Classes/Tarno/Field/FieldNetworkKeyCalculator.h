#pragma once

struct KEY_INFO;
namespace Key {
struct PrizeSetting;
enum RESULTRANK : int;
}  // namespace Key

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
  // Whether the quest's rare prize was drawn, with the odds; the prize itself is the monster of
  // the key's prize parameter ids.
  virtual void GetPrizeSetting(Key::PrizeSetting* out, Key::RESULTRANK rank) const;

  // Until the key quests decide prizes, GetPrizeSetting answers an empty record, or the one
  // set here (for every rank) until it is cleared.
  static void SetPrizeSettingAnswer(const Key::PrizeSetting* answer);
};
