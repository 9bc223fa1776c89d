/*
 * Finds the message texts that describe a key and fills the text and number macros used by quest
 * messages. The explain functions choose a message file by key type and a number from the key's
 * data. The macro functions read a calculator, build a target text, a count and a prize text in
 * bounded buffers, and hand all three to setMacros(). The macros are shared state, so they must be
 * set for the right key before a message that uses them is expanded.
 */
#include "OldMenu/KeyStatusUtil.h"

#include <algorithm>
#include <vector>

#include "Corvane/System/SharedFunctions.h"
#include "GameData/EnmyKindName.h"
#include "GameData/KeyName.h"
#include "GameData/KeyRecords.h"
#include "GameData/KeyRule.h"
#include "GameData/KeyTable.h"
#include "GameData/RecordAccess.h"
#include "OldMenu/MenuUtil.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"

namespace KeyStatusUtil {

namespace {

constexpr unsigned char kGroup = 21;
constexpr int kEndContentsCalculator = 4;
constexpr int kCollectItem = 408;
constexpr int kPrizeMacro = 32;

// The status file of each key type 1 to 5.
constexpr unsigned char kStatusFile[6] = {0, 8, 9, 11, 10, 12};

const unsigned char* message(unsigned char file, int number) {
  return GetMessageStartPoint(kGroup, file, static_cast<unsigned short>(number));
}

// An id outside the table gives 0, which callers then use as an ordinary message number.
int secondKeywordByte2(int id) {
  if (id < 0 || id >= Key::kSecondKeywordNum) return 0;
  return Key::GetSecondKeywordData(id)->mission_type;
}

// The message number of an end-contents key's status and field texts.
int endContentsNumber(const KEY_INFO& key) {
  // Kind 0 shifts the mission type up by one, so mission type 3 gives message 4. Mission type 0
  // gives 1, the same number as kind 2, and other kinds give 0.
  switch (key.endcontents.kind) {
    case 2: return 1;
    case 0: return secondKeywordByte2(key.endcontents.second_keyword_id) + 1;
    default: return 0;
  }
}

// A UTF-16 text being built, bounded by the analysis buffer.
class Text {
public:
  // The buffer starts zeroed, so data() is a terminated string even before anything is appended.
  Text() : m_units(kAnalysisBufferUnits, 0) {}
  void clear() {
    m_len = 0;
    // Clearing the first unit is enough, since append() writes a new terminator after whatever it
    // adds.
    m_units[0] = 0;
  }
  // Stops one unit short of the buffer's end to leave space for the terminator; text beyond that
  // is dropped. A null pointer appends nothing.
  void append(const char16_t* units) {
    while (units != nullptr && *units != 0 && m_len + 1 < m_units.size()) m_units[m_len++] = *units++;
    m_units[m_len] = 0;
  }
  void appendMessage(const unsigned char* msg) {
    // The message is expanded into its own buffer first, so that append() can apply the limit when
    // joining it to existing text. A null message adds nothing.
    std::vector<char16_t> scratch(kAnalysisBufferUnits, 0);
    if (msg != nullptr) CreateAnalysisMessage(msg, scratch.data(), true);
    scratch.back() = 0;
    append(scratch.data());
  }
  void appendMonster(int kind, bool icon) {
    if (icon) {
      std::vector<char16_t> scratch(kAnalysisBufferUnits, 0);
      MenuUtil::MakeMonsterFullNameTypeIcon(static_cast<short>(kind), 0, scratch.data(), room());
      append(scratch.data());
    } else {
      unsigned char name[128];
      // Without the icon the name arrives as message bytes, so it goes through the same expansion
      // as a message.
      EnmyKind_GetFullName(name, kind, 0);
      appendMessage(name);
    }
  }
  void appendItem(int item, bool icon) {
    char16_t name[MenuUtil::kNameUnits] = {};
    if (icon) {
      MenuUtil::MakeItemName(item, name);
    } else {
      MenuUtil::MakeItemNameWithoutIcon(item, name);
    }
    append(name);
  }
  // Units left, terminator included.
  unsigned room() const { return static_cast<unsigned>(m_units.size() - m_len); }
  const char16_t* data() const { return m_units.data(); }

private:
  std::vector<char16_t> m_units;
  std::size_t m_len = 0;
};

// Sets all three values on each call, even when empty or 0, so nothing from a previously shown key
// remains. The target and the count both use index 0, but through separate text and number calls.
void setMacros(const Text& target, int count, const Text& prize) {
  SetMcrMesBuf16_ExitMsg(target.data(), 0);
  SetMcrMesBuf_Num(count, 0);
  SetMcrMesBuf16_ExitMsg(prize.data(), kPrizeMacro);
}

}  // namespace

const unsigned char* GetStage() { return message(23, 0); }

const unsigned char* GetStatusExplain(const KEY_INFO* key) {
  // The range test also guards the lookup in kStatusFile, which has entries only up to index 5.
  if (key == nullptr || key->type < 1 || key->type > 5) return nullptr;
  const unsigned char file = kStatusFile[key->type];
  switch (key->type) {
    // Custom keys use the mission type directly, without the shift applied to end-contents keys.
    case Key::kCustom: return message(file, secondKeywordByte2(key->custom.second_keyword_id));
    case Key::kEndContents: return message(file, endContentsNumber(*key));
    default: return message(file, key->scenario.world_id);  // byte 16 of every other type
  }
}

char16_t* MakeStatusExplain(const KEY_INFO* key, char16_t* out) {
  const unsigned char* text = GetStatusExplain(key);
  // On failure out is left untouched, so callers must test the answer before showing the buffer.
  if (text == nullptr || out == nullptr) return nullptr;
  return Corvane::ChangeCode::GetTextBoxMsg(text, out);
}

// Only custom and end-contents keys have a field text; other types answer null.
char16_t* MakeFieldExplain(const KEY_INFO* key, char16_t* out) {
  if (key == nullptr || out == nullptr) return nullptr;
  if (key->type == Key::kCustom) {
    return Corvane::ChangeCode::GetTextBoxMsg(message(14, secondKeywordByte2(key->custom.second_keyword_id)), out);
  }
  if (key->type == Key::kEndContents) {
    return Corvane::ChangeCode::GetTextBoxMsg(message(15, endContentsNumber(*key)), out);
  }
  return nullptr;
}

// The mission type decides which of target and count are filled. Types 4, 5 and 8 give a number
// only, types 0, 10 and 11 a text only, and types 1, 3 and 6 can give both. A type without a case
// leaves the target empty and the count 0.
void InitCustomKeyMacros(const FieldCustomKeyCalculator& calc, QUEST_KEY_MACRO_ADDMSG add, bool icon) {
  Text target;
  int count = 0;
  switch (calc.GetMissionType()) {
    case 0:
      // Monster kinds below 1 mean no target, whereas party id 0 is a valid message number further
      // down.
      if (calc.GetSubdueTargetMonsterKind() > 0) target.appendMonster(calc.GetSubdueTargetMonsterKind(), icon);
      break;
    case 1:
      if (calc.GetMopUpTargetMonsterKind() >= 1) {
        target.appendMonster(calc.GetMopUpTargetMonsterKind(), icon);
        count = calc.GetMopUpNum();
      }
      break;
    case 3:
      target.appendItem(kCollectItem, icon);
      count = calc.GetItemCollectNum();
      break;
    case 4: count = calc.GetExpNum(); break;
    case 5: count = calc.GetGoldNum(); break;
    case 6:
      if (calc.GetScoutTargetMonsterKind() >= 1) {
        target.appendMonster(calc.GetScoutTargetMonsterKind(), icon);
        count = calc.GetScoutTargetMonsterNum();
      }
      break;
    case 8: count = calc.GetDanceNum(); break;
    case 10:
      if (calc.GetPartyId() >= 0) target.appendMessage(message(25, calc.GetPartyId()));
      break;
    case 11:
      if (calc.GetPartyId() >= 0) target.appendMessage(message(24, calc.GetPartyId()));
      break;
    default: break;
  }
  if (calc.GetCalculatorType() == kEndContentsCalculator && (add != ADDMSG_NONE || !Key::isFieldKeyUse()) &&
      SynGame_GetEndContentsBossType() >= 0) {
    // The boss text replaces the target chosen by mission type, so the old text is cleared first;
    // the count is kept.
    target.clear();
    target.appendMessage(message(24, SynGame_GetEndContentsBossType()));
  }

  Text prize;
  if (add != ADDMSG_NONE) {
    prize.appendMessage(message(13, 0));
    if (add == ADDMSG_PRIZE_NAME) {
      Key::PrizeSetting setting;
      setting.reset();
      calc.GetPrizeSetting(&setting, static_cast<Key::RESULTRANK>(0));
      // Only the first prize of result rank 0 is named, however many the setting holds.
      const Key::PrizeData& first = setting.prize[0];
      switch (first.kind) {
        case 0: prize.appendMessage(message(13, 1)); break;
        case 1: prize.appendMessage(message(13, 2)); break;
        case 2:
        case 3:
        // The icon argument affects only the target: prize items are written without an icon and
        // prize monsters with one.
        case 6: prize.appendItem(first.value, false); break;
        case 4: prize.appendMonster(first.value, true); break;
        case 5: prize.appendMessage(message(3, first.value)); break;
        default: break;
      }
    } else {
      prize.appendMessage(message(13, 3));
    }
  }
  setMacros(target, count, prize);
}

void InitNetworkKeyMacros(const FieldNetworkKeyCalculator& calc, QUEST_KEY_MACRO_ADDMSG add, bool icon) {
  Text target;
  // Kind 0 means there is no boss to name, and the target stays empty.
  if (calc.GetBossSymbolMonsterKind() != 0) target.appendMonster(calc.GetBossSymbolMonsterKind(), icon);
  Text prize;
  if (add != ADDMSG_NONE) {
    prize.appendMessage(message(13, 0));
    if (add == ADDMSG_PRIZE_NAME) {
      prize.appendMonster(calc.GetRarePrizeMonsterKindId(), true);
    } else {
      prize.appendMessage(message(13, 3));
    }
  }
  // Network keys have no count, so 0 is passed to overwrite the number a custom key may have left.
  setMacros(target, 0, prize);
}

}  // namespace KeyStatusUtil
