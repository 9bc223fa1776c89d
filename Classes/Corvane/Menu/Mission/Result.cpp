/*
 * Shows the result of a finished quest and hands over its prize. The prize is settled in setup,
 * where items and gold are given at once; equipment, experience and monsters are finished in steps
 * of their own. update runs one step per frame through updateSuccess or updateFailure, which share
 * the waits and the way out in updateCommon; the shared wait states go on to m_next. Touch
 * callbacks set m_tap, which lasts until the end of a frame. When the fade and the music are over,
 * Close is returned and the selected key is reset.
 */
#include "Corvane/Menu/Mission/Result.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Battle/BtlDlvrUtil.h"
#include "Battle/BtlEnmyPrm.h"
#include "Battle/BtlFin.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Common/Menu/Result/WinLoseSuccessFailed.h"
#include "Corvane/Coupling/CouplingUtil.h"
#include "Corvane/EndContents/EndContents.h"
#include "Corvane/Farm/Menu/MemberList.h"
#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Mission/Present.h"
#include "Corvane/Menu/Mission/ResultRule.h"
#include "Corvane/Menu/SequenceAfterMonsterJoin.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyName.h"
#include "GameData/ProfileUtility.h"
#include "GameData/KeyRule.h"
#include "GameData/KeyTable.h"
#include "GameData/RecordAccess.h"
#include "GameData/Skill.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "OldMenu/MenuGetEquipFlowProcL.h"
#include "OldMenu/MenuUtil.h"
#include "Script/MenuWndMsg.h"
#include "Script/MessageWindow.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"
#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/LayerColor.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/StringUtils.h"

namespace Corvane {
namespace Menu {
namespace Mission {
namespace {

constexpr const char* kScene = "2D/scene/door/kz_menu_quest.ccreator";
// Both are cleared in Result::create, for a success and a failure alike.
constexpr int kQuestFlags[] = {1801, 1802};
constexpr unsigned char kKeyMessages = 21;
constexpr unsigned char kNoticeFile = 18;
constexpr unsigned char kLabelFile = 19;

constexpr unsigned kSuccessMe = 16777255;
constexpr unsigned kResultBgm = 16777217;
constexpr unsigned kFirstTapSe = 16778088;
constexpr unsigned kStampSe = 16777585;
constexpr unsigned kNoticeSe = 16777938;
constexpr unsigned kLevelUpMe = 16777251;
constexpr unsigned kFailureSe = 16777595;
constexpr unsigned kCountUpSe = 16777945;
// The failure banner's sound goes with its drop.
constexpr float kFailureSeTime = 0.46f;

// Twice the menu manager's fade (10 frames), less two: 0.6 s at 30 frames a second.
constexpr int kWaitFrames = 18;
// The black fades take this time while the states count kWaitFrames, so at 30 frames a second both
// end together.
constexpr float kWaitSeconds = kWaitFrames / 30.0f;
// With 999 monsters the prize still fits; with 1000 the player is asked to make room.
constexpr int kMonsterBoxSize = 1000;
// Nothing was set: no prize rows, the standard present and prize notice 0.
constexpr int kNoPrize = 7;
// Set when a post-game key gives its special prize.
constexpr int kEndContentsSpecialFlag = 850;
constexpr int kKeyLevelTop = 100;
constexpr int kKeyLevelTopIcon = 50;

namespace Banner = Corvane::Common::Menu::Result;

::SoundPlayer* sound() { return Main::SoundPlayer(); }
// Without a sound player no effect counts as playing, so the steps that wait for music go on.
bool mePlaying() { return sound() != nullptr && sound()->checkPlayMe(); }

std::string utf8Of(const char16_t* text) {
  std::string out;
  tovix2d::StringUtils::UTF16ToUTF8(std::u16string(text), out);
  return out;
}

// 5 gives 05, while 123 stays 123; the buffer limits the text to seven characters.
std::string twoDigits(long n) {
  char text[8];
  std::snprintf(text, sizeof(text), "%02ld", n);
  return text;
}

void fadeGame(Corvane::Common::GameFade* fade, uint32_t to) {
  if (fade != nullptr) fade->startFromCurrent(to, Manager::getFadeFrame());
}

class ResultImpl final : public Result {
public:
  // The numbers do not give the order of the run. Gold and experience go from CountUp to
  // PrizeNotice; other prizes pass through Chance, BlackIn, BlackOut and the present first. After
  // the notice comes Experience, Join, FullBox, EquipFlow or KeyLevel, and the paths end in
  // FadeOut, FadeWait and Leave. A failed quest uses Failure, WaitTap, PrizeNotice and then the
  // same way out.
  enum eState : int32_t {
    Failure = 1,
    WaitTap = 2,
    WaitNotice = 3,
    PrizeNotice = 4,
    SuccessJingle = 5,
    NextTap = 6,
    FirstTap = 7,
    Slide = 8,
    Stamp = 9,
    CountUp = 14,
    Chance = 15,
    BlackIn = 16,
    BlackOut = 17,
    WaitFrames = 18,
    PresentWait = 19,
    PresentOpen = 20,
    Experience = 21,
    FullBox = 22,
    Join = 23,
    EquipFlow = 24,
    Release = 25,
    MemberListOpen = 27,
    Waiting = 28,
    KeyLevel = 26,
    FadeOut = 29,
    FadeWait = 30,
    Leave = 31,
  };

  explicit ResultImpl(bool success) : m_success(success) {}

  InitializationParameter initializationParameter() override { return kScene; }

  void initializeCallback() override {
    fadeGame(StaticInstance::GetGameFadeMain3D(), 0x00000000);
    fadeGame(StaticInstance::GetGameFadeMain(), 0x00000000);
    fadeGame(StaticInstance::GetGameFadeSub(), 0x00000000);
    m_manager = Manager::create();
    addChild(m_manager.get());
    m_touch = Tovix2dEx::FullScreenTouchNode::create(0);
    // A tap counts on release; a new touch takes back one that has not been read yet.
    m_touch->setCallbackBegan([this](tovix2d::Touch*, tovix2d::Node*) { m_tap = false; });
    m_touch->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { m_tap = true; });
    m_touch->setEnable(true);
    addChild(m_touch.get());
    m_banner = Banner::WinLoseSuccessFailed::create(
        m_success ? Banner::MissionSuccess : Banner::MissionFailure,
        Profile::Utility::AvatarIdOf(static_cast<unsigned>(SynGame_GetPlayerType())),
        static_cast<unsigned char>(SynGame_GetPlayerClothes()));
    m_overlay = tovix2d::Node::create();
    addChild(m_overlay.get(), -1);
    m_overlay->addChild(m_banner.get(), -1);
    Tovix2dEx::child(*this, "node_next_tap").setVisible(false);
    m_banner->play();
  }

  void setup() override {
    // A failed quest has no settlement and no prize: m_key stays empty and the windows stay
    // hidden.
    if (!m_success) {
      window(1).setVisible(false);
      window(2).setVisible(false);
      m_state = Failure;
      return;
    }
    const FieldKeyPlayStatus& status = FieldKeyPlayStatus::Current();
    const ResultRule::QuestRecord record = ResultRule::LimitQuestRecord(
        status.GetPlayTime(), status.GetBtlTurnCount(), status.GetBtlPlayCount(), status.GetMnsDeathCount());
    // The selected key is the one the quest was entered with.
    m_settlement = ResultRule::SettleSuccess(SynGame_GetSelectKey(), record);
    // A copy, taken after the settlement, so the steps that run many frames later do not depend on
    // a pointer into the game's key data. If the key is not found, uid stays 0, no prize is drawn
    // and kNoPrize remains.
    if (const KEY_INFO* key = SynGame_GetKeyInfo(m_settlement.uid)) m_key = *key;
    if (m_key.uid != 0) {
      ::Key::PrizeSetting prize;
      prize.reset();
      // Each key type has its own calculator, and the rank from the settlement goes into the draw.
      // A type not listed here leaves the prize unset.
      if (m_key.type == Key::kNetwork) {
        FieldNetworkKeyCalculator calculator;
        calculator.Init(&m_key);
        calculator.GetPrizeSetting(&prize, m_settlement.rank);
        giveNetworkPrize(prize);
      } else if (m_key.type == Key::kEndContents) {
        Corvane::Field::EndContentsKeyCalculator calculator;
        calculator.Init(&m_key, false, nullptr);
        calculator.GetPrizeSetting(&prize, m_settlement.rank);
        givePrize(prize, true);
        Corvane::EndContents::clearEndContentsProgress();
      } else if (m_key.type == Key::kCustom) {
        FieldCustomKeyCalculator calculator(3);
        calculator.Init(&m_key, false);
        calculator.GetPrizeSetting(&prize, m_settlement.rank);
        givePrize(prize, false);
      }
    }
    // Has to follow the draw, because the rows, the odds and the count-up target come from it. It
    // also sets the first state of the success sequence.
    fillWindows();
    if (m_key.type == Key::kEndContents) {
      window(2).setVisible(false);
      header("lab_level").setVisible(false);
      header("lab_value").setVisible(false);
    }
    tovix2d::Node& place = Tovix2dEx::child(*this, "node_img_result");
    const tovix2d::Size size = place.getContentSize();
    // Starts fully transparent and has the size of node_img_result; BlackIn and BlackOut fade it
    // to cover the change to the present.
    m_black = tovix2d::LayerColor::create(tovix2d::Color4B(0, 0, 0, 0), size.width, size.height);
    m_black->setPosition(0, 0);
    place.addChild(m_black.get());
  }

  int32_t update() override {
    m_answered = nullptr;
    // Also Close or Back when the screen's owner set its process state.
    int32_t proc = WindowBase::update();
    m_manager->update();
    // The Leave step sets m_close, so the screen closes in the frame after it.
    if (m_close) proc = Close;
    // The quest is over however the screen closes: the key is no longer selected.
    if (proc == Close || proc == Back) {
      SynGame_ResetSelectKey();
      closeNotice();
      return proc;
    }
    if (m_success) {
      updateSuccess();
    } else {
      updateFailure();
    }
    // Cleared after the step has read it, so one tap cannot answer two steps in a row, and a tap
    // that no step asked for is dropped.
    m_tap = false;
    // Runs after the state step, so the present gets its first update in the same frame in which
    // BlackOut makes it.
    if (m_present) m_present->update();
    // The field is not running under the result scene; its talk window still closes.
    if (FieldMain* field = StaticInstance::mFieldMain.get()) {
      if (MessageWindow* talk = field->GetMessageWindow()) talk->Update();
    }
    return 0;
  }

  bool isSuccess() const override { return m_success; }
  int32_t getState() const override { return m_state; }

private:
  tovix2d::Node& window(int n) { return Tovix2dEx::child(*this, n == 1 ? "node_win_result_01" : "node_win_result_02"); }
  tovix2d::Node& header(const char* name) { return Tovix2dEx::child(window(1), "node_mini_header", name); }
  tovix2d::Label& headerLabel(const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(window(1), "node_mini_header", name);
  }
  static tovix2d::Label& label(tovix2d::Node& parent, const char* row, const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(parent, row), name);
  }
  static std::string text(unsigned short number) { return Ui::Utils::message(kKeyMessages, kLabelFile, number); }

  void fillWindows() {
    tovix2d::Node& record = window(1);
    Tovix2dEx::child<tovix2d::Label>(record, "lab_title").setString(text(0));
    headerLabel("lab_level").setString(text(1));
    auto& icon = Tovix2dEx::child<tovix2d::Sprite>(record, "node_mini_header", "spr_icon_key");
    Ui::Utils::changeSprite(icon, Utils::Icon::getKeyName(static_cast<Utils::Icon::eKeyFiles>(ResultRule::KeyIconIndex(&m_key))));
    // MakeKeyName writes into this zero-filled buffer and utf8Of reads up to the first zero;
    // without a key the name stays empty.
    std::u16string name(::Key::kKeyTextUnits, u'\0');
    if (m_key.uid != 0) ::Key::MakeKeyName(&m_key, name.data(), false);
    m_keyName = utf8Of(name.c_str());
    headerLabel("lab_index").setString(m_keyName);
    header("spr_icon_star").setVisible(m_key.clear != 0);
    auto& level = headerLabel("lab_value");
    if (m_settlement.shownLevel == 100) {
      level.setString(Ui::Utils::message(kKeyMessages, 0, 35));
    } else {
      Ui::Utils::setLabelNum(level, m_settlement.shownLevel);
    }

    const ResultRule::QuestRecord& r = m_settlement.record;
    // A later row of the first line replaces an earlier one, as the window has two lines.
    if (m_settlement.flags & ResultRule::kRateTime) {
      // 1 hour, 5 minutes and 9 seconds give 1, 05 and 09 with text 15 between them; the hours are
      // not padded.
      row(record, "node_list_01", 2,
          std::to_string(r.hours) + text(15) + twoDigits(r.minutes) + text(15) + twoDigits(r.seconds));
    }
    if (m_settlement.flags & ResultRule::kRateTurns) row(record, "node_list_01", 3, std::to_string(r.turns));
    if (m_settlement.flags & ResultRule::kRateBattles) row(record, "node_list_01", 4, std::to_string(r.battles));
    if (m_settlement.flags & ResultRule::kRateFallen) row(record, "node_list_02", 5, std::to_string(r.fallen));

    fillPrizeRows();

    tovix2d::Node& stamp = Tovix2dEx::child(record, "node_stamp");
    stamp.setVisible(false);
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(stamp, "spr_stamp"),
                            ResultRule::RankFrameName(m_settlement.rank, false));
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(stamp, "spr_stamp_02"),
                            ResultRule::RankFrameName(m_settlement.rank, true));

    // The windows start one screen width to the right of their home: with a home at 100 and a
    // width of 900, a window starts at 1000. slideWindows brings them back.
    m_slide = tovix2d::Director::getInstance()->getVisibleSize().width;
    for (int n = 1; n <= 2; ++n) {
      m_home[n - 1] = window(n).getPositionX();
      window(n).setPositionX(m_home[n - 1] + m_slide);
    }
    m_state = SuccessJingle;
  }

  // Custom and post-game keys: a drawn special prize, else the standard one, goes to the bag.
  // The post-game form also marks its special prize and names its standard one in the notice.
  void givePrize(const ::Key::PrizeSetting& prize, bool endContents) {
    const ::Key::PrizeData& standard = prize.prize[0];
    const ::Key::PrizeData& special = prize.prize[1];
    // Kept even when the special prize was not drawn, since the Chance notice names it through
    // specialPrizeName.
    m_special = special;
    m_baseOdds = prize.base_odds;
    m_finalOdds = prize.final_odds;
    if (prize.won != 0) {
      m_prizeKind = special.kind;
      m_prizeNotice = 0;
      m_specialDrawn = true;
      if (endContents) SynGame_SetEvtBitFlg(kEndContentsSpecialFlag, 1);
      // Kind 2 goes through the equipment flow, 3 and 6 go straight into the bag, and 4 only
      // prepares a monster, which is added after the box has been checked for room. Gold, kind 0,
      // is added by fillPrizeRows.
      if (special.kind == 2) {
        SetMcrMesBuf8_ExitMsg(Ui::Utils::getItemName(special.value).c_str(), 26);
        startEquipFlow(special.value, special.count);
      } else if (special.kind == 3 || special.kind == 6) {
        SynGame_AddItem(special.value, static_cast<short>(special.count));
        SetMcrMesBuf8_ExitMsg(Ui::Utils::getItemName(special.value).c_str(), 26);
      } else if (special.kind == 4) {
        SetMcrMesBuf8_ExitMsg(Ui::Utils::getMonsterName(special.value).c_str(), 26);
        BtlDlvrUtil::SetupDefaultMonsterInfo(special.value, &m_prizeMonster, false);
        if (endContents) {
          Corvane::Field::EndContentsKeyCalculator::SetUpSkillPrizeMonster(&m_prizeMonster);
        } else {
          FieldCustomKeyCalculator::SetUpSkillPrizeMonster(&m_prizeMonster);
        }
        // A missing enemy row leaves no kind: no monster rather than one of kind 0.
        m_addMonster = m_prizeMonster.kind != 0;
      }
      return;
    }
    m_prizeKind = standard.kind;
    m_prizeId = standard.value;
    m_prizeAmount = standard.count;
    // The standard outcomes differ by notice: 1 for a custom key, 12 for a post-game piece of
    // equipment, and 11 for a post-game item, whose amount goes into macro 32.
    if (!endContents) {
      m_prizeNotice = 1;
      SynGame_AddItem(standard.value, static_cast<short>(standard.count));
      return;
    }
    SetMcrMesBuf8_ExitMsg(Ui::Utils::getItemName(standard.value).c_str(), 26);
    if (standard.kind == 2) {
      m_prizeNotice = 12;
      startEquipFlow(standard.value, standard.count);
      return;
    }
    m_prizeNotice = 11;
    SynGame_AddItem(standard.value, static_cast<short>(standard.count));
    SetMcrMesBuf_Num(standard.count, 32);
  }

  // The flow stores the piece, or lets the player make room for it in the equipment menu,
  // pushed on this screen's manager when the field has none.
  void startEquipFlow(int32_t id, int32_t amount) {
    m_equipFlow = std::make_unique<MenuGetEquipFlowProcL>(nullptr, id, amount, false);
    m_equipFlow->setExtraMenuManager(m_manager.get());
    // Called after setExtraMenuManager, so the flow knows this screen's manager from its start.
    m_equipFlow->OnCreate();
  }

  // A network key's prize is the monster of its prize parameter row, the rare row when drawn.
  void giveNetworkPrize(const ::Key::PrizeSetting& prize) {
    m_baseOdds = prize.base_odds;
    m_finalOdds = prize.final_odds;
    const bool drawn = prize.won != 0;
    // The rare row's id is used only when the draw was won. IsValidParam takes a number one lower
    // than the id: id 1 is checked as 0, and id 0 as -1.
    const int param = drawn ? m_key.network.rare_prize_param_id : m_key.network.prize_param_id;
    // A key without a prize row gives nothing rather than a monster of no kind.
    if (!BtlEnmyPrm_IsValidParam(param - 1)) return;
    BtlDlvrUtil::SetupMonsterInfo(param, &m_prizeMonster);
    m_prizeKind = 4;
    m_prizeNotice = drawn ? 7 : 8;
    m_specialDrawn = drawn;
    // The monster given is stored as the special prize for either row, so the Chance notice names
    // it even when the rare row was not drawn.
    m_special = ::Key::PrizeData{4, m_prizeMonster.kind, 1};
    SetMcrMesBuf8_ExitMsg(Ui::Utils::getMonsterName(m_prizeMonster.kind).c_str(), 26);
    m_addMonster = true;
  }

  void fillPrizeRows() {
    tovix2d::Node& prize = window(2);
    label(prize, "node_list_02", "lab_category").setString(text(6));
    label(prize, "node_list_03", "lab_category").setString(text(7));
    // Rows 1 and 4 carry separate labels for experience; the pair that is not used is hidden.
    const bool experience = m_prizeKind == 1;
    for (const char* row : {"node_list_01", "node_list_04"}) {
      for (const char* name : {"lab_unit_exp", "lab_value_exp"}) label(prize, row, name).setVisible(experience);
      for (const char* name : {"lab_unit", "lab_value"}) label(prize, row, name).setVisible(!experience);
    }
    const bool counted = m_prizeKind == 0 || m_prizeKind == 1;
    const bool item = m_prizeKind == 2 || m_prizeKind == 3 || m_prizeKind == 4 || m_prizeKind == 6;
    // kNoPrize belongs to neither group, so the rows below are not written for it.
    if (!counted && !item) return;
    const std::string level = std::to_string(m_settlement.shownLevel);
    const char* value = experience ? "lab_value_exp" : "lab_value";
    const char* unit = experience ? "lab_unit_exp" : "lab_unit";
    if (counted) {
      label(prize, "node_list_01", "lab_category").setString(text(8));
      label(prize, "node_list_01", unit).setString(text(experience ? 13 : 14));
      label(prize, "node_list_01", value).setString(std::to_string(m_special.count));
      label(prize, "node_list_02", "lab_value_01").setString("");
      label(prize, "node_list_02", "lab_unit_01").setString("");
      label(prize, "node_list_02", "lab_value_02").setString(level);
      label(prize, "node_list_02", "lab_unit_02").setString(text(12));
      label(prize, "node_list_03", "lab_value").setString(std::to_string(ResultRule::GoldExpMultiplier(m_settlement.rank)));
      label(prize, "node_list_03", "lab_unit").setString(text(12));
      Corvane::Menu::Utils::addGameMessage(&label(prize, "node_list_04", "lab_category"), kKeyMessages, kLabelFile, 9);
      label(prize, "node_list_04", unit).setString(text(experience ? 13 : 14));
      // The count runs from 0 up to the prize's value, and its step is worked out once from both.
      m_countTarget = static_cast<float>(m_special.value);
      m_countStep = ResultRule::CountUpStep(m_countTarget, m_countValue);
      SetMcrMesBuf_Num(m_special.value, 0);
      // The gold is the player's at once; the count-up only shows it.
      if (m_prizeKind == 0) SynGame_AddGold(m_special.value);
      writeCount();
      return;
    }
    label(prize, "node_list_01", "lab_category").setString(text(10));
    label(prize, "node_list_01", "lab_unit").setString(text(16));
    label(prize, "node_list_01", "lab_value").setString(ResultRule::FormatBaseOdds(m_baseOdds));
    for (const char* name : {"lab_value_01", "lab_value_02"}) label(prize, "node_list_02", name).setString(level);
    for (const char* name : {"lab_unit_01", "lab_unit_02"}) label(prize, "node_list_02", name).setString(text(12));
    label(prize, "node_list_03", "lab_value").setString(std::to_string(ResultRule::OddsMultiplier(m_settlement.rank)));
    label(prize, "node_list_03", "lab_unit").setString(text(12));
    Corvane::Menu::Utils::addGameMessage(&label(prize, "node_list_04", "lab_category"), kKeyMessages, kLabelFile, 11);
    label(prize, "node_list_04", "lab_unit").setString(text(16));
    label(prize, "node_list_04", "lab_value").setString(ResultRule::FormatFinalOdds(m_finalOdds));
  }

  // The prize notice names what was given; the notices before it used the same macros.
  void nameGivenPrize() {
    const int32_t id = m_specialDrawn ? m_special.value : m_prizeId;
    const int32_t amount = m_specialDrawn ? m_special.count : m_prizeAmount;
    // With a custom key whose special prize was not drawn, Chance left the special prize's name in
    // macro 26, so a standard item of kind 3 has to be written back. A post-game key or a drawn
    // special prize names kinds 2 and 6. In the other cases the macros stay as they are.
    const bool named = m_key.type == Key::kEndContents || m_specialDrawn
                           ? m_prizeKind == 2 || m_prizeKind == 6
                           : m_prizeKind == 3;
    if (!named) return;
    SetMcrMesBuf8_ExitMsg(Ui::Utils::getItemName(id).c_str(), 26);
    // A piece of equipment, kind 2, is named without an amount.
    if (m_prizeKind != 2) SetMcrMesBuf_Num(amount, 32);
  }

  // What the chance notice names: an item for kinds 2, 3 and 6, a monster for 4.
  std::string specialPrizeName() const {
    switch (m_special.kind) {
      case 2:
      case 3:
      case 6: return Ui::Utils::getItemName(m_special.value);
      case 4: return Ui::Utils::getMonsterName(m_special.value);
      default: return "";
    }
  }

  void writeCount() {
    // The running value is a float and its fraction is cut off: 12.7 shows as 12.
    label(window(2), "node_list_04", m_prizeKind == 1 ? "lab_value_exp" : "lab_value")
        .setString(std::to_string(static_cast<long long>(m_countValue)));
  }

  // The box holds 1000: the player makes room in the member list or lets the monster go.
  void askFullBox() {
    showNotice(4, 75, 12, {Window::NoticeWindow::Yes, Window::NoticeWindow::No});
    // Moving m_notice out also empties it, so a later closeNotice does not close the answered box
    // a second time.
    m_notice->setCallback([this](Window::NoticeWindow&, Window::NoticeWindow::eButton button) {
      // The box closes itself once answered; it is let go in the next update, not inside its
      // own callback.
      m_answered = std::move(m_notice);
      if (button == Window::NoticeWindow::Yes) {
        m_manager->push(Corvane::Farm::Menu::MemberList::create(Corvane::Menu::eMEMBERLISTMODE_FIELD));
        m_state = MemberListOpen;
      } else {
        m_state = Release;
      }
    });
    // Waiting does nothing by itself; only the callback above moves the state on.
    m_state = Waiting;
  }

  void addPrizeMonster() {
    m_addMonster = false;
    const unsigned uid = SynGame_AddMonster(m_prizeMonster.kind, m_prizeMonster.step);
    MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
    // Without a record m_join stays empty, and the Join step goes straight on to KeyLevel.
    if (monster == nullptr) return;
    *monster = m_prizeMonster;
    // The copy above overwrites the whole record, including the uid that SynGame_AddMonster gave,
    // so it is put back.
    monster->uid = uid;
    for (const MONSTER_SKILL& skill : monster->skill) {
      if (skill.id != 0) Skill_UpdateRecord(static_cast<int>(uid), monster->step, skill.id, skill.value);
    }
    // A plus-100 monster's traits wait for plus-100 breeding to be open.
    if (!CouplingUtil::IsNeoMonster(monster) || CouplingUtil::UnLockCheckNeoCoupling()) SynGame_SetMnsFeatRecord(monster);
    SequenceAfterMonsterJoin::Config config;
    config.uid = uid;
    // The sequence is handed this screen's manager, whose menus run from update.
    config.manager = m_manager;
    m_join = SequenceAfterMonsterJoin::create(config);
  }

  // Party slots 0 to 3, then standby slots 0 to 3, from the current place on.
  void giveExperience() {
    // One call passes over the slots that report nothing and stops at the first that does. If
    // slots 0 and 1 report nothing and slot 2 does, m_expSlot becomes 3, the notice is shown, and
    // the Experience step takes up again at 3 after the tap. Slot 5 means standby slot 1.
    for (; m_expSlot < 8; ++m_expSlot) {
      const unsigned uid = m_expSlot < 4 ? SynGame_GetPartyMonsterUid(m_expSlot) : SynGame_GetStandbyMonsterUid(m_expSlot - 4);
      // An empty slot is passed over, and so is one that repeats the uid reported last, which
      // would otherwise get the experience again.
      if (uid == 0 || uid == m_lastReported) continue;
      MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
      if (monster == nullptr) continue;
      // Read before the experience is added, as the notice shows the old level beside the new one.
      const int before = monster->prm.level;
      if (!BtlFin_AddExpOutside(monster, static_cast<int>(m_countTarget))) continue;
      // A damaged save may fill the name field without its terminator.
      std::array<unsigned char, sizeof(monster->name) + 1> name{};
      std::copy(std::begin(monster->name), std::end(monster->name), name.begin());
      SetMcrMesBuf(name.data(), static_cast<int>(MsgLen(name.data())), 26);
      SetMcrMesBuf_Num(before, 32);
      SetMcrMesBuf_Num(monster->prm.level, 64);
      showNotice(5);
      if (sound() != nullptr) sound()->mePlay(kLevelUpMe);
      m_lastReported = uid;
      ++m_expSlot;
      waitNotice(Experience);
      return;
    }
    m_state = KeyLevel;
  }

  static void row(tovix2d::Node& window, const char* name, unsigned short category, const std::string& value) {
    label(window, name, "lab_category").setString(text(category));
    label(window, name, "lab_value").setString(value);
  }

  void updateSuccess() {
    switch (m_state) {
      case SuccessJingle:
        if (sound() != nullptr) sound()->mePlay(kSuccessMe);
        m_state = NextTap;
        break;
      case NextTap:
        // The prompt and the background music both wait for the success jingle to end.
        if (mePlaying()) break;
        showNextTap(true);
        if (sound() != nullptr) sound()->bgmPlay(kResultBgm);
        m_state = FirstTap;
        break;
      case FirstTap:
        if (!m_tap) break;
        playSe(kFirstTapSe);
        m_state = Slide;
        break;
      case Slide:
        slideWindows();
        break;
      case Stamp: {
        if (isPlaying(m_stampClip, "node_stamp", "i_stamp")) break;
        // The looping clip and the state change wait as well while the same sound is still
        // playing.
        if (sound() != nullptr && sound()->checkPlaySame(kStampSe)) break;
        playSe(kStampSe);
        play(stampNode(), "w_stamp", true);
        m_state = CountUp;
        break;
      }
      case CountUp:
        // Only gold and experience count up; any other kind waits for a tap and goes on to Chance.
        // With a target of 100 and a step of 30 the display runs 30, 60, 90 and then 100, because
        // the value is held at the target.
        if (m_prizeKind != 0 && m_prizeKind != 1) {
          waitTap(Chance);
          break;
        }
        m_countValue += m_countStep;
        playSe(kCountUpSe);
        if (m_countValue >= m_countTarget) {
          m_countValue = m_countTarget;
          waitTap(PrizeNotice);
        }
        writeCount();
        break;
      case Chance:
        // A post-game key shows no chance notice and waits for no tap here. It hides the record
        // window itself, which showNotice does for the other keys.
        if (m_key.type == Key::kEndContents) {
          showNextTap(false);
          playSe(kNoticeSe);
          window(1).setVisible(false);
          m_state = BlackIn;
          break;
        }
        SetMcrMesBuf8_ExitMsg(specialPrizeName().c_str(), 26);
        showNotice(m_key.type == Key::kCustom ? 9 : 10);
        playSe(kNoticeSe);
        showNextTap(false);
        waitTap(BlackIn);
        break;
      case BlackIn:
        // The cover takes 0.6 s to become opaque; the present is built after the 18 frames of
        // waiting, so its appearance is hidden.
        Ui::Utils::createActionFade(*m_black, kWaitSeconds, 255, nullptr);
        if (m_key.type != Key::kEndContents) closeNotice();
        waitFrames(BlackOut);
        break;
      case BlackOut:
        Ui::Utils::createActionFade(*m_black, kWaitSeconds, 0, nullptr);
        MenuUtil::BgmStop();
        m_present = Present::create(m_specialDrawn);
        // Called by hand, because the present is added to the overlay and not pushed on a Manager,
        // which would call setup while opening it.
        m_present->setup();
        m_overlay->addChild(m_present.get(), -1);
        showNextTap(false);
        waitFrames(PresentWait);
        break;
      case PresentWait:
        m_state = PresentOpen;
        break;
      case PresentOpen:
        if (!m_present->isOpeningEnded()) break;
        m_present->showNextTap();
        waitTap(PrizeNotice);
        break;
      case PrizeNotice: {
        // KeyLevel is the step for a prize that needs nothing more. A monster that fits is added
        // here already, and Join runs its sequence after the tap; with a full box it stays
        // prepared and FullBox asks first. A pending equipment flow wins over the other choices.
        int32_t next = KeyLevel;
        if (m_prizeKind == 1) {
          showNotice(4);
          m_expSlot = 0;
          m_lastReported = 0;
          next = Experience;
        } else if (m_prizeKind == 0) {
          showNotice(3);
        } else {
          nameGivenPrize();
          showNotice(m_prizeNotice);
          if (m_addMonster) {
            if (SynGame_GetMonsterNum() < kMonsterBoxSize) {
              addPrizeMonster();
              next = Join;
            } else {
              next = FullBox;
            }
          }
          if (m_equipFlow) next = EquipFlow;
        }
        playSe(kNoticeSe);
        waitNotice(next);
        break;
      }
      case Experience:
        giveExperience();
        break;
      case FullBox:
        askFullBox();
        break;
      case Join:
        if (!m_join || m_join->update()) {
          m_join.reset();
          m_state = KeyLevel;
        }
        break;
      case EquipFlow:
        // The flow was created in setup, but it is first run here, after the prize notice has been
        // closed.
        if (m_equipFlow) m_equipFlow->Update();
        if (!m_equipFlow || m_equipFlow->IsGetFlowEnd()) {
          m_equipFlow.reset();
          m_state = KeyLevel;
        }
        break;
      case Release:
        SetMcrMesBuf8_ExitMsg(Ui::Utils::getMonsterName(m_prizeMonster.kind).c_str(), 0);
        // Shown without buttons, so the tap in WaitNotice closes it. The prepared monster is let
        // go simply by not being added.
        showNotice(4, 75, 13, {});
        waitNotice(KeyLevel);
        break;
      case MemberListOpen:
        // Waits until the player has left the member list and then counts again; a box that is
        // still full leads back to the question.
        if (m_manager->hasMenu()) break;
        if (SynGame_GetMonsterNum() < kMonsterBoxSize) {
          addPrizeMonster();
          m_state = Join;
        } else {
          m_state = FullBox;
        }
        break;
      case Waiting:
        break;
      case KeyLevel:
        if (m_settlement.levelGain == 0) {
          m_state = FadeOut;
          break;
        }
        SetMcrMesBuf8_ExitMsg(m_keyName.c_str(), 0);
        // The old level is worked out backwards: a new level of 42 with a gain of 2 shows 40 and
        // 42.
        SetMcrMesBuf_Num(m_settlement.newLevel - m_settlement.levelGain, 32);
        // The top level shows as its icon, not as a number.
        if (m_settlement.newLevel == kKeyLevelTop) {
          SetMsgBufData_Icon(kKeyLevelTopIcon, 64);
        } else {
          SetMcrMesBuf_Num(m_settlement.newLevel, 64);
        }
        showNotice(6);
        if (sound() != nullptr) sound()->mePlay(kLevelUpMe);
        waitNotice(FadeOut);
        break;
      default:
        updateCommon();
        break;
    }
  }

  void updateFailure() {
    // Runs beside the state steps, since the sound follows the banner's time and not a state; the
    // flag keeps it to one play.
    if (!m_failureSePlayed && m_banner->getAnimationTime() >= kFailureSeTime) {
      m_failureSePlayed = true;
      playSe(kFailureSe);
    }
    switch (m_state) {
      case Failure:
        if (m_banner->isAnimationEnd()) m_state = WaitTap;
        break;
      // Not the shared wait: it lets a musical effect end, shows the prompt and goes on without
      // reading m_tap or m_next.
      case WaitTap:
        if (mePlaying()) break;
        showNextTap(true);
        m_state = PrizeNotice;
        break;
      case PrizeNotice:
        showNotice(2);
        playSe(kNoticeSe);
        m_state = FadeOut;
        break;
      // Unlike the shared FadeOut, this one holds until a tap and closes the failure notice
      // itself.
      case FadeOut:
        if (!m_tap) break;
        closeNotice();
        fadeGame(StaticInstance::GetGameFadeMain(), 0x000000FF);
        m_state = FadeWait;
        break;
      default:
        updateCommon();
        break;
    }
  }

  // The steps both sequences share: waits and the way out.
  void updateCommon() {
    switch (m_state) {
      case FadeOut:
        fadeGame(StaticInstance::GetGameFadeMain(), 0x000000FF);
        m_state = FadeWait;
        break;
      case FadeWait: {
        Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain();
        // A missing fade object counts as ended, so the screen can still be left.
        if (fade == nullptr || fade->isEnd()) m_state = Leave;
        break;
      }
      case Leave:
        if (!mePlaying()) m_close = true;
        break;
      case WaitTap:
        // A tap during a musical effect is not kept for later: update clears it, and the player
        // has to tap again after the music.
        if (m_tap && !mePlaying()) m_state = m_next;
        break;
      case WaitNotice:
        if (m_tap && m_notice && !mePlaying()) {
          closeNotice();
          m_state = m_next;
        }
        break;
      case WaitFrames:
        // waitFrames has set the count to 0, so the 18th pass moves on.
        if (++m_frames >= kWaitFrames) m_state = m_next;
        break;
      default:
        break;
    }
  }

  void waitTap(int32_t next) {
    m_next = next;
    m_state = WaitTap;
  }
  void waitNotice(int32_t next) {
    m_next = next;
    m_state = WaitNotice;
  }
  void waitFrames(int32_t next) {
    m_next = next;
    m_frames = 0;
    m_state = WaitFrames;
  }

  void slideWindows() {
    // Two screen widths a second, whatever the frame rate: with a width of 900 and 1/30 s per
    // frame the step is 60, and the windows are home in 15 frames. Positions are held at home, so
    // the last step does not overshoot.
    const float step = m_slide * 2.0f * tovix2d::Director::getInstance()->getAnimationInterval();
    bool arrived = true;
    for (int n = 1; n <= 2; ++n) {
      tovix2d::Node& w = window(n);
      const float x = w.getPositionX() - step;
      w.setPositionX(x <= m_home[n - 1] ? m_home[n - 1] : x);
      arrived = w.getPositionX() <= m_home[n - 1];
    }
    if (!arrived) return;
    stampNode().setVisible(true);
    // Remembered so that the Stamp step can tell when this clip has ended and start the looping
    // one.
    m_stampClip = play(stampNode(), "i_stamp", false);
    m_state = Stamp;
  }

  tovix2d::Node& stampNode() { return Tovix2dEx::child(window(1), "node_stamp"); }

  void showNextTap(bool on) {
    tovix2d::Node& tap = Tovix2dEx::child(*this, "node_next_tap");
    // Turning the prompt off only hides its node; the looping clip is not stopped here.
    tap.setVisible(on);
    if (on) play(tap, "w_next_tap", true);
  }

  creator::AnimateClip* play(tovix2d::Node& node, const std::string& clip, bool loop) {
    if (animationManager() == nullptr) return nullptr;
    creator::AnimateClip* player =
        loop ? animationManager()->playAnimationClip(&node, clip, creator::AnimationClip::WrapMode::Loop)
             : animationManager()->playAnimationClip(&node, clip);
    // The reference keeps the raw pointer that is returned, such as m_stampClip, valid for as long
    // as the screen lives.
    if (player != nullptr) m_clips.emplace_back(player);
    return player;
  }

  bool isPlaying(const creator::AnimateClip* clip, const char* node, const char* name) {
    // A clip that could not be started counts as over, so the Stamp step goes on without it.
    if (clip == nullptr || animationManager() == nullptr) return false;
    return animationManager()->getAnimateClip(&Tovix2dEx::child(window(1), node), name) == clip;
  }

  static void playSe(unsigned id) {
    if (sound() != nullptr) sound()->sePlay(id);
  }

  void showNotice(unsigned short number) { showNotice(kKeyMessages, kNoticeFile, number, {}); }
  void showNotice(unsigned char group, unsigned char file, unsigned short number,
                  std::vector<Window::NoticeWindow::eButton> buttons) {
    // The windows are not shown again after the first notice, as no later step makes them visible.
    window(1).setVisible(false);
    window(2).setVisible(false);
    closeNotice();
    m_notice =
        Window::NoticeWindow::createAndAddToFront2DLayer(Window::NoticeWindow::Standard, std::move(buttons), false, false);
    m_notice->setMessage(group, file, number);
    const float y = m_notice->getPositionY();
    // The box moves on by 0.7 of its distance from the prize window: at 100, with the window at
    // 80, it goes to 114.
    m_notice->setPositionY(y + 0.7f * (y - window(2).getPositionY()));
  }

  void closeNotice() {
    if (!m_notice) return;
    m_notice->close();
    m_notice = nullptr;
  }

  bool m_success;
  int32_t m_state = 0;
  int32_t m_next = 0;
  bool m_tap = false;
  bool m_close = false;
  bool m_failureSePlayed = false;
  int m_frames = 0;
  tovix2d::RefPtr<Manager> m_manager;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touch;
  tovix2d::RefPtr<Banner::WinLoseSuccessFailed> m_banner;
  tovix2d::RefPtr<tovix2d::Node> m_overlay;
  tovix2d::RefPtr<Window::NoticeWindow> m_notice;
  tovix2d::RefPtr<Window::NoticeWindow> m_answered;
  tovix2d::RefPtr<tovix2d::LayerColor> m_black;
  tovix2d::RefPtr<Present> m_present;
  std::unique_ptr<MenuGetEquipFlowProcL> m_equipFlow;
  ResultRule::Settlement m_settlement;
  KEY_INFO m_key{};
  std::string m_keyName;
  int m_prizeKind = kNoPrize;
  unsigned short m_prizeNotice = 0;
  // The standard prize and its amount, filled only when the special one was not drawn, for
  // nameGivenPrize to read.
  int32_t m_prizeId = 0;
  int32_t m_prizeAmount = 0;
  ::Key::PrizeData m_special{};
  float m_baseOdds = 0.0f;
  float m_finalOdds = 0.0f;
  float m_countValue = 0.0f;
  float m_countStep = 0.0f;
  float m_countTarget = 0.0f;
  // Set while m_prizeMonster is prepared but not yet in the box; addPrizeMonster clears it.
  bool m_addMonster = false;
  MONSTER_INFO m_prizeMonster{};
  std::unique_ptr<SequenceAfterMonsterJoin> m_join;
  int m_expSlot = 0;
  unsigned m_lastReported = 0;
  // True when the draw gave the special prize; it picks the form of the present and the prize that
  // is named.
  bool m_specialDrawn = false;
  // The resting x of windows 1 and 2, at index 0 and 1.
  float m_home[2] = {0.0f, 0.0f};
  float m_slide = 0.0f;
  creator::AnimateClip* m_stampClip = nullptr;
  std::vector<tovix2d::RefPtr<creator::AnimateClip>> m_clips;
};

}  // namespace

tovix2d::RefPtr<Result> Result::create(bool success) {
  for (int flag : kQuestFlags) SynGame_SetEvtBitFlg(flag, 0);
  return Tovix2dEx::createNode<ResultImpl, Result>(success);
}

}  // namespace Mission
}  // namespace Menu
}  // namespace Corvane
