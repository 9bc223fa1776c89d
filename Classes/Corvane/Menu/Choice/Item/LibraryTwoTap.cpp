/*
 * Runs one list row that a first tap selects and a second tap decides, and that offers a decision
 * or a cancel button depending on its check mark. onSetupSub finds the child nodes by name, fills
 * m_nodes and then creates a button for each slot of m_buttons; the other methods work through
 * these two arrays, so setup has to run first. A button's use flag decides whether selecting the
 * row shows it, and updateButtonListItem moves that flag between Decision and Cancel. The row's
 * node comes from a template that load stores and getResource fetches under the same key.
 */
#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"

#include <functional>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace Choice {
namespace Item {
namespace {

constexpr const char* kTemplateKey = "Choice::Item::LibraryTwoTap";

class LibraryTwoTapCreator final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/library/kz_list_2tap_library.ccreator";
  }
};

// The lambdas given here capture locals of onSetupSub by reference, so they must run before this
// call returns. A child that is not found leaves its slot in m_nodes untouched, which is null on a
// first setup; that is why later code tests nodes for null.
void bind(tovix2d::Node* parent, const char* name, const std::function<void(tovix2d::Node&)>& fn) {
  Utils::execFuncWithChild(parent, name, fn);
}

}  // namespace

// The constructor is protected, so std::make_shared could not reach it. initPanelObject runs only
// after init has succeeded; a failed init yields a null pointer that the caller has to check.
std::shared_ptr<LibraryTwoTap> LibraryTwoTap::create() {
  std::shared_ptr<LibraryTwoTap> row(new LibraryTwoTap());
  if (!row->init()) return nullptr;
  row->initPanelObject();
  return row;
}

LibraryTwoTap::~LibraryTwoTap() {
  // The tap handlers installed in onSetupSub capture this, so the buttons leave the event listener
  // before the row is gone.
  for (ButtonInfo& info : m_buttons) {
    if (info.button != nullptr) info.button->removeFromEventListener();
  }
}

tovix2d::Node* LibraryTwoTap::getResource() { return List::Item::Basic::getTemplate(kTemplateKey); }

void LibraryTwoTap::load() {
  List::Item::Basic::setTemplate(kTemplateKey, Tovix2dEx::createNode<LibraryTwoTapCreator, tovix2d::Node>());
}

bool LibraryTwoTap::onInitSub() {
  setDecideMode(SecondTapDecides);
  return true;
}

void LibraryTwoTap::onSetupSub() {
  tovix2d::Node* root = getRootNode();
  auto at = [this](int i) -> tovix2d::Node*& { return m_nodes[static_cast<std::size_t>(i)]; };
  bind(root, "node_pnl_decision", [&](tovix2d::Node& decision) {
    bind(&decision, "node_select", [&](tovix2d::Node& select) {
      getSelectExpress()->setup(&select, Ui::Express::Visible::Type_Fade, false);
      bind(&select, "node_btn_decision", [&](tovix2d::Node& n) { at(BtnDecision) = &n; });
      bind(&select, "node_btn_cancel", [&](tovix2d::Node& n) { at(BtnCancel) = &n; });
    });
  });
  bind(root, "node_check_mark", [&](tovix2d::Node& mark) {
    at(CheckMarkNode) = &mark;
    bind(&mark, "spr_check_box", [&](tovix2d::Node& n) { at(CheckBox) = &n; });
    bind(&mark, "spr_check_mark", [&](tovix2d::Node& n) { at(CheckMark) = &n; });
  });
  bind(root, "node_icon_01", [&](tovix2d::Node& n) { at(Icon01) = &n; });
  bind(root, "lab_list_details_02", [&](tovix2d::Node& n) {
    // Both title indexes point at the same label, so text, position or visibility set through one
    // shows through the other.
    at(Title) = at(TitleRightOfIcon) = &n;
    // Keeps the x from the layout as the fixed base for adjustLabelPosition, which would otherwise
    // add its offset again on each call.
    m_titleX = n.getPositionX();
  });
  // Relies on the enum order: indexes 2 to 7 cover the check mark group, both buttons and the
  // picture. The title, at 0 and 1, keeps the visibility it has in the layout.
  for (int i = CheckMarkNode; i <= Icon01; ++i) {
    if (at(i) != nullptr) at(i)->setVisible(false);
  }
  const int32_t nodes[kBtnNum] = {BtnDecision, BtnCancel, CheckBox};
  for (int b = 0; b < kBtnNum; ++b) {
    ButtonInfo& info = m_buttons[static_cast<std::size_t>(b)];
    // On a repeated setup the old button is unregistered before its pointer is replaced; use also
    // falls back to false, so setBtn has to be called after setup.
    if (info.button != nullptr) info.button->removeFromEventListener();
    info.button = Menu::Button::Basic::create();
    info.use = false;
    info.node = nodes[b];
    // Without its node a button still exists but is never set up. The handler given here does
    // nothing until setCallbackTap supplies a real one.
    if (tovix2d::Node* node = at(info.node)) {
      info.button->setup(node, b, [this](const Menu::Button::CallbackInfo& i) { defaultTapCallBack(i); });
    }
  }
}

// Reaches only buttons in use, while onEnableSub switches all of them. With inputOnly set, the
// call goes to setEnableInput instead of setEnable.
void LibraryTwoTap::setEnable(bool on, bool inputOnly) {
  Panel::setEnable(on, inputOnly);
  for (ButtonInfo& info : m_buttons) {
    if (!info.use || info.button == nullptr) continue;
    if (inputOnly) {
      info.button->setEnableInput(on);
    } else {
      info.button->setEnable(on);
    }
  }
}

void LibraryTwoTap::onEnableSub(bool on) {
  for (ButtonInfo& info : m_buttons) {
    if (info.button != nullptr) info.button->setEnable(on);
  }
}

void LibraryTwoTap::onSelectSub(bool selected) {
  for (ButtonInfo& info : m_buttons) {
    if (!info.use) continue;
    if (tovix2d::Node* node = buttonNode(info)) node->setVisible(selected);
  }
  onEnableSub(selected);
  // Comes after onEnableSub, which on deselection has just disabled Check along with the others;
  // this call is made for both values of selected.
  if (auto& check = m_buttons[Check].button) check->expressEnable(true);
}

void LibraryTwoTap::setCallbackTap(eBTN button, TapCallback fn) {
  ButtonInfo& info = m_buttons[static_cast<std::size_t>(button)];
  if (info.button != nullptr) info.button->setCallbackTap(std::move(fn));
}

void LibraryTwoTap::setBtnVisible(eBTN button, bool visible) {
  const ButtonInfo& info = m_buttons[static_cast<std::size_t>(button)];
  if (!info.use) return;
  if (tovix2d::Node* node = buttonNode(info)) node->setVisible(visible);
}

void LibraryTwoTap::setVisible(eNODE node, bool on) {
  if (tovix2d::Node* n = m_nodes[static_cast<std::size_t>(node)]) n->setVisible(on);
}

bool LibraryTwoTap::isVisible(eNODE node) const {
  tovix2d::Node* n = m_nodes.at(static_cast<std::size_t>(node));
  return n != nullptr && n->isVisible();
}

// Changes the text without moving the label; adjustLabelPosition does that. A missing node is
// ignored, whereas the overload with an anchor passes it to refOfThrow.
void LibraryTwoTap::setTitle(const std::string& text) {
  tovix2d::Node* node = getNode(Title);
  if (node == nullptr) return;
  ::refOfThrow(dynamic_cast<tovix2d::Label*>(node), "mNodeList", __FILE__, __LINE__, "setTitle").setString(text);
  if (!node->isVisible()) node->setVisible(true);
}

void LibraryTwoTap::setTitle(const std::string& text, eNODE node, int anchor) {
  auto& label =
      ::refOfThrow(dynamic_cast<tovix2d::Label*>(getNode(node)), "mNodeList", __FILE__, __LINE__, "setTitle");
  label.setString(text);
  if (!label.isVisible()) label.setVisible(true);
  tovix2d::Node* reference = anchor == 1 ? getNode(CheckBox) : anchor == 2 ? getNode(Icon01) : nullptr;
  if (reference == nullptr) return;
  // The label and its anchor may have different parents, so their distance is measured in world
  // space and then applied to the label's local x. With the anchor at 100 and 30 wide, and the
  // label at world 120 and local 50, the new x is 100 - 120 + 30 + 50 + 8 = 68. A second call
  // gives the same x, as the label's world position has moved along.
  const float xa = reference->convertToWorldSpace(tovix2d::Vec2::ZERO).x;
  const float xl = label.convertToWorldSpace(tovix2d::Vec2::ZERO).x;
  label.setPositionX(xa - xl + reference->getContentSize().width + label.getPositionX() + 8.0f);
}

void LibraryTwoTap::setGeneralIcon(const std::string& file) {
  auto& sprite = ::refOfThrow(dynamic_cast<tovix2d::Sprite*>(getNode(Icon01)), "mNodeList", __FILE__, __LINE__,
                              "setGeneralIcon");
  Ui::Utils::changeSprite(sprite, file);
}

void LibraryTwoTap::setCheckBox() {
  // The box is a child of CheckMarkNode and setup hid both, so both have to be shown. The mark
  // itself stays as it is.
  setVisible(CheckMarkNode, true);
  setVisible(CheckBox, true);
}

// Swaps the two buttons by check state: marked true takes Decision out of use and hides it, then
// puts Cancel in use and shows it; false does the reverse.
void LibraryTwoTap::updateButtonListItem(bool marked) {
  setVisible(CheckMark, marked);
  ButtonInfo& going = m_buttons[marked ? Decision : Cancel];
  ButtonInfo& staying = m_buttons[marked ? Cancel : Decision];
  if (going.use) {
    if (tovix2d::Node* node = buttonNode(going)) node->setVisible(false);
  }
  going.use = false;
  staying.use = true;
  if (tovix2d::Node* node = buttonNode(staying)) node->setVisible(true);
}

void LibraryTwoTap::resetButtonStat() {
  ButtonInfo& decision = m_buttons[Decision];
  decision.use = true;
  // Decision is in use again but hidden, because onSelectSub shows the buttons in use once the row
  // is selected.
  if (tovix2d::Node* node = buttonNode(decision)) node->setVisible(false);
  ButtonInfo& cancel = m_buttons[Cancel];
  if (cancel.use) {
    if (tovix2d::Node* node = buttonNode(cancel)) node->setVisible(false);
  }
  setVisible(CheckMark, false);
}

// Moves the title right by the widths of the box and picture that are visible, so call it after
// changing their visibility. With m_titleX 40, a box 30 wide and a picture 50 wide, x becomes 40 +
// 80 + 8 = 128; with neither visible it is 48.
void LibraryTwoTap::adjustLabelPosition() {
  float offset = 0.0f;
  if (tovix2d::Node* box = getNode(CheckBox); box != nullptr && box->isVisible()) offset += box->getContentSize().width;
  if (tovix2d::Node* icon = getNode(Icon01); icon != nullptr && icon->isVisible()) {
    offset += icon->getContentSize().width;
  }
  if (tovix2d::Node* title = getNode(Title)) title->setPositionX(m_titleX + offset + 8.0f);
}

void LibraryTwoTap::changeButtonText(eBTN button, const std::string& frame) {
  const ButtonInfo& info = m_buttons.at(static_cast<std::size_t>(button));
  if (info.node == -1) return;
  tovix2d::Node* node = m_nodes.at(static_cast<std::size_t>(info.node));
  if (node == nullptr) return;
  // The decision button keeps its caption sprite under node_focus, the others directly under their
  // own node.
  tovix2d::Node* from = info.node == BtnDecision ? Tovix2dEx::findChild(*node, "node_focus") : node;
  if (from == nullptr) return;
  if (auto* text = Tovix2dEx::findChild<tovix2d::Sprite>(*from, "spr_txt")) Ui::Utils::changeSprite(*text, frame);
}

}  // namespace Item
}  // namespace Choice
}  // namespace Menu
}  // namespace Corvane
