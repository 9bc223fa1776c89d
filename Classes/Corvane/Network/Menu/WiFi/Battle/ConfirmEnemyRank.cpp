/*
 * Drives a ranked battle's confirmation as a step machine kept in m_state. On the first frame of a
 * step updateChangeState sends a sync, records the result or opens the step's box. updateModal
 * then polls the connection and the timers and closes the box, and the box's closing or button
 * action requests the next step. After a decline, updateRejection waits for the recorded result,
 * applies it to the rank stage and leads to DenialSave, directly or through a notice. The steps
 * share the held box, the two timers and m_record.
 */
#include "Corvane/Network/Menu/WiFi/Battle/ConfirmEnemyRank.h"

#include <array>

#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/WiFi/Battle/MainFade.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Qen.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/WiFiDanStage.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

using Corvane::Menu::Window::NoticeWindow;

namespace {

// The announcement stays up for more than this time, even when the client is idle at once.
constexpr float kAnnounceSeconds = 1.0f;
constexpr int32_t kStakeFreePoints = 200;
constexpr uint32_t kStageDropJingle = 0x100002F;
// Units of the stage name that are kept. GetDanStageName is given only a pointer and no size, so
// its buffer is much larger than this.
constexpr std::size_t kStageNameUnits = 32;
constexpr std::size_t kStageNameBuffer = 4096;

// Read anew on each call, so a caller sees the point as it stands in the save at that moment.
uint32_t savedStagePoint() { return OnlineForeignMaster::Data::SaveAccessor::Root().profile().stage_point; }

class ConfirmEnemyRankImpl final : public ConfirmEnemyRank {
public:
  // The booked loss of an earlier confirmation is forgotten before this one books its own.
  ConfirmEnemyRankImpl() { WiFiDanStage::Setup(); }

  // A recorded change decides once there is one: -15 is a loss, 0 is not. Until then the saved
  // point decides: 200 is still free, 201 is at stake.
  bool pointsAtStake() const override {
    if (m_record.changePoint) return *m_record.changePoint < 0;
    return savedStagePoint() > static_cast<uint32_t>(kStakeFreePoints);
  }

  void updateChangeState() override {
    // Entry actions run once per step; without this test a new box would open or a new request go
    // out on every frame.
    if (m_state.sameStateCount != 0) return;
    // m_timerB measures the current step. m_timerA is left running, so returning from a decline
    // question to Question does not restart the 30 s here.
    m_timerB = 0.0f;
    QenBattleBasic& c = connection();
    switch (m_state.Current()) {
      case Discover:
        c.sendDiscoverSync();
        WiFiDanStage::ReserveLose();
        break;
      case Question: {
        // Kept for onYes, onNo and updateRejection, which branch on this stored answer instead of
        // asking the connection again.
        m_computer = c.isAiBattle();
        holdBox(createConfirmBattle([this] { onYes(); }, [this] { onNo(); }));
        break;
      }
      case Cancelled: holdBox(createConfirmCancel([this] { onCancelNoticeClosed(); })); break;
      case StartWait:
        holdBox(createBattleStart([this] {
          setBattleParam();
          requestStep(Transition);
        }));
        break;
      case ComputerAnnounce: {
        // updateModal both closes this box and requests StartWait; the other notices leave the
        // next step to their closing action.
        tovix2d::RefPtr<NoticeWindow> box =
            NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, false, true);
        box->setText(Ui::Utils::message(4, 77, 10));
        box->setVisibleChara(true);
        holdBox(box);
        break;
      }
      case Transition:
        holdBox(createTransitionStartEffect([this] {
          fadeMainScreen(kBlack);
          requestStep(StartEffectStep);
        }));
        break;
      case Declined: c.recordDisconnectResult(); break;
      case DenialSave: changeDenialSave(); break;
      // Yes goes on to the decline, No returns to the battle question, and a close by timeout
      // counts as no answer.
      case DeclinePointDown: holdBox(createConfirmCancelPointDown(toCancel(), toQuestion(), toNoAnswer())); break;
      case DeclineNoPoint: holdBox(createConfirmCancelNoPoint(toCancel(), toQuestion(), toNoAnswer())); break;
      case NoAnswer: holdBox(createHelpBox(true, 30, 46, false, [this] { onCancelNoticeClosed(); })); break;
      case PointsLost: holdBox(createHelpBox(true, 30, 44, false, [this] { requestStep(DenialSave); })); break;
      case StageDropped: {
        // updateRejection has already applied the loss, so this reads the new stage. Its name is
        // in macro position 0 before the box is created.
        WIFI_DAN_STAGE stage{};
        WiFiDanStage::GetDanStage(&stage);
        std::array<char16_t, kStageNameBuffer> name{};
        WiFiDanStage::GetDanStageName(stage.dan_stage, name.data());
        // Index 32 becomes the terminator, so at most 32 units of the name remain.
        name[kStageNameUnits] = u'\0';
        SetMcrMesBuf16_ExitMsg(name.data(), 0);
        holdBox(createHelpBox(true, 30, 45, false, [this] { requestStep(DenialSave); }));
        break;
      }
      default: break;
    }
  }

  void updateModal() override {
    // Saving shows its own m_saveBox, so it has to be served before the early return for a missing
    // m_box.
    if (m_state.Current() == DenialSave && m_saveBox) updateDenialSave();
    if (!m_box) {
      // The scene change and the start effect advance whether or not a box is still held, so both
      // appear here and in the switch below.
      if (m_state.Current() == SceneChange) changeToBattleScene();
      if (m_state.Current() == StartEffectStep) updateStartEffect();
      return;
    }
    QenBattleBasic& c = connection();
    switch (m_state.Current()) {
      case Discover:
        // An NPC peer counts as having answered at once; otherwise the box waits for the peer's
        // sync.
        if (c.isPeerNpc() || c.receiveDiscoverSync()) closeBox();
        break;
      case Question:
      case DeclinePointDown:
      case DeclineNoPoint:
        // The limit spans all three questions through m_timerA, and a battle against the computer
        // has none.
        if (m_timerA > kQuestionSeconds && !c.isAiBattle()) closeBox();
        break;
      case Cancelled:
      case Transition:
      case NoAnswer:
      case PointsLost:
      case StageDropped:
        if (m_timerB > kNoticeSeconds) closeBox();
        break;
      case StartWait:
        if (c.isPeerNpc() || c.receiveBattleStartSync()) closeBox();
        break;
      case ComputerAnnounce:
        // The test of Next() keeps startAIBattle from being sent again while the change to the
        // waiting step is pending.
        if (c.isClientIdle() && m_timerB > kAnnounceSeconds && m_state.Next() == ComputerAnnounce) {
          if (std::shared_ptr<Qen> client = c.getClient()) client->startAIBattle();
          requestStep(ComputerAnnounceWait);
        }
        break;
      case ComputerAnnounceWait:
        // The client is idle again once the announcement request has ended.
        if (c.isClientIdle()) {
          closeBox();
          requestStep(StartWait);
        }
        break;
      case SceneChange: changeToBattleScene(); break;
      case StartEffectStep: updateStartEffect(); break;
      default: break;
    }
  }

  void updateRejection() override {
    if (m_state.Current() != Declined) return;
    QenBattleBasic& c = connection();
    // Waits for the recorded result, and stops once a next step is requested so that the loss is
    // applied only once.
    if (!c.isResultRecorded() || m_state.Next() != Declined) return;
    // Must come first: pointsAtStake and rejectedPoint both read this record.
    m_record = c.getRecordResultResponse();
    if (m_computer) {
      requestStep(DenialSave);
    } else if (pointsAtStake()) {
      // The stage is compared around ChooseReject: the same dan_stage leads to PointsLost, a
      // different one to StageDropped.
      WIFI_DAN_STAGE before{};
      WiFiDanStage::GetDanStage(&before);
      WiFiDanStage::ChooseReject(rejectedPoint());
      WIFI_DAN_STAGE after{};
      WiFiDanStage::GetDanStage(&after);
      if (after.dan_stage == before.dan_stage) {
        requestStep(PointsLost);
      } else {
        if (::SoundPlayer* player = ::Main::SoundPlayer()) player->mePlay(kStageDropJingle);
        requestStep(StageDropped);
      }
    } else {
      // Nothing was lost, but the point is still applied; only the notice is left out.
      WiFiDanStage::ChooseReject(rejectedPoint());
      requestStep(DenialSave);
    }
    // Done after ChooseReject, so the connection's own profile takes over the point as saved by
    // then.
    c.getProfile(0).stage_point = savedStagePoint();
  }

private:
  void onYes() {
    if (m_computer) {
      requestStep(ComputerAnnounce);
      return;
    }
    // The peer is told first; StartWait then waits for the peer's own start sync.
    connection().sendBattleStartSync();
    requestStep(StartWait);
  }

  // The order matters: the computer case ignores the timer, and a No after 30 s becomes NoAnswer
  // without a second question. At 10 s with 150 saved points and no recorded change it asks
  // DeclineNoPoint.
  void onNo() {
    if (m_computer) {
      requestStep(Cancelled);
    } else if (m_timerA > kQuestionSeconds) {
      requestStep(NoAnswer);
    } else {
      requestStep(pointsAtStake() ? DeclinePointDown : DeclineNoPoint);
    }
  }

  // When the transport ended with LostSelf the window closes directly, without passing through
  // Declined and its recording.
  void onCancelNoticeClosed() {
    if (isTransportEndedWith(QenBattle::LostSelf)) {
      setCloseProc();
    } else {
      requestStep(Declined);
    }
  }

  // An answer without a stage point (or with none that can be one) leaves the stored point.
  uint32_t rejectedPoint() const {
    if (m_record.stagePoint && *m_record.stagePoint >= 0) return static_cast<uint32_t>(*m_record.stagePoint);
    return savedStagePoint();
  }

  Action toCancel() {
    return [this] { requestStep(Cancelled); };
  }
  Action toQuestion() {
    return [this] { requestStep(Question); };
  }
  Action toNoAnswer() {
    return [this] { requestStep(NoAnswer); };
  }

  tovix2d::RefPtr<NoticeWindow> createConfirmCancelPointDown(Action yes, Action no, Action closing) {
    return createHelpQuestion(false, 30, 42, std::move(yes), std::move(no), std::move(closing));
  }
  tovix2d::RefPtr<NoticeWindow> createConfirmCancelNoPoint(Action yes, Action no, Action closing) {
    return createHelpQuestion(true, 30, 43, std::move(yes), std::move(no), std::move(closing));
  }

  // Set on entering Question; the steps before it do not read it.
  bool m_computer = false;
};

}  // namespace

tovix2d::RefPtr<ConfirmEnemyRank> ConfirmEnemyRank::create() {
  return Tovix2dEx::createNode<ConfirmEnemyRankImpl, ConfirmEnemyRank>();
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
