/*
 * Lets the user pick a number between a minimum and a maximum with single-step and large-step
 * buttons, then decide or close. The type chosen at creation selects which parts of one shared
 * scene are visible and how the labels are worked out. The owner supplies the range through
 * setData and hears back through callbacks. A decision or a tap on the close button is reported as
 * closed only after the button's animation has ended, which updateCallback watches for, while
 * close and closeWithoutSound report at once.
 */
#include "Corvane/Menu/NumericalSelectWindow.h"

#include <algorithm>
#include <array>

#include "Battle/ItemTbl.h"
#include "Corvane/Field/Menu/Door/KeyName.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/SynGameKey.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {

namespace {

// Indexes both kButtonNames and the listener array. The four stepping buttons must stay ahead of
// Left, because initializeCallback gives hold handling to everything up to DownStep.
enum eButton : int { Up1 = 0, Down1, UpStep, DownStep, Left, Right, ButtonNum };
constexpr std::array<const char*, ButtonNum> kButtonNames = {
    "node_btn_up01", "node_btn_down01", "node_btn_up02", "node_btn_down02", "node_btn_left", "node_btn_right",
};
// Agrees with the plus10 and minus10 sprites on the step buttons; a step callback replaces it.
constexpr int32_t kDefaultStep = 10;
constexpr int kBackKeyLevel = 3;
constexpr int kStoneKind = 7;
// In seconds: a held button starts repeating after half a second and then steps twelve times a
// second.
constexpr float kRepeatDelay = 0.5f;
constexpr float kRepeatInterval = 1.0f / 12.0f;
constexpr int kAllPauseBits = ~0;

class NumericalSelectWindowNode final : public NumericalSelectWindow {
public:
  NumericalSelectWindowNode(const InitializationParameter& param, eType type) : NumericalSelectWindow(param, type) {}
};

}  // namespace

struct NumericalSelectWindow::Impl {
  // Replaced in the constructor; the empty string only allows Impl to be default constructed.
  InitializationParameter param{""};
  eType type = SkillPoint;
  bool autoDisable = true;
  Data data;
  int32_t decideSe = Se::Decide;
  std::array<tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>, ButtonNum> listeners;
  // The button whose animation a pending close is waiting for, or null when no close is pending.
  tovix2d::RefPtr<tovix2d::Node> closingNode;
  // Keeps a button held at its limit from repeating the refusal sound; cleared when the touch ends
  // or is cancelled.
  bool limitSoundPlayed = false;
  std::function<int32_t(const Data&)> stepUp;
  std::function<int32_t(const Data&)> stepDown;
  std::function<void(const Data&)> changed;
  std::function<void(int32_t)> decided;
  std::function<void()> closed;
  std::unique_ptr<System::BackKeyCallback> backKey = System::BackKeyCallback::create();
};

NumericalSelectWindow::NumericalSelectWindow(const InitializationParameter& param, eType type)
    : m_impl(std::make_unique<Impl>()) {
  // Stored at construction because initializationParameter hands it out when the scene is loaded.
  m_impl->param = param;
  m_impl->type = type;
}

NumericalSelectWindow::~NumericalSelectWindow() {
  m_impl->backKey->disable();
  // The button callbacks capture this, so the listeners must leave the dispatcher before the
  // window goes.
  for (auto& listener : m_impl->listeners) {
    if (listener) listener->removeFromEventDispatcher();
  }
}

tovix2d::RefPtr<NumericalSelectWindow> NumericalSelectWindow::create(eType type) {
  return create(InitializationParameter(kSceneFile), type);
}

tovix2d::RefPtr<NumericalSelectWindow> NumericalSelectWindow::create(const InitializationParameter& param, eType type) {
  return Tovix2dEx::createNode<NumericalSelectWindowNode, NumericalSelectWindow>(param, type);
}

Tovix2dEx::CreatorHelper::InitializationParameter NumericalSelectWindow::initializationParameter() {
  return m_impl->param;
}

namespace {

tovix2d::Node& buttonNode(Tovix2dEx::CreatorHelper& window, int index) {
  return Tovix2dEx::child(window, kButtonNames[static_cast<std::size_t>(index)]);
}

void hide(Tovix2dEx::CreatorHelper& window, const char* name) { Tovix2dEx::child(window, name).setVisible(false); }

int32_t clampGold(int32_t value, int32_t extra) {
  // Multiplied in 64 bits: 100000 * 30000 is 3000000000, which would overflow int32_t. The product
  // is then limited to 0 up to kGoldMax.
  const int64_t total = static_cast<int64_t>(value) * extra;
  return static_cast<int32_t>(std::clamp<int64_t>(total, 0, NumericalSelectWindow::kGoldMax));
}

}  // namespace

void NumericalSelectWindow::initializeCallback() {
  Impl& d = *m_impl;
  // One scene serves all types, so each type hides the headers and labels that belong to the
  // others.
  switch (d.type) {
    case SkillPoint:
      d.decideSe = Se::SkillSet;
      hide(*this, "node_mini_header02");
      hide(*this, "node_lab_set02");
      hide(*this, "node_lab_set03");
      break;
    case Owned:
      hide(*this, "node_mini_header01");
      hide(*this, "node_lab_set02");
      hide(*this, "lab_skill_point");
      break;
    case Price:
      d.decideSe = Se::MoneyClink;
      hide(*this, "node_mini_header01");
      hide(*this, "node_lab_set01");
      hide(*this, "lab_skill_point");
      break;
    default:
      break;
  }
  if (d.type == Owned || d.type == Price) {
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(buttonNode(*this, UpStep), "spr_txt"),
                            "btn_txt_matome_plus10.png");
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(buttonNode(*this, DownStep), "spr_txt"),
                            "btn_txt_matome_minus10.png");
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(buttonNode(*this, Right), "spr_txt"),
                            "btn_txt_matome_decision.png");
  }

  for (int i = 0; i < ButtonNum; ++i) {
    tovix2d::Node& node = buttonNode(*this, i);
    Tovix2dEx::EventListenerTouchOneByOne* listener =
        Button::Utility::createAndAddEventListener(node, [this, i](tovix2d::Node& tapped) { onTap(i, tapped); });
    d.listeners[static_cast<std::size_t>(i)] = listener;
    // Left and Right act on a tap only; repeating them would decide or close more than once.
    if (i > DownStep) continue;
    listener->setRepeatDelay(kRepeatDelay);
    listener->setRepeatInterval(kRepeatInterval);
    listener->setCallbackRepeat([this, i](tovix2d::Node*) { onHold(i); });
    // Also runs on a cancelled touch, so the limit sound is ready again for the next press however
    // this one ended.
    listener->setCallbackEndedAndCanceled([this](tovix2d::Touch*, tovix2d::Node* n) {
      if (n != nullptr) Button::Utility::runEndedTouchAction(*n);
      m_impl->limitSoundPlayed = false;
    });
  }
  refreshGrayOut();
  // The back key goes straight to close, without a button animation to wait for.
  d.backKey->set([this] { close(); }, kBackKeyLevel);
}

void NumericalSelectWindow::onHold(int button) {
  Impl& d = *m_impl;
  const int32_t before = d.data.value;
  int32_t value = before;
  switch (button) {
    case Up1:
      // A step never leaves the range: from 95 with max 99, a step of 10 gives 99, not 105.
      value = std::min(before + 1, d.data.max);
      break;
    case Down1:
      value = std::max(before - 1, d.data.min);
      break;
    case UpStep:
      // Summed in 64 bits so that a large step near the top of int32_t is cut to max and does not
      // wrap.
      value = static_cast<int32_t>(
          std::min<int64_t>(static_cast<int64_t>(before) + (d.stepUp ? d.stepUp(d.data) : kDefaultStep), d.data.max));
      break;
    case DownStep:
      value = static_cast<int32_t>(std::max<int64_t>(
          static_cast<int64_t>(before) - (d.stepDown ? d.stepDown(d.data) : kDefaultStep), d.data.min));
      break;
    default:
      return;
  }
  // Stored before the callback, so changed already sees the new value.
  d.data.value = value;
  // No movement means the limit was already reached; changed is not called then.
  if (value == before) {
    if (!d.limitSoundPlayed) {
      d.limitSoundPlayed = true;
      Se::playNG();
    }
  } else {
    Se::playNumericalSelect();
    if (d.changed) d.changed(d.data);
  }
  // Redrawn after changed, so anything that callback writes with setData is shown too.
  refreshLabels();
  refreshGrayOut();
}

// Handles only Right and Left; the four stepping buttons do their work in onHold.
void NumericalSelectWindow::onTap(int button, tovix2d::Node& node) {
  Impl& d = *m_impl;
  if (button == Right) {
    // The starting value means nothing was chosen, so it is refused and the window stays open.
    if (d.data.value == d.data.start) {
      Se::playNG();
      return;
    }
    if (d.decided) d.decided(d.data.value);
    // With autoDisable off, the window stays enabled after a decision and closed is not called
    // from here.
    if (d.autoDisable) {
      d.closingNode = &node;
      enable(false);
    }
    Se::playSe(static_cast<Se::eID>(d.decideSe));
  } else if (button == Left) {
    d.closingNode = &node;
    enable(false);
    Se::playClose();
  }
}

void NumericalSelectWindow::updateCallback(float) {
  Impl& d = *m_impl;
  if (d.closingNode && d.closingNode->getNumberOfRunningActions() == 0) {
    // Cleared before the callback, so closed is called once per pending close and the owner may
    // open the window again from inside it.
    d.closingNode = nullptr;
    if (d.closed) d.closed();
  }
}

void NumericalSelectWindow::refreshLabels() {
  const Data& v = m_impl->data;
  switch (m_impl->type) {
    case SkillPoint:
      Ui::Utils::setLabelNum(Tovix2dEx::child(*this, "lab_skill_point_before"), v.extra);
      // Only the change from the start costs points: with extra 10, start 3 and value 5, 8 remain.
      Ui::Utils::setLabelNum(Tovix2dEx::child(*this, "lab_skill_point_after"), v.extra - v.value + v.start);
      Ui::Utils::setLabelNum(Tovix2dEx::child(*this, "lab_skill_point"), v.value);
      break;
    case Owned:
      Ui::Utils::setLabelNum(Tovix2dEx::child(*this, "lab_skill_point_before"), v.extra);
      Ui::Utils::setLabelNum(Tovix2dEx::child(*this, "lab_skill_point_after"), v.extra - v.value);
      Ui::Utils::setLabelNum(Tovix2dEx::child(*this, "lab_value"), v.value);
      Ui::Utils::setLabelNum(Tovix2dEx::child(*this, "lab_value_gold"), clampGold(v.value, v.extra));
      break;
    case Price:
      Ui::Utils::setLabelNum(Tovix2dEx::child(*this, "lab_value"), v.value);
      // Here extra is the price of one: 3 at 120 each shows 360.
      Ui::Utils::setLabelNum(Tovix2dEx::child(*this, "lab_value_gold"), clampGold(v.value, v.extra));
      break;
    default:
      break;
  }
}

void NumericalSelectWindow::refreshGrayOut() {
  const Data& v = m_impl->data;
  // When min equals max, all four stepping buttons are grey.
  Utils::setGrayOutNode(buttonNode(*this, Up1), v.value == v.max);
  Utils::setGrayOutNode(buttonNode(*this, Down1), v.value == v.min);
  Utils::setGrayOutNode(buttonNode(*this, UpStep), v.value == v.max);
  Utils::setGrayOutNode(buttonNode(*this, DownStep), v.value == v.min);
  Utils::setGrayOutNode(buttonNode(*this, Left), false);
  // The same test by which onTap refuses a decision; keep the two in step.
  Utils::setGrayOutNode(buttonNode(*this, Right), v.value == v.start);
}

// A close still waiting for its button's release is taken over: the owner hears of one close.
void NumericalSelectWindow::close() {
  // The back key is shut off first, so it cannot start a second close while the owner is being
  // told.
  m_impl->backKey->disable();
  enable(false);
  Se::playClose();
  m_impl->closingNode = nullptr;
  if (m_impl->closed) m_impl->closed();
}

// Same steps as close, for an owner that plays its own sound or none.
void NumericalSelectWindow::closeWithoutSound() {
  m_impl->backKey->disable();
  enable(false);
  m_impl->closingNode = nullptr;
  if (m_impl->closed) m_impl->closed();
}

void NumericalSelectWindow::setData(const Data& data) {
  // The record is taken as it is, without limiting value. Callers must pass min <= value <= max,
  // since the grey-out tests compare for equality. The changed callback is not called.
  m_impl->data = data;
  refreshLabels();
  refreshGrayOut();
}

const NumericalSelectWindow::Data& NumericalSelectWindow::getData() const { return m_impl->data; }

void NumericalSelectWindow::setItem(int itemId) {
  tovix2d::Node& header = Tovix2dEx::child(*this, "node_mini_header02");
  Tovix2dEx::child<tovix2d::Label>(header, "lab_item_name").setString(Ui::Utils::getItemName(itemId));
  auto& icon = Tovix2dEx::child<tovix2d::Sprite>(header, "spr_icon_item");
  const int kind = Item_GetKind(itemId);
  // Stones choose their icon by category, other items by kind. An index outside the icon table
  // leaves the previous icon standing.
  if (kind == kStoneKind) {
    const int category = Item_GetCategory1(itemId);
    if (category >= 0 && category < static_cast<int>(Utils::Icon::eStoneFiles::Num)) {
      Ui::Utils::changeSprite(icon, Utils::Icon::getStoneName(static_cast<Utils::Icon::eStoneFiles>(category)));
    }
  } else if (kind >= 0 && kind < static_cast<int>(Utils::Icon::eItemFiles::Num)) {
    Ui::Utils::changeSprite(icon, Utils::Icon::getItemName(static_cast<Utils::Icon::eItemFiles>(kind)));
  }
}

void NumericalSelectWindow::setWeapon(int itemId) {
  tovix2d::Node& header = Tovix2dEx::child(*this, "node_mini_header02");
  Tovix2dEx::child<tovix2d::Label>(header, "lab_item_name").setString(Ui::Utils::getItemName(itemId));
  const std::string path = Utils::getWeaponIconPath(Item_GetCategory1(itemId));
  // A category without an icon path keeps the sprite it had, while the name has already changed.
  if (!path.empty()) Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(header, "spr_icon_item"), path);
}

void NumericalSelectWindow::setKey(unsigned keyUid) {
  tovix2d::Node& header = Tovix2dEx::child(*this, "node_mini_header02");
  const KEY_INFO* key = SynGame_GetKeyInfo(keyUid);
  // A uid with no key record gives an empty name; the key icon is set either way.
  Tovix2dEx::child<tovix2d::Label>(header, "lab_item_name")
      .setString(key != nullptr ? Field::Menu::Door::makeKeyName(key) : std::string());
  Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(header, "spr_icon_item"),
                          Utils::Icon::getKeyName(Utils::Icon::eKeyFiles::Key));
}

void NumericalSelectWindow::enable(bool enable) {
  // Covers the six buttons only. The back key has its own switch in enableBackKey.
  for (auto& listener : m_impl->listeners) {
    if (listener) listener->setDisable(!enable, kAllPauseBits);
  }
}

void NumericalSelectWindow::enableBackKey(bool enable) {
  // Both ways of closing by call turn the back key off, and enable(true) does not turn it on
  // again, so this is needed when the window is reopened.
  if (enable) {
    m_impl->backKey->enable();
  } else {
    m_impl->backKey->disable();
  }
}

void NumericalSelectWindow::setAutoDisable(bool autoDisable) { m_impl->autoDisable = autoDisable; }
void NumericalSelectWindow::setCallbackStepUp(std::function<int32_t(const Data&)> f) { m_impl->stepUp = std::move(f); }
// Return a positive amount, since onHold subtracts it: 5 takes 20 to 15.
void NumericalSelectWindow::setCallbackStepDown(std::function<int32_t(const Data&)> f) {
  m_impl->stepDown = std::move(f);
}
// Called only when a button press really moves the value.
void NumericalSelectWindow::setCallbackChanged(std::function<void(const Data&)> f) { m_impl->changed = std::move(f); }
// Gets the chosen value before the buttons are disabled and before the decision sound.
void NumericalSelectWindow::setCallbackDecided(std::function<void(int32_t)> f) { m_impl->decided = std::move(f); }
// The one notice for every way out: the close button, an auto-disabling decision, the back key and
// both close calls.
void NumericalSelectWindow::setCallbackClosed(std::function<void()> f) { m_impl->closed = std::move(f); }

void NumericalSelectWindow::setSkillPointColorYellow(bool yellow) {
  Utils::setColorYellow(Tovix2dEx::child(*this, "lab_skill_point"), yellow);
}

// Overrides the sound that initializeCallback picked by type, so it has to come after that has
// run.
void NumericalSelectWindow::setDecideSe(int32_t id) { m_impl->decideSe = id; }

}  // namespace Menu
}  // namespace Corvane
