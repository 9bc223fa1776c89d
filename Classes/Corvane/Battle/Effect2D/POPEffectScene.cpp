// Number pop-ups: an icon animation of the pop-up's kind and the value in digits, or a miss.
#include <string>

#include "BattleView/Battle2DLayout.h"
#include "Corvane/Battle/Effect2D/Battle2DScene.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace {

namespace Icon = Corvane::Menu::Utils::Icon;

// A null clip counts as finished, so a missing animation manager can't keep a pop-up waiting.
bool clipDone(const creator::AnimateClip* clip) { return clip == nullptr || !clip->isRunning(); }

const std::string& numberFile(int digit, bool large) {
  const auto e = static_cast<Icon::eNumberFiles>(digit);
  return large ? Icon::getNumberLargeName(e) : Icon::getNumberName(e);
}

// The digits of one pop-up. Kind 6 has a scene of its own; the others share one and take their
// layout and colour from the kind.
class IconAttackFont : public Corvane::Menu::Base {
public:
  explicit IconAttackFont(int kind) : m_kind(kind) {}
  InitializationParameter initializationParameter() override {
    return m_kind == 6 ? "2D/scene/battle_menu/kz_icon_attack_font_tension.ccreator"
                       : "2D/scene/battle_menu/kz_icon_attack_font.ccreator";
  }
  bool isCalcRootPosition() const override { return false; }

  void setNumber(int value) {
    const Battle2DLayout::PopDigits d = Battle2DLayout::popDigits(value, m_kind);
    // A count of 0 still draws digits[0], so the pop-up shows at least one digit.
    const int shown = d.count == 0 ? 1 : d.count;
    for (int i = 0; i < shown; ++i) {
      // digits[0] takes the large sprite and the rest the normal one.
      tovix2d::Node& node = Tovix2dEx::child(*this, d.digitNode(i));
      Corvane::Ui::Utils::addSprite(node, numberFile(d.digits[static_cast<std::size_t>(i)], i == 0), true,
                                    "spr_addsprite");
    }
    if (d.minus) {
      Corvane::Ui::Utils::addSprite(Tovix2dEx::child(*this, d.minusNode()), numberFile(Battle2DLayout::kMinusDigit, true),
                                    true, "spr_addsprite");
    }
    // The layout chooses both the group node and its clip. Without a manager m_clip is null, which
    // isAnimationFinished reports as finished.
    tovix2d::Node& group = Tovix2dEx::child(*this, d.group);
    m_clip = animationManager() != nullptr ? animationManager()->playAnimationClip(&group, d.clip) : nullptr;
    const auto c = Battle2DLayout::popColour(m_kind);
    // Tints after the sprites are attached, so that the new digits and the minus sign get the
    // colour too.
    Corvane::Ui::Utils::setCascadeColor(*this, tovix2d::Color3B(c[0], c[1], c[2]));
  }
  void setSpeedMul(float mul) {
    if (m_clip != nullptr) m_clip->setSpeed(mul);
  }
  bool isAnimationFinished() const { return clipDone(m_clip.get()); }

private:
  int m_kind;
  tovix2d::RefPtr<creator::AnimateClip> m_clip;
};

// The miss mark. It stays hidden until playMiss, and its clip pointer then tells a played miss
// from an unused one.
class IconAttackFontMiss : public Corvane::Menu::Base {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/battle_menu/kz_icon_attack_font_miss.ccreator";
  }
  bool isCalcRootPosition() const override { return false; }
  void initializeCallback() override { setVisible(false); }
  void playMiss() {
    setVisible(true);
    tovix2d::Node& node = Tovix2dEx::child(*this, "node_font_miss");
    m_clip = animationManager() != nullptr ? animationManager()->playAnimationClip(&node, "i_damage_num01") : nullptr;
  }
  void setSpeedMul(float mul) {
    if (m_clip != nullptr) m_clip->setSpeed(mul);
  }
  bool hasClip() const { return m_clip != nullptr; }
  bool isAnimationFinished() const { return clipDone(m_clip.get()); }

private:
  tovix2d::RefPtr<creator::AnimateClip> m_clip;
};

// The damage and recovery forms differ in their scene, node names and what they wait for.
class IconAttackEffect : public Corvane::Menu::Base {
public:
  // Kinds 3 to 6 are the recovery forms and the rest damage. Digits and miss mark are created here
  // as loose nodes; initializeCallback hangs them into the scene.
  IconAttackEffect(int kind, tovix2d::Node* layer)
      : m_kind(kind),
        m_recovery(kind >= 3 && kind <= 6),
        m_layer(layer),
        m_digits(Tovix2dEx::createNode<IconAttackFont>(kind)),
        m_miss(Tovix2dEx::createNode<IconAttackFontMiss>()) {
    m_miss->setVisible(false);
  }
  InitializationParameter initializationParameter() override {
    return m_recovery ? "2D/scene/battle_menu/kz_icon_attack_eff_recovery.ccreator"
                      : "2D/scene/battle_menu/kz_icon_attack_eff_damage.ccreator";
  }
  bool isCalcRootPosition() const override { return false; }

  void initializeCallback() override {
    tovix2d::Node& icon = Tovix2dEx::child(*this, m_recovery ? "node_icon_recovery" : "node_icon_damage");
    if (animationManager() != nullptr)
      m_icon_clip = animationManager()->playAnimationClip(&icon, m_recovery ? "i_eff_recovery" : "i_eff_damage");
    // Kind 6 is itself a recovery kind, with its own font node to match its digit scene.
    const char* fontNode = m_recovery && m_kind == 6 ? "node_attack_font_tension" : "node_attack_font";
    tovix2d::Node& font = Tovix2dEx::child(*this, fontNode);
    font.addChild(m_digits.get());
    // A recovery node has no miss slot of its own: the mark goes beside the digits.
    (m_recovery ? font : Tovix2dEx::child(*this, "node_attack_font_miss")).addChild(m_miss.get());
    // The effect enters the layer by itself; with a null layer it stays unparented.
    if (m_layer != nullptr) m_layer->addChild(this);
  }

  void changeIconSprite() {
    auto& sprite = Tovix2dEx::child<tovix2d::Sprite>(*this, m_recovery ? "spr_icon_recovery01" : "spr_icon_damage01");
    Corvane::Ui::Utils::changeSprite(sprite, Battle2DLayout::popIconFile(m_kind));
  }
  void setNumber(int value) {
    m_miss->setVisible(false);
    m_digits->setNumber(value);
  }
  // Without the plate the icon sprite is hidden, but iconRunning still follows its clip, so Main
  // waits for that either way.
  void setMiss(bool withPlate) {
    m_miss->playMiss();
    m_digits->setVisible(false);
    if (!withPlate)
      Tovix2dEx::child(*this, m_recovery ? "spr_icon_recovery01" : "spr_icon_damage01").setVisible(false);
  }
  // For recovery, only the digits count. A recovery miss hides them, so Main doesn't wait for its
  // miss clip, just for the icon's.
  bool isNumberVisible() const {
    return m_recovery ? m_digits->isVisible() : m_miss->isVisible() || m_digits->isVisible();
  }
  bool isNumberAnimationFinished() const {
    // When setNumber was not called, the digits have no clip and count as finished, so the miss
    // clip alone decides.
    if (!m_recovery && m_miss->hasClip() && !m_miss->isAnimationFinished()) return false;
    return m_digits->isAnimationFinished();
  }
  // Reaches clips that already exist, so the speed has to be set after SetParam or SetMiss. A
  // recovery pop-up's miss clip keeps its own speed.
  void setNumberAnimationSpeedMul(float mul) {
    if (!m_recovery) m_miss->setSpeedMul(mul);
    m_digits->setSpeedMul(mul);
  }
  bool iconRunning() const { return !clipDone(m_icon_clip.get()); }

private:
  int m_kind;
  bool m_recovery;
  tovix2d::Node* m_layer;
  tovix2d::RefPtr<IconAttackFont> m_digits;
  tovix2d::RefPtr<IconAttackFontMiss> m_miss;
  tovix2d::RefPtr<creator::AnimateClip> m_icon_clip;
};

// Drives one IconAttackEffect through the battle's effect interface. SetParam or SetMiss starts
// the number's animation, Main gives 1 once nothing is left to wait for, and Term hides the node.
class POPEffectScene : public POPEffect {
public:
  POPEffectScene(int kind, tovix2d::Node* layer) : m_node(Tovix2dEx::createNode<IconAttackEffect>(kind, layer)) {
    m_node->changeIconSprite();
  }
  // The layer holds its own reference to the node, so releasing m_node alone would leave the
  // pop-up in the scene.
  ~POPEffectScene() override { m_node->removeFromParent(); }
  void SetPos(const Vop::Mobile::Vector2& pos) override { m_node->setPosition(pos); }
  void SetParam(int value) override { m_node->setNumber(value); }
  void SetMiss(bool withPlate) override { m_node->setMiss(withPlate); }
  void SetSpeedMul(float mul) override { m_node->setNumberAnimationSpeedMul(mul); }
  void Init() override {}
  int Main() override {
    // Returns 0 while something visible still animates: first the number or miss, then the icon.
    if (m_node->isNumberVisible() && !m_node->isNumberAnimationFinished()) return 0;
    if (m_node->isVisible() && m_node->iconRunning()) return 0;
    return 1;
  }
  void Term() override { m_node->setVisible(false); }

private:
  tovix2d::RefPtr<IconAttackEffect> m_node;
};

}  // namespace

std::unique_ptr<POPEffect> Battle2DSceneFactory::CreatePop(int kind) {
  return std::make_unique<POPEffectScene>(kind, layer());
}
