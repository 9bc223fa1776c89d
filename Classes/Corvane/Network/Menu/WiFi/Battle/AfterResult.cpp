/*
 * Runs the steps after an online battle as a state machine advanced by update: banner, recording,
 * result text, points text for a ranked battle, save and leave. A floating window does not change
 * the step itself; its touch stores the next step, and the following update applies it. m_message
 * owns the window on screen, and its being empty is what lets the points and saving steps go
 * ahead. The service's answer is awaited before the save's records change, because the ranked
 * points come from it.
 */
#include "Corvane/Network/Menu/WiFi/Battle/AfterResult.h"

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Battle/BtlFin.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Common/Menu/Result/WinLoseSuccessFailed.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/WiFi/Battle/MainFade.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/FieldText.h"
#include "GameData/ProfileData.h"
#include "GameData/SynGameOnline.h"
#include "GameData/VirtualSystem.h"
#include "GameData/WiFiDanStage.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/tovix2d.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {
namespace {

using Corvane::Common::Menu::Result::WinLoseSuccessFailed;
using Corvane::Menu::Window::NoticeWindow;
namespace Result = Corvane::Common::Menu::Result;

constexpr unsigned kWinJingle = 0x1000027;
constexpr unsigned kStageUpJingle = 0x1000023;
constexpr unsigned kStageDownJingle = 0x100002F;
constexpr unsigned kTopBgm = 0x1000005;
constexpr int kRanked = 2;
constexpr int kById = 3;
constexpr uint16_t kCountMax = 999;
constexpr float kSaveShownSeconds = 1.0f;

// Modes 2 and 3 both count as a loss, a grouping that addResult and openResultMessage repeat and
// that has to stay the same in all three.
Result::eDispType dispTypeOf(int finishMode) {
  switch (finishMode) {
    case 2:
    case 3: return Result::Lose;
    case 6: return Result::Draw;
    default: return Result::Win;
  }
}

void countUp(uint16_t& count) {
  if (count < kCountMax) ++count;
}

// Stops at the type's maximum instead of wrapping to 0. The type of the field passed picks the
// overload, and with it the limit: a uint16_t count stops at 999.
void countUp(uint32_t& count) {
  if (count < std::numeric_limits<uint32_t>::max()) ++count;
}

// The stage name of a record, as the points and result messages show it.
std::u16string stageName(const WIFI_DAN_STAGE& stage, size_t maxUnits) {
  // The zero-filled buffer gives the name its terminator. The cut counts UTF-16 units: 4095 for
  // the opponent's stage, 64 for the points message.
  std::vector<char16_t> units(4096, u'\0');
  WiFiDanStage::GetDanStageName(stage.dan_stage, units.data());
  std::u16string name(units.data());
  if (name.size() > maxUnits) name.resize(maxUnits);
  return name;
}

std::string nameOf(const OnlineForeignMaster::Data::Profile& profile) {
  return std::string(FieldText::View(profile.name));
}

class AfterResultImpl final : public AfterResult {
public:
  AfterResultImpl() {
    m_menuId = 0;
    m_closeTargetId = 0;
    m_openEffect = 0;
    m_closeEffect = 0;
  }

  ~AfterResultImpl() override {
    // The message window sits on the front layer, not under this node, and its touch callback
    // captures this, so it has to go before the object does.
    closeMessage();
    if (m_banner) m_banner->removeFromParent();
    m_banner = nullptr;
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }
  eResultStep step() const override { return m_step; }
  bool hasMessage() const override { return static_cast<bool>(m_message); }
  const Qen::RecordResultResponse& recordAnswer() const override { return m_answer; }

  void setup() override {
    // Takes back the team setup that handOverOnlineBattle put aside with CopyTeamSetup(1) before
    // the battle.
    VirtualSystem::RestoreTeamSetup(1);
    fadeMainScreen(0x00000000);
    const OnlineForeignMaster::Data::Profile* own = nullptr;
    // Profile 0 is the player's own; without a connection the banner falls back to avatar 0 and
    // clothes 0.
    if (QenBattleBasic* c = ::Main::qenBattleBasic()) own = &c->getProfile(0);
    m_banner = WinLoseSuccessFailed::create(dispTypeOf(BtlFin_GetFinMode()), own != nullptr ? own->avatar_type : 0,
                                            own != nullptr ? own->clothes_id : 0);
    m_banner->play();
    addChild(m_banner.get(), -1);
  }

  int32_t update() override {
    const int32_t result = Base::update();
    QenBattleBasic* c = ::Main::qenBattleBasic();
    const int finishMode = BtlFin_GetFinMode();
    // Applied before the switch, so the new step already runs in this frame and finds no window.
    // The target is copied first because closeMessage resets the optional.
    if (m_touchedNext && m_message) {
      const eResultStep next = *m_touchedNext;
      closeMessage();
      m_step = next;
    }
    switch (m_step) {
      case Banner:
        if (m_banner->isAnimationEnd()) {
          m_won = finishMode == 1;
          m_step = Record;
        }
        break;
      // Lasts a single update, so the result is sent once.
      case Record:
        if (c != nullptr) c->recordBattleResult(m_won, c->isPeerNpc());
        m_step = WaitRecord;
        break;
      case WaitRecord:
        // Without a connection the step passes at once with m_answer as constructed, and the
        // result text is still shown.
        if (c == nullptr || c->isResultRecorded()) {
          if (c != nullptr) {
            c->closeConnectingWindow();
            m_answer = c->getRecordResultResponse();
          }
          m_step = ResultMessage;
          if (finishMode == 1) {
            if (::SoundPlayer* sound = ::Main::SoundPlayer()) sound->mePlay(kWinJingle);
          } else {
            playMenuSe(OpenWindow);
          }
          // Also sets the message macros with the opponent's name, so it runs before the result
          // text is set.
          updateRecords(c, finishMode);
          openResultMessage(c, finishMode);
        }
        break;
      // Left only through a touch, which leads to PointsMessage.
      case ResultMessage: break;
      case PointsMessage:
        // The first update here opens the window and later ones wait. Its touch moves straight on
        // to Saving, so it is not opened twice.
        if (!m_message) {
          if (battleKind(c) == kRanked) {
            openPointsMessage();
          } else {
            m_step = Saving;
          }
        }
        break;
      case Saving:
        if (!m_message) save();
        break;
      case SaveBox:
        m_saveSeconds += tovix2d::Director::getInstance()->getDeltaTime();
        // Keeps the box readable for more than a second after the save. Closing it empties
        // m_message, so this branch runs once although the step stays SaveBox.
        if (m_message && m_saveSeconds > kSaveShownSeconds) {
          closeMessage();
          if (m_saveResult != 0) {
            if (c != nullptr) c->onSaveError();
          } else {
            VirtualSystem::RestoreData(1, true, true);
            setCloseProc();
          }
        }
        break;
    }
    return result;
  }

private:
  static int battleKind(const QenBattleBasic* c) { return c != nullptr ? c->getBattleKind() : 0; }

  void updateRecords(QenBattleBasic* c, int m) {
    const int kind = battleKind(c);
    const OnlineForeignMaster::Data::Profile empty{};
    // With no connection a zeroed profile stands in, so the code below needs no further null
    // checks for the opponent.
    const OnlineForeignMaster::Data::Profile& peer = c != nullptr ? c->getProfile(1) : empty;
    if (kind == kRanked) {
      // The opponent's stage is worked out from their points: an entry holding just the points and
      // the derived stage is enough for GetDanStage to fill the record.
      PROFILE_ENTRY entry{};
      entry.dan_stage_info.point = peer.stage_point;
      entry.dan_stage_info.dan_stage = static_cast<uint8_t>(WiFiDanStage::calcDanStageFromPoint(peer.stage_point));
      WIFI_DAN_STAGE peerStage{};
      WiFiDanStage::GetDanStage(&peerStage, &entry);
      SetMcrMesBuf16_ExitMsg(stageName(peerStage, 4095).c_str(), 0);
      SetMcrMesBuf8_ExitMsg(nameOf(peer).c_str(), 32);
      // Comes before the first reading, so that m_stageChanged compares the stages right before
      // and right after SetResult.
      WiFiDanStage::CancelReserveLose();
      WIFI_DAN_STAGE before{};
      WiFiDanStage::GetDanStage(&before);
      std::optional<uint32_t> point;
      // Stays empty when the service sent no points, and SetResult is told so rather than given a
      // 0.
      if (m_answer.stagePoint) point = static_cast<uint32_t>(*m_answer.stagePoint);
      WiFiDanStage::SetResult(peerStage.dan_stage, m, point);
      WIFI_DAN_STAGE after{};
      WiFiDanStage::GetDanStage(&after);
      // An answer without a change point changes nothing on screen.
      m_changePoint = m_answer.changePoint.value_or(0);
      m_stageChanged = before.dan_stage != after.dan_stage;
    } else {
      SetMcrMesBuf8_ExitMsg(nameOf(peer).c_str(), 0);
      // Battles by ID touch neither the win, lose and draw records nor the profile's win counters.
      if (kind != kById) {
        WIFI_BTL_TYPE* record = kind == 1 ? SynGame_GetWiFiAnybodyResult() : SynGame_GetWiFiFriendResult();
        if (record != nullptr) addResult(*record, m);
      }
    }
    if (m == 1 && kind != kById) {
      OnlineForeignMaster::Data::Profile& own = OnlineForeignMaster::Data::SaveAccessor::Root().profile();
      countUp(kind == kRanked ? own.danbattle_of_won : own.number_of_won);
    }
  }

  void openResultMessage(const QenBattleBasic* c, int m) {
    // 20 is a win, 21 a loss and 22 the rest; a ranked battle adds 3, so a ranked loss shows 21 +
    // 3 = 24.
    int number = 22;
    if (m == 1) {
      number = 20;
    } else if (m == 2 || m == 3) {
      number = 21;
    }
    if (battleKind(c) == kRanked) number += 3;
    openFloatingWindow(4, 30, number, PointsMessage);
  }

  void openPointsMessage() {
    // The number is shown without its sign; the message chosen below tells gain from loss.
    SetMcrMesBuf_Num(std::abs(m_changePoint), 0);
    WIFI_DAN_STAGE now{};
    WiFiDanStage::GetDanStage(&now);
    SetMcrMesBuf16_ExitMsg(stageName(now, 64).c_str(), 0);
    // 28 is for no change, 26 and 27 for points gained and lost, 29 and 30 for the same with a
    // change of stage. A change of -40 that also moves the stage shows 40 in message 30 with the
    // stage-down jingle.
    int number = 28;
    unsigned jingle = 0;
    if (m_changePoint >= 1) {
      number = m_stageChanged ? 29 : 26;
      if (m_stageChanged) jingle = kStageUpJingle;
    } else if (m_changePoint < 0) {
      number = m_stageChanged ? 30 : 27;
      if (m_stageChanged) jingle = kStageDownJingle;
    }
    if (jingle != 0) {
      if (::SoundPlayer* sound = ::Main::SoundPlayer()) sound->mePlay(jingle);
    }
    openFloatingWindow(4, 30, number, Saving);
  }

  void openFloatingWindow(int group, int file, int number, eResultStep next) {
    Corvane::Menu::Se::playOpenWindow();
    tovix2d::RefPtr<NoticeWindow> box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, true, true);
    box->setBackgroundColor(tovix2d::Color4B(0, 0, 0, 0));
    box->setText(Ui::Utils::message(group, file, number));
    tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> touch = Tovix2dEx::FullScreenTouchNode::create(0);
    touch->setCallbackEnded([this, next](tovix2d::Touch*, tovix2d::Node*) {
      // The box goes at the end of this frame's touches, not inside them.
      m_touchedNext = next;
    });
    // As a child of the box, the touch area leaves the screen together with it.
    box->addChild(touch.get());
    m_message = box->createCloser();
    // A touch left over from an earlier window must not skip the new one.
    m_touchedNext.reset();
  }

  void save() {
    // The running data is set aside in slot 1 and slot 0 restored before the backup is written;
    // after a successful save, update restores slot 1 once the box has been shown.
    VirtualSystem::CopyData(1);
    VirtualSystem::RestoreData(0, true, true);
    // A missing backup operator counts as a failed save, since any result other than 0 leads to
    // onSaveError.
    m_saveResult = StaticInstance::mBackupOperator ? StaticInstance::mBackupOperator->BackupSaveData() : -1;
    Corvane::Menu::Se::playOpenWindow();
    tovix2d::RefPtr<NoticeWindow> box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, true, true);
    box->setText(Ui::Utils::message(4, 69, 4));
    box->setVisibleChara(true);
    m_message = box->createCloser();
    if (::SoundPlayer* sound = ::Main::SoundPlayer()) sound->bgmPlay(kTopBgm);
    m_saveSeconds = 0.0f;
    m_step = SaveBox;
  }

  void closeMessage() {
    m_touchedNext.reset();
    m_message.reset();
  }

  tovix2d::RefPtr<WinLoseSuccessFailed> m_banner;
  // Owns the floating window: resetting it is how the message is closed.
  std::unique_ptr<NoticeWindow::Closer> m_message;
  int32_t m_saveResult = 0;
  float m_saveSeconds = 0.0f;
  int32_t m_changePoint = 0;
  bool m_stageChanged = false;
  eResultStep m_step = Banner;
  Qen::RecordResultResponse m_answer;
  bool m_won = false;
  // Set by a touch, consumed by the next update; empty means no touch is waiting.
  std::optional<eResultStep> m_touchedNext;
};

}  // namespace

void AfterResult::addResult(WIFI_BTL_TYPE& record, int finishMode) {
  // The shift clears bit 0 and the cast drops the oldest of 16 results. A history of 0b101 becomes
  // 0b1011 after a win and 0b1010 after a loss or draw.
  record.history = static_cast<uint16_t>(record.history << 1);
  switch (finishMode) {
    case 1:
      record.history |= 1u;
      countUp(record.win);
      break;
    case 2:
    case 3: countUp(record.lose); break;
    case 6: countUp(record.draw); break;
    default: break;
  }
}

tovix2d::RefPtr<AfterResult> AfterResult::create() { return Tovix2dEx::createNode<AfterResultImpl, AfterResult>(); }

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
