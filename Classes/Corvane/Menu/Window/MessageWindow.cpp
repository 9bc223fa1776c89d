/*
 * Runs a message window with optional choice buttons and turns touches and back key presses into
 * codes for one callback. setup finds the nodes, attaches the listeners and leaves the window
 * hidden and disabled; it has to come before open, setChoice and slideChoice, which do nothing
 * useful without its nodes. Showing a choice swaps the screen listener and the advance key for the
 * choice buttons and, for two of the bodies, a back key. Running animations are kept in slots that
 * isOpenDone and isChoiceSlideDone poll, and choice codes are held back until the slide has ended.
 */
#include "Corvane/Menu/Window/MessageWindow.h"

#include <utility>

#include "App/StaticInstance.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/ActionEase.h"
#include "tovix2d/2d/ActionInterval.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/EventListenerTouchOneByOne.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace {

constexpr float kOpenSeconds = 0.15f;
constexpr int kBackKeyLevel = 2;
constexpr int kAllBits = ~0;

struct ChoiceButton {
  const char* body;
  const char* button;
  int code;
  Se::eID se;
};

// Each row ties a button inside its body to the code it reports and the sound it plays. Codes 3
// and 7, the Cancel rows, are also what the two choice back keys report in setup, so both places
// have to change together.
constexpr std::array<ChoiceButton, 8> kChoiceButtons = {{
    {"node_window_choice", "node_btn_yes", 2, Se::Decide},
    {"node_window_choice", "node_btn_no", 3, Se::Cancel},
    {"node_win_choice_3btn", "node_btn_left", 4, Se::Select},
    {"node_win_choice_3btn", "node_btn_center", 5, Se::Select},
    {"node_win_choice_3btn", "node_btn_right", 6, Se::Select},
    {"node_win_choice_3btn_2", "node_btn_left", 7, Se::Cancel},
    {"node_win_choice_3btn_2", "node_btn_center", 8, Se::Select},
    {"node_win_choice_3btn_2", "node_btn_right", 9, Se::Select},
}};

class MessageWindowImpl final : public MessageWindow {
public:
  MessageWindowImpl() = default;
};

// The field's top filter follows the window only in the field's plain input states.
Field::Menu::Top::Main* fieldFilterOwner() {
  FieldMain* field = StaticInstance::mFieldMain.get();
  if (field == nullptr || !field->IsInputTaskActive() || field->mDemoFlag != 0) return nullptr;
  const FieldInput* input = field->GetInput();
  if (input == nullptr) return nullptr;
  const int32_t state = input->GetInputState();
  if (state != -1 && state != 0 && state != 2 && state != 3) return nullptr;
  return field->getFieldTop();
}

}  // namespace

MessageWindow::MessageWindow()
    : m_advanceBackKey(System::BackKeyCallback::create()),
      m_choiceABackKey(System::BackKeyCallback::create()),
      m_choiceBBackKey(System::BackKeyCallback::create()) {}

MessageWindow::~MessageWindow() {
  // The handlers capture this, so the keys and the screen listener are let go before the object is
  // gone.
  m_advanceBackKey.reset();
  m_choiceABackKey.reset();
  m_choiceBBackKey.reset();
  m_callback = nullptr;
  if (m_screenListener != nullptr) getEventDispatcher()->removeEventListener(m_screenListener.get());
}

tovix2d::RefPtr<MessageWindow> MessageWindow::create() {
  return Tovix2dEx::createNode<MessageWindowImpl, MessageWindow>();
}

tovix2d::RefPtr<MessageWindow> MessageWindow::createPriorityHighest() {
  tovix2d::RefPtr<MessageWindow> window = create();
  window->m_highest = true;
  return window;
}

Tovix2dEx::CreatorHelper::InitializationParameter MessageWindow::initializationParameter() {
  return "2D/scene/common/kz_window_message.ccreator";
}

void MessageWindow::setup() {
  // m_message is set further down, so a second call returns here and attaches no second set of
  // listeners.
  if (m_message != nullptr) return;
  setupCloseButton(true, false);
  m_frame = Tovix2dEx::findChild(*this, "node_win_message");
  m_waitIcon = Tovix2dEx::findChild(*this, "node_icon_triangle");
  if (tovix2d::Node* n = Tovix2dEx::findChild(*this, "node_win")) n->setVisible(false);
  if (tovix2d::Node* n = Tovix2dEx::findChild(*this, "node_win_name")) n->setVisible(false);
  // The order matters: m_choice ends on node_window_choice, whose position becomes m_choiceHome,
  // the resting place slideChoice uses for whichever body is current.
  for (const char* body : {"node_win_choice_3btn_2", "node_win_choice_3btn", "node_window_choice"}) {
    m_choice = &Tovix2dEx::child(*this, body);
    m_choice->setVisible(false);
  }
  m_choiceHome = m_choice->getPosition();
  m_message = &Tovix2dEx::child<tovix2d::Label>(*this, "lab_message");
  m_message->setString("");

  tovix2d::EventListenerTouchOneByOne* screen = tovix2d::EventListenerTouchOneByOne::create();
  // Returning true claims the touch; otherwise the engine would not deliver its end, where the
  // report is made.
  screen->onTouchBegan = [](tovix2d::Touch*, tovix2d::Event*) { return true; };
  screen->onTouchEnded = [this](tovix2d::Touch*, tovix2d::Event*) {
    if (isEnable()) report(Touch);
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(screen, &Tovix2dEx::child(*this, "node_root"));
  m_screenListener = tovix2d::RefPtr<tovix2d::EventListener>(screen);

  // A touch on the frame reports at once and is swallowed, so the screen does not report it again.
  Tovix2dEx::EventListenerTouchOneByOne* frame =
      Tovix2dEx::EventListenerTouchOneByOne::create(Tovix2dEx::child(*this, "node_win_message"), 0);
  frame->setSwallowTouches(true);
  frame->setCallbackBegan([this](tovix2d::Touch*, tovix2d::Node*) {
    m_touched = 1;
    if (isEnable()) report(Touch);
  });

  for (std::size_t i = 0; i < kChoiceButtons.size(); ++i) {
    const ChoiceButton& row = kChoiceButtons[i];
    // The three-button bodies use the same button names, so the button is looked up inside its own
    // body.
    tovix2d::Node& node = Tovix2dEx::child(Tovix2dEx::child(*this, row.body), row.button);
    m_choiceListeners[i] = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(
        Button::Utility::createAndAddEventListener(node, [this, row](tovix2d::Node&) {
      if (isEnable()) Se::playSe(row.se, false);
      // While the body still slides, a press on an enabled window plays its sound but reports
      // nothing.
      if (!m_callback || !isChoiceSlideDone()) return;
      report(row.code);
      setChoiceListenersDisabled(true);
    }));
  }

  m_advanceBackKey->set(
      [this] {
        m_touched = 1;
        if (isEnable()) report(Touch);
      },
      kBackKeyLevel);
  m_advanceBackKey->enable();
  // Shared by both choice keys. As with the buttons, the sound comes before the slide test, but a
  // disabled window stays silent.
  auto choiceBack = [this](System::BackKeyCallback& key, int code) {
    if (!isEnable()) return;
    Se::playCancel();
    if (!m_callback || !isChoiceSlideDone()) return;
    report(code);
    key.disable();
  };
  m_choiceABackKey->set([this, choiceBack] { choiceBack(*m_choiceABackKey, 3); }, kBackKeyLevel);
  m_choiceBBackKey->set([this, choiceBack] { choiceBack(*m_choiceBBackKey, 7); }, kBackKeyLevel);

  setVisible(false);
  // Also switches off the advance key and the choice buttons that were made active above.
  enable(false);
}

int32_t MessageWindow::update() {
  const int32_t result = WindowBase::update();
  // Cleared after the base update, so a touch noted between two updates is still set while the
  // base one runs.
  m_touched = 0;
  return result;
}

void MessageWindow::enable(bool on) {
  WindowBase::enable(on);
  // The choice back keys are not switched here; their handler tests isEnable. enable(true) turns
  // on the screen listener and the advance key even with a choice up, so setChoice belongs after
  // it.
  setChoiceListenersDisabled(!on);
  if (m_screenListener != nullptr) m_screenListener->setEnabled(on);
  if (on) {
    m_advanceBackKey->enable();
  } else {
    m_advanceBackKey->disable();
  }
}

void MessageWindow::report(int code) {
  if (!m_callback) return;
  // The callback may drop the last other reference to this window.
  tovix2d::RefPtr<MessageWindow> keep(this);
  // A copy is run because the callback may replace or clear m_callback while it is still
  // executing.
  Callback callback = m_callback;
  callback(code);
}

// Feeds in a code without a real touch; unlike the listeners it does not test isEnable.
void MessageWindow::tap(int32_t code) {
  if (code == Touch) m_touched = 1;
  report(code);
}

void MessageWindow::setChoiceListenersDisabled(bool disabled) {
  for (const auto& listener : m_choiceListeners) {
    if (listener != nullptr) listener->setDisable(disabled, kAllBits);
  }
}

void MessageWindow::setText01(const std::string& text) { Tovix2dEx::child<tovix2d::Label>(*this, "lab_text01").setString(text); }

void MessageWindow::setCallback(Callback callback) { m_callback = std::move(callback); }

void MessageWindow::setFrame(bool withName, bool show, bool fieldFilter) {
  tovix2d::Node* win = Tovix2dEx::findChild(*this, "node_win");
  tovix2d::Node* name = Tovix2dEx::findChild(*this, "node_win_name");
  // withName picks the frame that show applies to; the other one is hidden either way.
  if (win != nullptr) win->setVisible(show && !withName);
  if (name != nullptr) name->setVisible(show && withName);
  m_fieldFilter = fieldFilter ? 1 : 0;
}

void MessageWindow::runOn(tovix2d::Node& node, tovix2d::Action* action, tovix2d::RefPtr<tovix2d::Action>& slot) {
  // A window on no running scene never advances its actions: it takes their end at once.
  if (!isRunning()) {
    tovix2d::RefPtr<tovix2d::Action> once(action);
    action->startWithTarget(&node);
    action->update(1.0f);
    // An empty slot makes isOpenDone or isChoiceSlideDone answer true at once.
    slot = nullptr;
    return;
  }
  // The slot's own reference keeps the action alive after the engine drops the finished one, so
  // isDone can still be asked.
  slot = tovix2d::RefPtr<tovix2d::Action>(action);
  node.runAction(action);
}

void MessageWindow::open(bool opening) {
  // Cleared first, so a window without a frame counts as done.
  m_openAction = nullptr;
  if (m_frame == nullptr) return;
  tovix2d::Action* action = nullptr;
  if (opening) {
    m_frame->setScale(0.0f);
    action = tovix2d::ScaleTo::create(kOpenSeconds, 1.0f);
    fadeOut(kOpenSeconds);
  } else {
    action = tovix2d::ScaleTo::create(kOpenSeconds, 0.0f);
    fadeIn(kOpenSeconds);
  }
  if (m_fieldFilter != 0) {
    if (Field::Menu::Top::Main* top = fieldFilterOwner()) {
      top->setFilterVisible(true);
      if (opening) {
        top->fadeInFilter(kOpenSeconds);
      } else {
        top->fadeOutFilter(kOpenSeconds);
      }
    }
  }
  runOn(*m_frame, action, m_openAction);
}

bool MessageWindow::isOpenDone() const {
  return m_openAction == nullptr || m_openAction->isDone();
}

void MessageWindow::setChoice(int32_t kind, bool show) {
  if (m_choice == nullptr) return;
  if (!show) {
    m_choice->setVisible(false);
    m_choiceABackKey->disable();
    m_choiceBBackKey->disable();
    // The screen listener goes back to the window's enabled state; the advance key is switched on
    // regardless, since its handler tests isEnable itself.
    if (m_screenListener != nullptr) m_screenListener->setEnabled(isEnable());
    m_advanceBackKey->enable();
    m_choiceKind = Remove;
    return;
  }
  setChoiceListenersDisabled(false);
  const char* body = nullptr;
  if (kind == YesNo) body = "node_window_choice";
  if (kind == ThreeButtons) body = "node_win_choice_3btn";
  if (kind == ThreeButtons2) body = "node_win_choice_3btn_2";
  if (body != nullptr) {
    m_choice = &Tovix2dEx::child(*this, body);
    m_choice->setVisible(true);
    // ThreeButtons switches on no back key here.
    if (kind == YesNo) m_choiceABackKey->enable();
    if (kind == ThreeButtons2) m_choiceBBackKey->enable();
    // Stops the screen's release and the advance key from reporting Touch while a choice is up.
    // The listener on the frame is not changed here.
    if (m_screenListener != nullptr) m_screenListener->setEnabled(false);
    m_advanceBackKey->disable();
    m_choiceKind = kind;
  } else if (kind == Remove) {
    // Unlike show being false, this leaves the screen listener and the advance key as they are.
    m_choice->setVisible(false);
    m_choiceABackKey->disable();
    m_choiceBBackKey->disable();
    m_choiceKind = Remove;
  }
}

void MessageWindow::slideChoice(bool in) {
  if (m_choice == nullptr) return;
  const float h = tovix2d::Director::getInstance()->getWinSize().height / 3.0f;
  m_choice->setVisible(true);
  tovix2d::Action* action = nullptr;
  if (in) {
    Se::playOpenWindow();
    m_choice->setPosition(m_choiceHome.x, m_choiceHome.y - h);
    // The start lies h below home, so the move ends exactly on it. Rate 3 makes the entry fast at
    // first: with a window height of 720, h is 240, and at half time 0.5^(1/3), about 0.79 of the
    // way, or 190, is done.
    action = tovix2d::EaseOut::create(tovix2d::MoveBy::create(kOpenSeconds, tovix2d::Vec2(0, h)), 3.0f);
  } else {
    // Leaves from the current position with a slow start: at half time 0.5^3 = 0.125 of the way,
    // 30 of 240. The body stays visible afterwards until setChoice hides it.
    action = tovix2d::EaseIn::create(tovix2d::MoveBy::create(kOpenSeconds, tovix2d::Vec2(0, -h)), 3.0f);
  }
  runOn(*m_choice, action, m_slideAction);
}

bool MessageWindow::isChoiceSlideDone() const {
  // No slide counts as done, so the buttons also report when the choice was shown without
  // slideChoice.
  return m_slideAction == nullptr || m_slideAction->isDone();
}

void MessageWindow::setWaitIconVisible(bool visible) {
  if (m_waitIcon != nullptr) m_waitIcon->setVisible(visible);
}

void MessageWindow::setNameWidth(float width) {
  tovix2d::Node* plate = Tovix2dEx::findChild(*this, "node_win_name");
  tovix2d::Node* sprite = plate != nullptr ? Tovix2dEx::findChild(*plate, "spr_window_name") : nullptr;
  if (sprite != nullptr) sprite->setContentSize(tovix2d::Size(width, sprite->getContentSize().height));
}

void MessageWindow::removeFadeFromParent() {
  tovix2d::Node* fade = getFadeLayer();
  // A fade layer that has no parent is left alone.
  if (fade != nullptr && fade->getParent() != nullptr) fade->removeFromParentAndCleanup(true);
}

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
