/*
 * Runs the roaming masters of the field: when each kind may appear, its conversation, the battle
 * that can follow, the reward or penalty, and the status trap met while walking. ThinkUpdate
 * drives a small state machine per tick, in which ActionTalk_Master shows lines and GetMsg picks
 * the next line or sets the action that ends the exchange. A battle comes back through
 * ActionBattle, which restarts the talk with a win or lose text. Engine work goes through one
 * static set of optional callbacks shared by all masters, so SetServices should run before they
 * are used.
 */
#include "Tarno/Field/FieldForeignMaster.h"

#include <algorithm>

#include "GameData/Feat.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/Toler.h"
#include "Battle/BtlDlvr.h"
#include "Lib/VopFramework/src/Math/Random.h"
#include "Tarno/Field/FieldForeignMasterItem.h"

// GetMsg sets this when the merchant's first line after the battle is chosen: 1 for section 37, 0
// for section 38.
uint8_t gShopMasterHalfPrice = 0;

namespace {

FieldForeignMaster::Services& services() {
  static FieldForeignMaster::Services s;
  return s;
}

// This table, the enemy ids below and the rows of kMsg are all indexed by NPC_TYPE, so a new or
// moved kind has to be changed in all three.
constexpr int kMasterId[FieldForeignMaster::TYPE_NUM] = {65, 66, 61, 109, 102, 64, 110, 76, 82, 77};
constexpr int kEnemyMasterId[FieldForeignMaster::TYPE_NUM] = {12, 13, 4, 43, 40, 9, 44, 23, 32, 24};
constexpr int kPriestFlag = 2041;
constexpr int kWinFlagLow = 118;
constexpr int kWinFlagHigh = 119;
constexpr uint32_t kBonusSe = 16777943u;
constexpr int kHealEffect = 132;
constexpr int kBunnyEffect = 455;
constexpr int kBunnyMotion = 183;
constexpr int kTalkMotion = 2;

// Section and count of message group 12 by kind and message type; -1 none.
constexpr FieldForeignMaster::MsgInfo kMsg[FieldForeignMaster::TYPE_NUM][FieldForeignMaster::MSG_TYPE_NUM] = {
    {{9, 2}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}},
    {{16, 2}, {17, 1}, {18, 1}, {19, 1}, {20, 1}, {21, 1}, {22, 1}},
    {{40, 2}, {41, 1}, {42, 1}, {43, 1}, {44, 1}, {45, 1}, {46, 1}},
    {{61, 2}, {62, 1}, {63, 1}, {64, 1}, {65, 1}, {66, 1}, {67, 1}},
    {{54, 2}, {55, 1}, {56, 1}, {57, 1}, {58, 1}, {59, 1}, {60, 1}},
    {{23, 2}, {24, 2}, {25, 2}, {-1, 0}, {-1, 0}, {-1, 0}, {26, 1}},
    {{47, 2}, {48, 1}, {49, 1}, {50, 1}, {51, 1}, {52, 1}, {53, 1}},
    {{34, 2}, {35, 1}, {36, 1}, {37, 3}, {38, 3}, {-1, 0}, {39, 1}},
    {{68, 2}, {69, 1}, {70, 1}, {71, 3}, {72, 3}, {73, 1}, {74, 1}},
    {{27, 2}, {28, 1}, {29, 1}, {30, 1}, {31, 1}, {32, 1}, {33, 1}},
};

int itemSum(int first, int last) {
  int n = 0;
  for (int i = first; i <= last; ++i) n += SynGame_GetItemNum(i);
  return n;
}

void playTime(int* h, int* m, int* s) {
  unsigned short hh = 0, mm = 0, ss = 0;
  SynGame_GetInternalPlayTime(&hh, &mm, &ss);
  *h = hh;
  *m = mm;
  *s = ss;
}

// True at minutes 0, 11, 22, 33, 44 and 55.
bool elevenMinute(int minutes) { return minutes % 11 == 0 && minutes <= 55; }

// Also clears the death mark, so fallen monsters come back with the rest. Slots for which get
// returns null are skipped.
void setAllHpOne(MONSTER_INFO* (*get)(int), int count) {
  for (int i = 0; i < count; ++i) {
    if (MONSTER_INFO* m = get(i)) {
      m->prm.hp = 1;
      m->prm.death = 0;
    }
  }
}

}  // namespace

void FieldForeignMaster::SetServices(const Services& s) { services() = s; }
const FieldForeignMaster::Services& FieldForeignMaster::GetServices() { return services(); }

// The trap callback keeps a pointer to this object and is itself a member, so the two live equally
// long.
FieldForeignMaster::FieldForeignMaster(int npcModelId) : FieldNpc(npcModelId), m_trap(this) {}

FieldForeignMaster::~FieldForeignMaster() = default;

// Stores the pointers without copying, so the table row and both parties have to outlive their use
// here.
void FieldForeignMaster::SetData(NPC_TYPE type, const ForeignMasterTbl* row, BTLDAT_PARTY* party, BTLDAT_PARTY* second,
                                 int index) {
  m_type = type;
  m_row = row;
  m_party = party;
  m_second = second;
  m_index = index;
  // The trap draws once for every 30 units of movement reported to it.
  m_trap.m_threshold = 30.0f;
  m_trap.m_distance = 0.0f;
  addMoveCallback(&m_trap);
  if (type == Bunny) {
    if (services().loadAddMotion) services().loadAddMotion(kBunnyMotion);
    addExtMotion(0, kBunnyMotion);
  }
  // Both kinds heal during their talk, so the heal effect is loaded ahead; the bunny needs its
  // dance effect as well.
  if (services().loadEffect && (type == ShintoPriest || type == Bunny)) {
    if (type == Bunny) services().loadEffect(kBunnyEffect);
    services().loadEffect(kHealEffect);
  }
}

void FieldForeignMaster::update() {
  FieldNpc::update();
  // The trap's effect is a bone effect the NPC's own culling would hide with the model.
  if (m_statusEffect != -1 && services().showEffect) services().showEffect(m_statusEffect);
}

// The status effect is attached to this NPC, so it is removed before the base class tears down.
void FieldForeignMaster::exit() {
  DeleteStatusEffect();
  FieldNpc::exit();
}

// An id of -1 means no effect; resetting to it makes a second call harmless and lets the trap
// attach a new one.
void FieldForeignMaster::DeleteStatusEffect() {
  if (m_statusEffect != -1 && services().deleteEffect) services().deleteEffect(m_statusEffect);
  m_statusEffect = -1;
}

void FieldForeignMaster::Heal() {
  if (services().playerWorldEffect) services().playerWorldEffect(kHealEffect, 6.0f, 0.3f);
  if (services().heal) services().heal();
}

void FieldForeignMaster::SetWalkAroundAction() {
  m_action = ACT_STAND;
  m_talkSub = 0;
  SetWalkSpeed(1.0f);
}

int FieldForeignMaster::BtlDlvr_GetFinModeValue() { return BtlDlvr_GetFinMode(); }

// Closes any open message before the base class begins the talk, then starts at sub-step 1. If the
// duel key is reported, the duel text replaces the greeting and with it the yes or no question.
void FieldForeignMaster::SetTalkAction(FieldObject* talker, int camera) {
  if (services().forceCloseMessage) services().forceCloseMessage();
  FieldNpc::SetTalkAction(talker, camera);
  SetMsgType(services().duelKey && services().duelKey() ? MSG_DUEL : MSG_GREETING);
  m_action = ACT_TALK;
  m_talkSub = 1;
  if (services().stopField) services().stopField(1);
}

void FieldForeignMaster::SetTalkEndParam() {
  if (services().endPlayerTalk) services().endPlayerTalk();
}

// While the equipment flow is open it takes the whole tick, so the conversation waits. Otherwise
// m_action decides what runs.
void FieldForeignMaster::ThinkUpdate() {
  if (m_equipMenu != 0) {
    const int r = services().updateEquipFlow ? services().updateEquipFlow() : 0;
    // The bonus text waits for its key; then it goes, so the flow's own screens take over.
    const bool closed = !services().messageClosed || services().messageClosed();
    if (!closed && services().messageKeyInput && services().messageKeyInput() && services().forceCloseMessage) {
      services().forceCloseMessage();
    }
    // Both have to be finished, the flow with a result of 0 or more and the message closed.
    // Without an updateEquipFlow callback the result counts as 0.
    if (r >= 0 && closed) m_equipMenu = 0;
    return;
  }
  switch (m_action) {
    case ACT_NONE:
      SetWalkAroundAction();
      break;
    case ACT_TALK:
      ActionTalk_Master();
      break;
    case ACT_AFTER_BATTLE:
      ActionBattle();
      break;
    case ACT_LEAVE:
      // Stays active until the warp effect is over; only then is the master switched off and the
      // field let go.
      if (services().warpPending && services().warpPending()) break;
      setActive(false);
      if (services().stopField) services().stopField(-1);
      m_action = ACT_STAND;
      if (services().goAway) services().goAway();
      break;
    default:
      break;
  }
}

// Sub-step 1 shows the first line, 2 waits for input and shows further lines, and 3 waits for the
// window to close and carries out m_nextAction. Absent query callbacks count as allowed, shown,
// pressed and closed, so the talk can still advance.
void FieldForeignMaster::ActionTalk_Master() {
  if (services().talkAllowed && !services().talkAllowed()) return;
  if (services().stopField) services().stopField(1);
  int section = 0;
  int line = 0;
  switch (m_talkSub) {
    case 1:
      FieldNpc::ActionTalk();
      if (services().forceCloseItemOpen) services().forceCloseItemOpen();
      if (GetMsg(true, &section, &line) && services().showMessage) services().showMessage(section, line);
      m_talkSub = 2;
      break;
    case 2:
      // Counts down the bunny's dance. On the tick that reaches 0 the effect and the heal happen,
      // and the phase moves to 2 just below.
      if (m_effectCount > 0 && --m_effectCount == 0 && m_effectPhase == 1) {
        if (services().attachEffect) services().attachEffect(this, kBunnyEffect, true);
        Heal();
      }
      if (isMotionEnd()) setMotion(kTalkMotion);
      if (m_effectPhase == 1 && m_effectCount < 1) m_effectPhase = 2;
      // m_msgLine is already 1 while the first line is on screen, as GetMsg raises it after
      // choosing a line. Phase 0 keeps the dance from starting twice.
      if (m_type == Bunny && m_effectPhase == 0 && (m_msgType == MSG_WIN || m_msgType == MSG_LOSE) && m_msgLine == 1 &&
          (!services().messageShown || services().messageShown())) {
        // The bunny dances once its line is on screen, then heals.
        setExtMotion(0);
        setLoop(false);
        m_effectPhase = 1;
        // The dance holds the conversation for 45 ticks; key input is not looked at while the
        // phase is 1.
        m_effectCount = 45;
        return;
      }
      if (m_effectPhase == 1) return;
      if (services().messageKeyInput && !services().messageKeyInput()) return;
      if (GetMsg(false, &section, &line)) {
        if (services().showMessage) services().showMessage(section, line);
      } else {
        m_talkSub = 3;
        // With NEXT_WINDOW the talk goes on in a new window, so the talking motion is kept.
        if (m_nextAction != NEXT_WINDOW) setMotion(0);
      }
      break;
    case 3: {
      if (services().messageClosed && !services().messageClosed()) return;
      // A declining master first turns back to where it faced before the talk.
      if (m_nextAction == NEXT_STAND && !setDirLimit(GetReturnDir(), DEFAULT_ROT_SPEED)) return;
      // Taken and cleared before acting, because the cases that reopen the talk call GetMsg, now
      // or on a later tick, and it reads and sets m_nextAction again.
      const int next = m_nextAction;
      m_nextAction = NEXT_NONE;
      switch (next) {
        case NEXT_BATTLE:
          SetActionBattle();
          break;
        case NEXT_LEAVE:
          SetTalkEndParam();
          SetActionRuler();
          break;
        case NEXT_STAND:
          SetTalkEndParam();
          if (services().stopField) services().stopField(-1);
          SetWalkAroundAction();
          break;
        case NEXT_MARRIAGE: {
          m_talkSub = 1;
          const int partner = m_row != nullptr ? ForeignMasterTbl::GetPrmRandId(m_row->partner, 4) : 0;
          // Cleared before the shop screen opens. When the talk resumes, GetMsg reads the flag,
          // and if it is still clear the priest turns to the decline text.
          SynGame_SetEvtBitFlg(kPriestFlag, 0);
          if (services().marriagePartner) services().marriagePartner(partner);
          if (services().changeShop) services().changeShop(1);
          break;
        }
        case NEXT_SHOP:
          m_talkSub = 1;
          if (services().changeShop) services().changeShop(9);
          break;
        case NEXT_WINDOW:
          m_talkSub = 2;
          // Passing true for first gets past the window break that ended the last GetMsg call;
          // otherwise the same line would be held back again.
          if (GetMsg(true, &section, &line) && services().showMessage) services().showMessage(section, line);
          break;
        default:
          break;
      }
      break;
    }
    default:
      FieldNpc::ActionTalk();
      break;
  }
}

void FieldForeignMaster::SetActionBattle() {
  if (m_party == nullptr) return;
  BattleStart start;
  start.party = m_party;
  start.second = m_second;
  start.duel = services().duelKey && services().duelKey();
  start.enemyMaster = GetEnemyMasterId(m_type);
  // Hands over the ailments the trap gave to the four party slots while walking.
  for (int i = 0; i < 4; ++i) start.status[i] = m_trapStatus[i];
  // After a normal battle ThinkUpdate finds ACT_AFTER_BATTLE and works out the result. After a
  // duel it finds ACT_NONE and goes back to walking around, without reward or penalty.
  m_action = start.duel ? ACT_NONE : ACT_AFTER_BATTLE;
  m_talkSub = start.duel ? -1 : 0;
  if (services().startBattle) services().startBattle(start);
}

void FieldForeignMaster::SetActionRuler() {
  // Keeps the warp from being started a second time while the master is already leaving.
  if (m_action == ACT_LEAVE) return;
  m_action = ACT_LEAVE;
  if (services().startWarp) services().startWarp(this);
}

// --- kinds, messages, flags ---

FieldForeignMaster::NPC_TYPE FieldForeignMaster::GetType(int masterId) {
  for (int t = 0; t < TYPE_NUM; ++t) {
    if (kMasterId[t] == masterId) return static_cast<NPC_TYPE>(t);
  }
  // An unknown id gives -1, which is outside the enumerators, so callers have to test it before
  // indexing.
  return static_cast<NPC_TYPE>(-1);
}

int FieldForeignMaster::GetEnemyMasterId(int type) { return type >= 0 && type < TYPE_NUM ? kEnemyMasterId[type] : 0; }
int FieldForeignMaster::GetMasterId(int type) { return type >= 0 && type < TYPE_NUM ? kMasterId[type] : -1; }

FieldForeignMaster::MsgInfo FieldForeignMaster::GetMsgInfo(int type, int msgType) {
  if (type < 0 || type >= TYPE_NUM || msgType < 0 || msgType >= MSG_TYPE_NUM) return {-1, 0};
  return kMsg[type][msgType];
}

// Kinds 0 to 7 use the bits of number flag 118, and kinds 8 and 9 use bits 0 and 1 of flag 119.
// The OR keeps the wins over other masters; type 9 sets value 2 in flag 119.
void FieldForeignMaster::SetWinFlg(int type) {
  if (type < 0 || type >= TYPE_NUM) return;
  const int pos = type < 8 ? kWinFlagLow : kWinFlagHigh;
  const int bit = type < 8 ? type : type - 8;
  SynGame_SetEvtNumFlg(pos, static_cast<unsigned char>(SynGame_GetEvtNumFlg(pos) | (1 << bit)));
}

bool FieldForeignMaster::GetWinFlg(int type) {
  if (type < 0 || type >= TYPE_NUM) return false;
  const int pos = type < 8 ? kWinFlagLow : kWinFlagHigh;
  const int bit = type < 8 ? type : type - 8;
  return (SynGame_GetEvtNumFlg(pos) & (1 << bit)) != 0;
}

// --- appearance ---

bool FieldForeignMaster::CheckAppear_FighterMan() {
  int h, m, s;
  playTime(&h, &m, &s);
  // Odd seconds here and even ones for the woman, so at a given play time at most one of the two
  // passes: 3:22:31 suits the man, 3:22:30 the woman.
  return s % 2 == 1 && elevenMinute(m);
}

bool FieldForeignMaster::CheckAppear_FighterWoman() {
  int h, m, s;
  playTime(&h, &m, &s);
  return s % 2 == 0 && elevenMinute(m);
}

bool FieldForeignMaster::CheckAppear_Poet() { return itemSum(19, 25) < 6; }
bool FieldForeignMaster::CheckAppear_Sailor() { return SynGame_GetItemNum(260) < 6; }

// Wants an amount of at least two digits that are all alike: 77 and 333 pass, 7 is too small, and
// 100 fails at its leading 1.
bool FieldForeignMaster::CheckAppear_Thief() {
  const int gold = SynGame_GetGold();
  if (gold < 11) return false;
  const int digit = gold % 10;
  for (int g = gold; g > 0; g /= 10) {
    if (g % 10 != digit) return false;
  }
  return true;
}

// The first four party slots have to share one sex. Empty slots are skipped; if slot 0 is empty,
// the others are compared with 255.
bool FieldForeignMaster::CheckAppear_ShintoPriest() {
  const MONSTER_INFO* lead = SynGame_GetPartyMonsterInfo(0);
  const int sex = lead != nullptr ? lead->sex : 255;
  for (int slot = 1; slot <= 3; ++slot) {
    const MONSTER_INFO* m = SynGame_GetPartyMonsterInfo(slot);
    if (m != nullptr && m->sex != sex) return false;
  }
  return true;
}

bool FieldForeignMaster::CheckAppear_Mermaid() { return itemSum(264, 267) == 0; }
bool FieldForeignMaster::CheckAppear_Merchant() { return itemSum(256, 259) < 6; }

bool FieldForeignMaster::CheckAppear_Bunny() {
  // The walk goes four places past the count and skips null entries, so gaps between the monsters
  // do not hide the last ones.
  for (int i = 0; i < SynGame_GetPartyMonsterNum() + 4; ++i) {
    const MONSTER_INFO* m = SynGame_GetPartyMonsterInfo(i);
    if (m != nullptr && m->sex == 2) return false;
  }
  for (int i = 0; i < SynGame_GetStandbyMonsterNum() + 4; ++i) {
    const MONSTER_INFO* m = SynGame_GetStandbyMonsterInfo(i);
    if (m != nullptr && m->sex == 2) return false;
  }
  return true;
}

// World 4 is in none of the lists, so no master passes there.
bool FieldForeignMaster::CheckAppearWorld(int type, int world) {
  auto in = [world](std::initializer_list<int> list) { return std::find(list.begin(), list.end(), world) != list.end(); };
  switch (type) {
    case Poet: return in({3, 5});
    case Sailor: case Mermaid: return in({2, 3, 5});
    case Thief: case ShintoPriest: return in({1, 2, 3, 5});
    case FighterMan: case FighterWoman: case Merchant: case Bunny: case Sorcerer: return in({0, 1, 2, 3, 5});
    default: return false;
  }
}

// --- the conversation ---

bool FieldForeignMaster::GetMsg(bool first, int* section, int* line) {
  if ((services().hasWindow && !services().hasWindow()) || m_type < 0 || m_type >= TYPE_NUM) return false;
  // Each pass either shows a text, ends, or moves on to another message type.
  for (int pass = 0; pass < MSG_TYPE_NUM * 2; ++pass) {
    if (m_type == ShintoPriest && m_msgType == MSG_ACCEPT && m_msgLine == 0) {
      // Reached after the marriage screen: a clear flag changes the accept text to the decline
      // text. The flag is then cleared in either case, so it counts once.
      if (SynGame_GetEvtBitFlg(kPriestFlag) == 0) SetMsgType(MSG_DECLINE);
      SynGame_SetEvtBitFlg(kPriestFlag, 0);
    }
    const MsgInfo info = GetMsgInfo(m_type, m_msgType);
    if (m_msgLine >= info.count) {
      const bool priest = m_type == ShintoPriest;
      switch (m_msgType) {
        case MSG_GREETING:
          // Choice 0, or no callback, accepts and any other choice declines. The priest has no
          // battle, so accepting leads to the marriage screen before his accept text.
          if ((services().windowSelection ? services().windowSelection() : 0) != 0) {
            SetMsgType(MSG_DECLINE);
          } else {
            SetMsgType(MSG_ACCEPT);
            if (priest) {
              m_nextAction = NEXT_MARRIAGE;
              return false;
            }
          }
          continue;
        case MSG_ACCEPT:
          m_nextAction = priest ? NEXT_LEAVE : NEXT_BATTLE;
          return false;
        case MSG_DECLINE:
          m_nextAction = priest ? NEXT_LEAVE : NEXT_STAND;
          return false;
        case MSG_WIN: {
          int number = 0;
          // The type becomes farewell right after the draw, so the bonus is given once. Its text
          // comes from section 1, with the line number filled in by BattleWinBonus.
          const bool bonus = BattleWinBonus(m_msgLine - info.count, &number);
          SetMsgType(MSG_FAREWELL);
          if (bonus) {
            if (section != nullptr) *section = 1;
            if (line != nullptr) *line = number;
            return true;
          }
          continue;
        }
        case MSG_LOSE:
        case MSG_FAREWELL:
          m_nextAction = NEXT_LEAVE;
          return false;
        case MSG_DUEL:
          m_nextAction = NEXT_BATTLE;
          return false;
        default:
          return false;
      }
    }
    const int sec = info.section;
    // These lines belong in a window of their own. The talk closes the current one and asks again
    // with first set to true, which lets the same line through.
    if (!first && (((m_msgLine == 1 || m_msgLine == 2) && (sec == 24 || sec == 25 || sec == 71 || sec == 72)) ||
                   (m_msgLine == 0 && m_msgType == MSG_FAREWELL))) {
      m_nextAction = NEXT_WINDOW;
      return false;
    }
    // Heals as the second line of either text is chosen, so the priest heals whether he was
    // accepted or declined.
    if (m_type == ShintoPriest && m_msgLine == 1 && (sec == 24 || sec == 25)) Heal();
    if (m_type == Merchant && (sec == 37 || sec == 38)) {
      if (m_msgLine == 0) {
        m_nextAction = NEXT_SHOP;
        gShopMasterHalfPrice = sec == 37 ? 1 : 0;
      } else if (m_msgLine == 1 && m_nextAction == NEXT_SHOP) {
        return false;
      } else if (m_msgLine == 2 && (services().windowSelection ? services().windowSelection() : 0) == 0) {
        m_nextAction = NEXT_SHOP;
        m_msgLine = 1;
        return false;
      }
    }
    if (section != nullptr) *section = sec;
    if (line != nullptr) *line = m_msgLine;
    ++m_msgLine;
    return true;
  }
  return false;
}

// Gives the prize for a win and returns its text number. It returns false, with nothing given, for
// a later line, a missing table row, a kind without a prize or an item id of 0.
bool FieldForeignMaster::BattleWinBonus(int n, int* number) {
  if (n != 0 || m_row == nullptr) return false;
  int item = 0;
  int count = 1;
  switch (m_type) {
    case FighterMan: item = ForeignMasterTbl::GetPrmRandId(m_row->fighterMan, 8); break;
    case FighterWoman: item = ForeignMasterTbl::GetPrmRandId(m_row->fighterWoman, 8); break;
    case Bunny: item = ForeignMasterTbl::GetPrmRandId(m_row->bunny, 8); break;
    case Sorcerer: item = ForeignMasterTbl::GetPrmRandId(m_row->sorcerer, 8); break;
    case Mermaid: {
      const int draw = Vop::Random::RandInt(100);
      int sum = 0;
      // The four entries are percentages added up in turn. With 40, 30, 20 and 5, a draw of 75
      // passes 40 and 70 but falls under 90, giving item 266; a draw of 97 gives nothing.
      for (int k = 0; k < 4 && item == 0; ++k) {
        sum += m_row->mermaid[k];
        if (draw < sum) item = 264 + k;
      }
      break;
    }
    case Poet: {
      item = 19 + Vop::Random::RandInt(7);
      int h, m, s;
      playTime(&h, &m, &s);
      // One piece for every five full hours of play, at least one below five hours, up to the
      // row's cap: 12 hours give 2.
      count = h < 5 ? 1 : std::min<int>(h / 5, m_row->poetCap);
      break;
    }
    case Sailor: {
      item = 260;
      const int turns = BtlDlvr_GetTurnCnt();
      // A quick win pays more: 3 turns give 8 pieces, subject to the cap, and from turn 10 on it
      // is one.
      count = turns <= 10 ? std::min<int>(11 - turns, m_row->sailorCap) : 1;
      break;
    }
    case Thief: {
      // Pays out as much gold as the player already holds, limited by the cap: 777 with a cap of
      // 500 adds 500. It returns here because no item is involved.
      const int amount = std::min(SynGame_GetGold(), m_row->thiefCap);
      SynGame_AddGold(amount);
      if (services().setMacroNum) services().setMacroNum(0, amount);
      if (number != nullptr) *number = 2;
      return true;
    }
    default:
      return false;
  }
  if (item == 0) return false;
  if (services().setMacroItemName) services().setMacroItemName(0, item);
  if (services().playSe) services().playSe(kBonusSe);
  int text = 0;
  if (SynGame_IsEquip(item)) {
    const int grade = SynGame_GetEquipGradeRand();
    // Grades 1 to 3 have texts of their own; grade 0 uses the text for a single item.
    static constexpr int kByGrade[4] = {0, 4, 5, 6};
    text = grade >= 0 && grade <= 3 ? kByGrade[grade] : 0;
    // With no room for more equipment the item is not added here. The flow takes over, and
    // m_equipMenu makes ThinkUpdate run it before the talk continues.
    if (SynGame_IsEquipMax()) {
      if (services().startEquipFlow) services().startEquipFlow(item, grade);
      m_equipMenu = 1;
    } else {
      SynGame_AddEquip(item, grade, false);
    }
  } else {
    SynGame_AddItem(item, static_cast<short>(count));
    if (count >= 2) {
      if (services().setMacroNum) services().setMacroNum(32, count);
      text = item == 260 ? 7 : 1;
    }
  }
  if (number != nullptr) *number = text;
  return true;
}

// Turns the battle's end code into the closing talk. The win text is set first and replaced in the
// losing cases; codes 0, 1 and 4 also record the win.
void FieldForeignMaster::ActionBattle(int finMode) {
  m_action = ACT_TALK;
  m_talkSub = 1;
  SetMsgType(MSG_WIN);
  switch (finMode) {
    case 0: case 1: case 4:
      SetWinFlg(m_type);
      return;
    case 2: case 6:
      // A roaming master leaves every monster standing, at 1 HP.
      setAllHpOne(SynGame_GetPartyMonsterInfo, 4);
      setAllHpOne(SynGame_GetStandbyMonsterInfo, SynGame_GetStandbyMonsterNum() + 4);
      // Falls through so that these endings share the lose text; code 3 gets that text without the
      // monsters being changed.
      [[fallthrough]];
    case 3:
      SetMsgType(MSG_LOSE);
      if (m_type == Thief) SynGame_SetGold(0);
      return;
    default:
      return;
  }
}

// --- the status trap ---

float FieldForeignMaster::StatusTrapMoveCallback::GetRate(unsigned char tolerance) {
  static constexpr float kRate[6] = {10.0f, 7.5f, 5.0f, 2.5f, 1.0f, 0.0f};
  return kRate[tolerance < 5 ? tolerance : 5];
}

// Works out a monster's tolerance from its kind and step alone. The features are built first
// because the tolerance calculation takes them as input. Slots count from 1, and a kind or slot
// out of range answers 0.
int FieldForeignMaster::StatusTrapMoveCallback::GetMasterTolerance(int kind, int step, int slot) {
  if (kind <= 0 || slot < 1 || slot > kTolerSlotNum) return 0;
  FEAT feat{};
  Feat_SetMasterFeature(kind, step, 0, nullptr, nullptr, nullptr, &feat);
  TOLER_STRC toler{};
  Toler_SetMasterTolerance(kind, step, 0, nullptr, &feat, &toler);
  return toler.grade[slot];
}

// Statuses 1 to 4 share one effect and 5 to 12 another; anything else has none.
int FieldForeignMaster::StatusTrapMoveCallback::GetEffectId(signed char status) {
  if (status >= 1 && status <= 4) return 389;
  if (status >= 5 && status <= 12) return 390;
  return -1;
}

void FieldForeignMaster::StatusTrapMoveCallback::operator()(float distance) {
  const int trap = m_owner->getStatusTrap();
  // Off a trap the distance starts over, so steps on separate traps do not add up across normal
  // ground.
  if (trap == 0) {
    m_distance = 0.0f;
    return;
  }
  m_distance += distance;
  if (m_distance < m_threshold) return;
  int effect = -1;
  for (int i = 0; i < 4; ++i) {
    const BTLDAT_PARTY* party = m_owner->m_party;
    // A member that already has a trap status is passed over, so the first one stays until it is
    // cleared elsewhere.
    if (party == nullptr || party->id[i] < 0 || m_owner->m_trapStatus[i] != 0) continue;
    int status = 0;
    float chance = 0.0f;
    auto rate = [&](int byte) {
      // Clamped before the cast, since a value such as 256 would otherwise wrap to 0 and give the
      // highest chance.
      const int t = services().tolerance ? services().tolerance(party->id[i], byte) : 0;
      return GetRate(static_cast<unsigned char>(std::clamp(t, 0, 255)));
    };
    switch (trap) {
      case 1: status = 1; chance = rate(13); break;
      case 2: status = 2; chance = rate(17); break;
      case 3: status = 3; chance = rate(16); break;
      case 4: status = 4; chance = rate(18); break;
      // This trap draws one of several statuses from 5 upwards at a flat 3 percent and does not
      // ask for the member's tolerance.
      case 5: status = Vop::Random::RandInt(8) + 5; chance = 3.0f; break;
      default: break;
    }
    if (status == 0) continue;
    if (Vop::Random::RandFloat() * 100.0f < chance) {
      m_owner->m_trapStatus[i] = static_cast<uint8_t>(status);
      // The first member struck decides the effect, as the master carries one at a time for the
      // whole party.
      if (effect == -1) effect = GetEffectId(static_cast<signed char>(status));
    }
  }
  if (effect != -1 && m_owner->m_statusEffect == -1 && services().attachEffect)
    m_owner->m_statusEffect = services().attachEffect(m_owner, effect, false);
  // Starts again from 0 and drops any excess: a move that brings the distance to 47 still causes
  // one draw per member, not a head start on the next.
  m_distance = 0.0f;
}
