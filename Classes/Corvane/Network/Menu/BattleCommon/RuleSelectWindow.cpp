#include "Corvane/Network/Menu/BattleCommon/RuleSelectWindow.h"

#include "App/MainQenBattle.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/BattleCommon/RuleCustomWindow.h"
#include "Corvane/Network/Menu/BattleCommon/RuleWindowParts.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Network.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {
namespace {

using Corvane::Menu::Window::NoticeWindow;
using namespace Corvane::Battle::Menu::Rule;

class RuleSelectWindowImpl final : public RuleSelectWindow {
public:
  explicit RuleSelectWindowImpl(Delivery& delivery) : RuleSelectWindow(delivery) {}
};

}  // namespace

RuleSelectWindow::RuleSelectWindow(Delivery& delivery) : SelectWindowImpl(delivery) {
  if (WiFi::Battle::QenBattleBasic* connection = ::Main::qenBattleBasic()) {
    connection->setDisconnectedCallback([this] { m_step = Leaving; });
  }
  Corvane::Menu::Se::playOpenWindow();
}

void RuleSelectWindow::setup() {
  SelectWindowImpl::setup();
  // The hint sits in the scene's help box beside the choice: over the whole screen with its
  // dark layer it would keep the player from choosing.
  tovix2d::Node& help = Tovix2dEx::child(nodeTree(), "node_modal_help");
  for (tovix2d::Node* c : help.getChildren()) c->setVisible(false);
  m_hint = NoticeWindow::createAndAddToParentNodde(help, NoticeWindow::Standard, {}, false, false);
  m_hint->setText(Corvane::Ui::Utils::message(4, 24, 62));
}

RuleSelectWindow::~RuleSelectWindow() {
  if (WiFi::Battle::QenBattleBasic* connection = ::Main::qenBattleBasic()) connection->clearDisconnectedCallback();
  closeHeldNotice(m_question);
  closeHeldNotice(m_disconnecting);
  closeHeldNotice(m_hint);
}

// The hint stands in the front layer: over the custom editor it would cover the editor's last
// rows and its save button, so it waits hidden until the selection is on top again.
tovix2d::RefPtr<WindowBase> RuleSelectWindow::createCustomWindow() {
  if (m_hint) m_hint->setVisible(false);
  return RuleCustomWindow::create(delivery());
}

void RuleSelectWindow::returnSetup() {
  SelectWindowImpl::returnSetup();
  if (m_hint) m_hint->setVisible(true);
}

int32_t RuleSelectWindow::update() {
  // The window base's own update: the farm selection's restore on back does not apply here.
  int32_t r = Corvane::Menu::WindowBase::update();
  if (r == Back) {
    if (m_step == Selecting) m_step = EndQuestion;
    resetBackClose();
    setProc(0);
    r = 0;
  }
  m_seconds += tovix2d::Director::getInstance()->getDeltaTime();
  switch (m_step) {
    case Selecting:
      closeHeldNotice(m_question);
      break;
    case EndQuestion:
      if (!m_question) setupEndBattleSelectWindow();
      break;
    case Disconnecting:
      if (m_seconds > Corvane::Network::Common::minDisplaySecondsForConnecting()) {
        closeHeldNotice(m_disconnecting);
        if (m_execDisconnect) m_execDisconnect();
        m_step = WaitTransportEnd;
      }
      break;
    case WaitTransportEnd:
      if (!m_checkDisconnected || m_checkDisconnected()) m_step = Leaving;
      break;
    case Leaving:
      return Back;
  }
  return r;
}

void RuleSelectWindow::setupEndBattleSelectWindow() {
  m_question = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::No, NoticeWindow::Yes},
                                                        true, true);
  m_question->setIndexText(Corvane::Ui::Utils::message(4, 77, 13));
  m_question->setText(Corvane::Ui::Utils::message(4, 31, 33));
  m_question->setCallback([this](NoticeWindow&, NoticeWindow::eButton button) {
    if (button == NoticeWindow::Yes) {
      m_step = Disconnecting;
      setupDisconnectedWindow();
    } else {
      m_step = Selecting;
    }
    // The box is closing itself: only let go of it.
    tovix2d::RefPtr<NoticeWindow> closing = std::move(m_question);
  });
}

void RuleSelectWindow::setupDisconnectedWindow() {
  m_disconnecting = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, true, true);
  m_disconnecting->setText(Corvane::Ui::Utils::message(4, 78, 1));
  m_seconds = 0.0f;
}

tovix2d::RefPtr<RuleSelectWindow> RuleSelectWindow::create(Delivery& delivery) {
  return Tovix2dEx::createNode<RuleSelectWindowImpl, RuleSelectWindow>(delivery);
}

tovix2d::RefPtr<WindowBase> RuleSelectBase::createRuleWindow() {
  tovix2d::RefPtr<RuleSelectWindow> window = RuleSelectWindow::create(delivery());
  window->setExecDisconnectCallback([this] { execDisconnectCallback(); });
  window->setCheckDisconnectedCallback([this] { return checkDisconnectedCallback(); });
  m_window = window.get();
  return window;
}

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
