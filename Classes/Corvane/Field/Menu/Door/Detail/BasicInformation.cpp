/*
 * Fills the first detail page of a key: its state, price, explanation and picture, and a running
 * clock while the key's world is being played. setupInfo does the one-time work: showStatus opens
 * the optional nodes the key type needs, and showExplanation sets the message macros, adds the
 * text and answers the picture name. updateCallback then watches whether this key is the one in
 * use and, if so, puts the play clock in place of the rest time and price. The message macros are
 * shared by the message functions, so they are set right before the text that reads them.
 */
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "Corvane/Field/Menu/Door/Detail/MenuFixedTime.h"
#include "Corvane/Field/Menu/Door/Detail/PageBase.h"
#include "Corvane/Field/Menu/Door/Detail/PageControl.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/KeyName.h"
#include "GameData/KeyRule.h"
#include "GameData/KeyTable.h"
#include "GameData/MessageHooks.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "OldMenu/KeyMenuAdapter.h"
#include "OldMenu/KeyStatusUtil.h"
#include "OldMenu/MenuUtil.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {
namespace Detail {

namespace {

constexpr int kCustomCalculatorType = 3;
// A free-mode key world lasts fifteen minutes.
constexpr long long kFreeModeSeconds = 15 * 60;

// The pattern must take exactly one int. A result of 64 characters or more is cut short, not
// written past the buffer.
std::string format(const char* pattern, int a) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, a);
  return text;
}

// Gives hours, minutes and seconds: 3725 becomes 01:02:05. Negative input is shown as 00:00:00,
// which also covers a free-mode clock that has run past its end. Hours do not wrap, so 360000
// gives 100:00:00.
std::string clock(long long seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// Drops the fraction, so 1.9 seconds count as 1.
long long wholeSeconds(const ChangeCode::TimeSpan& span) { return span.TotalNanoseconds() / 1000000000LL; }

// An unknown keyword counts as mission type 0, so the caller still gets a usable message number.
int missionOfSecondKeyword(int id) {
  const Key::SecondKeywordData* data = Key::GetSecondKeywordData(id);
  return data != nullptr ? data->mission_type : 0;
}

// A cleared key uses the macro variant with the prize's name, an uncleared one the plain variant.
KeyStatusUtil::QUEST_KEY_MACRO_ADDMSG prizeText(const KEY_INFO& info) {
  return info.clear != 0 ? KeyStatusUtil::ADDMSG_PRIZE_NAME : KeyStatusUtil::ADDMSG_PRIZE;
}

constexpr int kCollectItem = 408;
constexpr int kProgressMacro = 32;

// The field key's own quest runs its quest mode: the page names no target then.
bool fieldKeyInQuestMode() {
  // Any missing link, be it the field, its key or the calculator, counts as not in quest mode.
  const FieldMain* field = StaticInstance::mFieldMain.get();
  if (field == nullptr || !field->mpFieldKey) return false;
  const FieldCustomKeyCalculator* calculator = field->mpFieldKey->GetCustomKeyCalculator();
  return calculator != nullptr && calculator->GetQuestMode() != 0;
}

// What the quest in the field asks, how much, and how far the player got: macro text 0,
// number macros 0 and 32.
void setProgressMacros(const FieldCustomKeyCalculator& calc, const FieldKeyPlayStatus& status) {
  // The empty defaults are written too, so a mission type without a target or an amount clears
  // what an earlier key left in the macros.
  std::u16string text;
  int count = 0;
  int progress = 0;
  auto monster = [&text](int kind) {
    std::vector<char16_t> name(kAnalysisBufferUnits, 0);
    MenuUtil::MakeMonsterFullNameTypeIcon(static_cast<short>(kind), 0, name.data(), kAnalysisBufferUnits);
    text = name.data();
  };
  auto message = [&text](unsigned char file, int number) {
    std::vector<char16_t> units(kAnalysisBufferUnits, 0);
    CreateAnalysisMessage(GetMessageStartPoint(21, file, static_cast<unsigned short>(number)), units.data(), true);
    // Forces an end mark in the last unit, since the assignment below reads up to the first zero.
    units.back() = 0;
    text = units.data();
  };
  // Each mission type fills only the parts it has. Type 4 with 5000 to earn and 1200 earned gives
  // count 5000, progress 1200 and no text.
  switch (calc.GetMissionType()) {
    case 0:
      if (calc.GetSubdueTargetMonsterKind() > 0) monster(calc.GetSubdueTargetMonsterKind());
      break;
    case 1:
      if (calc.GetMopUpTargetMonsterKind() >= 1) {
        monster(calc.GetMopUpTargetMonsterKind());
        count = calc.GetMopUpNum();
        progress = status.GetQuestValue();
      }
      break;
    case 3: {
      char16_t name[MenuUtil::kNameUnits] = {};
      MenuUtil::MakeItemName(kCollectItem, name);
      text = name;
      count = calc.GetItemCollectNum();
      // Progress here is the number of items the player holds now, not the quest value that the
      // other counted types read.
      progress = SynGame_GetItemNum(kCollectItem);
      break;
    }
    case 4:
      count = calc.GetExpNum();
      progress = status.GetQuestValue();
      break;
    case 5:
      count = calc.GetGoldNum();
      progress = status.GetQuestValue();
      break;
    case 6:
      if (calc.GetScoutTargetMonsterKind() >= 1) {
        monster(calc.GetScoutTargetMonsterKind());
        count = calc.GetScoutTargetMonsterNum();
      }
      progress = status.GetQuestValue();
      break;
    case 8:
      count = calc.GetDanceNum();
      progress = status.GetQuestValue();
      break;
    case 10:
      // Party 0 is valid, unlike monster kind 0, which means no target; hence the different
      // comparisons.
      if (calc.GetPartyId() >= 0) message(25, calc.GetPartyId());
      break;
    case 11:
      if (calc.GetPartyId() >= 0) message(24, calc.GetPartyId());
      break;
    default:
      break;
  }
  SetMcrMesBuf16_ExitMsg(text.c_str(), 0);
  SetMcrMesBuf_Num(count, 0);
  SetMcrMesBuf_Num(progress, kProgressMacro);
}

class BasicInformationImpl final : public BasicInformation {
public:
  BasicInformationImpl(PageControl& control, bool restore, bool sell, bool create, bool ignoreFieldKey)
      : BasicInformation(control), m_showRestorePrice(restore), m_showSellPrice(sell), m_showCreatePrice(create),
        m_ignoreFieldKey(ignoreFieldKey) {}

  InitializationParameter initializationParameter() override { return "2D/scene/door/kz_win_details_01.ccreator"; }

  // Can run again for another key: it hides all optional nodes and resets the clock mode before
  // anything is shown. Without a key it stops there, leaving those nodes hidden.
  void setupInfo() override {
    for (const char* name : {"node_stage", "node_search", "node_time_01", "node_time_02", "node_restoration"}) {
      node(name).setVisible(false);
    }
    m_mode = 0;
    const KEY_INFO* info = control().getKeyInfo();
    if (info == nullptr) return;
    // Rest times and prices at the menu clock, which stands still while the key menus are open.
    const tovix2d::Date date = MenuFixedTime::GetTime();
    showStatus(*info, date);
    const std::string picture = showExplanation(*info);
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(nodeTree(), "spr_img_00"), picture);
  }

  int getFieldKeyDisplayMode() const override { return m_mode; }

  // Switches the page to the play clock once the shown key is found to be in use. The mode then
  // stays above 0 until setupInfo resets it, so the clock keeps running on this page even if the
  // check no longer holds.
  void updateCallback(float /*dt*/) override {
    const KEY_INFO* info = control().getKeyInfo();
    if (info == nullptr) return;
    const bool timed = info->type == Key::kCustom || info->type == Key::kEndContents ||
                       (info->type == Key::kNetwork && !Key::IsVivedudizKey(info));
    // A uid of 0 is not matched against the field key, and pages that ignore the field key never
    // start the clock.
    if (info->uid != 0 && timed && !m_ignoreFieldKey && KeyMenuAdapter::IsUseKey(static_cast<int>(info->uid))) {
      m_mode = SynGame_IsCustomKeyFreeMode() ? 2 : 1;
    }
    if (m_mode == 0) return;
    // Mode 1 shows this time as it is, counting up; mode 2 replaces it with what is left of the
    // fifteen minutes.
    const ChangeCode::TimeSpan played = FieldKeyPlayStatus::Current().GetPlayTime();
    long long seconds = wholeSeconds(played);
    const char* category = "経過時間";
    if (m_mode == 2) {
      // The elapsed time rounded up, so the last second shows 00:00:00 only once it is over.
      const long long nanos = played.TotalNanoseconds();
      const long long up = nanos > 0 ? (nanos + 999999999LL) / 1000000000LL : nanos / 1000000000LL;
      seconds = kFreeModeSeconds - up;
      category = "残り時間";
    }
    // showStatus may have opened these nodes before the key was known to be in use, so they are
    // hidden on each call that shows the clock.
    for (const char* name : {"node_search", "node_time_01", "node_restoration"}) node(name).setVisible(false);
    tovix2d::Node& time = node("node_time_02");
    time.setVisible(true);
    Tovix2dEx::child<tovix2d::Label>(time, "lab_012_060_category").setString(category);
    Tovix2dEx::child<tovix2d::Label>(time, "lab_number02").setString(clock(seconds));
  }

private:
  tovix2d::Node& node(const char* name) { return Tovix2dEx::child(nodeTree(), name); }

  void showRestTime(const KEY_INFO& info, const tovix2d::Date& date) {
    tovix2d::Node& time = node("node_time_01");
    time.setVisible(true);
    Tovix2dEx::child<tovix2d::Label>(time, "lab_number02").setString(clock(wholeSeconds(Key::GetKeyRestoreRemainTime(&info, date))));
  }

  void showPrice(const char* category, int price) {
    tovix2d::Node& restoration = node("node_restoration");
    restoration.setVisible(true);
    // A null category keeps the label's present text, which the restore price relies on.
    if (category != nullptr) Tovix2dEx::child<tovix2d::Label>(restoration, "lab_012_060_category").setString(category);
    Tovix2dEx::child<tovix2d::Label>(restoration, "lab_number02").setString(std::to_string(price));
  }

  // Opens the nodes that fit the key type. Each is hidden by setupInfo beforehand, so a case that
  // shows nothing needs no clean-up.
  void showStatus(const KEY_INFO& info, const tovix2d::Date& date) {
    const bool usable = Key::IsActiveKey(&info, date);
    switch (info.type) {
      case Key::kScenario:
        // Scenario keys of worlds outside 1 to 4 show no search rate.
        if (info.scenario.world_id >= 1 && info.scenario.world_id <= 4) {
          tovix2d::Node& search = node("node_search");
          search.setVisible(true);
          Tovix2dEx::child<tovix2d::Label>(search, "lab_number02")
              .setString(format("%d", SynGame_GetFldSearchRate(info.scenario.world_id)) + Ui::Utils::message(21, 1, 8));
        }
        break;
      case Key::kSpecial:
      case Key::kNetwork:
        // A special key that is in use shows no rest time even if it is not active. A network key
        // skips that check and shows it whenever it is not active.
        if (!usable && (info.type == Key::kNetwork || !KeyMenuAdapter::IsUseKey(static_cast<int>(info.uid)))) showRestTime(info, date);
        if (m_showRestorePrice) showPrice(nullptr, Key::GetKeyRestorePrice(&info, date));
        break;
      case Key::kCustom:
      case Key::kEndContents: {
        // Only custom keys can be priced. A price takes the place of the rest time, so a resting
        // key on a sell or create page shows what it costs and not how long it rests.
        const bool priced = info.type == Key::kCustom && (m_showSellPrice || m_showCreatePrice);
        if (!usable && !priced) showRestTime(info, date);
        if (m_showRestorePrice) showPrice(nullptr, Key::GetKeyRestorePrice(&info, date));
        // Comes after the restore price and writes to the same node, so the sell or create price
        // is the one left showing if both are wanted. Between those two, the create price wins.
        if (priced) {
          const int price = m_showCreatePrice
                                ? Key::GetKeyCreatePrice(-1, info.custom.first_keyword_id, info.custom.second_keyword_id)
                                : Key::GetKeyPrice(&info);
          showPrice(Ui::Utils::message(21, 0, 10).c_str(), price);
        }
        break;
      }
      default:
        break;
    }
  }

  // Fills the explanation; answers the picture of the key's world.
  std::string showExplanation(const KEY_INFO& info) {
    auto* text = &Tovix2dEx::child<tovix2d::Label>(nodeTree(), "lab_txt");
    // Decides between the two kinds of text: progress in the running world, or the general
    // explanation of the key. Pages that ignore the field key get the general one even while a key
    // world is in use.
    const bool inField = !m_ignoreFieldKey && Key::isFieldKeyUse();
    switch (info.type) {
      case Key::kNetwork: {
        FieldNetworkKeyCalculator calculator;
        calculator.Init(&info);
        KeyStatusUtil::InitNetworkKeyMacros(calculator, prizeText(info), true);
        Corvane::Menu::Utils::addGameMessage(text, 21, 11, 0);
        return keyPictureName(&info, 0, -1);
      }
      case Key::kCustom: {
        FieldCustomKeyCalculator calculator(kCustomCalculatorType);
        calculator.Init(&info, false);
        const int c = missionOfSecondKeyword(info.custom.second_keyword_id);
        // Three cases: a quest-mode field key gets a fixed message and no macros, another field
        // key gets progress macros and a built text, and a key outside the field gets the message
        // numbered by its mission type.
        if (inField && fieldKeyInQuestMode()) {
          Corvane::Menu::Utils::addGameMessage(text, 21, 14, 9);
        } else if (inField) {
          setProgressMacros(calculator, FieldKeyPlayStatus::Current());
          std::u16string explain(kAnalysisBufferUnits, u'\0');
          KeyStatusUtil::MakeFieldExplain(&info, explain.data());
          Corvane::Menu::Utils::addGameMessageText(text, explain);
        } else {
          KeyStatusUtil::InitCustomKeyMacros(calculator, prizeText(info), true);
          Corvane::Menu::Utils::addGameMessage(text, 21, 10, static_cast<unsigned short>(c));
        }
        return keyPictureName(&info, calculator.GetUseAreaDataId(), -1);
      }
      case Key::kEndContents: {
        EndContentsKeyCalculator calculator;
        calculator.Init(&info, false, nullptr);
        // KeyStageUpdate supplies the stage and kind that UpdateKeyInfo then takes, and this has
        // to happen before the macros and the area and map ids are read from the calculator.
        int stage = 0;
        int kind = 0;
        EndContentsKeyCalculator::KeyStageUpdate(stage, kind);
        calculator.UpdateKeyInfo(stage, kind);
        const int c = missionOfSecondKeyword(info.endcontents.second_keyword_id);
        int count = EndContentsKeyCalculator::GetKeyStageMax();
        int m = 0;
        if (inField) {
          // Kind 2 takes message 1, kind 3 message 0, and other kinds the mission type plus one,
          // so type 4 reads message 5. Outside the field m stays 0.
          m = info.endcontents.kind == 2 ? 1 : info.endcontents.kind == 3 ? 0 : c + 1;
          const FieldKeyPlayStatus& status = FieldKeyPlayStatus::Current();
          count = status.GetStageMax();
          stage = status.GetStageCount();
        }
        tovix2d::Node& stageNode = node("node_stage");
        stageNode.setVisible(true);
        Tovix2dEx::child<tovix2d::Label>(stageNode, "lab_number_left").setString(format("%2d", count));
        // Stages are counted from 0 and shown from 1, so stage 0 appears as 1, padded to two
        // places.
        Tovix2dEx::child<tovix2d::Label>(stageNode, "lab_number_right").setString(format("%2d", stage + 1));
        Tovix2dEx::child<tovix2d::Label>(stageNode, "lab_category").setString(Ui::Utils::message(21, 23, 1));
        if (inField) {
          setProgressMacros(calculator, FieldKeyPlayStatus::Current());
          Corvane::Menu::Utils::addGameMessage(text, 21, 15, static_cast<unsigned short>(m));
        } else {
          KeyStatusUtil::InitCustomKeyMacros(calculator, prizeText(info), true);
          Corvane::Menu::Utils::addGameMessage(text, 21, 12, static_cast<unsigned short>(m));
        }
        // The picture follows any key world in use, even on pages that explain the key apart from it.
        return keyPictureName(&info, calculator.GetUseAreaDataId(), Key::isFieldKeyUse() ? calculator.GetUseMapId() : -1);
      }
      default: {
        const unsigned char* explain = KeyStatusUtil::GetStatusExplain(&info);
        // A key without an explanation clears the label, so no text of an earlier key remains.
        text->setString(explain != nullptr ? Ui::Utils::mesToUtf8(explain) : std::string());
        return keyPictureName(&info, 0, -1);
      }
    }
  }

  bool m_showRestorePrice;
  bool m_showSellPrice;
  bool m_showCreatePrice;
  bool m_ignoreFieldKey;
  // 0 without a play clock, 1 for elapsed time, 2 for time left. Written by updateCallback and
  // reset by setupInfo.
  int m_mode = 0;
};

}  // namespace

// Picks the picture file by key type; an empty string means there is none. areaDataId matters only
// for custom and end-contents keys, usedMapId only for end-contents keys, where a negative value
// means that no key world is in use.
std::string keyPictureName(const KEY_INFO* info, int areaDataId, int usedMapId) {
  if (info == nullptr) return std::string();
  switch (info->type) {
    case Key::kScenario: {
      const int world = info->scenario.world_id;
      // Worlds 1 to 7 map to event flags 480 to 486: world 3 asks flag 482 and shows img_00.png
      // until it is set. Other worlds skip the check.
      if (world >= 1 && world <= 7 && SynGame_GetEvtBitFlg(479 + world) == 0) return "img_00.png";
      return format("scenario_%02d", world) + ".png";
    }
    case Key::kSpecial: {
      static const int kPictures[12] = {0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 2};
      int n = info->special.special_key_id;
      // Ids below 12 go through the table, larger ones are used directly, and both are then raised
      // by one. Id 10 gives 3 and so special_04.png; id 12 gives special_13.png.
      if (n < 12) n = kPictures[n];
      return format("special_%02d", n + 1) + ".png";
    }
    case Key::kNetwork: {
      // Sizes 0 and 1 share one picture and 2 and 3 the other; any other size has none.
      const int size = EnmyKind_GetDataSize(info->network.symbol_enemy_kind);
      if (size == 0 || size == 1) return "network_02.png";
      if (size == 2 || size == 3) return "network_01.png";
      return std::string();
    }
    case Key::kCustom:
      return format("img_%02d", areaDataId) + ".png";
    case Key::kEndContents:
      // The negative test comes first because the area id names the picture only when the world is
      // in use: area 7 then gives img_07.png, unless the map is one of the two with a picture of
      // their own.
      if (usedMapId < 0) return "img_00.png";
      if (usedMapId == 172) return "scenario_07.png";
      if (usedMapId == 178) return "network_02.png";
      return format("img_%02d", areaDataId) + ".png";
    default:
      return std::string();
  }
}

tovix2d::RefPtr<BasicInformation> BasicInformation::create(PageControl& control, bool showRestorePrice,
                                                           bool showSellPrice, bool showCreatePrice,
                                                           bool ignoreFieldKey) {
  return Tovix2dEx::createNode<BasicInformationImpl, BasicInformation>(control, showRestorePrice, showSellPrice,
                                                                       showCreatePrice, ignoreFieldKey);
}

}  // namespace Detail
}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
