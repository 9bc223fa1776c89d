/*
 * Sorts a battle monster's statuses into two lists and turns one entry at a time into message
 * code. Ready fills the lists from the monster's record and the battle's field attribute;
 * GetCondition only reads them, so Ready has to run first, and again once the battle state has
 * changed. Texts are put together in one buffer, m_text, which is cleared and then extended
 * message by message, its end code moving along each time.
 */
#include "Corvane/Menu/MonsterStatus/MenuBattleStatusCondition.h"

#include "Battle/BtlMain.h"
#include "Battle/BtlSts.h"
#include "Battle/BtlStsTbl.h"
#include "Script/MsgData.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

namespace {

constexpr unsigned char kE3 = 0xE3;
constexpr unsigned char kEnd = 0x1B;
constexpr unsigned char kGroup = 4;
constexpr unsigned char kFile = 3;
constexpr int kDeathStatus = 43;
constexpr int kCountdownStatus = 52;
// The text keeps room for its end code.
constexpr size_t kTextRoom = MenuBattleStatusCondition::kTextSize - 2;

// The field effects: the bit of the field attribute that carries each.
int fieldBit(int status, const BTLMNS& m) {
  // Answers 0 for a status that is not a field effect. Status 55 has one bit for side 1 and
  // another for the rest, so a monster is matched with the effect on its own side.
  switch (status) {
    case 44: return 0x01;
    case 45: return 0x02;
    case 54: return 0x10;
    case 55: return m.side == 1 ? 0x08 : 0x04;
    case 58: return 0x20;
    case 60: return 0x40;
    case 61: return 0x80;
    default: return 0;
  }
}

bool isStageStatus(int status) {
  return (status >= 1 && status <= 5) || status == 8 || status == 22;
}

}  // namespace

// A missing row counts as group 0 and so as good. Groups other than 0 and 1 go by the value: 1 or
// more is good, while 0, a negative value, a null monster or a status out of range is bad.
MenuBattleStatusCondition::eConditionSide MenuBattleStatusCondition::GetConditionGood(const BTLMNS* btlmns, int status) {
  const BTLSTSTBL* row = BtlDat_GetStatusInfo(status);
  const int kind = row != nullptr ? row->cond_group : 0;
  if (kind == 0) return Good;
  if (kind == 1) return Bad;
  const int value = btlmns != nullptr && status >= 0 && status < kBtlStsNum ? btlmns->sts.level[status] : 0;
  return value >= 1 ? Good : Bad;
}

void MenuBattleStatusCondition::Ready(BTLMNS* btlmns) {
  m_good.clear();
  m_bad.clear();
  if (btlmns == nullptr) {
    m_ready = true;
    return;
  }
  const BTLMNS& m = *btlmns;
  size_t good = 0;
  size_t bad = 0;
  // Counts before the skips below, so each count is an upper bound and the later push_back calls
  // never reallocate.
  for (int i = 0; i < kBtlStsNum; ++i) (GetConditionGood(btlmns, i) == Good ? good : bad)++;
  m_good.reserve(good);
  m_bad.reserve(bad);
  const unsigned short field = BtlMain_GetFldAttr();
  for (int i = 0; i < kBtlStsNum; ++i) {
    const int value = m.sts.level[i];
    int turns = m.sts.turn[i];
    // The order of the tests matters: status 43 and the field effects are listed even when their
    // level is 0, and the zero test applies only to the others. A field effect also takes its
    // turns from the field, not from the monster.
    if (i == kDeathStatus) {
      if (m.exist == 0 || m.prm.death == 0) continue;
    } else if (const int bit = fieldBit(i, m); bit != 0) {
      if ((field & bit) == 0) continue;
      turns = BtlMain_GetFldAttrTurn(static_cast<unsigned short>(bit));
    } else if (value == 0) {
      continue;
    }
    // The countdown shows the turns still to wait, not the count itself.
    if (i == kCountdownStatus) --turns;
    // A countdown turn of 1 is stored as 0, and GetCondition then leaves the turns out.
    const Condition c{static_cast<int16_t>(i), static_cast<int16_t>(value), static_cast<int16_t>(turns)};
    (GetConditionGood(btlmns, i) == Good ? m_good : m_bad).push_back(c);
  }
  m_ready = true;
}

int MenuBattleStatusCondition::GetConditionNum(eConditionSide side) const {
  return static_cast<int>(GetConditions(side).size());
}

void MenuBattleStatusCondition::clearText() {
  m_text.fill(0);
  m_text[0] = kE3;
  m_text[1] = kEnd;
}

// Copies the message after the text so far, cut where the buffer ends, and ends it again.
void MenuBattleStatusCondition::catMessage(unsigned short number) {
  size_t at = 0;
  while (at + 1 < kTextSize && !(m_text[at] == kE3 && m_text[at + 1] == kEnd)) ++at;
  // If no end code is found the scan stops at 127; 126 is the last place where both end bytes
  // still fit.
  if (at > kTextRoom) at = kTextRoom;
  const unsigned char* src = GetMessageStartPoint(kGroup, kFile, number);
  for (size_t i = 0; src != nullptr && at < kTextRoom; ++i) {
    if (src[i] == 0 || (src[i] == kE3 && src[i + 1] == kEnd)) break;
    m_text[at++] = src[i];
  }
  // A lead byte cut from its partner would swallow the end code.
  if (at > 0 && at == kTextRoom && m_text[at - 1] == kE3) --at;
  m_text[at] = kE3;
  m_text[at + 1] = kEnd;
}

// Digits come out lowest first and are appended in reverse, digit d as message 99 + d: 12 gives
// messages 100 and 101. Zero has its own case because the loop would yield no digit for it; a
// negative number appends nothing.
void MenuBattleStatusCondition::CatNum(short n) {
  if (n == 0) {
    catMessage(99);
    return;
  }
  if (n < 0) return;
  char digits[11];
  int count = 0;
  for (int v = n; v > 0 && count < 10; v /= 10) digits[count++] = static_cast<char>(v % 10);
  while (count > 0) catMessage(static_cast<unsigned short>(99 + digits[--count]));
}

// Status 1 with value 2 and 3 turns gives messages 1, 92, 92, 97, 102 and 98.
const unsigned char* MenuBattleStatusCondition::GetCondition(eConditionSide side, int index) {
  clearText();
  const std::vector<Condition>& list = GetConditions(side);
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return m_text.data();
  const Condition& c = list[static_cast<size_t>(index)];
  catMessage(static_cast<unsigned short>(c.status));
  // Above 1, status 6 has a message that replaces its name, so the text starts over.
  if (c.status == 6 && c.value > 1) {
    clearText();
    catMessage(91);
  } else if (isStageStatus(c.status)) {
    const int marks = c.value < 0 ? -c.value : c.value;
    for (int k = 0; k < marks; ++k) catMessage(c.value > 0 ? 92 : 93);
  }
  if (c.turns > 0) {
    catMessage(97);
    CatNum(c.turns);
    catMessage(98);
  }
  return m_text.data();
}

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
