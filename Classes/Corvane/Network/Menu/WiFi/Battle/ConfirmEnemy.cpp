/*
 * Leads a found opponent through confirmation to the battle scene, or through a refusal or lost
 * connection back out. Each update() advances m_state, checks the transport, runs the entry action
 * of a new step and then polls for whatever ends that step. Most steps own one box in m_box, and
 * closing it runs a callback that requests the next step: Discover, Question, StartWait,
 * Transition, StartEffectStep, SceneChange. Where a box must go without moving the sequence on,
 * its close callback is cleared first. Declined and Cancelled form the way out.
 */
#include "Corvane/Network/Menu/WiFi/Battle/ConfirmEnemy.h"

#include <array>
#include <cstring>

#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Base/Exception.h"
#include "Battle/Communication.h"
#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Network/Menu/BattleCommon/StartEffect.h"
#include "Corvane/Network/Menu/WiFi/Battle/BattleHandOver.h"
#include "Corvane/Network/Menu/WiFi/Battle/MainFade.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Network.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/DemoUi/DemoUi.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGameTally.h"
#include "GameData/VirtualSystem.h"
#include "GameData/WiFiContext.h"
#include "GameData/WiFiData.h"
#include "OldMenu/MenuUtil.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

using Corvane::Menu::Window::NoticeWindow;

namespace {

constexpr float kSaveSeconds = 1.0f;
constexpr uint32_t kClear = 0x00000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kBgmFadeFrames = 10;

class ConfirmEnemyImpl final : public ConfirmEnemy {};

}  // namespace

// The connection is looked up on each call and not kept; callers use the reference without a test
// of their own.
QenBattleBasic& ConfirmEnemy::connection() { return VOP_REF_OF_THROW(Main::qenBattleBasic()); }

ConfirmEnemy::ConfirmEnemy() = default;

// The boxes' callbacks capture this, so the close callback is cleared before closing. The child
// menus are popped before their manager leaves the tree.
ConfirmEnemy::~ConfirmEnemy() {
  if (m_box) {
    tovix2d::RefPtr<NoticeWindow> box = std::move(m_box);
    box->setCallbackClose(nullptr);
    box->close();
  }
  m_saveBox.reset();
  if (m_childManager) {
    m_childManager->popAll();
    m_childManager->removeFromParent();
  }
}

tovix2d::RefPtr<ConfirmEnemy> ConfirmEnemy::create() { return Tovix2dEx::createNode<ConfirmEnemyImpl, ConfirmEnemy>(); }

std::string ConfirmEnemy::getHeaderTitle() const { return Ui::Utils::message(4, 24, 57); }

const OnlineForeignMaster::Data::Profile& ConfirmEnemy::getProfile() const { return connection().getProfile(1); }

// m_helpNode has to be set before createDiscover(), because createHelpBox() dereferences it.
// m_timerA restarts when the discover box closes, so the time allowed for the question does not
// include the wait for the opponent.
void ConfirmEnemy::initializeCallback() {
  requestStep(Discover);
  m_helpNode = &Tovix2dEx::child(nodeTree(), "node_win_help");
  holdBox(createDiscover([this] {
    requestStep(Question);
    m_timerA = 0.0f;
  }));
  m_childManager = Corvane::Menu::Manager::create();
  addChild(m_childManager.get());
}

// The state advances first, so a step requested during the last call is entered in this one.
// m_timerA runs across steps, while m_timerB restarts with each step.
int32_t ConfirmEnemy::update() {
  m_state.Update();
  const float dt = tovix2d::Director::getInstance()->getDeltaTime();
  m_timerA += dt;
  m_timerB += dt;
  QenBattleBasic& c = connection();
  const QenBattle::FinishReason end = c.getTransportEndInfo();
  if (c.transport() != nullptr && end.hasFinished) {
    // Losing the own connection cancels from any step. The open box loses its callback first, or
    // its closing would request the normal next step in competition with Cancelled.
    if (end.reason == QenBattle::LostSelf && m_state.Current() != Cancelled) {
      if (m_box) {
        tovix2d::RefPtr<NoticeWindow> box = std::move(m_box);
        box->setCallbackClose(nullptr);
        box->close();
      }
      requestStep(Cancelled);
    } else if (end.reason == QenBattle::LostOpponent) {
      // A lost opponent does not end the sequence: the peer is marked as an NPC, and the waits in
      // Discover and StartWait then pass without a packet.
      c.setPeerNpc(true);
    }
  }
  updateChangeState();
  updateModal();
  updateRejection();
  if (m_childManager) m_childManager->update();
  return Corvane::Menu::Base::update();
}

// A replaced box is closed silently, so it cannot request a step. Passing the box already held
// keeps it open.
void ConfirmEnemy::holdBox(tovix2d::RefPtr<NoticeWindow> box) {
  if (m_box && m_box != box) {
    tovix2d::RefPtr<NoticeWindow> old = std::move(m_box);
    old->setCallbackClose(nullptr);
    old->close();
  }
  m_box = std::move(box);
}

// Only drops the reference; unlike closeBox(), it neither closes the box nor triggers its callback
// itself.
void ConfirmEnemy::releaseBox() { m_box = nullptr; }

// Closes with the callback still in place, which is how a finished wait moves to the next step.
// m_box is emptied beforehand, so the callback already finds no box held.
void ConfirmEnemy::closeBox() {
  if (!m_box) return;
  tovix2d::RefPtr<NoticeWindow> box = std::move(m_box);
  box->close();
}

bool ConfirmEnemy::isTransportEndedWith(int reason) const {
  const QenBattleBasic& c = connection();
  const QenBattle::FinishReason end = c.getTransportEndInfo();
  return c.transport() != nullptr && end.hasFinished && end.reason == reason;
}

// Has to run before the message text is built, since the text takes the name from the macro
// buffer. strnlen() bounds the read because a name may fill its array with no terminator.
void ConfirmEnemy::placeOpponentName() const {
  const OnlineForeignMaster::Data::Profile& peer = connection().getProfile(1);
  const std::vector<unsigned char> name = Ui::Utils::utf8toMes(std::string(peer.name, strnlen(peer.name, sizeof(peer.name))));
  SetMcrMesBuf_ExitMsg(name.data(), 0);
}

tovix2d::RefPtr<NoticeWindow> ConfirmEnemy::createHelpBox(bool playerIcon, int file, int number, bool waiting,
                                                          Action closing) {
  tovix2d::RefPtr<NoticeWindow> box =
      NoticeWindow::createAndAddToParentNodde(*m_helpNode, NoticeWindow::Standard, {}, playerIcon, false);
  box->setText(Ui::Utils::message(4, static_cast<unsigned char>(file), static_cast<unsigned short>(number)));
  box->setVisibleChara(waiting);
  box->setCallbackClose(std::move(closing));
  return box;
}

tovix2d::RefPtr<NoticeWindow> ConfirmEnemy::createHelpQuestion(bool backdrop, int file, int number, Action yes,
                                                               Action no, Action closing) {
  tovix2d::RefPtr<NoticeWindow> box = NoticeWindow::createAndAddToParentNodde(
      *m_helpNode, NoticeWindow::Standard, {NoticeWindow::No, NoticeWindow::Yes}, true, backdrop);
  box->setText(Ui::Utils::message(4, static_cast<unsigned char>(file), static_cast<unsigned short>(number)));
  box->setCallbackClose(std::move(closing));
  // Any answer clears the close callback first, so closing the box afterwards does not also run
  // the action meant for a box closed unanswered.
  box->setCallback([yes = std::move(yes), no = std::move(no)](NoticeWindow& w, NoticeWindow::eButton button) {
    w.setCallbackClose(nullptr);
    if (button == NoticeWindow::Yes) {
      yes();
    } else {
      no();
    }
  });
  return box;
}

tovix2d::RefPtr<NoticeWindow> ConfirmEnemy::createDiscover(Action closing) {
  placeOpponentName();
  return createHelpBox(false, 30, 39, true, std::move(closing));
}

tovix2d::RefPtr<NoticeWindow> ConfirmEnemy::createConfirmBattle(Action yes, Action no) {
  Corvane::Menu::Se::playOpenWindow();
  placeOpponentName();
  // Copied before no is moved away. A question that closes unanswered therefore counts as a
  // refusal.
  Action closing = no;
  return createHelpQuestion(false, 30, 41, std::move(yes), std::move(no), std::move(closing));
}

// The reason picks the text: message 44 of file 77 after losing the own connection, message 34 of
// file 30 otherwise, as after a refusal.
tovix2d::RefPtr<NoticeWindow> ConfirmEnemy::createConfirmCancel(Action closing) {
  const bool lost = isTransportEndedWith(QenBattle::LostSelf);
  return createHelpBox(true, lost ? 77 : 30, lost ? 44 : 34, false, std::move(closing));
}

tovix2d::RefPtr<NoticeWindow> ConfirmEnemy::createBattleStart(Action closing) {
  placeOpponentName();
  return createHelpBox(false, 30, 16, true, std::move(closing));
}

tovix2d::RefPtr<NoticeWindow> ConfirmEnemy::createTransitionStartEffect(Action closing) {
  Corvane::Menu::Se::playOpenWindow();
  tovix2d::RefPtr<NoticeWindow> box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, true, true);
  box->setText(Ui::Utils::message(4, 24, 54));
  box->setCallbackClose(std::move(closing));
  return box;
}

// Called on every pass in SceneChange; it waits for the fade to end, and m_sceneChangeAsked then
// lets the change be requested once.
void ConfirmEnemy::changeToBattleScene() {
  if (m_sceneChangeAsked || !isMainScreenFadeDone()) return;
  m_sceneChangeAsked = true;
  MenuUtil::BgmStop();
  Common::changeBattleScene();
}

// Entry actions, run only on the first pass of a step. Resetting m_timerB here is what makes the
// notice times count from the step's start.
void ConfirmEnemy::updateChangeState() {
  if (m_state.sameStateCount != 0) return;
  m_timerB = 0.0f;
  QenBattleBasic& c = connection();
  switch (m_state.Current()) {
    case Discover: c.sendDiscoverSync(); break;
    case Question:
      holdBox(createConfirmBattle(
          [this] {
            connection().sendBattleStartSync();
            requestStep(StartWait);
          },
          [this] { requestStep(Declined); }));
      break;
    case Cancelled: holdBox(createConfirmCancel([this] { setCloseProc(); })); break;
    case StartWait:
      holdBox(createBattleStart([this] {
        // The battle data is handed over only when this box closes, after the opponent's start
        // message or once the peer is an NPC.
        setBattleParam();
        requestStep(Transition);
      }));
      break;
    case Transition:
      holdBox(createTransitionStartEffect([this] {
        fadeMainScreen(kBlack);
        requestStep(StartEffectStep);
        if (::SoundPlayer* player = ::Main::SoundPlayer()) player->bgmPause(true, kBgmFadeFrames);
      }));
      break;
    case Declined:
      // A refused opponent over the network needs a recorded result, which updateRejection() waits
      // for; an AI battle has nothing to record.
      if (!c.isAiBattle()) c.recordDisconnectResult();
      break;
    default: break;
  }
}

// Closes the current box when its step's condition is met. SceneChange and StartEffectStep do
// their work with or without a box, hence the separate branch at the top.
void ConfirmEnemy::updateModal() {
  if (!m_box) {
    if (m_state.Current() == SceneChange) changeToBattleScene();
    if (m_state.Current() == StartEffectStep) updateStartEffect();
    return;
  }
  QenBattleBasic& c = connection();
  switch (m_state.Current()) {
    case Discover:
      if (c.isPeerNpc() || c.receiveDiscoverSync()) closeBox();
      break;
    case Question:
      // Running out of time closes the box unanswered and so leads to Declined. Against an AI
      // opponent the question has no time limit.
      if (m_timerA > kQuestionSeconds && !c.isAiBattle()) closeBox();
      break;
    case Cancelled:
    case Transition:
      if (m_timerB > kNoticeSeconds) closeBox();
      break;
    case StartWait:
      if (c.isPeerNpc() || c.receiveBattleStartSync()) closeBox();
      break;
    case SceneChange: changeToBattleScene(); break;
    case StartEffectStep: updateStartEffect(); break;
    default: break;
  }
}

// An AI battle closes at once. Otherwise the step holds until the result is recorded, then
// requests Cancelled, whose notice closes the window.
void ConfirmEnemy::updateRejection() {
  if (m_state.Current() != Declined) return;
  QenBattleBasic& c = connection();
  if (c.isAiBattle()) {
    setCloseProc();
    return;
  }
  if (!c.isResultRecorded()) return;
  m_record = c.getRecordResultResponse();
  requestStep(Cancelled);
  // The decline counts as a loss in the history only; the counts stay.
  if (WIFI_BTL_TYPE* history = SynGame_GetWiFiAnybodyResult()) {
    // The shift puts a 0 in the lowest bit as the newest entry, and the cast drops the oldest:
    // 0x8005 becomes 0x1000A and is stored as 0x000A. The step change requested above keeps this
    // from running twice.
    history->history = static_cast<uint16_t>(history->history << 1);
  }
}

// The first pass after the fade to black builds the effect on an overlay and clears the fade to
// reveal it. Later passes wait for the effect to end. Testing Next() as well prevents a second
// request and a second white fade before SceneChange becomes current.
void ConfirmEnemy::updateStartEffect() {
  if (!m_startEffect) {
    if (!isMainScreenFadeDone() || !m_childManager) return;
    tovix2d::RefPtr<Ui::DemoUi> overlay = Ui::DemoUi::create();
    overlay->m_openEffect = 0;
    overlay->m_closeEffect = 0;
    m_childManager->push(overlay.get());
    QenBattleBasic& c = connection();
    tovix2d::RefPtr<BattleCommon::StartEffect> effect = BattleCommon::StartEffect::create(c.getProfile(0), c.getProfile(1));
    overlay->addChild(effect.get(), -1);
    m_startEffect = effect.get();
    fadeMainScreen(kClear);
    return;
  }
  auto* effect = dynamic_cast<BattleCommon::StartEffect*>(m_startEffect.get());
  if (effect != nullptr && effect->isEnd() && m_state.Next() != SceneChange) {
    requestStep(SceneChange);
    fadeMainScreen(kWhite);
  }
}

void ConfirmEnemy::setBattleParam() {
  handOverOnlineBattle(connection(), Corvane::Battle::Menu::Rule::getAnybodyRuleTable());
}

void ConfirmEnemy::changeDenialSave() {
  VirtualSystem::CopyData(1);
  VirtualSystem::RestoreData(0, true, true);
  // Without a backup operator the result is -1, which updateDenialSave() treats like any other
  // failed save.
  m_saveResult = StaticInstance::mBackupOperator ? StaticInstance::mBackupOperator->BackupSaveData() : -1;
  Corvane::Menu::Se::playOpenWindow();
  tovix2d::RefPtr<NoticeWindow> box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, true, true);
  box->setText(Ui::Utils::message(4, 69, 4));
  m_saveBox = box->createCloser();
}

// Releasing m_saveBox makes later calls return at the first test, so the outcome is handled once.
// Only a result of 0 restores the data under 1 and closes the window.
void ConfirmEnemy::updateDenialSave() {
  if (!m_saveBox || m_timerB <= kSaveSeconds) return;
  m_saveBox.reset();
  if (m_saveResult != 0) {
    connection().onSaveError();
    return;
  }
  VirtualSystem::RestoreData(1, true, true);
  setCloseProc();
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
