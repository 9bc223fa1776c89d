/*
 * Draws a monster plate by filling one of four size layouts in a node tree and hiding the other
 * three. What belongs to a layout is looked up through sizeNode(), which follows m_info and
 * m_question. A reset swaps these two, refetches the mark nodes, moves the tap listener if the
 * layout changed, redraws frame and icon, then applies the remembered mark requests and gray state
 * again. initializeCallback runs the first reset and makes the listener; the touch, pause and mark
 * setters rely on both.
 */
#include "Corvane/Menu/MonsterPlateEasy.h"

#include <array>
#include <string>

#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameParty.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace {

using Child = MonsterPlateEasy::eChildNode;

constexpr int kChildCount = static_cast<int>(Child::Num);
// Indexed by eChildNode, so the order here has to match the enum.
constexpr std::array<const char*, kChildCount> kChildNames = {"spr_icon_size", "spr_icon_gender",
                                                              "spr_icon_party_standby"};
// Indexed by sizeClass(), 0 to 3.
constexpr std::array<const char*, 4> kSizeNodes = {"node_s", "node_m", "node_g", "node_t"};
constexpr const char* kIconName = "addtion_icon_sprite_node";
// Pause and touch mode lock the listener through separate bits, so enablePause(false) leaves a
// lock set by enableTouch(false) in place.
constexpr int kPauseBit = 1;
constexpr int kModeBit = 2;

class MonsterPlateEasyImpl final : public MonsterPlateEasy {
public:
  explicit MonsterPlateEasyImpl(const MonsterPlateInfo& info) : m_info(info) {}
  ~MonsterPlateEasyImpl() override {
    // The listener's callback captures this, so it must not stay in the dispatcher after the plate
    // is gone.
    if (m_tap_listener != nullptr) m_tap_listener->removeFromEventDispatcher();
  }

  InitializationParameter initializationParameter() override { return "2D/scene/mix/kz_win_monster_plate_mix.ccreator"; }

  void initializeCallback() override {
    // Has to come first, as childNode() below reads the pointers this reset fills in. It makes no
    // listener itself, because m_tap_listener is still null here.
    resetMonsterPlateInfo(m_info, false);
    makeTapListener(sizeNode());
    for (int i = 0; i < kChildCount; ++i) {
      m_requests[i] = false;
      childNode(static_cast<Child>(i)).setVisible(false);
    }
  }

  const MonsterPlateInfo& monsterPlateInfo() const override { return m_info; }
  void resetMonsterPlateInfo(const MonsterPlateInfo& info) override { resetMonsterPlateInfo(info, false); }

  void resetMonsterPlateInfo(const MonsterPlateInfo& info, bool question) override {
    // Runs before m_info and m_question change, while sizeNode() still gives the layout that holds
    // the old icon. After the swap a plate going from node_s to node_g would search node_g and
    // leave the old icon in node_s.
    if (tovix2d::Node* holder = Tovix2dEx::findChild(sizeNode(), "node_monster01")) {
      if (tovix2d::Node* old = holder->getChildByName(kIconName)) old->removeFromParent();
    }
    m_question = question;
    m_info = info;
    tovix2d::Node& node = sizeNode();
    // Each layout has its own mark nodes, so the pointers are fetched again before childNode() is
    // used.
    for (int i = 0; i < kChildCount; ++i) m_child_node[i] = &Tovix2dEx::child(node, kChildNames[i]);
    if (m_tap_listener != nullptr && m_listener_node != &node) makeTapListener(node);

    auto& frame = Tovix2dEx::child<tovix2d::Sprite>(node, "spr_icon_monster_frame01");
    frame.setColor(m_info.battleMonster == nullptr ? tovix2d::Color3B(255, 209, 90)
                   : m_info.isPlayer()             ? tovix2d::Color3B(200, 255, 255)
                                                   : tovix2d::Color3B(255, 170, 160));
    // Only steps 0 and 1 pick their own frame; a step of 2 or a plate without a record uses frame
    // 0.
    const uint8_t step = m_info.field != nullptr && m_info.field->step <= 1 ? m_info.field->step : 0;
    Ui::Utils::changeSprite(frame, CommonMonsterPlate::monsterFrameFileName(step));
    Tovix2dEx::child(node, "spr_bg_player").setVisible(m_info.isPlayer());
    const int size = sizeClass();
    for (int s = 0; s < 4; ++s) Tovix2dEx::child(nodeTree(), kSizeNodes[s]).setVisible(s == size);

    const int kind = m_info.field != nullptr ? m_info.field->kind : 1;
    const uint16_t icon = m_info.field != nullptr ? static_cast<uint16_t>(m_info.field->icon) : 0;
    tovix2d::RefPtr<tovix2d::Sprite> sprite =
        Ui::Utils::createSprite(CommonMonsterPlate::monsterIconFileName(kind, icon, question, false));
    tovix2d::Sprite& iconSprite = ::refOfThrow(
        sprite.get(),
        "Corvane::Ui::Utils::createSprite(Texture::CommonMonsterPlate::monsterIconFileName(monsterKind(),monsterIcon(), "
        "question))",
        "Classes/Corvane/Menu/MonsterPlateEasy", 154, "resetMonsterPlateInfo");
    // The name is how the next reset finds this sprite to remove it.
    iconSprite.setName(kIconName);
    Tovix2dEx::child(node, "node_monster01").addChild(&iconSprite);
    Tovix2dEx::adjustPosition(iconSprite);

    // Requests outlive a reset, so a mark asked for earlier shows up on the new layout too.
    for (int i = 0; i < kChildCount; ++i) apply(static_cast<Child>(i));
    if (m_info.field != nullptr) {
      const MONSTER_INFO& m = *m_info.field;
      // A sex of 3 or more leaves the gender sprite's image as it was.
      if (m.sex < 3) setSprite(Child::GenderIcon, Utils::getGenderIconPath(m.sex));
      // The party or standby image wins; the hibernation image is used only when the assignment
      // has no image.
      const std::string& mark = CommonMonsterPlate::partyStanbyIconFileName(SynGame_GetMonsterAssign(m.uid));
      if (!mark.empty()) {
        setSprite(Child::PartyStandbyIcon, mark);
      } else if (isHibernateMonster(m.uid)) {
        setSprite(Child::PartyStandbyIcon, CommonMonsterPlate::hibernateIconFileName());
      }
    }
    // The icon sprite is new and the layout may be another one, so the kept gray state is set
    // again.
    setGrayOut(m_gray_out);
  }

  void setVisibleSizeIcon(bool show) override { request(Child::SizeIcon, show); }
  void setVisibleGenderIcon(bool show) override { request(Child::GenderIcon, show); }
  void setVisiblePartyStandbyIcon(bool show) override { request(Child::PartyStandbyIcon, show); }
  void enableTouch(bool on) override { m_tap_listener->setDisable(!on, kModeBit); }
  void setTouchCallback(TouchCallback f) override { m_tap = std::move(f); }
  uint32_t uid() const override { return m_info.field != nullptr ? m_info.field->uid : 0; }

  tovix2d::Node& sizeNode() override { return Tovix2dEx::child(nodeTree(), kSizeNodes[sizeClass()]); }

  void setGrayOut(bool gray) override {
    m_gray_out = gray;
    tovix2d::Node& node = sizeNode();
    Utils::setGrayOutNode(Tovix2dEx::child(node, "node_monster01"), gray);
    Utils::setGrayOutNode(Tovix2dEx::child(node, "node_icon_monster"), gray);
  }

  void enablePause(bool on) override { m_tap_listener->setDisable(on, kPauseBit); }

  bool updateHibernateIcon(bool show) override {
    const bool hibernating = m_info.field != nullptr && isHibernateMonster(m_info.field->uid);
    const int i = static_cast<int>(Child::PartyStandbyIcon);
    // Also overwrites the request behind setVisiblePartyStandbyIcon: for a monster that does not
    // hibernate, even show = true hides the mark. Visibility is set directly, without the
    // assignment test in apply().
    m_requests[i] = show && hibernating;
    childNode(Child::PartyStandbyIcon).setVisible(m_requests[i]);
    return hibernating;
  }

private:
  int sizeClass() const {
    // A question plate takes the smallest layout whatever its kind.
    if (m_question) return 0;
    const int size = static_cast<uint8_t>(EnmyKind_GetDataSize(m_info.field != nullptr ? m_info.field->kind : 1));
    // A class beyond the four layouts (damaged data) draws in the largest.
    return size > 3 ? 3 : size;
  }

  tovix2d::Node& childNode(Child node) {
    return ::refOfThrow(m_child_node.at(static_cast<int>(node)), "m_child_node.at(static_cast<int>(node))",
                        "Classes/Corvane/Menu/MonsterPlateEasy", 271, "childNode");
  }

  // The press feedback and the moved-out test belong to the node the listener is made on, so
  // moving to another size node makes the tap listener again, with the same lock reasons.
  void makeTapListener(tovix2d::Node& node) {
    // Read before the old listener is dropped; with both locks set, bits is 3 and the new listener
    // starts with both.
    const int bits = m_tap_listener != nullptr ? m_tap_listener->disableBits() : 0;
    if (m_tap_listener != nullptr) m_tap_listener->removeFromEventDispatcher();
    m_tap_listener = Button::Utility::createAndAddEventListener(node, [this](tovix2d::Node&) { tapped(); });
    if (bits != 0) m_tap_listener->setDisable(true, bits);
    m_listener_node = &node;
  }

  void request(Child node, bool show) {
    m_requests.at(static_cast<int>(node)) = show;
    apply(node);
  }

  void apply(Child node) {
    bool show = m_requests.at(static_cast<int>(node));
    // An assignment of 2 hides this mark even when it is requested, but the request stays stored
    // for the next reset.
    if (show && node == Child::PartyStandbyIcon) {
      show = m_info.field != nullptr && SynGame_GetMonsterAssign(m_info.field->uid) != 2;
    }
    childNode(node).setVisible(show);
  }

  void setSprite(Child node, const std::string& name) {
    // Only selects the texts for the error report; the sprite change is the same for both marks.
    const bool gender = node == Child::GenderIcon;
    auto& sprite = ::refOfThrow(dynamic_cast<tovix2d::Sprite*>(&childNode(node)),
                                gender ? "dynamic_cast<tovix2d::Sprite*>(&childNode(eChildNode::GenderIcon))"
                                       : "dynamic_cast<tovix2d::Sprite*>(&childNode(eChildNode::PartyStandbyIcon))",
                                "Classes/Corvane/Menu/MonsterPlateEasy", gender ? 316 : 331,
                                gender ? "setSpriteGenderIcon" : "setSpritePartyOrStandby");
    Ui::Utils::changeSprite(sprite, name);
  }

  void tapped() {
    Se::playDecide();
    if (m_tap) {
      // The call runs on a copy, so a callback that replaces m_tap through setTouchCallback does
      // not destroy the function being executed.
      const TouchCallback call = m_tap;
      call(*this);
    }
  }

  MonsterPlateInfo m_info;
  TouchCallback m_tap;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_tap_listener;
  // Compared with the current size node to tell whether a reset has to make the listener again.
  tovix2d::Node* m_listener_node = nullptr;
  // What callers asked for, which can differ from what is visible, see apply().
  std::array<bool, kChildCount> m_requests{};
  std::array<tovix2d::Node*, kChildCount> m_child_node{};
  bool m_gray_out = false;
  bool m_question = false;
};

}  // namespace

tovix2d::RefPtr<MonsterPlateEasy> MonsterPlateEasy::create(const MonsterPlateInfo& info) {
  return Tovix2dEx::createNode<MonsterPlateEasyImpl, MonsterPlateEasy>(info);
}

}  // namespace Menu
}  // namespace Corvane
