/*
 * Turns the post-game dungeon record in the save into a stage's map, key data and prizes.
 * KeyStageUpdate finds the stage index and kind from the play status in use, or else from the
 * progress flag, and KeyDataUpdate writes a given pair into a key. On an instance, Init takes the
 * key and UpdateKeyInfo then decides the world: kind 0 through the base calculator's keyword
 * lists, kinds 1 to 3 with a fixed map. Prizes are read from the end table's row for the boss
 * type. Small helpers bring stored values into range before they index a table.
 */
#include "Corvane/Field/EndContentsKeyCalculator.h"

#include <algorithm>
#include <cstring>

#include "Battle/BtlDlvrUtil.h"
#include "Battle/BtlEnmyPrm.h"
#include "Corvane/EndContents/TableData.h"
#include "GameData/EnemyParty.h"
#include "GameData/EnmyKind.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynRnd.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "Tarno/Field/FieldKeyUtil.h"

namespace Corvane {
namespace Field {

namespace {

constexpr int kCalculatorType = 4;
constexpr int kMiddleBossParty = 180;
constexpr int kBossParty = 210;
constexpr int kMiddleBossMap = 178;
constexpr int kBossMap = 172;
constexpr int kOddMap = 233;
// Under this mission type no stage is made on an area coded "BWA".
constexpr int kNoBwaMission = 8;

EndContents::DungeonData& dungeon() {
  EndContents::DungeonData& d = SynGame_GetGameData()->end_contents_dungeon;
  // A stage count of 0 means nothing has been drawn yet. The record is held by reference, so the
  // draw is made on the save data itself and not on a copy.
  if (d.stage_num == 0) EndContents::initEndContents(d, 0);
  return d;
}

// Save values index tables: a stored boss type outside 0-7 reads as 0.
int bossType(const EndContents::DungeonData& d) {
  return d.boss_type >= 0 && d.boss_type < EndContents::kBossTypeNum ? d.boss_type : 0;
}

// A stage index past the drawn stages reads the last one drawn.
int heldStage(const EndContents::DungeonData& d, int stageIndex) {
  // Holding the count to at least 1 keeps the upper bound below from going under 0. With 3 stages
  // drawn, index 9 reads stage 2 and index -1 reads stage 0.
  const int drawn = std::clamp(static_cast<int>(d.stage_num), 1, EndContents::kStageDataNum);
  return std::clamp(stageIndex, 0, drawn - 1);
}

int middleBoss(const EndContents::StageData& s) {
  return s.middle_boss < EndContents::kMiddleBossNum ? s.middle_boss : 0;
}

int partyBoss(int party) {
  // The party's first value stands for its boss; a party without data gives 0.
  const ENEMYPARTY_DATA* data = EnemyParty::GetEnemyPartyData(party);
  return data != nullptr ? data->value[0] : 0;
}

}  // namespace

EndContentsKeyCalculator::EndContentsKeyCalculator() : FieldCustomKeyCalculator(kCalculatorType) {}

EndContentsKeyCalculator::~EndContentsKeyCalculator() { Exit(); }

void EndContentsKeyCalculator::Init(const KEY_INFO* key, bool /*network*/, std::vector<int>* /*list*/) {
  // Goes straight to FieldKeyCalculator's Init, not the custom calculator's; the network flag and
  // the list are ignored.
  FieldKeyCalculator::Init(key);
  Exit();
}

void EndContentsKeyCalculator::Exit() { FieldCustomKeyCalculator::Exit(); }

int EndContentsKeyCalculator::GetMissionType() const {
  // Without a key, 0xFF falls to the default, so the answer is 9, the same as for kind 1.
  switch (m_key != nullptr ? m_key->endcontents.kind : 0xFF) {
    case 0: return FieldCustomKeyCalculator::GetMissionType();
    case 2: return 10;
    case 3: return 11;
    default: return 9;
  }
}

int EndContentsKeyCalculator::GetBossType() const { return SynGame_GetGameData()->end_contents_dungeon.boss_type; }

void EndContentsKeyCalculator::UpdateKeyInfo(int stageIndex, int kind) {
  // A calculator may be used for several stages. Kinds 0 and 1 set no party id, so without this
  // they would keep the one of an earlier boss.
  m_party_id = 0;
  Exit();
  const EndContents::DungeonData& d = dungeon();
  switch (kind) {
    case 3: {
      const int v = bossType(d);
      // Boss type 3 takes its monster from party 213, while m_party_id keeps the plain 3. Middle
      // bosses work the same way from 180.
      SetFixedStage(kBossMap, partyBoss(v + kBossParty));
      m_party_id = v;
      break;
    }
    case 2: {
      const int v = middleBoss(d.stage_data[heldStage(d, stageIndex)]);
      SetFixedStage(kMiddleBossMap, partyBoss(v + kMiddleBossParty));
      m_party_id = v;
      break;
    }
    case 1: SetFixedStage(kOddMap, GetTargetMonsterKind()); break;
    case 0: {
      std::vector<int>& areas = areaList();
      FieldKeyUtil::MakeMapList(&areas, GetFirstKeywordData().type_mask, GetSecondKeywordData().size_mask, nullptr);
      // GetMissionType goes by the kind byte in the key, not by this method's parameter. Other
      // kinds answer 9 to 11, so the filter can apply only when the key itself is of kind 0.
      if (GetMissionType() == kNoBwaMission) {
        areas.erase(std::remove_if(areas.begin(), areas.end(),
                                   [](int id) {
                                     const Key::AreaData* area = Key::GetAreaData(id);
                                     // An area id without data does not match and stays in the
                                     // list.
                                     return area != nullptr && std::strncmp(area->name, "BWA", sizeof(area->name)) == 0;
                                   }),
                    areas.end());
        // If no area is left, area 0 stands in, so DecideList is not handed an empty list.
        if (areas.empty()) areas.push_back(0);
      }
      DecideList();
      break;
    }
    default: break;
  }
}

// The keyword world is the custom calculator's decision, draw for draw; the post-game answers
// come in through the overridden post flags, mission type and prize.
void EndContentsKeyCalculator::DecideList() { FieldCustomKeyCalculator::DecideList(); }

void EndContentsKeyCalculator::PreCalcPrize() {
  Key::PrizeSetting& p = prize();
  p.reset();
  p.base_odds = GetBasePrizeOdds(0);
  p.final_odds = 0.0f;
  const EndContents::EndTableRow& row = EndContents::getEndTable(bossType(dungeon()));
  // Slot 1 holds the monster and slot 0 the item, here as in the static GetPrizeSetting.
  p.prize[1].kind = 4;
  p.prize[1].value = row.prize_monster_kind;
  switch (row.item_prize_kind) {
    case 6:
      PreCalcPrizeMaseki(&p.prize[0], static_cast<unsigned short>(row.item_prize_grade), row.item_prize_count);
      break;
    case 1: PreCalcPrizeEquip(&p.prize[0], static_cast<unsigned short>(row.item_prize_grade)); break;
    default: p.prize[0].kind = 1; break;
  }
}

void EndContentsKeyCalculator::PostCalcPrize(Key::PrizeSetting* out, Key::RESULTRANK rank) const {
  if (out == nullptr) return;
  *out = GetPrize();
  // Works over the copy of the prepared prizes: the win mark and slot 1 are set anew, and slot 0
  // is touched only for item kinds 0, 1 and 6. For another kind the prepared slot 0 stays.
  GetPrizeSetting(out, rank, bossType(SynGame_GetGameData()->end_contents_dungeon));
}

void EndContentsKeyCalculator::GetPrizeSetting(Key::PrizeSetting* out, Key::RESULTRANK rank) const {
  // The prize items come from the custom calculator's grades, which answer no item yet; its set
  // answer stands in for the whole record until they do.
  if (GetPrizeSettingAnswer(out)) return;
  PostCalcPrize(out, rank);
}

int EndContentsKeyCalculator::GetKeyStageMax() { return dungeon().stage_num; }

void EndContentsKeyCalculator::KeyStageUpdate(int& stageIndex, int& kind) {
  const EndContents::DungeonData& d = dungeon();
  const int n = static_cast<uint8_t>(SynGame_GetEvtNumFlg(EndContents::kProgressFlag));
  // Progress 0 to 2 gives stage 0, 3 gives stage 1 and 5 gives stage 3. This holds only while no
  // play status is in use.
  stageIndex = n > 2 ? n - 2 : 0;
  kind = 0;
  FieldKeyPlayStatus& status = FieldKeyPlayStatus::Current();
  if (status.IsUse()) {
    status.EndContentsParamUpdate(d.stage_num);
    const int max = status.GetStageMax();
    const int count = status.GetStageCount();
    // The order matters, as a later test overrides an earlier one. With max 7, counts 2 and 4 give
    // kind 2 and count 6 gives kind 3. With max 5, count 4 is already the boss; with max 3, count
    // 2 is first set to 2 and then to 3.
    if (status.IsMiddleBoss()) kind = 1;
    if (count == 2 || (count == 4 && max == 7)) kind = 2;
    if (count >= max - 1) kind = 3;
    stageIndex = count;
  }
  // Only the index is brought into range; the kind stays as chosen from the unclamped count.
  stageIndex = heldStage(d, stageIndex);
}

void EndContentsKeyCalculator::KeyDataUpdate(KEY_INFO* key, int stageIndex, int kind) {
  if (key == nullptr) return;
  const EndContents::DungeonData& d = dungeon();
  const EndContents::StageData& stage = d.stage_data[heldStage(d, stageIndex)];
  END_CONTENTS_KEY_DATA& data = key->endcontents;
  data.kind = static_cast<uint8_t>(kind);
  if (kind == 0) {
    data.first_keyword_id = stage.first_keyword_id;
    data.second_keyword_id = stage.second_keyword_id;
    data.rand_seed = stage.rand_seed;
    return;
  }
  // Fixed-map stages have no keywords, so ids left in a reused record are cleared.
  data.first_keyword_id = 0;
  data.second_keyword_id = 0;
  // The boss gets a newly drawn seed each time its key is written; the other kinds repeat the seed
  // stored with the stage.
  data.rand_seed = kind == 3 ? static_cast<uint32_t>(Vop::Random::Rand()) : stage.rand_seed;
}

void EndContentsKeyCalculator::GetPrizeSetting(Key::PrizeSetting* out, Key::RESULTRANK /*rank*/, int bossType) {
  if (out == nullptr) return;
  const EndContents::EndTableRow& row = EndContents::getEndTable(bossType);
  // The draw is made even when the flag below forces a win, so the flag does not change how many
  // random numbers are used.
  out->won = SynRnd_GetRand(100) < row.monster_prize_rate ? 1 : 0;
  // The first clear of the week always gives the monster.
  if (SynGame_GetEvtBitFlg(EndContents::kMonsterPrizeGivenFlag) == 0) out->won = 1;
  switch (row.item_prize_kind) {
    case 0:
    case 1:
    case 6: PostCalcPrize(&out->prize[0], row.item_prize_kind, row.item_prize_count, row.item_prize_grade); break;
    default: break;
  }
  out->prize[1].kind = 4;
  out->prize[1].value = row.prize_monster_kind;
}

void EndContentsKeyCalculator::PostCalcPrize(Key::PrizeData* prize, int prizeKind, int count, int grade) {
  if (prize == nullptr) return;
  switch (prizeKind) {
    case 0: prize->kind = 4; break;
    case 1: PreCalcPrizeEquip(prize, static_cast<unsigned short>(grade)); break;
    // The stones' count is the table's: the result screen adds that many to the bag.
    case 6: PreCalcPrizeMaseki(prize, static_cast<unsigned short>(grade), count); break;
    default: break;
  }
}

void EndContentsKeyCalculator::SetUpSkillPrizeMonster(MONSTER_INFO* monster) {
  if (monster == nullptr) return;
  const EndContents::EndTableRow& row =
      EndContents::getEndTable(bossType(SynGame_GetGameData()->end_contents_dungeon));
  // The row's number is one above the index looked up: 1 reads entry 0. When nothing is found the
  // monster is left as it was.
  const BTLENMYPRM* e = BtlEnmyPrm_Info(row.prize_monster_param - 1);
  if (e == nullptr) return;
  monster->kind = static_cast<int16_t>(e->kind);
  monster->couple_plus = e->couple_plus;
  monster->uid = 0xFFFFFFFFu;  // not yet kept
  MONSTER_PARAM& p = monster->prm;
  p.level = e->level;
  p.hpmax = p.hp = e->prm[0];
  p.mpmax = p.mp = e->prm[1];
  p.attack = e->prm[2];
  p.defense = e->prm[3];
  p.quick = e->prm[4];
  p.wise = e->prm[5];
  int length = 0;
  // Needs monster->kind from above, because the experience table is chosen by that kind.
  const int32_t* table = MnsPrm_GetLevelUpTbl(EnmyKind_GetExpType(monster->kind, 0), &length);
  // Entry level - 1 belongs to the level itself: level 5 reads entry 4 for its experience and
  // entry 5 for the next. Level 0 is raised to 1 here, so both reads use entry 0.
  const int level = std::max<int>(p.level, 1);
  // The next level's experience is read only where the table has it: the top level keeps its own.
  p.exp = table != nullptr && level - 1 < length ? table[level - 1] : 0;
  p.next_exp = table != nullptr && p.level < length ? table[p.level] : p.exp;
  BtlDlvrUtil::SetupMonsterSkill(monster, e->skill_cand[0], e->skill_cand[1], e->skill_cand[2], e->skill_cand[3],
                                 e->skill_cand[4], 0);
}

}  // namespace Field
}  // namespace Corvane
