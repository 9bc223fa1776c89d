/*
 * Runs the battle's command panel: fight stands alone, and six other commands sit in two groups,
 * one in front of the other. create shows the chosen layout and setup wires its buttons, listeners
 * and back key. A touch outside the front group starts a swap, which a scheduled function takes
 * through its steps; setEnable calls made meanwhile wait for its end. For automatic battle, update
 * carries a simulated press on the fight button from touch to release and then calls the owner's
 * callback, so the owner has to keep calling update.
 */
#include "Corvane/Battle/Menu/Object/MainCommand.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Battle/Btl.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/System/BackKeyCallback.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Action.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Scheduler.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {
namespace {

using Corvane::Menu::Button::eBehavior;
using Corvane::Menu::Button::Select;
using Listener = Tovix2dEx::EventListenerTouchOneByOne;

// The panel's own bit of a listener's enable mask.
constexpr int kListenerBit = 1 << 4;
const char* const kSwapKey = "MainCommandImpl_updateChangeGroupSequence";
const char* const kSwapClip = "c_command_change";
const char* const kRoots[3] = {"node_command_01", "node_command_02", "node_command_03"};
// Indexed by command type, in step with m_buttons and the loops from Fight to Change.
const char* const kButtons[7] = {"node_button_fight",  "node_button_scout",    "node_button_item",  "node_button_escape",
                                 "node_button_order", "node_button_strategy", "node_button_change"};
using Type = MainCommand::eCommandType;
// Layout, then group, then place; the first group of a layout starts in front. Layout 1 differs
// from 0 in that Order and Escape change groups, while layout 2 starts with Order, Strategy and
// Change in front.
const Type kLayoutGroups[3][2][3] = {
    {{Type::Scout, Type::Item, Type::Escape}, {Type::Order, Type::Strategy, Type::Change}},
    {{Type::Scout, Type::Item, Type::Order}, {Type::Escape, Type::Strategy, Type::Change}},
    {{Type::Order, Type::Strategy, Type::Change}, {Type::Item, Type::Scout, Type::Escape}},
};

class MainCommandImpl final : public MainCommand {
public:
  enum eCommandGroup : int32_t { First = 0, Second = 1 };
  struct CommandGroupInfo {
    std::string name;
    std::string nodeName;
    std::array<eCommandType, 3> types;
    eCommandGroup group;
  };

  MainCommandImpl(tovix2d::Node& root, int layout) : m_root(&root), m_layout(layout) {
    m_backKey = System::BackKeyCallback::create();
    // All seven exist even when the scene lacks a node for one, because the other methods use them
    // without a test.
    for (auto& b : m_buttons) {
      b = Select::create();
      if (!b) throw std::runtime_error("MainCommand: a select button could not be made");
    }
  }

  ~MainCommandImpl() override {
    // A swap may still be running, and its scheduled function uses this panel.
    tovix2d::Director::getInstance()->getScheduler()->unschedule(kSwapKey, this);
    // Their callbacks reach this panel; the nodes may outlive it.
    for (Group& g : m_groups) {
      if (g.listener) g.listener->removeFromEventDispatcher();
    }
    if (m_autoOnListener) m_autoOnListener->removeFromEventDispatcher();
    if (m_autoOffListener) m_autoOffListener->removeFromEventDispatcher();
  }

  // Run once per panel: a second call would append the command types to the groups again. The
  // states given by behaviorOf are not applied here but by setEnable or a swap.
  void setup(Tovix2dEx::CreatorHelper* owner, Callback onTap, Callback onReject, BehaviorOf behaviorOf) override {
    if (m_root == nullptr) return;
    m_animation = owner != nullptr ? owner->animationManager() : nullptr;
    setupButton(*m_root, Fight, onTap, onReject);
    for (int g = 0; g < 2; ++g) {
      const CommandGroupInfo info{"", g == 0 ? "node_button_set01" : "node_button_set02",
                                  {kLayoutGroups[m_layout][g][0], kLayoutGroups[m_layout][g][1],
                                   kLayoutGroups[m_layout][g][2]},
                                  static_cast<eCommandGroup>(g)};
      tovix2d::Node* node = Tovix2dEx::findChild<tovix2d::Node>(*m_root, info.nodeName);
      // A missing group keeps no types and no listener, so groupOf gives -1 for its commands.
      if (node == nullptr) continue;
      Group& group = m_groups[static_cast<size_t>(info.group)];
      for (eCommandType t : info.types) {
        setupButton(*node, t, onTap, onReject);
        group.types.push_back(t);
      }
      group.node = node;
      group.listener = Listener::create(*node, 0);
      group.listener->setCallbackEnded([this](tovix2d::Touch* touch, tovix2d::Node*) {
        if (touch != nullptr) startSwap(*touch);
      });
    }
    m_behaviorOf = std::move(behaviorOf);

    m_autoOn = &Tovix2dEx::child(*m_root, "node_btn_auto_01");
    m_autoOff = &Tovix2dEx::child(*m_root, "node_btn_auto_02");
    m_autoText = &Tovix2dEx::child(*m_root, "node_txt_auto");
    m_autoText->setVisible(false);
    m_autoOnListener = Corvane::Menu::Button::Utility::createAndAddEventListener(
        Tovix2dEx::child(*m_autoOn, "spr_btn_base"), [this](tovix2d::Node&) {
          if (!isEnabled(m_autoOnListener.get())) return;
          Corvane::Menu::Se::playSelect();
          setRandomBattle(true);
        });
    m_autoOffListener = Corvane::Menu::Button::Utility::createAndAddEventListener(
        Tovix2dEx::child(*m_autoOff, "spr_btn_base"), [this](tovix2d::Node&) {
          if (!isEnabled(m_autoOffListener.get())) return;
          Corvane::Menu::Se::playSelect();
          setRandomBattle(false);
        });

    BattleMain* battle = BattleMain::GetInstance();
    // Takes over the setting of the battle in progress, so a new panel shows the same state.
    setRandomBattle(battle != nullptr && battle->isCurrentRandomBattle());
    lockRandomBattle(false);

    m_backKey->set(
        [this] {
          // Does what a tap on the visible automatic button would. Testing the listener lets a
          // lock block the key as well.
          if (!m_randomBattle && isEnabled(m_autoOnListener.get())) {
            Corvane::Menu::Se::playSelect();
            setRandomBattle(true);
          } else if (m_randomBattle && isEnabled(m_autoOffListener.get())) {
            Corvane::Menu::Se::playSelect();
            setRandomBattle(false);
          }
        },
        0);
    m_backKey->enable();
  }

  void setEnable(bool enable) override {
    // The swap's own end sets button states, which would overwrite a change made now. The last
    // request wins: disable followed by enable leaves enable.
    if (m_swapping) {
      m_pendingEnable = true;
      m_pendingValue = enable;
      return;
    }
    if (enable) {
      // Fight is in no group and keeps its full behaviour; the rear group's buttons are toned down
      // by applyBehavior.
      for (int t = Fight; t <= Change; ++t) applyBehavior(static_cast<eCommandType>(t), true);
      setGroupListeners();
    } else {
      for (auto& b : m_buttons) b->change(Corvane::Menu::Button::Disable);
      for (Group& g : m_groups) setListener(g.listener, false);
    }
    for (const char* name : {"spr_win_base", "spr_win_base_under"}) {
      if (tovix2d::Node* n = Tovix2dEx::findChild<tovix2d::Node>(*m_root, name)) {
        Corvane::Menu::Utils::setGrayOutNode(*n, !enable);
      }
    }
  }

  void hideCursorAll() override {
    for (auto& b : m_buttons) b->setVisibleCover(false);
  }
  void setSelectedAll(bool selected) override {
    for (auto& b : m_buttons) b->setVisibleSelectCover(selected);
  }
  void setSelected(eCommandType type, bool selected) override {
    // The cast turns a negative type into a huge number, so one comparison covers both ends.
    if (static_cast<uint32_t>(type) > None) throw std::out_of_range("MainCommand::setSelected");
    if (type == None) return;
    m_buttons[static_cast<size_t>(type)]->setVisibleSelectCover(selected);
  }
  void select(eCommandType type) override {
    // Sets all seven covers, so a type outside the range clears them all.
    for (int t = Fight; t <= Change; ++t) m_buttons[static_cast<size_t>(t)]->setVisibleSelectCover(t == type);
  }
  bool isNone(eCommandType type) const override { return type == None; }
  bool isRandomBattle() const override { return m_randomBattle; }
  bool isAutoDecideIdle() const override { return !m_autoPending; }

  void lockRandomBattle(bool lock) override {
    // Unlocking cannot override the system's ban, so a call with false may still lock. The current
    // automatic setting itself is left as it is.
    const bool locked = lock || !BattleMain::isCanRandomBattleForSystem();
    setListener(m_autoOnListener.get(), !locked);
    setListener(m_autoOffListener.get(), !locked);
    Corvane::Menu::Utils::setGrayOutNode(*m_autoOn, locked);
    Corvane::Menu::Utils::setGrayOutNode(*m_autoOff, locked);
    if (locked) {
      m_backKey->disable();
    } else {
      m_backKey->enable();
    }
  }

  void requestAutoDecide() override {
    m_autoPending = true;
    if (m_autoText != nullptr) m_autoText->setVisible(false);
    // Starts at once if automatic battle is on; otherwise the request waits until update finds it
    // on.
    if (m_randomBattle) startAutoPress();
  }

  bool isAllDisabled() const override {
    for (const auto& b : m_buttons) {
      if (!b->check(Corvane::Menu::Button::Disable)) return false;
    }
    return true;
  }

  void setCursor(eCommandType type, bool visible) override {
    if (static_cast<uint32_t>(type) > Change) throw std::out_of_range("MainCommand::setCursor");
    m_buttons[static_cast<size_t>(type)]->setVisibleCover(visible);
  }

  void update() override {
    // Serves a request made before automatic battle was switched on, but not while the whole panel
    // is disabled.
    if (m_randomBattle && m_autoPending && !isAllDisabled()) startAutoPress();
    if (!m_autoRunning) return;
    if (m_pressAction) {
      if (!m_pressAction->isDone()) return;
      m_pressAction.reset();
      // The release starts only when the press is done, and the callback waits for a later update
      // in turn.
      m_releaseAction = Corvane::Menu::Button::Utility::createEndedTouchAction();
      fightRoot().runAction(m_releaseAction.get());
      return;
    }
    if (m_releaseAction && !m_releaseAction->isDone()) return;
    m_releaseAction.reset();
    // Cleared before the callback, so that the callback can request the next automatic press.
    m_autoRunning = false;
    if (m_autoDecideCallback) m_autoDecideCallback();
  }

  void setAutoDecideCallback(std::function<void()> callback) override { m_autoDecideCallback = std::move(callback); }

  void setRandomBattle(bool on) override {
    // Only switching on can be refused; switching off always goes through.
    if (on && !BattleMain::isCanRandomBattleForSystem()) return;
    m_randomBattle = on;
    if (m_autoOff != nullptr) m_autoOff->setVisible(on);
    if (m_autoOn != nullptr) m_autoOn->setVisible(!on);
    if (BattleMain* battle = BattleMain::GetInstance()) battle->setCurrentRandomBattle(on);
  }

  Select& button(eCommandType type) const override {
    if (static_cast<uint32_t>(type) > Change) throw std::out_of_range("MainCommand::button");
    return *m_buttons[static_cast<size_t>(type)];
  }
  int frontGroup() const override { return m_front; }
  bool isSwapping() const override { return m_swapping; }

private:
  // One of the two button sets. The node stays null if the scene lacks it, and the clip is held
  // just for the length of a swap.
  struct Group {
    tovix2d::Node* node = nullptr;
    std::vector<eCommandType> types;
    tovix2d::RefPtr<Listener> listener;
    tovix2d::RefPtr<creator::AnimateClip> clip;
  };

  // Any bit set by anyone counts as disabled, while setListener changes the panel's bit alone, so
  // other disabling stays in force.
  static bool isEnabled(const Listener* listener) { return listener != nullptr && listener->disableBits() == 0; }
  static void setListener(Listener* listener, bool enabled) {
    if (listener != nullptr) listener->setDisable(!enabled, kListenerBit);
  }

  // The new texture fills the button's place: taking the image's own size would shift the
  // face and label, which stand from the sprite's corner, onto the neighbouring buttons.
  static void retexture(tovix2d::Sprite* sprite, const std::string& path) {
    if (sprite == nullptr) return;
    const tovix2d::Size size = sprite->getContentSize();
    sprite->setTexture(path);
    sprite->setContentSize(size);
  }

  void setupButton(tovix2d::Node& parent, eCommandType t, const Callback& onTap, const Callback& onReject) {
    tovix2d::Node* node = Tovix2dEx::findChild<tovix2d::Node>(parent, kButtons[t]);
    if (node == nullptr) return;
    Select& b = *m_buttons[static_cast<size_t>(t)];
    b.setup(node, t, onTap);
    b.setCallbackReject(onReject);
    if (tovix2d::Node* cover = Tovix2dEx::findChild<tovix2d::Node>(*node, "spr_select_cover02")) {
      cover->setVisible(false);
    }
    if (t == Escape && Btl_GetRule(0x20) != 0) {
      retexture(Tovix2dEx::findChild<tovix2d::Sprite>(*node, "spr_default"), "2D/textures/btn_bt_abstention.png");
      retexture(Tovix2dEx::findChild<tovix2d::Sprite>(*node, "spr_cover"), "2D/textures/btn_bt_abstention_select.png");
      // The button now gives the duel up: its label must not promise an escape.
      if (auto* label = Tovix2dEx::findChild<tovix2d::Label>(*node, "lab_command")) label->setString("Give up");
    }
  }

  // -1 for a type in no group (fight, or a group the scene lacks).
  int groupOf(eCommandType t) const {
    for (int g = 0; g < 2; ++g) {
      for (eCommandType u : m_groups[static_cast<size_t>(g)].types) {
        if (u == t) return g;
      }
    }
    return -1;
  }

  // A rear button, or any button when groupAware is false, must not act on taps: Execute becomes
  // DisableInput and Reject becomes Disable. With layout 0 and m_front 1, Item is in group 0 and
  // is toned down, while Fight, in group -1, is not. m_behaviorOf must hold a function by now.
  void applyBehavior(eCommandType t, bool groupAware) {
    eBehavior b = m_behaviorOf(t);
    const int g = groupOf(t);
    if (!groupAware || (g >= 0 && g != m_front)) {
      if (b == Corvane::Menu::Button::Reject) b = Corvane::Menu::Button::Disable;
      if (b == Corvane::Menu::Button::Execute) b = Corvane::Menu::Button::DisableInput;
    }
    m_buttons[static_cast<size_t>(t)]->change(b);
  }

  void setGroupListeners() {
    // Only the rear group listens, since touching it is what brings it forward; the front group
    // leaves touches to its buttons.
    setListener(m_groups[static_cast<size_t>(1 - m_front)].listener.get(), true);
    setListener(m_groups[static_cast<size_t>(m_front)].listener.get(), false);
  }

  // Fight is left out, as the swap did not change it.
  void reenableGroups() {
    for (const Group& g : m_groups) {
      for (eCommandType t : g.types) applyBehavior(t, true);
    }
    setGroupListeners();
  }

  void startSwap(tovix2d::Touch& touch) {
    const Group& front = m_groups[static_cast<size_t>(m_front)];
    // A touch inside the front group belongs to its buttons and starts no swap, even if the rear
    // listener reported it.
    if (front.node != nullptr && Tovix2dEx::isContains(*front.node, touch)) return;
    for (const Group& g : m_groups) {
      // Tones down both groups for the length of the swap, whichever is in front.
      for (eCommandType t : g.types) applyBehavior(t, false);
    }
    // Stops a second swap from starting before this one ends.
    for (Group& g : m_groups) setListener(g.listener.get(), false);
    m_swapStep = 0;
    m_swapping = true;
    m_target = 1 - m_front;
    tovix2d::Director::getInstance()->getScheduler()->schedule([this](float) { updateChangeGroupSequence(); }, this,
                                                               0.0f, false, kSwapKey);
    Corvane::Menu::Se::playChangeCommandGroup();
  }

  // A clip that could not be played counts as run through, so a swap never hangs.
  float progress(const Group& g) const {
    // Guards the division too: a zero duration gives 1, past the 0.5 the swap waits for.
    if (!g.clip || g.clip->clip() == nullptr || g.clip->clip()->getDuration() <= 0.0f) return 1.0f;
    return g.clip->elapsed() / g.clip->clip()->getDuration();
  }
  bool finished(const Group& g) const {
    return !g.clip || m_animation == nullptr || !m_animation->hasAnimationClip(g.node, kSwapClip);
  }

  void updateChangeGroupSequence() {
    if (!m_swapping) return;
    Group& front = m_groups[static_cast<size_t>(m_front)];
    Group& other = m_groups[static_cast<size_t>(1 - m_front)];
    switch (m_swapStep) {
      case 0:
        // With no manager no clip is held, and the later steps pass straight through.
        if (m_animation != nullptr) {
          if (front.node != nullptr) front.clip = m_animation->playAnimationClip(front.node, kSwapClip);
          if (other.node != nullptr) {
            other.clip = m_animation->playAnimationClip(other.node, kSwapClip, creator::AnimationClip::WrapMode::Reverse);
          }
        }
        m_swapStep = 1;
        break;
      case 1:
        // Depth changes hands when both clips are past the middle: with a duration of 0.4,
        // progress at 0.25 elapsed is 0.625, and the rear group is lifted to order 1.
        if (progress(front) > 0.5f && progress(other) > 0.5f) {
          if (other.node != nullptr) other.node->setLocalZOrder(1);
          if (front.node != nullptr) front.node->setLocalZOrder(0);
          m_swapStep = 2;
        }
        break;
      default:
        if (!finished(front) || !finished(other)) break;
        front.clip.reset();
        other.clip.reset();
        // This and the new m_front must precede the calls below: while m_swapping is set,
        // setEnable would only store the request again, and applyBehavior and setGroupListeners
        // read m_front.
        m_swapping = false;
        std::swap(m_front, m_target);
        if (m_pendingEnable) {
          m_pendingEnable = false;
          setEnable(m_pendingValue);
        } else {
          reenableGroups();
        }
        tovix2d::Director::getInstance()->getScheduler()->unschedule(kSwapKey, this);
        break;
    }
  }

  tovix2d::Node& fightRoot() const {
    tovix2d::Node* root = m_buttons[Fight]->getRoot();
    // Falls back to the panel root when fight has no node, so the press can still run to its end.
    return root != nullptr ? *root : *m_root;
  }

  void startAutoPress() {
    // Cleared before the running test, so a request made during a press is met by that press.
    m_autoPending = false;
    if (m_autoRunning) return;
    if (m_autoText != nullptr) {
      m_autoText->setVisible(true);
      m_autoText->setLocalZOrder(2);
    }
    m_buttons[Fight]->change(Corvane::Menu::Button::DisableInput);
    for (int t = Scout; t <= Change; ++t) m_buttons[static_cast<size_t>(t)]->change(Corvane::Menu::Button::Disable);
    m_pressAction = Corvane::Menu::Button::Utility::createBeganTouchAction();
    fightRoot().runAction(m_pressAction.get());
    m_autoRunning = true;
  }

  tovix2d::Node* m_root;
  int m_layout;
  std::array<std::shared_ptr<Select>, 7> m_buttons;
  std::array<Group, 2> m_groups;
  int m_front = 0;
  int m_target = 1;
  bool m_swapping = false;
  int m_swapStep = 0;
  creator::AnimationManager* m_animation = nullptr;
  // A setEnable call kept back during a swap; m_pendingValue is its argument.
  bool m_pendingEnable = false;
  bool m_pendingValue = false;
  BehaviorOf m_behaviorOf;
  bool m_randomBattle = false;
  bool m_autoRunning = false;
  bool m_autoPending = false;
  // Held so that update can ask isDone after the node has let the action go.
  tovix2d::RefPtr<tovix2d::Action> m_pressAction;
  tovix2d::RefPtr<tovix2d::Action> m_releaseAction;
  tovix2d::Node* m_autoOn = nullptr;
  tovix2d::Node* m_autoOff = nullptr;
  tovix2d::Node* m_autoText = nullptr;
  tovix2d::RefPtr<Listener> m_autoOnListener;
  tovix2d::RefPtr<Listener> m_autoOffListener;
  std::function<void()> m_autoDecideCallback;
  std::unique_ptr<System::BackKeyCallback> m_backKey;
};

}  // namespace

MainCommand::~MainCommand() = default;

int MainCommand::layoutOfSave() {
  // Tested first, so with both flags set the result is 2.
  if (SynGame_GetEvtBitFlg(1707) != 0) return 2;
  if (SynGame_GetEvtBitFlg(1706) != 0) return 1;
  return 0;
}

std::shared_ptr<MainCommand> MainCommand::create(Tovix2dEx::CreatorHelper* parent, Callback onTap, Callback onReject,
                                                 BehaviorOf behaviorOf, int layout) {
  // Checked before layout is used as an index into kRoots.
  if (parent == nullptr || layout < 0 || layout > 2) throw std::out_of_range("MainCommand::create: layout");
  tovix2d::Node& root = Tovix2dEx::child(parent->nodeTree(), kRoots[layout]);
  for (int l = 0; l < 3; ++l) {
    // The other layouts' roots may be absent from the scene; those present are hidden.
    if (tovix2d::Node* n = Tovix2dEx::findChild<tovix2d::Node>(parent->nodeTree(), kRoots[l])) n->setVisible(l == layout);
  }
  auto panel = std::make_shared<MainCommandImpl>(root, layout);
  panel->setup(parent, std::move(onTap), std::move(onReject), std::move(behaviorOf));
  return panel;
}

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
