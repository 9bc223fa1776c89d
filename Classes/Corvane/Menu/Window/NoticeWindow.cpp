/*
 * Shows notice boxes with a text, an optional heading and number, a character icon and up to eight
 * buttons. Creation builds the node tree and takes the back key; the setters then fill the box and
 * refit its frame to the text. A press, by touch or back key, disables the buttons, gives the back
 * key up and calls the owner, and updateCallback closes the box once the pressed node has no
 * running actions. Open boxes share one list that decides which of them holds the back key.
 */
#include "Corvane/Menu/Window/NoticeWindow.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "App/StaticInstance.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Icon/Chara.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/System/Screen.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace {

// The set-up loop casts 0 to 7 to eButton, and the node names and sounds are indexed by the same
// numbers.
constexpr int kButtonNum = 8;
// press and setEnableButton pass the same mask, so both act on the same bits of a listener.
constexpr int kAllBits = ~0;
constexpr int kBackKeyLevel = 4;

constexpr std::array<const char*, kButtonNum> kButtonNodes = {
    "node_btn_decision", "node_btn_yes",   "node_btn_no",     "btn_modal_close_01",
    "node_btn_next",     "node_btn_retry", "node_btn_cancel", "node_btn_cancel_center",
};

// The back key presses the first of these that shows.
constexpr std::array<NoticeWindow::eButton, kButtonNum> kBackKeyOrder = {
    NoticeWindow::CancelCenter, NoticeWindow::Cancel, NoticeWindow::Retry, NoticeWindow::Next,
    NoticeWindow::Close,        NoticeWindow::No,     NoticeWindow::Yes,   NoticeWindow::Decision,
};

const char* groupNodeName(NoticeWindow::eType type) {
  return type == NoticeWindow::WithIndexAndNumber ? "node_button_set_02" : "node_button_set";
}

class NoticeWindowImpl;

// The boxes whose back key is live, oldest first. Every box registers at the same level and a
// later one replaces an earlier one there, so the earlier one gets the key back when the later
// one lets it go.
std::vector<NoticeWindowImpl*>& backKeyOwners() {
  // Holds plain pointers that keep no box alive; the destructor of a box takes it off the list.
  static std::vector<NoticeWindowImpl*> owners;
  return owners;
}

class NoticeWindowImpl final : public NoticeWindow {
public:
  NoticeWindowImpl(eType type, std::vector<eButton> buttons, bool usePlayerIcon, bool withBlackLayer,
                   std::optional<tovix2d::Vec2> position)
      : m_type(type),
        m_buttons(std::move(buttons)),
        m_position(position),
        m_withBlackLayer(withBlackLayer),
        m_usePlayerIcon(usePlayerIcon) {}

  // Covers a box that goes away without close(); after a close or a press the box is off the list
  // and this does nothing.
  ~NoticeWindowImpl() override { releaseBackKey(); }

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_win_notice.ccreator"; }

  bool init() override {
    // Made ahead of the base init because initializeCallback adds the character to its slot.
    // Without the player icon, the remainder picks one of the icons 0 to 9.
    m_chara = Icon::Chara::create(m_usePlayerIcon ? Icon::getCurrentPlayerIcon()
                                                  : static_cast<Icon::eChara>(std::rand() % 10));
    return NoticeWindow::init();
  }

  void initializeCallback() override {
    m_blackLayer = Utils::createInvalidateTouchLayerBlack();
    // This reference keeps the tree alive between leaving its old parent and joining the new one.
    tovix2d::RefPtr<tovix2d::Node> tree(&nodeTree());
    tree->removeFromParent();
    if (m_position) {
      tree->setPosition(*m_position);
    } else {
      // With no position given the box is centred: a window of 1200 by 700 puts it at (600, 350).
      const tovix2d::Size win = tovix2d::Director::getInstance()->getWinSize();
      tree->setPosition(win.width / 2, win.height / 2);
    }
    if (m_withBlackLayer) {
      m_blackLayer->addChild(tree.get());
      addChild(m_blackLayer.get());
    } else {
      addChild(tree.get());
    }
    setLocalZOrder(1);

    Tovix2dEx::child(*this, "node_button_set").setVisible(false);
    Tovix2dEx::child(*this, "node_button_set_02").setVisible(false);
    m_group = &Tovix2dEx::child(*this, groupNodeName(m_type));
    m_group->setVisible(true);
    m_help = &Tovix2dEx::child(*this, "node_modal_help");
    m_window = &Tovix2dEx::child(*m_help, "spr_win_modal");
    m_text = &Tovix2dEx::child<tovix2d::Label>(*m_help, "lab_text");
    m_index = &Tovix2dEx::child(*this, "node_modal_index");
    m_index->setVisible(m_type != Standard);
    // Measured before the first text, so each later fit starts from the original size and does not
    // add to the one before.
    m_baseHeight = m_window->getContentSize().height;
    m_baseTextY = m_text->getPositionY();

    // Replaces the visibility set above. Close lies outside the group, so a box with Close alone,
    // or with no buttons, hides the group, while Yes and No show it.
    m_group->setVisible(std::any_of(m_buttons.begin(), m_buttons.end(), [](eButton b) { return b != Close; }));
    for (int value = 0; value < kButtonNum; ++value) {
      const auto button = static_cast<eButton>(value);
      tovix2d::Node& node = buttonNode(button);
      const bool present = std::find(m_buttons.begin(), m_buttons.end(), button) != m_buttons.end();
      node.setVisible(present);
      if (!present) continue;
      // Buttons that were not asked for get no listener, so the map also tells which buttons this
      // box has.
      m_buttonListeners[button] = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(
          Button::Utility::createAndAddEventListener(
              node, [this, button](tovix2d::Node& pressed) { press(button, pressed); }));
    }

    tovix2d::Node& slot = Tovix2dEx::child(*m_help, "node_icon_chara_anim");
    slot.addChild(m_chara.get());
    m_chara->setVisible(false);
    setVisibleChara(false);

    // The callback and level are set before takeBackKey enables the entry.
    m_backKeyCallback->set([this] { onBackKey(); }, kBackKeyLevel);
    takeBackKey();
  }

  void updateCallback(float dt) override {
    if (m_delay > 0.0f) {
      // A delay of 0.5 with steps of 0.2 goes to 0.3, 0.1 and then below zero, so the third update
      // restores the opacity and the children.
      m_delay -= dt;
      if (m_delay <= 0.0f) {
        m_blackLayer->setOpacity(m_savedOpacity);
        std::size_t i = 0;
        for (tovix2d::Node* c : m_blackLayer->getChildren()) {
          // Flags are matched to children by position; a child beyond the saved count keeps its
          // own visibility.
          if (i < m_savedVisible.size()) c->setVisible(m_savedVisible[i]);
          ++i;
        }
      }
    }
    if (m_pressedNode != nullptr && m_pressedNode->getNumberOfRunningActions() == 0) {
      // Cleared before close(), so one press closes the box once.
      m_pressedNode = nullptr;
      close();
    }
  }

  void setText(const std::string& text) override {
    m_text->setString(text);
    fitWindow(text, m_text->getStringNumLines());
  }

  void setMessage(uint8_t group, uint8_t file, uint16_t number) override {
    const std::string text = Ui::Utils::message(group, file, number);
    // The plain text is measured first, then cleared so that it does not show along with the
    // message drawn into the label. The second fit replaces the first, since both start from the
    // base height.
    setText(text);
    m_text->setString("");
    // The drawn message may break its lines elsewhere than the plain text did.
    fitWindow(text, Utils::addGameMessage(m_text, group, file, number));
  }

  void setIndexText(const std::string& text) override {
    Tovix2dEx::child<tovix2d::Label>(*m_index, "lab_index").setString(text);
  }

  void setNumberText(const std::string& text) override {
    // The number label is sought only in the second button set, which the other types do not use,
    // so for them the call does nothing.
    if (m_type != WithIndexAndNumber) return;
    Tovix2dEx::child<tovix2d::Label>(*m_group, "lab_number").setString(text);
  }

  void setCallback(Callback callback) override { m_callback = std::move(callback); }
  void setCallbackClose(CloseCallback callback) override { m_closeCallback = std::move(callback); }

  // The alpha goes to the layer's opacity. Set the colour before setDelay, because the end of a
  // delay writes back the opacity saved when it began.
  void setBackgroundColor(const tovix2d::Color4B& color) override {
    m_blackLayer->setColor(tovix2d::Color3B(color.r, color.g, color.b));
    m_blackLayer->setOpacity(color.a);
  }

  void setVisibleChara(bool visible) override {
    m_chara->setVisible(visible);
    if (visible) {
      m_chara->play();
    } else {
      m_chara->stop();
    }
  }

  // The back key skips a hidden button, so this also changes which button it presses.
  void setVisibleButton(eButton button, bool visible) override { buttonNode(button).setVisible(visible); }

  // Meant for buttons given at creation; another one has no listener, and at() throws.
  void setEnableButton(eButton button, bool enable) override {
    Tovix2dEx::EventListenerTouchOneByOne* listener = m_buttonListeners.at(button).get();
    listener->setDisable(!enable, kAllBits);
    Utils::setGrayOutNode(buttonNode(button), !enable);
  }

  void setVisibleButtonSet(bool visible) override { m_group->setVisible(visible); }
  void moveToFront() override { setLocalZOrder(1); }
  void moveToBack() override { setLocalZOrder(-1); }
  void setButtonSe(eButton button, int32_t seId) override { m_buttonSe.at(static_cast<std::size_t>(button)) = seId; }

  // Makes the layer transparent and hides its children, keeping the old values until
  // updateCallback has counted the time down. Children have to be in place before the call to be
  // hidden with the rest.
  void setDelay(float seconds) override {
    m_delay = seconds;
    if (seconds <= 0.0f) return;
    m_savedOpacity = m_blackLayer->getOpacity();
    m_blackLayer->setOpacity(0);
    m_savedVisible.clear();
    for (tovix2d::Node* c : m_blackLayer->getChildren()) {
      m_savedVisible.push_back(c->isVisible());
      c->setVisible(false);
    }
  }

  void disableButtonSe() override { m_isPlaySe = false; }

  void close() override {
    if (m_closeCallback) {
      // The callback moves to a local and the member is emptied before the call, so a close() made
      // from within the callback does not call it again.
      CloseCallback callback = std::move(m_closeCallback);
      m_closeCallback = nullptr;
      callback();
    }
    releaseBackKey();
    removeFromParent();
  }

  std::unique_ptr<Closer> createCloser() override { return std::make_unique<Closer>(*this); }

private:
  // Grows the window for the text's lines: those its line feeds start (a feed at the very end
  // starts none) and those the label's wrap breaks off within them. Up to four lines keep the
  // base height; L lines, L of five or more, make it L - 3 line heights taller, half above and
  // half below.
  void fitWindow(const std::string& text, int laidOutLines) {
    // A line feed is one unit in UTF-8 as in UTF-16.
    const long allFeeds = std::count(text.begin(), text.end(), '\n');
    long feeds = allFeeds;
    if (!text.empty() && text.back() == '\n') --feeds;
    // A text with one feed that is laid out in 6 lines has 6 - 2 = 4 wraps and so 5 breaks, which
    // adds 3 line heights. The lower bound of 0 covers a label that reports fewer lines than the
    // feeds make.
    const long wraps = std::max(0L, static_cast<long>(laidOutLines) - (allFeeds + 1));
    const long breaks = feeds + wraps;
    const float extra = breaks >= 4 ? m_text->getLineHeight() * static_cast<float>(breaks - 2) : 0.0f;
    const float h = m_baseHeight + extra;
    m_window->setContentSize(tovix2d::Size(m_window->getContentSize().width, h));
    m_text->setPositionY(m_baseTextY + extra / 2.0f);
    // The heading goes to the window's top edge and the buttons to its bottom edge, measured from
    // the anchor: with a height of 300 and an anchor of 0.5 they sit at 150 and -150.
    const float ay = m_window->getAnchorPoint().y;
    m_index->setPositionY(h * (1.0f - ay));
    m_group->setPositionY(-(h * ay));
  }

  // The search stays inside the chosen group so that a button comes from the set that belongs to
  // the type; Close is outside the groups and is sought from the whole box.
  tovix2d::Node& buttonNode(eButton button) {
    const char* name = kButtonNodes.at(static_cast<std::size_t>(button));
    return button == Close ? Tovix2dEx::child(*this, name) : Tovix2dEx::child(*m_group, name);
  }

  void press(eButton button, tovix2d::Node& node) {
    // From here no second button can be pressed while the first one's animation plays out.
    for (auto& entry : m_buttonListeners) entry.second->setDisable(true, kAllBits);
    releaseBackKey();
    m_pressedNode = &node;
    if (m_isPlaySe) Se::playSe(static_cast<Se::eID>(m_buttonSe[static_cast<std::size_t>(button)]), false);
    if (m_callback) {
      // The callback may drop the last other reference to this window.
      tovix2d::RefPtr<NoticeWindow> keep(this);
      // Runs a copy, so a callback that sets a new one does not replace the function being
      // executed.
      Callback callback = m_callback;
      callback(*this, button);
    }
  }

  // With Yes and No showing, No is pressed because it comes earlier in the order. When no button
  // shows, nothing happens and the box keeps the key.
  void onBackKey() {
    for (eButton button : kBackKeyOrder) {
      if (m_buttonListeners.count(button) == 0) continue;
      tovix2d::Node& node = buttonNode(button);
      if (!node.isVisible()) continue;
      press(button, node);
      return;
    }
  }

  void takeBackKey() {
    backKeyOwners().push_back(this);
    m_backKeyCallback->enable();
  }

  // With boxes A, B and C open, letting C go hands the key back to B, while letting B go first
  // just takes it off the list and C keeps the key. A second call finds no entry and returns.
  void releaseBackKey() {
    auto& owners = backKeyOwners();
    const auto it = std::find(owners.begin(), owners.end(), this);
    if (it == owners.end()) return;
    const bool wasTop = (it + 1) == owners.end();
    owners.erase(it);
    // Comes before the older box is enabled, because both use the same level.
    m_backKeyCallback->disable();
    if (wasTop && !owners.empty()) owners.back()->m_backKeyCallback->enable();
  }

  eType m_type;
  std::vector<eButton> m_buttons;
  Callback m_callback;
  CloseCallback m_closeCallback;
  // Held: a clean-up of the window may drop the listeners first.
  std::map<eButton, tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>> m_buttonListeners;
  // Set by a press and watched by updateCallback; null while no press is waiting to close the box.
  tovix2d::Node* m_pressedNode = nullptr;
  float m_baseHeight = 0.0f;
  float m_baseTextY = 0.0f;
  tovix2d::RefPtr<tovix2d::Node> m_blackLayer;
  tovix2d::RefPtr<Icon::Chara> m_chara;
  // Sound ids indexed by eButton; setButtonSe changes single entries.
  std::array<int32_t, kButtonNum> m_buttonSe = {0, 0, 2, 3, 0, 3, 0, 0};
  // Above zero while the contents are held back.
  float m_delay = 0.0f;
  uint8_t m_savedOpacity = 0;
  std::vector<bool> m_savedVisible;
  std::unique_ptr<System::BackKeyCallback> m_backKeyCallback = System::BackKeyCallback::create();
  bool m_isPlaySe = true;
  // Empty means the centre of the screen.
  std::optional<tovix2d::Vec2> m_position;
  bool m_withBlackLayer;
  bool m_usePlayerIcon;

  tovix2d::Node* m_group = nullptr;
  tovix2d::Node* m_help = nullptr;
  tovix2d::Node* m_window = nullptr;
  tovix2d::Label* m_text = nullptr;
  tovix2d::Node* m_index = nullptr;
};

// Without a render tree the window stays unattached, and the caller still gets it.
void attachToFront(NoticeWindow& window) {
  if (System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get()) {
    tree->attach(System::SceneRenderTree::eLAYER_FRONT_2D, &window);
  }
}

}  // namespace

// Attaches the box to nothing; the caller has to add it to a node or keep the reference.
tovix2d::RefPtr<NoticeWindow> NoticeWindow::create(eType type, std::vector<eButton> buttons, bool usePlayerIcon,
                                                   bool withBlackLayer) {
  return Tovix2dEx::createNode<NoticeWindowImpl, NoticeWindow>(type, std::move(buttons), usePlayerIcon,
                                                               withBlackLayer, std::nullopt);
}

tovix2d::RefPtr<NoticeWindow> NoticeWindow::createAndAddToFront2DLayer(eType type, std::vector<eButton> buttons,
                                                                       bool usePlayerIcon, bool withBlackLayer) {
  tovix2d::RefPtr<NoticeWindow> window = create(type, std::move(buttons), usePlayerIcon, withBlackLayer);
  attachToFront(*window);
  return window;
}

tovix2d::RefPtr<NoticeWindow> NoticeWindow::createAndAddToParentNodde(tovix2d::Node& parent, eType type,
                                                                      std::vector<eButton> buttons,
                                                                      bool usePlayerIcon, bool withBlackLayer) {
  const tovix2d::Size win = tovix2d::Director::getInstance()->getWinSize();
  // The parent lends its position alone, as the box itself goes onto the front layer. Half the
  // difference between the window and the base screen is added: 1200 against 1136 wide gives 32.
  const tovix2d::Vec2 position =
      parent.getPosition() +
      tovix2d::Vec2((win.width - Screen::getBaseWidth()) / 2, (win.height - Screen::getBaseHeight()) / 2);
  tovix2d::RefPtr<NoticeWindow> window = Tovix2dEx::createNode<NoticeWindowImpl, NoticeWindow>(
      type, std::move(buttons), usePlayerIcon, withBlackLayer, position);
  attachToFront(*window);
  return window;
}

}  // namespace Window

namespace Utils {

tovix2d::RefPtr<Window::NoticeWindow> createNoticeWindowHelper(Window::NoticeWindow::eType type,
                                                               std::vector<Window::NoticeWindow::eButton> buttons,
                                                               const std::string& text, bool playSe) {
  tovix2d::RefPtr<Window::NoticeWindow> window =
      Window::NoticeWindow::createAndAddToFront2DLayer(type, std::move(buttons), true, true);
  // Changes the order from the 1 set at creation to -1, which puts this box behind siblings of a
  // higher order.
  window->moveToBack();
  window->setTag(16772641);
  window->setText(text);
  if (playSe) Se::playOpenWindow();
  return window;
}

}  // namespace Utils
}  // namespace Menu
}  // namespace Corvane
