/*
 * Lets one of two connected players pick the battle rule while the other watches. The choosing
 * side sends its rule table to the peer at each change and again, marked as decided, at the
 * decision. The waiting side polls for both kinds in its update and either redraws or moves on.
 * Each side then pushes a pre-battle window built from the decided table. Both work on the one
 * connection from ::Main::qenBattleBasic(), fetched anew and tested for null at each use, and both
 * hold it to the same time limit.
 */
#include "Corvane/Network/Menu/WiFi/Battle/RuleSelect.h"

#include <chrono>

#include "App/MainQenBattle.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/BattleCommon/RuleWindowParts.h"
#include "Corvane/Network/Menu/WiFi/Battle/BeforeFromUseID.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Network.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {
namespace {

using namespace Corvane::Battle::Menu::Rule;
using Corvane::Menu::Window::NoticeWindow;

// Gives createNode a type it can construct: the constructor of RuleSelect is protected, the
// implicit one here is public.
class RuleSelectImpl final : public RuleSelect {};

// The time limit, run only while nothing else has failed.
void checkTimeLimit(tovix2d::SteadyClock::TimePoint started) {
  QenBattleBasic* connection = ::Main::qenBattleBasic();
  if (connection == nullptr || !isRuleTimeUp(started)) return;
  if (connection->getState() == ErrorInterface::ErrorNone) connection->timeoutAbort();
}

using BattleCommon::closeHeldNotice;
using BattleCommon::OwnDelivery;

// OwnDelivery must stay the first base. Bases are constructed in the order listed, so the delivery
// exists before WindowBase receives a reference to it, and it is destroyed after WindowBase.
class WaitRuleChildWindowImpl final : private OwnDelivery, public WaitRuleChildWindow {
public:
  WaitRuleChildWindowImpl() : OwnDelivery{}, WaitRuleChildWindow(OwnDelivery::delivery) {
    Delivery& d = OwnDelivery::delivery;
    resetCursor(d.nowRuleTable.data(), Standard, d.nowCursor, d.customCursor);
    if (QenBattleBasic* connection = ::Main::qenBattleBasic()) {
      // The callback captures this, so it must not outlive the window; the destructor clears it.
      connection->setDisconnectedCallback([this] { onDisconnected(); });
    }
  }
  ~WaitRuleChildWindowImpl() override {
    closeHeldNotice(m_disconnected);
    if (QenBattleBasic* connection = ::Main::qenBattleBasic()) connection->clearDisconnectedCallback();
    closeHeldNotice(m_waiting);
  }

  InitializationParameter initializationParameter() override { return "2D/scene/network/kz_menu_rule_select.ccreator"; }
  std::string getHeaderTitle() override { return Corvane::Ui::Utils::message(4, 24, 8); }
  int getRuleItemMax() override { return 6; }
  void setRuleDisp() override {
    const Delivery& d = OwnDelivery::delivery;
    WindowBase::setRuleDisp(static_cast<eRuleItem>(d.ruleItem), d.nowCursor);
  }
  void setupInputList() override {}

  void setup() override {
    WindowBase::setup();
    tovix2d::Node& tree = nodeTree();
    Tovix2dEx::child(tree, "node_win_list").setVisible(false);
    Tovix2dEx::child(tree, "node_win_button").setVisible(false);
    tovix2d::Node& help = Tovix2dEx::child(tree, "node_modal_help");
    help.setVisible(true);
    // Hides what the help node already holds. The waiting notice is added afterwards and so stays
    // visible.
    for (tovix2d::Node* c : help.getChildren()) c->setVisible(false);
    m_waiting = NoticeWindow::createAndAddToParentNodde(help, NoticeWindow::Standard, {}, false, false);
    m_waiting->setText(Corvane::Ui::Utils::message(4, 24, 58));
    m_waiting->setVisibleChara(true);
  }

  int32_t update() override {
    // Once onDisconnected() has run, the connection is no longer polled: 2 leaves the window, 1
    // holds it still until the notice is touched.
    if (m_process == 2) return Back;
    if (m_process != 0) return 0;
    checkTimeLimit(m_started);
    QenBattleBasic* connection = ::Main::qenBattleBasic();
    if (connection == nullptr) return WindowBase::update();
    Delivery& d = OwnDelivery::delivery;
    // The decided table is asked for first, so a decision is acted on even when undecided changes
    // are still queued.
    if (connection->receiveRule(d.decideRuleTable, true)) {
      closeHeldNotice(m_waiting);
      if (Corvane::Menu::Manager* manager = getMenuManager()) manager->push(BeforeFromUseID::create(d.decideRuleTable));
    } else {
      // Received into a local table, so the delivery and the display change only when a packet was
      // taken.
      RuleTable current{};
      if (connection->receiveRule(current, false)) {
        setDeliveryFromRuleTable(d, current);
        setRuleDisp();
      }
    }
    return WindowBase::update();
  }

  int32_t process() const override { return m_process; }

private:
  void onDisconnected() {
    QenBattleBasic* connection = ::Main::qenBattleBasic();
    const QenBattle::FinishReason end = connection != nullptr ? connection->getTransportEndInfo() : QenBattle::FinishReason{};
    // Only a lost opponent is announced to the player. Any other end, or no connection at all,
    // closes the window at the next update.
    if (!end.hasFinished || end.reason != QenBattle::LostOpponent) {
      m_process = 2;
      return;
    }
    m_process = 1;
    Corvane::Menu::Se::playOpenWindow();
    m_disconnected = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, true, true);
    m_disconnected->setText(Corvane::Ui::Utils::message(4, 77, 11));
    tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> touch = Tovix2dEx::FullScreenTouchNode::create(0);
    // A touch anywhere closes the notice and lets the next update return Back.
    touch->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) {
      closeHeldNotice(m_disconnected);
      m_process = 2;
    });
    m_disconnected->addChild(touch.get());
  }

  tovix2d::SteadyClock::TimePoint m_started = tovix2d::SteadyClock::now();
  tovix2d::RefPtr<NoticeWindow> m_disconnected;
  tovix2d::RefPtr<NoticeWindow> m_waiting;
  // 0 while waiting for the rule, 1 while the lost-opponent notice is open, 2 when the window is
  // to be left.
  int32_t m_process = 0;
};

}  // namespace

bool isRuleTimeUp(tovix2d::SteadyClock::TimePoint started) {
  // Counted in fractional seconds on a steady clock. The limit itself is not yet over: with a
  // limit of 60, 60.0 gives false and 60.1 true.
  const std::chrono::duration<double> open = tovix2d::SteadyClock::now() - started;
  return open.count() > Corvane::Network::Common::timeoutLimitOfUseID();
}

Delivery& RuleSelect::lastChoice() {
  // Built at the first call and kept until the program ends, so it outlives each selection window.
  static Delivery last{};
  return last;
}

RuleSelect::RuleSelect() { delivery() = lastChoice(); }

tovix2d::RefPtr<RuleSelect> RuleSelect::create() { return Tovix2dEx::createNode<RuleSelectImpl, RuleSelect>(); }

void RuleSelect::keepChoice() { lastChoice() = delivery(); }

void RuleSelect::setup() {
  RuleSelectBase::setup();
  if (BattleCommon::RuleSelectWindow* window = selectWindow()) {
    window->setChangeRuleCallback([this](eRuleItem) {
      if (QenBattleBasic* connection = ::Main::qenBattleBasic()) connection->sendRule(delivery().nowRuleTable, false);
      keepChoice();
    });
    // The pre-battle window is only prepared here; update() pushes it when the base class reports
    // Back.
    window->setDecideRuleCallback([this] {
      if (QenBattleBasic* connection = ::Main::qenBattleBasic()) connection->sendRule(delivery().decideRuleTable, true);
      m_pending = tovix2d::RefPtr<Corvane::Menu::Base>(BeforeFromUseID::create(delivery().decideRuleTable).get());
      keepChoice();
    });
    // A custom decision is only remembered; this callback sends nothing to the peer.
    window->setCustomDecideCallback([this] { keepChoice(); });
  }
  // Restarts the limit, so time between construction and the end of setup does not count.
  m_started = tovix2d::SteadyClock::now();
}

int32_t RuleSelect::update() {
  // An ended transport, or a missing connection, leaves nothing to time out, so the limit is
  // skipped.
  if (!checkDisconnectedCallback()) checkTimeLimit(m_started);
  const int32_t r = RuleSelectBase::update();
  if (r != Back) return r;
  // Back has two meanings. With a window pending, it is pushed and 0 keeps this one underneath; as
  // m_pending is then empty, the next Back really leaves.
  if (!m_pending) return Back;
  if (Corvane::Menu::Manager* manager = getMenuManager()) manager->push(m_pending);
  m_pending = nullptr;
  return 0;
}

void RuleSelect::execDisconnectCallback() {
  // The connection records the match as broken off and then ends the transport.
  if (QenBattleBasic* connection = ::Main::qenBattleBasic()) connection->recordDisconnectResult();
}

bool RuleSelect::checkDisconnectedCallback() const {
  const QenBattleBasic* connection = ::Main::qenBattleBasic();
  return connection == nullptr || connection->isTransportEnded();
}

tovix2d::RefPtr<WaitRuleChildWindow> WaitRuleChildWindow::create() {
  return Tovix2dEx::createNode<WaitRuleChildWindowImpl, WaitRuleChildWindow>();
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
