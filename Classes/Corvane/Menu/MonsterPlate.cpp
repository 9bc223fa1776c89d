/*
 * Draws one monster's icon with its frame, marks and touch handling. resetMonsterPlateInfo is the
 * centre: it picks the size layout, looks up the mark nodes inside it, swaps the icon sprite and
 * applies the stored mark requests to the new monster; initialisation runs it once before the
 * listeners exist. In battle each update rotates the condition icons through two groups that share
 * one frame counter, while outside battle it watches the field status. Drag mode and button mode
 * use separate touch listeners, and the mode, pause and input locks are separate bits.
 */
#include "Corvane/Menu/MonsterPlate.h"

#include <array>
#include <string>

#include "Battle/BtlMns.h"
#include "Battle/BtlSts.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameParty.h"
#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/GrayscaleSpriteShader.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Touch.h"

namespace Corvane {
namespace Menu {
namespace {

using Child = MonsterPlate::eChildNode;

constexpr int kChildCount = static_cast<int>(Child::Num);
// Stands for "no icon current" in a rotating group. It equals the length of kStatusIcons and so
// lies above the indexes of both groups, 0 to 15 and 0 to 5.
constexpr int kNoIcon = 22;
constexpr int kGroup1Size = 16;
constexpr int kGroup2Size = 6;
constexpr uint32_t kRotationFrames = 60;
constexpr int kStatusKinds = 91;
constexpr const char* kIconName = "addtion_icon_sprite_node";
constexpr const char* kTouchClip = "c_monster_icon01";

// Indexed by eChildNode, so the order has to follow the enum. The names are looked up inside the
// current size layout, which means each layout needs all eleven.
constexpr std::array<const char*, kChildCount> kChildNames = {
    "spr_icon_size", "spr_icon_poison",  "node_icon_check", "node_icon_item",         "node_icon_waltz_change",
    "spr_bg_death",  "node_effect02",    "node_death_effect", "spr_icon_gender", "spr_icon_party_standby",
    "lab_star"};

// Indexed by the condition number from BtlSts_GetCondFromSts. Entries 0 to 15 form the first
// rotating group and 16 to 21 the second, so moving an entry across that border moves its icon to
// another node.
constexpr std::array<const char*, 22> kStatusIcons = {
    "icon_status_paralysis.png",       "icon_status_sleep.png",          "icon_status_confusion.png",
    "icon_status_poison.png",          "icon_status_curse.png",          "icon_status_nice_condition.png",
    "icon_status_bad_condition.png",   "icon_status_turn_off.png",       "icon_status_tension_up5.png",
    "icon_status_tension_up25.png",    "icon_status_tension_up50.png",   "icon_status_tension_up100.png",
    "icon_status_tension_down5.png",   "icon_status_tension_down25.png", "icon_status_tension_down50.png",
    "icon_status_tension_down100.png", "icon_status_waltz3.png",         "icon_status_waltz2.png",
    "icon_status_waltz1.png",          "icon_status_waltz0.png",         "icon_status_ring.png",
    "icon_status_none_revive.png"};

// Indexed by the record's field_status. Entry 0 stands for no status, and the values 5 to 12 share
// one picture.
constexpr std::array<const char*, 13> kFieldStatusIcons = {
    "",
    "icon_status_poison.png",
    "icon_status_paralysis.png",
    "icon_status_confusion.png",
    "icon_status_sleep.png",
    "icon_status_parameter_down.png",
    "icon_status_parameter_down.png",
    "icon_status_parameter_down.png",
    "icon_status_parameter_down.png",
    "icon_status_parameter_down.png",
    "icon_status_parameter_down.png",
    "icon_status_parameter_down.png",
    "icon_status_parameter_down.png"};

// Frame colours: the first is used when there is no battle monster, the other two tell the sides
// apart in battle.
const tovix2d::Color3B kFrameKept(255, 209, 90);
const tovix2d::Color3B kFramePlayer(200, 255, 255);
const tovix2d::Color3B kFrameEnemy(255, 170, 160);

class MonsterPlateImpl final : public MonsterPlate {
public:
  // computeSlotSize reads m_info, m_question and m_other. That works here because m_slot_size is
  // declared after them and members are initialised in declaration order.
  MonsterPlateImpl(const MonsterPlateInfo& info, ResetCallback reset)
      : m_info(info), m_reset(std::move(reset)), m_slot_size(computeSlotSize()) {
    m_shader.setGrayRate(0.0f);
  }

  // The listeners' lambdas capture this, so both leave the dispatcher before the members are
  // destroyed.
  ~MonsterPlateImpl() override {
    stopBlink();
    if (m_touch_listener != nullptr) m_touch_listener->removeFromEventDispatcher();
    if (m_tap_listener != nullptr) m_tap_listener->removeFromEventDispatcher();
  }

  InitializationParameter initializationParameter() override {
    return "2D/scene/common/kz_window_monster_plate01.ccreator";
  }

  void initializeCallback() override {
    // Settles the size node and fills m_child_node, which the rest of this method needs. The touch
    // listener is still null, so this first run skips the step that moves listeners.
    resetMonsterPlateInfo(m_info);
    tovix2d::Node& node = sizeNode();
    m_touch_listener = Tovix2dEx::EventListenerTouchOneByOne::create(node, 0);
    m_touch_listener->setCallbackBegan([this](tovix2d::Touch* t, tovix2d::Node*) { touchBegan(*t); });
    m_touch_listener->setCallbackMoved([this](tovix2d::Touch* t, tovix2d::Node* n) { touchMoved(*t, *n); });
    m_touch_listener->setCallbackEndedAndCanceled([this](tovix2d::Touch* t, tovix2d::Node*) { touchEnded(*t); });
    m_touch_listener->setCallbackLongTouch([this](tovix2d::Node*) {
      if (!m_long_press) return;
      // Called through a local copy, as in the other handlers: a callback that replaces or clears
      // itself would otherwise destroy the function object that is still running.
      const Callback call = m_long_press;
      call(*this);
    });
    m_listener_node = &node;
    makeTapListener(node);
    // A new plate starts in drag mode.
    m_tap_listener->setDisable(true, kModeBit);
    // Marks start hidden with their requests off, whatever the scene file shows, so callers ask
    // for marks after creation.
    for (int i = 0; i < kChildCount; ++i) {
      m_requests[i] = false;
      childNode(static_cast<Child>(i)).setVisible(false);
    }
  }

  void updateCallback(float) override {
    if (m_info.battleMonster != nullptr) {
      rotateStatusIcons(false);
      const BTLMNS& bm = *m_info.battleMonster;
      // For a side 1 monster with the item animation on, the icon flips when the counter wraps to
      // 0: about 60 updates shown, then 60 hidden. The counter is read after rotateStatusIcons has
      // advanced it.
      if (bm.side == 1 && m_info.field != nullptr && SynGame_GetMonsterNakamaRecord(m_info.field->kind, 3) != 0 &&
          m_item_icon && m_frame_counter == 0) {
        m_item_phase = !m_item_phase;
        setVisibleItemIcon(m_item_phase);
      }
    }
    refreshFieldStatusIcon();
  }

  const MonsterPlateInfo& monsterPlateInfo() const override { return m_info; }

  void resetMonsterPlateInfo(const MonsterPlateInfo& info) override {
    // Has to run before m_info and m_slot_size change. sizeNode() still gives the old layout here,
    // and an icon left in it would appear beside the new one when that size is used again.
    if (tovix2d::Node* holder = Tovix2dEx::findChild(sizeNode(), "node_monster01")) {
      if (tovix2d::Node* old = holder->getChildByName(kIconName)) old->removeFromParent();
    }
    m_info = info;
    m_slot_size = computeSlotSize();
    if (m_reset) {
      const ResetCallback call = m_reset;
      // The callback sees the new info, but m_child_node is refilled only after it returns.
      call(*this, m_info);
    }
    tovix2d::Node& node = sizeNode();
    // The layouts use the same child names, so the cached pointers must be taken again from the
    // new size node before childNode() is used below.
    for (int i = 0; i < kChildCount; ++i) m_child_node[i] = &Tovix2dEx::child(node, kChildNames[i]);
    // Listeners move only when the size node really changed. The touch listener gets a new target,
    // while the tap listener is made again, which also updates m_listener_node.
    if (m_touch_listener != nullptr && m_listener_node != &node) {
      m_touch_listener->changeTarget(node);
      makeTapListener(node);
    }
    auto& frame = Tovix2dEx::child<tovix2d::Sprite>(node, "spr_icon_monster_frame01");
    frame.setColor(m_info.battleMonster == nullptr ? kFrameKept : m_info.isPlayer() ? kFramePlayer : kFrameEnemy);
    Ui::Utils::changeSprite(frame, CommonMonsterPlate::monsterFrameFileName(shownStep()));
    Tovix2dEx::child(node, "spr_bg_player").setVisible(m_info.isPlayer());
    Tovix2dEx::child(node, "spr_bg_enemy").setVisible(!m_info.isPlayer());
    for (int s = 0; s < 4; ++s) Tovix2dEx::child(nodeTree(), kSizeNodes[s]).setVisible(s == m_slot_size);

    // A plate without a record is drawn as kind 1 with icon 0.
    const int kind = m_info.field != nullptr ? m_info.field->kind : 1;
    const uint16_t icon = m_info.field != nullptr ? static_cast<uint16_t>(m_info.field->icon) : 0;
    tovix2d::RefPtr<tovix2d::Sprite> sprite =
        Ui::Utils::createSprite(CommonMonsterPlate::monsterIconFileName(kind, icon, m_question, m_other || !m_info.isPlayer()));
    // A picture that cannot be created is replaced by the question picture of kind 1, so a missing
    // file still gives a usable plate.
    if (sprite == nullptr) sprite = Ui::Utils::createSprite(CommonMonsterPlate::monsterIconFileName(1, 0, true, false));
    tovix2d::Sprite& iconSprite = ::refOfThrow(sprite.get(), "monster_icon_sprite_ptr", "Classes/Corvane/Menu/MonsterPlate",
                                               222, "resetMonsterPlateInfo");
    // The name is how the next reset finds this sprite to remove it. The shared program state is
    // what lets setVisibleDeath turn the icon grey later.
    iconSprite.setName(kIconName);
    iconSprite.setGLProgramState(m_shader.programState());
    tovix2d::Node& holder = Tovix2dEx::child(node, "node_monster01");
    holder.addChild(&iconSprite);
    if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(iconSprite);

    // Requests outlive the monster, but each is checked again without force. A death mark forced
    // by playDeathEffect therefore disappears if the next monster is alive.
    for (int i = 0; i < kChildCount; ++i) setChildVisible(static_cast<Child>(i), m_requests[i], false);
    // Repeats the death mark through its own setter, because the loop changes only the node and
    // not the grey rate of the shader.
    setVisibleDeath(m_requests[static_cast<int>(Child::DeathBg)], false);
    if (m_info.field != nullptr) {
      const MONSTER_INFO& m = *m_info.field;
      if (m.sex <= 2) {
        if (auto* gender = dynamic_cast<tovix2d::Sprite*>(&childNode(Child::GenderIcon))) {
          Ui::Utils::changeSprite(*gender, Utils::getGenderIconPath(m.sex));
        }
      }
      const std::string& mark = CommonMonsterPlate::partyStanbyIconFileName(SynGame_GetMonsterAssign(m.uid));
      if (!mark.empty()) {
        if (auto* party = dynamic_cast<tovix2d::Sprite*>(&childNode(Child::PartyStandbyIcon))) {
          Ui::Utils::changeSprite(*party, mark);
        }
      } else if (isHibernateMonster(m.uid)) {
        // Sets the picture only. Outside battle stateAllows hides the status icon while
        // field_status is 0, so showing it for a hibernating monster is the work of
        // updateHibernateIcon.
        setStatusSprite(CommonMonsterPlate::hibernateIconFileName());
      }
      setSpriteStarIcon();
    }
    // Zero makes the refresh compare against "no status". A record with status 0 keeps the
    // hibernate picture set above, while a status such as 1 replaces it.
    m_field_status = 0;
    refreshFieldStatusIcon();
    setGrayOut(m_gray_out);
    // The sprites may belong to another layout now, so the current condition pictures are drawn
    // again even where the rotation would leave them alone.
    if (m_info.battleMonster != nullptr) rotateStatusIcons(true);
  }

  void setVisibleSizeIcon(bool show) override { request(Child::SizeIcon, show); }
  // Battle conditions are spread over two nodes, so both follow one switch.
  void setVisibleStatusIcon(bool show) override {
    request(Child::StatusIcon, show);
    request(Child::WaltzChangeIcon, show);
  }
  void setVisibleCheckIcon(bool show) override { request(Child::CheckIcon, show); }
  void setVisibleItemIcon(bool show) override { request(Child::ItemIcon, show); }
  void setVisibleEffect(bool show) override { request(Child::Effect, show); }
  void setVisibleGenderIcon(bool show) override { request(Child::GenderIcon, show); }
  void setVisiblePartyStandbyIcon(bool show) override { request(Child::PartyStandbyIcon, show); }
  void setVisibleStarIcon(bool show) override { request(Child::StarIcon, show); }
  bool isVisibleEffect() const override { return m_requests[static_cast<int>(Child::Effect)]; }
  // Only stores the flag, like setOtherPlayer. The layout and the icon follow at the next
  // resetMonsterPlateInfo.
  void setQuestion(bool question) override { m_question = question; }
  void setOtherPlayer(bool other) override { m_other = other; }

  // The grey rate follows what is really visible, not the argument: show without force on a living
  // monster leaves the icon in colour.
  void setVisibleDeath(bool show, bool force) override {
    setChildVisible(Child::DeathBg, show, force);
    m_shader.setGrayRate(childNode(Child::DeathBg).isVisible() ? 1.0f : 0.0f);
  }

  void enableTapAnimation(bool on) override {
    m_tap_animation = on;
    if (!on) stopTouchClip();
  }
  void enableSound(bool on) override { m_sound = on; }

  // Switching off leaves m_drag as it was, so that switching on can tell whether the drag listener
  // has to come back.
  void setEnable(bool on) override {
    if (on) {
      if (m_drag) enableTouch(true);
    } else {
      Tovix2dEx::adjustPosition(sizeNode());
      m_touch_listener->setDisable(true, kModeBit);
      m_tap_listener->setDisable(true, kModeBit);
    }
    setGrayOut(!on);
  }

  void enableDrag(bool on) override {
    m_drag = on;
    if (!on) Tovix2dEx::adjustPosition(sizeNode());
  }
  // Touches the drag listener alone. With false on a new plate neither listener reacts, since the
  // tap listener starts locked, and an owner can then put its own listener on the plate.
  void enableTouch(bool on) override {
    enableDrag(on);
    m_touch_listener->setDisable(!on, kModeBit);
  }
  bool isEnableDrag() const override { return m_drag; }
  // Uses its own bit on both listeners, so unlocking input does not undo a pause or change the
  // mode.
  void enableTouchInput(bool on) override {
    m_touch_listener->setDisable(!on, kInputBit);
    m_tap_listener->setDisable(!on, kInputBit);
  }

  // Exactly one of the two listeners holds the mode lock afterwards. Leaving button mode does not
  // turn dragging back on; that takes enableDrag or enableTouch.
  void setButtonMode(bool on) override {
    if (on) {
      enableDrag(false);
      stopTouchClip();
    }
    m_touch_listener->setDisable(on, kModeBit);
    m_tap_listener->setDisable(!on, kModeBit);
  }

  void playIconEffect() override {
    tovix2d::Node& effect = Tovix2dEx::child(nodeTree(), "node_effect01");
    effect.setVisible(true);
    play(&effect, "d_monster_icon");
  }
  // The backdrop is forced because the state may not count the monster as dead yet. The effect
  // node is shown without a request, so the next reset hides it.
  void playDeathEffect() override {
    tovix2d::Node& node = childNode(Child::DeathEffect);
    node.setVisible(true);
    setVisibleDeath(true, true);
    play(&node, "i_death_effect");
  }

  void setSelectCallback(Callback f) override { m_select = std::move(f); }
  void setDragCallback(Callback f) override { m_drag_cb = std::move(f); }
  void setReleaseCallback(ReleaseCallback f) override { m_release = std::move(f); }
  void setDoubleTouchCallback(Callback f) override { m_double = std::move(f); }
  void setLongPressCallback(Callback f) override { m_long_press = std::move(f); }
  void setButtonCallback(Callback f) override { m_button = std::move(f); }
  bool isTouching() const override { return m_touch_listener != nullptr && m_touch_listener->isTouching(); }
  std::optional<tovix2d::Vec2> touchMovedPosition() const override { return m_drag_position; }
  tovix2d::Node& touchNode() override { return sizeNode(); }

  void setBlink(bool show, bool blink) override {
    tovix2d::Node& node = childNode(Child::Effect);
    node.setVisible(show);
    if (!show) {
      stopBlink();
    } else if (blink) {
      // The running action is kept in m_blink so that repeated calls do not stack a second one on
      // the node.
      if (m_blink == nullptr) {
        m_blink = tovix2d::RefPtr<tovix2d::Action>(Ui::Utils::createActionBlink(node, 0.4f, 255, 0.6f, 0, true, true));
      }
    } else {
      node.setOpacity(255);
    }
  }

  void setItemIconAnimation(bool on) override {
    // An unchanged value returns early, so repeated calls neither restart the clip nor disturb the
    // phase that updateCallback flips.
    if (on == m_item_icon) return;
    m_item_icon = on;
    m_item_phase = on;
    setVisibleItemIcon(on);
    tovix2d::Node& item = childNode(Child::ItemIcon);
    if (on) {
      play(&item, "w_icon_item", creator::AnimationClip::WrapMode::Loop);
    } else if (animationManager() != nullptr) {
      animationManager()->stopAnimationClip(&item, "w_icon_item");
    }
  }

  void playActionAnimation() override { play(iconNode(), "i_bt_action"); }
  void playDamageAnimation() override { play(iconNode(), "i_bt_damage"); }
  void playRecoveryAnimation() override { play(iconNode(), "i_bt_recovery"); }

  uint32_t uid() const override { return m_info.field != nullptr ? m_info.field->uid : 0; }
  // Depends on m_slot_size, so a reference kept by a caller may point to a hidden layout after a
  // reset to another size.
  tovix2d::Node& sizeNode() override { return Tovix2dEx::child(nodeTree(), kSizeNodes[m_slot_size]); }

  // The value is remembered because a reset can switch to a layout whose nodes have not been
  // greyed.
  void setGrayOut(bool gray) override {
    m_gray_out = gray;
    tovix2d::Node& node = sizeNode();
    for (const char* name : {"node_monster01", "node_monster_bg", "node_icon_monster"}) {
      Utils::setGrayOutNode(Tovix2dEx::child(node, name), gray);
    }
  }

  void enablePause(bool on) override {
    m_touch_listener->setDisable(on, kPauseBit);
    m_tap_listener->setDisable(on, kPauseBit);
  }
  void setResetCallback(ResetCallback f) override { m_reset = std::move(f); }

  // Returns whether the monster hibernates. For such a monster it writes the request and the node
  // directly, since stateAllows would refuse the icon at field_status 0. A later reset applies
  // that check again, so this call has to be repeated after it.
  bool updateHibernateIcon(bool show) override {
    tovix2d::Node& status = childNode(Child::StatusIcon);
    const int i = static_cast<int>(Child::StatusIcon);
    if (m_info.field != nullptr && isHibernateMonster(m_info.field->uid)) {
      if (show) setStatusSprite(CommonMonsterPlate::hibernateIconFileName());
      m_requests[i] = show;
      status.setVisible(show);
      return true;
    }
    if (!show || status.isVisible()) {
      m_requests[i] = false;
      status.setVisible(false);
    }
    return false;
  }

  // Borrows the waltz node for the lock picture and shows it directly, because stateAllows accepts
  // that node in battle only. No request is stored, so a reset can hide it again.
  void updateLockIcon() override {
    if (m_info.field == nullptr || !isUnknownIcon(m_info.field)) return;
    tovix2d::Node& waltz = childNode(Child::WaltzChangeIcon);
    waltz.setVisible(true);
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(waltz, "spr_icon"), CommonMonsterPlate::lockIconFileName());
  }

private:
  // Reasons for locking a listener, kept as separate bits so that lifting one leaves the others in
  // force.
  static constexpr int kPauseBit = 1;
  static constexpr int kModeBit = 2;
  static constexpr int kInputBit = 4;
  static constexpr std::array<const char*, 4> kSizeNodes = {"node_s", "node_m", "node_g", "node_t"};

  // Index into kSizeNodes, 0 to 3. The casts to uint8_t turn a negative size into a large one, so
  // -1 becomes 255 and ends as 3.
  int computeSlotSize() const {
    if (m_question || m_other) return 0;
    const int size = m_info.field != nullptr ? static_cast<uint8_t>(SynGame_GetMonsterDataSize(
                                                   m_info.field->kind, &m_info.field->optional_feat))
                                             : static_cast<uint8_t>(EnmyKind_GetDataSize(1));
    // A class beyond the four layouts (damaged save) draws in the largest.
    return size > 3 ? 3 : size;
  }

  // A step beyond the two frames (damaged save) shows the first.
  uint8_t shownStep() const { return m_info.field != nullptr && m_info.field->step <= 1 ? m_info.field->step : 0; }

  // Valid only after resetMonsterPlateInfo has filled the table.
  tovix2d::Node& childNode(Child node) {
    tovix2d::Node* n = m_child_node.at(static_cast<int>(node));
    return ::refOfThrow(n, "m_child_node.at(static_cast<int>(node))", "Classes/Corvane/Menu/MonsterPlate", 625,
                        "childNode");
  }
  tovix2d::Node* iconNode() { return &Tovix2dEx::child(sizeNode(), "node_icon_monster"); }

  void request(Child node, bool show) { setChildVisible(node, show, false); }

  // The press feedback and the moved-out test belong to the node the listener is made on, so
  // moving to another size node makes the tap listener again, with the same lock reasons.
  void makeTapListener(tovix2d::Node& node) {
    // Read before the old listener is dropped. A paused plate in drag mode carries over 1 + 2 = 3;
    // the very first listener starts with 0.
    const int bits = m_tap_listener != nullptr ? m_tap_listener->disableBits() : 0;
    if (m_tap_listener != nullptr) m_tap_listener->removeFromEventDispatcher();
    m_tap_listener = Button::Utility::createAndAddEventListener(node, [this](tovix2d::Node&) { tapped(); });
    if (bits != 0) m_tap_listener->setDisable(true, bits);
    m_listener_node = &node;
  }

  // Decides whether a requested mark fits the monster's present state. Marks without a case here
  // follow their request alone. A plate with neither a battle monster nor a record counts as dead.
  bool stateAllows(Child node) const {
    const MONSTER_INFO* m = m_info.field;
    const BTLMNS* bm = m_info.battleMonster;
    switch (node) {
      case Child::StatusIcon:
        if (bm != nullptr) return m_group[0].current >= 0 && m_group[0].current < kNoIcon && m_group[0].mask != 0;
        return m != nullptr && m->prm.field_status != 0;
      case Child::CheckIcon:
        return m != nullptr && SynGame_GetMonsterNakamaRecord(m->kind, 3) != 0;
      case Child::WaltzChangeIcon:
        return bm != nullptr && m_group[1].current >= 0 && m_group[1].current < kNoIcon && m_group[1].mask != 0;
      case Child::DeathBg:
        if (bm != nullptr) return !BtlMns_CheckExsit(bm);
        return m == nullptr || m->prm.death != 0;
      case Child::PartyStandbyIcon:
        return m != nullptr && SynGame_GetMonsterAssign(m->uid) != 2;
      default:
        return true;
    }
  }

  void setChildVisible(Child node, bool show, bool force) {
    const int i = static_cast<int>(node);
    tovix2d::Node& n = childNode(node);
    // Stores what was asked, not what is shown, so a mark refused now can appear after a reset to
    // a monster that allows it.
    m_requests.at(i) = show;
    if (show && !force) show = stateAllows(node);
    n.setVisible(show);
  }

  void setStatusSprite(const std::string& name) {
    if (auto* sprite = dynamic_cast<tovix2d::Sprite*>(&childNode(Child::StatusIcon))) Ui::Utils::changeSprite(*sprite, name);
  }

  // Reads m_info.field without a test, so callers must have checked it.
  void setSpriteStarIcon() {
    auto& label = ::refOfThrow(dynamic_cast<tovix2d::Label*>(&childNode(Child::StarIcon)),
                               "dynamic_cast<tovix2d::Label*>(&childNode(eChildNode::StarIcon))",
                               "Classes/Corvane/Menu/MonsterPlate", 936, "setSpriteStarIcon");
    if (m_info.field->step != 0) {
      Utils::setLevelLabel(label, 100);
    } else {
      label.setString("");
    }
  }

  // Changes the picture only, and only when the value differs from the last one drawn. Whether the
  // icon is visible is settled by requests and resets.
  void refreshFieldStatusIcon() {
    if (m_info.field == nullptr || m_info.battleMonster != nullptr) return;
    const uint8_t value = static_cast<uint8_t>(m_info.field->prm.field_status);
    if (value == m_field_status) return;
    // A value beyond the table (damaged save) shows no icon.
    setStatusSprite(value < kFieldStatusIcons.size() ? kFieldStatusIcons[value] : "");
    m_field_status = value;
  }

  // The condition bits seen at the last call and the index, counted within the group, of the icon
  // now drawn.
  struct Group {
    uint32_t mask = 0;
    int32_t current = kNoIcon;
  };

  // Turns the active statuses into one bit per condition and hands each group its part. Needs a
  // battle monster, which both callers check.
  void rotateStatusIcons(bool force) {
    uint32_t bits = 0;
    const BTLMNS& bm = *m_info.battleMonster;
    for (int k = 0; k < kStatusKinds; ++k) {
      const int level = bm.sts.level[k];
      if (level == 0) continue;
      // The cast makes the result signed, so a negative condition means no icon. The range test
      // also keeps the shift below within 32 bits. Statuses with the same condition share one bit.
      const int cond = static_cast<int8_t>(BtlSts_GetCondFromSts(k, level, bm.sts.turn[k]));
      if (cond >= 0 && cond < 32) bits |= 1u << cond;
    }
    // Condition 18, for example, sets bit 18, becomes index 2 of the second group and draws
    // kStatusIcons[2 + 16]. Bits from 22 up are dropped.
    rotateGroup(0, bits & 0xFFFFu, kGroup1Size, 0, Child::StatusIcon, force);
    rotateGroup(1, (bits >> 16) & 0x3Fu, kGroup2Size, 16, Child::WaltzChangeIcon, force);
    // Advances after both groups, so that both change icon in the same update.
    m_frame_counter = (m_frame_counter + 1) % kRotationFrames;
  }

  void rotateGroup(int g, uint32_t bits, int size, int firstIcon, Child node, bool force) {
    Group& group = m_group[g];
    if (bits != 0) {
      const bool changed = bits != group.mask;
      // The range tests come first because current may be kNoIcon.
      const bool currentOff =
          group.current < 0 || group.current >= size || (bits & (1u << group.current)) == 0;
      // The icon changes once per 60 updates, or at once when the condition it shows has ended. A
      // new condition beside a valid icon waits for its turn.
      if (m_frame_counter == 0 || (changed && currentOff)) {
        int index = group.current;
        int found = -1;
        // Starts one past the current index and tries the current one last. With size 16, current
        // 3 and bits 3 and 9 set it finds 9; with bit 3 alone it returns to 3. From kNoIcon it
        // starts at 23 % 16 = 7.
        for (int n = 0; n < size; ++n) {
          index = (index + 1) % size;
          if ((bits & (1u << index)) != 0) {
            found = index;
            break;
          }
        }
        if (found >= 0 && found != group.current) {
          setNodeSprite(node, kStatusIcons[static_cast<std::size_t>(found + firstIcon)]);
          group.current = found;
        } else if (force && group.current < kNoIcon) {
          // The only active condition is the one already current, so it is redrawn for the reset
          // and the counter restarts.
          setNodeSprite(node, kStatusIcons[static_cast<std::size_t>(group.current + firstIcon)]);
          m_frame_counter = 0;
        }
        if (!childNode(node).isVisible()) {
          // The mask is stored before the call because stateAllows reads it. With the old mask of
          // 0 the first condition would be refused.
          group.mask = bits;
          setChildVisible(node, true, false);
        }
      } else if (force && group.current < kNoIcon) {
        setNodeSprite(node, kStatusIcons[static_cast<std::size_t>(group.current + firstIcon)]);
        m_frame_counter = 0;
      }
    } else if (group.mask != 0) {
      // The last condition has ended. Setting kNoIcon makes the next condition count as a change,
      // so its picture is drawn.
      m_requests[static_cast<int>(node)] = false;
      childNode(node).setVisible(false);
      group.current = kNoIcon;
    }
    group.mask = bits;
  }

  void setNodeSprite(Child node, const std::string& name) {
    tovix2d::Node& n = childNode(node);
    // The waltz mark is a container with the sprite inside it, while the status mark is itself the
    // sprite.
    tovix2d::Sprite* sprite = node == Child::WaltzChangeIcon ? Tovix2dEx::findChild<tovix2d::Sprite>(n, "spr_icon")
                                                             : dynamic_cast<tovix2d::Sprite*>(&n);
    if (sprite != nullptr) Ui::Utils::changeSprite(*sprite, name);
  }

  creator::AnimateClip* play(tovix2d::Node* node, const char* clip,
                             std::optional<creator::AnimationClip::WrapMode> mode = std::nullopt) {
    return animationManager() != nullptr ? animationManager()->playAnimationClip(node, clip, mode) : nullptr;
  }

  void touchBegan(tovix2d::Touch&) {
    // A double touch replaces the selection for this touch, though the first touch of the pair has
    // already run the select callback.
    if (m_double && m_touch_listener->isDoubleTouch()) {
      if (m_sound) Se::playDecide();
      const Callback call = m_double;
      call(*this);
      return;
    }
    if (m_select) {
      if (m_sound) Se::playSelect();
      const Callback call = m_select;
      call(*this);
      // Members are read after the callback, so the callback must leave the plate alive.
      if (m_tap_animation) m_touch_clip = tovix2d::RefPtr<creator::AnimateClip>(play(iconNode(), kTouchClip));
    }
  }

  void touchMoved(tovix2d::Touch& touch, tovix2d::Node& target) {
    if (!m_drag) return;
    m_drag_position = touch.getLocation();
    tovix2d::Node& parent = ::refOfThrow(target.getParent(), "target.getParent()", "Classes/Corvane/Menu/MonsterPlate",
                                         1020, "operator()");
    // The touch location is in world space, while setPosition expects the parent's space.
    target.setPosition(parent.convertToNodeSpace(touch.getLocation()));
    if (m_drag_cb) {
      const Callback call = m_drag_cb;
      call(*this);
    }
  }

  // Runs for both ended and cancelled touches. The plate is put back before the release callback,
  // and m_drag_position is cleared after it so the callback can still read touchMovedPosition.
  void touchEnded(tovix2d::Touch& touch) {
    if (m_drag) Tovix2dEx::adjustPosition(sizeNode());
    stopTouchClip();
    if (m_release) {
      const ReleaseCallback call = m_release;
      call(*this, touch.getLocation());
    }
    m_drag_position.reset();
  }

  void tapped() {
    if (m_sound) Se::playDecide();
    if (m_button) {
      const Callback call = m_button;
      call(*this);
    }
  }

  // Leaves the clip on its first frame.
  void stopTouchClip() {
    creator::AnimationManager* anim = animationManager();
    if (anim == nullptr) return;
    tovix2d::Node* node = iconNode();
    if (anim->hasAnimationClip(node, kTouchClip) && m_touch_clip != nullptr) {
      m_touch_clip->setElapsed(0.0f);
    } else {
      // Without a clip in hand it is started just to get one, which the steps below rewind and
      // stop.
      m_touch_clip = tovix2d::RefPtr<creator::AnimateClip>(anim->playAnimationClip(node, kTouchClip));
    }
    if (m_touch_clip == nullptr) return;
    m_touch_clip->setElapsed(0.0f);
    // Applies the rewound time to the node before the clip stops.
    m_touch_clip->update(0.0f);
    m_touch_clip->stopAnimate();
  }

  void stopBlink() {
    if (m_blink == nullptr) return;
    // Tests the pointer itself instead of using childNode, since the destructor comes here too.
    if (tovix2d::Node* node = m_child_node[static_cast<int>(Child::Effect)]) node->stopAction(m_blink.get());
    m_blink = nullptr;
  }

  std::array<Group, 2> m_group{};
  uint32_t m_frame_counter = 0;
  bool m_item_icon = false;
  bool m_item_phase = false;
  MonsterPlateInfo m_info;
  Tovix2dEx::GrayscaleSpriteShader m_shader{1.0f};
  tovix2d::RefPtr<creator::AnimateClip> m_touch_clip;
  bool m_tap_animation = true;
  bool m_sound = true;
  bool m_drag = true;
  std::optional<tovix2d::Vec2> m_drag_position;
  Callback m_select;
  Callback m_drag_cb;
  ReleaseCallback m_release;
  Callback m_double;
  Callback m_long_press;
  Callback m_button;
  ResetCallback m_reset;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_touch_listener;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_tap_listener;
  // The size node the listeners sit on, compared in a reset to notice a change of layout.
  tovix2d::Node* m_listener_node = nullptr;
  std::array<bool, kChildCount> m_requests{};
  // Not owned: the nodes belong to the scene tree, and each reset looks them up again.
  std::array<tovix2d::Node*, kChildCount> m_child_node{};
  tovix2d::RefPtr<tovix2d::Action> m_blink;
  bool m_gray_out = false;
  bool m_question = false;
  bool m_other = false;
  uint8_t m_field_status = 0;
  int32_t m_slot_size;
};

}  // namespace

tovix2d::RefPtr<MonsterPlate> MonsterPlate::create(const MonsterPlateInfo& info) { return create(info, nullptr); }

// The callback goes in through the constructor so that the reset made during initialisation
// already calls it.
tovix2d::RefPtr<MonsterPlate> MonsterPlate::create(const MonsterPlateInfo& info, ResetCallback reset) {
  return Tovix2dEx::createNode<MonsterPlateImpl, MonsterPlate>(info, std::move(reset));
}

}  // namespace Menu
}  // namespace Corvane
