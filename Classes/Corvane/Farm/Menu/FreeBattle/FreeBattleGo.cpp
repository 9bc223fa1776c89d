/*
 * Leads from the menu into a free battle. update steps through the process state: it starts the
 * fade, waits for its end, then fills the hand-over record and changes the scene. setupBattleDlvr
 * sets the battle-wide values first and then copies the four groups slot by slot. The sides and
 * the rule table are held by reference and read only after the fade, so they must stay alive until
 * then, and changes made meanwhile still count.
 */
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleGo.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "App/ChangeScene.h"
#include "App/SceneBattle.h"
#include "App/StaticInstance.h"
#include "Battle/Action.h"
#include "Battle/ActionSet.h"
#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Corvane/Battle/Menu/Rule/Utils.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Manager.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PlayerUtil.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/Toler.h"
#include "Script/MsgAnalysis.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {
namespace {

constexpr int kBtlType = 6;
constexpr int kMapId = 99;
constexpr unsigned kBgm = 0x1000018;
constexpr int kStandardActions = 8;
constexpr int kFavoriteActs = 56;
// Equals 8 standard plus 56 favourite actions, so both kinds fit together at their fullest.
constexpr int kActList = 64;

class FreeBattleGoImpl final : public FreeBattleGo {
public:
  FreeBattleGoImpl(const Side& allyParty, const Side& allyStandby, const Side& enemyParty, const Side& enemyStandby,
                   const RuleTable& rule)
      : FreeBattleGo(allyParty, allyStandby, enemyParty, enemyStandby, rule) {
    // Nothing to show: the screen only fades out.
    m_openEffect = 0;
    m_closeEffect = 0;
  }
};

void emptySlot(BTLDLVR_PARTY* slot) {
  // These two fields alone mark a slot as empty; the rest of it is left as it was.
  slot->info.kind = -1;
  slot->param_id = -1;
}

// One side's four slots; a custom monster among them is that side's custom record.
void handOverSide(const FreeBattleGo::Side& side, BTLDLVR_PARTY* (*slotOf)(int), bool ally) {
  for (int i = 0; i < 4; ++i) {
    BTLDLVR_PARTY* slot = slotOf(i);
    if (slot == nullptr) continue;
    const MONSTER_INFO& monster = side[i];
    // The uid decides here, not the kind: a slot emptied in the free battle data can still carry
    // the kind of an earlier monster.
    if (monster.uid == 0) {
      emptySlot(slot);
      continue;
    }
    FreeBattleGo::copyDlvrPartyForFreeBattle(slot, monster);
    const int custom = SynGame_GetCustomMonsterKindToNo(monster.kind);
    // The record is looked up only for a custom kind, since -1 stands for none and is no record
    // number.
    const CUSTOMMONSTER_PARAM* record = custom != -1 ? SynGame_GetCustomMonsterData(custom) : nullptr;
    if (record == nullptr) continue;
    if (ally) {
      BtlDlvr_SetAllyCustomMonster(record);
    } else {
      BtlDlvr_SetEnmyCustomMonster(record);
    }
  }
}

}  // namespace

tovix2d::RefPtr<FreeBattleGo> FreeBattleGo::create(const Side& allyParty, const Side& allyStandby,
                                                   const Side& enemyParty, const Side& enemyStandby,
                                                   const RuleTable& rule) {
  return Tovix2dEx::createNode<FreeBattleGoImpl, FreeBattleGo>(allyParty, allyStandby, enemyParty, enemyStandby,
                                                               rule);
}

uint64_t FreeBattleGo::getBattleRule(const RuleTable& rule) {
  // All three cases share 0x23. With rule[0] 22, rule[2] 26, rule[5] 27 and both helper checks
  // false, the word is 0x400023 | 0x4000000 | 0x8000000 = 0xC400023.
  uint64_t word = rule[0] == 22 ? 0x400023u : rule[0] == 23 ? 0x800023u : 0x23u;
  if (Battle::Menu::Rule::Utils::isAiOnlyFromRuleTable(rule)) word |= 0x1000000u;
  if (Battle::Menu::Rule::Utils::isExchangeNeverFromRuleTable(rule)) word |= 0x2000000u;
  if (rule[2] == 26) word |= 0x4000000u;
  // This flag and the next exclude each other, as both depend on the same table entry.
  if (rule[5] == 27) word |= 0x8000000u;
  if (rule[5] == 28) word |= 0x10000000u;
  return word;
}

void FreeBattleGo::copyDlvrPartyForFreeBattle(BTLDLVR_PARTY* slot, const MONSTER_INFO& monster) {
  if (slot == nullptr) return;
  // Needed besides the uid test in handOverSide, because this method is public and can be given a
  // monster directly.
  if (monster.kind <= 0) {
    emptySlot(slot);
    return;
  }
  BTLMNSINFO& info = slot->info;
  slot->param_id = monster.kind;
  info.uid = monster.uid;
  info.kind = monster.kind;
  info.step = monster.step;
  info.sex = monster.sex;
  info.couple_plus = monster.couple_plus;
  info.optional_feat = monster.optional_feat;
  std::memcpy(info.name, monster.name, 26);
  std::memcpy(info.skill, monster.skill, sizeof(info.skill));
  info.family = monster.family;
  info.prm = monster.prm;
  info.skill_num = static_cast<uint8_t>(SynGame_GetMonsterSkillNum(&monster));
  // Features come first, because the action flags and the tolerances below are worked out from
  // info.feat.
  Feat_SetMasterFeature(monster.kind, monster.step, monster.couple_plus, &info.optional_feat, &monster.prm.equip_info,
                        &monster, &info.feat);
  Action_SetMasterAction(monster.skill, &info.feat, info.act_flg);
  Toler_SetMasterTolerance(monster.kind, monster.step, monster.couple_plus, &monster.prm.equip_info, &info.feat,
                           &info.toler);

  // Everyone enters healed and alive, whatever the saved record says.
  FEAT scratch{};
  Feat_SetMasterFeature(monster.kind, monster.step, monster.couple_plus, &monster.optional_feat,
                        &monster.prm.equip_info, &monster, &scratch);
  // The maxima depend on info.prm, so the copy of monster.prm above has to come before this. The
  // scratch features serve only these two calls and are then dropped; info.feat stays as it was
  // set.
  info.prm.hp = static_cast<decltype(info.prm.hp)>(MnsPrm_GetHpMax(&info.prm, &scratch));
  info.prm.mp = static_cast<decltype(info.prm.mp)>(MnsPrm_GetMpMax(&info.prm, &scratch));
  info.prm.death = 0;

  int n = 0;
  for (int a = 0; a < kStandardActions; ++a) {
    // Each set bit among the lowest eight adds the action of that number: flags 0b00000101 put 0
    // and 2 into the list and leave n at 2.
    if ((info.act_flg[0] >> a) & 1u) info.act_list[n++] = static_cast<int16_t>(a);
  }
  for (int i = 0; i < kFavoriteActs && n < kActList; ++i) {
    const int16_t act = monster.favorite_act[i];
    // The first invalid entry ends the favourites, so those stored after a gap are not taken over.
    if (Action_IsInvalid(act)) break;
    info.act_list[n++] = act;
  }
  // Marks the unused tail with -1. The sort below ends at n and so never looks up an action for
  // these entries.
  for (int i = n; i < kActList; ++i) info.act_list[i] = -1;
  // Being stable, the sort keeps actions with equal sort values in the order built above: standard
  // actions by number, then favourites as stored. Every listed action needs an entry from
  // Action_GetActInfo, since the comparison reads it directly.
  std::stable_sort(info.act_list, info.act_list + n,
                   [](int16_t a, int16_t b) { return Action_GetActInfo(a)->sort < Action_GetActInfo(b)->sort; });
}

void FreeBattleGo::setupBattleDlvr(const Side& allyParty, const Side& allyStandby, const Side& enemyParty,
                                   const Side& enemyStandby, const RuleTable& rule) {
  // Comes before all the setters, so that initializing cannot undo what they write.
  BtlDlvr_Init();
  Btl_SetBtlType(kBtlType);
  Btl_SetRule(getBattleRule(rule));
  BtlDlvr_SetMapId(kMapId);
  BtlDlvr_SetEnemyThink(0);
  BtlDlvr_SetBgm(kBgm);
  // The opponent is the hero the player does not play, under that hero's default name.
  const bool firstHero = (SynGame_GetPlayerType() & 0xFFFF) == 0;
  // With 0 in the low 16 bits of the player type, the opponent becomes human 2 with default name
  // 1; otherwise human 3 with default name 0.
  BtlDlvr_SetEnmyHuman(firstHero ? 2 : 3, PlayerUtil::GetClothes());
  std::vector<char16_t> name(kAnalysisBufferUnits, 0);
  if (const unsigned char* other = SynGame_GetDefaultPlayerName(firstHero ? 1 : 0)) {
    CreateAnalysisMessage(other, name.data(), true);
  }
  // Ends the text inside the buffer even if the message fills it. Without a default name the
  // buffer simply stays zero.
  name.back() = 0;
  BtlDlvr_SetTeamName(name.data(), 1);
  BtlDlvr_SetGold(SynGame_GetGold());
  BtlDlvr_SetExpGoldDisp(1);
  handOverSide(allyParty, BtlDlvr_GetPartyAllyInfo, true);
  handOverSide(allyStandby, BtlDlvr_GetStnbyAllyInfo, true);
  handOverSide(enemyParty, BtlDlvr_GetPartyEnmyInfo, false);
  handOverSide(enemyStandby, BtlDlvr_GetStnbyEnmyInfo, false);
}

// Puts the steps back to the start, so that each setup begins with a new fade.
void FreeBattleGo::setup() { setProc(0); }

int32_t FreeBattleGo::update() {
  Common::GameFade* fade = StaticInstance::GetGameFadeMain();
  switch (getProc()) {
    case 0:
      if (fade != nullptr) fade->startFromCurrent(0x000000FFu, Corvane::Menu::Manager::getFadeFrame());
      setProc(1);
      break;
    case 1:
      // A missing fade counts as finished; otherwise the scene change would wait forever.
      if (fade == nullptr || fade->isEnd()) setProc(2);
      break;
    case 2:
      // The record is filled before the change is requested, so that it is complete when the
      // battle scene starts.
      setupBattleDlvr(m_allyParty, m_allyStandby, m_enemyParty, m_enemyStandby, m_rule);
      ::Main::ChangeScene(new_SceneBattle, true);
      // State 3 has no case of its own, so further updates neither fill the record again nor
      // request a second change.
      setProc(3);
      break;
    default: break;
  }
  // The result is 0 at every step, as the window is left through the scene change and not through
  // a result code.
  return 0;
}

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
