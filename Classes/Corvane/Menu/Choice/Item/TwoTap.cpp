/*
 * Runs the general select-then-decide row, with up to six strip buttons, a check box, icons and
 * several title labels. onSetupSub resolves the named children into m_nodes, hides optional ones
 * and ties each entry of m_buttons to its node through kButtonNodes; the rest of the code reaches
 * nodes and buttons through those arrays, so setup comes first. Selecting the row shows the
 * buttons whose use flag is set and enables the strip, and deselecting reverses that. Titles are
 * placed relative to an icon, the check box or the decision button when their text is set.
 */
#include "Corvane/Menu/Choice/Item/TwoTap.h"

#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Icon/New.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace Choice {
namespace Item {
namespace {

constexpr const char* kTemplateKey = "Choice::Item::TwoTap";
// Indexed by eBTN, with eNODE values as entries: Decision (0) gives 8, Cancel02 (5) gives 13, and
// Check (6) gives 6, the CheckBox node. A change to either enum has to be carried over here.
constexpr std::array<int32_t, TwoTap::kBtnNum> kButtonNodes = {8, 9, 10, 11, 12, 13, 6};

class TwoTapCreator final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_list_2tap.ccreator"; }
};

// The callbacks capture locals by reference, so they have to run before this returns. A child that
// is not found leaves its slot as it was.
void bind(tovix2d::Node* parent, const char* name, const std::function<void(tovix2d::Node&)>& fn) {
  Utils::execFuncWithChild(parent, name, fn);
}

}  // namespace

// initPanelObject runs only once init has succeeded; the caller gets null when init fails. The
// protected constructor rules out std::make_shared.
std::shared_ptr<TwoTap> TwoTap::create() {
  std::shared_ptr<TwoTap> row(new TwoTap());
  if (!row->init()) return nullptr;
  row->initPanelObject();
  return row;
}

TwoTap::~TwoTap() {
  m_checkBoxCallback = nullptr;
  for (ButtonInfo& info : m_buttons) {
    // The buttons' handlers capture this, so they are unregistered before the row releases them.
    if (info.button != nullptr) info.button->removeFromEventListener();
    info.button.reset();
  }
}

tovix2d::Node* TwoTap::getResource() { return List::Item::Basic::getTemplate(kTemplateKey); }

void TwoTap::load() {
  List::Item::Basic::setTemplate(kTemplateKey, Tovix2dEx::createNode<TwoTapCreator, tovix2d::Node>());
}

bool TwoTap::onInitSub() {
  setDecideMode(SecondTapDecides);
  return true;
}

void TwoTap::onSetupSub() {
  tovix2d::Node* root = getRootNode();
  auto at = [this](int i) -> tovix2d::Node*& { return m_nodes[static_cast<std::size_t>(i)]; };
  bind(root, "node_pnl_decision", [&](tovix2d::Node& decision) {
    bind(&decision, "node_select", [&](tovix2d::Node& select) {
      getSelectExpress()->setup(&select, Ui::Express::Visible::Type_Fade, false);
      const char* names[] = {"node_btn_decision", "node_btn_details",  "node_btn_cancel",
                             "node_btn_allocate", "node_btn_keep",     "node_btn_cancel_02"};
      // The order of names has to match the enum from BtnDecision on: i = 3 puts node_btn_allocate
      // in slot 11, BtnAllocate.
      for (int i = 0; i < 6; ++i) bind(&select, names[i], [&](tovix2d::Node& n) { at(BtnDecision + i) = &n; });
    });
  });
  bind(root, "node_check_mark", [&](tovix2d::Node& mark) {
    at(CheckMarkNode) = &mark;
    bind(&mark, "spr_check_box", [&](tovix2d::Node& n) { at(CheckBox) = &n; });
    bind(&mark, "spr_check_mark", [&](tovix2d::Node& n) { at(CheckMark) = &n; });
  });
  bind(root, "node_icon_01", [&](tovix2d::Node& n) { at(Icon01) = &n; });
  bind(root, "node_ic_male", [&](tovix2d::Node& n) { at(IconMale) = &n; });
  bind(root, "node_ic_female", [&](tovix2d::Node& n) { at(IconFemale) = &n; });
  bind(root, "node_icon_new", [&](tovix2d::Node& n) { at(IconNew) = &n; });
  bind(root, "node_icon_keep", [&](tovix2d::Node& n) { at(IconKeep) = &n; });
  bind(root, "lab_star", [&](tovix2d::Node& n) {
    // Star has to be a Label, since setLabelColor later casts the node it is given to one.
    at(Star) = &::refOfThrow(dynamic_cast<tovix2d::Label*>(&n), "mNodeList", __FILE__, __LINE__, "onSetupSub");
    Utils::setStarLavelColor(n, Utils::eStarColorType::Normal);
  });
  // TitleRight and TitleLeftOfBtn share one label, as TitleLeft and TitleRightOfIcon do below.
  // Hiding or changing one affects its twin, so the list of hidden indexes needs just 0 and 2 for
  // these four.
  bind(root, "lab_list_details_03", [&](tovix2d::Node& n) { at(TitleRight) = at(TitleLeftOfBtn) = &n; });
  bind(root, "lab_list_details", [&](tovix2d::Node& n) { at(TitleCenter) = &n; });
  bind(root, "lab_list_details_02", [&](tovix2d::Node& n) { at(TitleLeft) = at(TitleRightOfIcon) = &n; });
  bind(root, "node_new", [&](tovix2d::Node& n) { at(New) = &n; });

  const int hidden[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20};
  for (int i : hidden) {
    if (at(i) != nullptr) at(i)->setVisible(false);
  }
  for (int b = 0; b < kBtnNum; ++b) {
    ButtonInfo& info = m_buttons[static_cast<std::size_t>(b)];
    // A repeated setup unregisters the earlier button before replacing it. The use flags are
    // cleared as well, so choose buttons with setBtn after setup.
    if (info.button != nullptr) info.button->removeFromEventListener();
    info.button = Menu::Button::Basic::create();
    info.node = kButtonNodes[static_cast<std::size_t>(b)];
    info.use = false;
    if (tovix2d::Node* node = at(info.node)) {
      info.button->setup(node, b, [this](const Menu::Button::CallbackInfo& i) { defaultTapCallBack(i); });
    }
  }
}

// Passes the state on to buttons in use only; setAllBtnEnable and setAllBtnEnableInput reach the
// unused ones too.
void TwoTap::setEnable(bool on, bool inputOnly) {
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

void TwoTap::setPause(bool paused) {
  Panel::setPause(paused);
  for (ButtonInfo& info : m_buttons) {
    if (info.use && info.button != nullptr) info.button->pause(paused);
  }
}

void TwoTap::onSelectSub(bool on) {
  // Goes through setBtnVisible, so a button that is not in use stays as it is even when the row is
  // selected.
  setAllBtnVisible(on);
  onEnableSub(on);
  // Comes after onEnableSub, which also switches Check, and runs on selection and deselection
  // alike.
  if (auto& check = m_buttons[Check].button) check->expressEnable(true);
}

void TwoTap::setTitleText(eNODE node, const std::string& text) {
  auto& label = ::refOfThrow(dynamic_cast<tovix2d::Label*>(getNode(node)), "mNodeList", __FILE__, __LINE__,
                             "setTitle");
  label.setString(text);
  if (!label.isVisible()) label.setVisible(true);
}

void TwoTap::setTitle(const std::string& text, eNODE node, int kind) {
  auto& label = ::refOfThrow(dynamic_cast<tovix2d::Label*>(getNode(node)), "mNodeList", __FILE__, __LINE__,
                             "setTitle");
  label.setString(text);
  // A visible label counts as already placed, so later calls replace only its text. Hiding the
  // label first makes the next call place it again.
  if (label.isVisible()) return;
  label.setVisible(true);
  tovix2d::Node* reference = nullptr;
  if (kind == 1) reference = getNode(IconMale);
  if (kind == 2) reference = getNode(IconFemale);
  if (kind == 3) reference = getNode(CheckBox);
  if (reference == nullptr) return;
  // World coordinates bridge the different parents of label and reference. With the reference at
  // 100 and 40 wide, and the label at world 130 and local 60, x becomes 60 + (100 - 130) + 40 + 8
  // = 78.
  const float referenceX = reference->convertToWorldSpace(tovix2d::Vec2::ZERO).x;
  const float labelX = label.convertToWorldSpace(tovix2d::Vec2::ZERO).x;
  label.setPositionX(label.getPositionX() + (referenceX - labelX) + reference->getContentSize().width + 8.0f);
}

void TwoTap::setTitleLeftOfBtn(const std::string& text) {
  setTitleText(TitleLeftOfBtn, text);
  // Takes the starting x from the shared template, not from this row's label, so repeated calls do
  // not drift. With a template x of 300 and a button 120 wide, the label lands at 300 - 120 + 12 =
  // 192; without a decision node it lands at 312.
  tovix2d::Node& scene = Tovix2dEx::child(*getResource(), "lab_list_details_03");
  const float buttonWidth = getNode(BtnDecision) != nullptr ? getNode(BtnDecision)->getContentSize().width : 0.0f;
  getNode(TitleLeftOfBtn)->setPositionX(scene.getPositionX() - buttonWidth + 12.0f);
}

void TwoTap::setVisible(eNODE node, bool on) {
  tovix2d::Node* target = getNode(node);
  if (target == nullptr) return;
  target->setVisible(on);
  // The picture for the new mark is built on the first showing of IconNew or New and put under
  // that node. A set m_newIcon stops a second one from being created.
  if ((node != IconNew && node != New) || !on || m_newIcon != nullptr) return;
  tovix2d::RefPtr<Icon::New> icon = Icon::New::create();
  target->addChild(icon.get());
  if (dynamic_cast<tovix2d::Scene*>(target) == nullptr) Tovix2dEx::adjustPosition(*icon);
  // The local RefPtr lets go at the end of the method and the parent node keeps the icon alive;
  // m_newIcon is just a plain pointer to it.
  m_newIcon = icon.get();
}

bool TwoTap::isVisible(eNODE node) const {
  tovix2d::Node* target = getNode(node);
  return target != nullptr && target->isVisible();
}

void TwoTap::setColorGray(eNODE node, bool gray) {
  if (tovix2d::Node* target = getNode(node)) Utils::setColorGray(*target, gray);
}

void TwoTap::setLabelColor(eNODE node, const tovix2d::Color4B& color) {
  ::refOfThrow(dynamic_cast<tovix2d::Label*>(getNode(node)), "mNodeList", __FILE__, __LINE__, "setLabelColor")
      .setTextColor(color);
}

// Writes to IconMale, not Icon01, so a title meant to sit beside this picture needs kind 1 in
// setTitle. The node itself has to be a Sprite.
void TwoTap::setGeneralIcon(const std::string& file) {
  auto& sprite = ::refOfThrow(dynamic_cast<tovix2d::Sprite*>(getNode(IconMale)), "mNodeList", __FILE__, __LINE__,
                              "setGeneralIcon");
  Ui::Utils::changeSprite(sprite, file);
}

void TwoTap::setCheckBox() {
  // The box lies under CheckMarkNode and setup hid both, so showing just one would draw nothing.
  if (tovix2d::Node* n = getNode(CheckMarkNode)) n->setVisible(true);
  if (tovix2d::Node* n = getNode(CheckBox)) n->setVisible(true);
}

tovix2d::Node* TwoTap::buttonNode(const ButtonInfo& info) const {
  return info.node < 0 ? nullptr : m_nodes.at(static_cast<std::size_t>(info.node));
}

void TwoTap::setBtnVisible(eBTN button, bool visible) {
  const ButtonInfo& info = m_buttons.at(static_cast<std::size_t>(button));
  if (!info.use) return;
  if (tovix2d::Node* node = buttonNode(info)) node->setVisible(visible);
}

void TwoTap::setCallbackTap(eBTN button, TapCallback fn) {
  ButtonInfo& info = m_buttons.at(static_cast<std::size_t>(button));
  if (info.button != nullptr) info.button->setCallbackTap(std::move(fn));
}

void TwoTap::setAllBtnVisible(bool visible) {
  for (int b = 0; b < kBtnNum; ++b) setBtnVisible(static_cast<eBTN>(b), visible);
}

void TwoTap::setAllBtnEnable(bool enable) {
  for (ButtonInfo& info : m_buttons) {
    if (info.button != nullptr) info.button->setEnable(enable);
  }
}

void TwoTap::setAllBtnEnableInput(bool enable) {
  for (ButtonInfo& info : m_buttons) {
    if (info.button != nullptr) info.button->setEnableInput(enable);
  }
}

void TwoTap::changeButtonText(eBTN button, const std::string& file) {
  const ButtonInfo& info = m_buttons.at(static_cast<std::size_t>(button));
  tovix2d::Node* node = buttonNode(info);
  if (node == nullptr) return;
  tovix2d::Node* from = info.node == BtnDecision ? &Tovix2dEx::child(*node, "node_focus") : node;
  auto* text = Tovix2dEx::findChild<tovix2d::Sprite>(*from, "spr_txt");
  if (text == nullptr) return;
  Ui::Utils::changeSprite(*text, file);
  // The caption picture says the button's word now; its label would draw the old one over it.
  if (text->getTexture() == nullptr) return;
  if (auto* label = Tovix2dEx::findChild<tovix2d::Label>(*from, "lab_txt")) label->setVisible(false);
}

// Keeps one of two buttons in use to match the check state. With isCheck true, offButton Decision
// and onButton Cancel, Decision is hidden and taken out of use while Cancel is put in use and
// shown; false swaps the roles. The button coming in is handled last, so passing the same one
// twice leaves it in use and visible.
void TwoTap::updateButtonAndCheckBoxLinked(bool isCheck, eBTN offButton, eBTN onButton) {
  if (tovix2d::Node* mark = getNode(CheckMark)) mark->setVisible(isCheck);
  ButtonInfo& going = m_buttons.at(static_cast<std::size_t>(isCheck ? offButton : onButton));
  ButtonInfo& staying = m_buttons.at(static_cast<std::size_t>(isCheck ? onButton : offButton));
  if (going.use) {
    if (tovix2d::Node* node = buttonNode(going)) node->setVisible(false);
  }
  going.use = false;
  staying.use = true;
  if (tovix2d::Node* node = buttonNode(staying)) node->setVisible(true);
}

void TwoTap::setCheckBoxCallbackTapIsContains(std::function<void(TwoTap*)> fn) {
  Menu::Panel::Basic* panel = getPanel();
  // Without a panel the callback is dropped, so call this once create has built the row.
  if (panel == nullptr) return;
  m_checkBoxCallback = std::move(fn);
  panel->setCallbackTapTouchInfo([this](tovix2d::Touch& touch, const Menu::Panel::CallbackInfo&) {
    tovix2d::Node* box = getNode(CheckBox);
    // Checked at tap time, so a later setBtn(Check, true) silences this path, leaving taps on the
    // box to the Check button.
    if (box == nullptr || !m_checkBoxCallback || m_buttons[Check].use) return;
    if (Tovix2dEx::isContains(*box, touch)) m_checkBoxCallback(this);
  });
}

}  // namespace Item
}  // namespace Choice
}  // namespace Menu
}  // namespace Corvane
