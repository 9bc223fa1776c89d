#pragma once

struct KEY_INFO;
namespace Key {
struct PrizeSetting;
// The rank of a quest result, 0 the lowest.
enum RESULTRANK : int;
}  // namespace Key

// The calculator that decides the world of a custom key from the key's keywords and seed.
class FieldCustomKeyCalculator {
 public:
  explicit FieldCustomKeyCalculator(int type);
  virtual ~FieldCustomKeyCalculator() = default;
  FieldCustomKeyCalculator(const FieldCustomKeyCalculator&) = delete;
  FieldCustomKeyCalculator& operator=(const FieldCustomKeyCalculator&) = delete;

  // Decides the key's world; free mode lifts the key's limits.
  virtual void Init(const KEY_INFO* key, bool freeMode);
  // Decides only what the key's name needs: area, map and section.
  virtual void NameInit(const KEY_INFO* key, bool freeMode);
  // The area data id of the decided area, -1 when none is decided.
  virtual int GetUseAreaDataId() const;

  // 3 for a custom key, 4 for an end-contents key.
  int GetCalculatorType() const { return m_type; }
  // The quest of the decided world: its mission (-1 while none is decided), targets, counts,
  // party (negative when none) and prizes.
  virtual int GetMissionType() const;
  virtual int GetSubdueTargetMonsterKind() const;
  virtual int GetMopUpTargetMonsterKind() const;
  virtual int GetMopUpNum() const;
  virtual int GetItemCollectNum() const;
  virtual int GetExpNum() const;
  virtual int GetGoldNum() const;
  virtual int GetScoutTargetMonsterKind() const;
  virtual int GetScoutTargetMonsterNum() const;
  virtual int GetDanceNum() const;
  virtual int GetPartyId() const;
  virtual void GetPrizeSetting(Key::PrizeSetting* out, Key::RESULTRANK rank) const;

  // Until the key quests decide prizes, GetPrizeSetting answers an empty record, or the one
  // set here (for every rank) until it is cleared.
  static void SetPrizeSettingAnswer(const Key::PrizeSetting* answer);
  // The answer set above into out; false, leaving out alone, when none is set.
  static bool GetPrizeSettingAnswer(Key::PrizeSetting* out);

  // Prize items of a grade: item id, 0 until the key quests decide prizes.
  static int PreCalcPrizeEquip(int grade);
  static int PreCalcPrizeMaterial(int grade);
  static int PreCalcPrizeMaseki(int grade, int count);

 private:
  int m_type;
  int m_areaId = -1;
};
