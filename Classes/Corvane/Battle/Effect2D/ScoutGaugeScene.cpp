// The scout gauge: the value in per mille with one decimal, 24 segments and the end staging.
#include <cstdio>
#include <string>

#include "Battle/Btl.h"
#include "Battle/BtlSnd.h"
#include "BattleView/Battle2DLayout.h"
#include "Corvane/Battle/Effect2D/Battle2DScene.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/ActionInterval.h"
#include "tovix2d/2d/Sprite.h"

namespace {

namespace L = Battle2DLayout;

constexpr uint32_t kSeColourUp = 16777946;
constexpr uint32_t kSeCount = 16778120;
constexpr uint32_t kSeBlink = 16778121;
constexpr uint32_t kSeMax = 16778275;
constexpr tovix2d::Color3B kStaging(255, 182, 0);
// Length of one updateCallback step as the blink timing assumes it.
constexpr float kFrame = 1.0f / 30.0f;

tovix2d::Color3B colourOf(int value) {
  const auto c = L::scoutColour(value);
  return {c[0], c[1], c[2]};
}

// Fills the digit into the format: 7 with the %02d pattern gives scout_counter_07.png. A name over
// 63 characters would be cut.
std::string counterFile(const char* format, int digit) {
  char name[64];
  std::snprintf(name, sizeof name, format, digit);
  return name;
}

// Node names count from 1: index 0 gives spr_gauge_index_01.
std::string segmentName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "spr_gauge_index_%02d", i + 1);
  return name;
}

// Looks the nodes up by name under the given root, so the same code fills the gauge and its
// staging copy.
void showCount(tovix2d::Node& gauge, int value, const tovix2d::Color3B& colour) {
  tovix2d::Node& count = Tovix2dEx::child(gauge, "node_scout_count");
  const L::ScoutCount c = L::scoutCount(value);
  auto& tenth = Tovix2dEx::child<tovix2d::Sprite>(count, "spr_count_tenth");
  auto& one = Tovix2dEx::child<tovix2d::Sprite>(count, "spr_count_one");
  auto& ten = Tovix2dEx::child<tovix2d::Sprite>(count, "spr_count_ten");
  Corvane::Ui::Utils::changeSpriteFromSingle(tenth, counterFile("2D/textures/scout_counter_s%02d.png", c.tenth));
  Corvane::Ui::Utils::changeSpriteFromSingle(one, counterFile("2D/textures/scout_counter_%02d.png", c.one));
  ten.setVisible(c.tenShown);
  if (c.tenShown) Corvane::Ui::Utils::changeSpriteFromSingle(ten, counterFile("2D/textures/scout_counter_%02d.png", c.ten));
  for (tovix2d::Node* n : {static_cast<tovix2d::Node*>(&tenth), static_cast<tovix2d::Node*>(&one),
                           static_cast<tovix2d::Node*>(&ten), &Tovix2dEx::child(count, "spr_count_dot"),
                           &Tovix2dEx::child(gauge, "spr_percent")})
    n->setColor(colour);
}

// The gauge node. setValue shows a value, playEndAnim starts one of two endings depending on that
// value, and updateCallback runs the ending until isPlayAnim turns false.
class ScoutGauge : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/battle_scout/kz_scout_gauge.ccreator";
  }
  void initializeCallback() override {
    m_gauge = &Tovix2dEx::child(*this, "node_scout_gauge");
    m_max = &Tovix2dEx::child(*this, "node_scout_max");
    m_index = &Tovix2dEx::child(*m_gauge, "node_gauge_index");
    // The segment pointers don't own anything; they point into this node's own tree.
    for (int i = 0; i < L::kScoutSegments; ++i) m_segments[i] = &Tovix2dEx::child(*m_index, segmentName(i));
    m_colour = tovix2d::Color3B(255, 255, 255);
  }
  void updateCallback(float) override {
    // Dropping the stopped clip is what ends isPlayAnim at the maximum.
    if (m_max_clip != nullptr && !m_max_clip->isRunning()) m_max_clip = nullptr;
    if (m_blink_left > 0) stepBlink();
  }

  void setValue(int value, bool animate) {
    const int previous = m_value;
    m_value = value;
    // At the maximum the node_scout_max artwork replaces the digits, and its decorations stay off
    // until playEndAnim.
    const bool atMax = value == L::kScoutMax;
    m_max->setVisible(atMax);
    tovix2d::Node& count = Tovix2dEx::child(*m_gauge, "node_scout_count");
    for (const char* n : {"spr_count_tenth", "spr_count_one", "spr_count_ten", "spr_count_dot"})
      Tovix2dEx::child(count, n).setVisible(!atMax);
    if (atMax) setMaxDecorations(false);
    const tovix2d::Color3B colour = colourOf(value);
    // A colour change with animate set pulses the segments for 0.2 s and plays its own sound,
    // which replaces the count sound. Otherwise a changed value plays the count sound, and an
    // unchanged one is silent.
    if (colour != m_colour && animate) {
      m_index->runAction(tovix2d::Sequence::create(tovix2d::ScaleTo::create(0.1f, 1.1f), tovix2d::ScaleTo::create(0.1f, 1.0f)));
      BtlSnd_PlaySe(kSeColourUp, 1);
    } else if (value != previous) {
      BtlSnd_PlaySe(kSeCount, 1);
    }
    m_colour = colour;
    // showCount would also colour the percent sign, so the branch that skips it does that itself.
    if (atMax) {
      Tovix2dEx::child(*m_gauge, "spr_percent").setColor(colour);
    } else {
      showCount(*m_gauge, value, colour);
    }
    // Unlit segments aren't hidden but dimmed to opacity 100 in white.
    const int lit = L::scoutLitCount(value);
    for (int i = 0; i < L::kScoutSegments; ++i) {
      m_segments[i]->setOpacity(i < lit ? 255 : 100);
      m_segments[i]->setColor(i < lit ? colour : tovix2d::Color3B(255, 255, 255));
    }
  }

  void playEndAnim() {
    if (m_value == L::kScoutMax) {
      setMaxDecorations(true);
      if (animationManager() != nullptr) {
        m_max_clip = animationManager()->playAnimationClip(m_gauge, "i_scout_max");
        if (m_max_clip != nullptr) m_max_clip->setSpeed(Btl_GetQuickLevelToFrame());
      }
      BtlSnd_PlaySe(kSeMax, 1);
      return;
    }
    createMiddleStagingData();
  }

  // The value selects which ending to ask about. At the maximum a null clip, as without an
  // animation manager, means finished at once.
  bool isPlayAnim() const { return m_value == L::kScoutMax ? m_max_clip != nullptr : m_blink_left > 0; }
  int value() const { return m_value; }
  const tovix2d::Color3B& colour() const { return m_colour; }

private:
  void setMaxDecorations(bool on) {
    Tovix2dEx::child(*m_max, "node_stars").setVisible(on);
    Tovix2dEx::child(*m_max, "node_stars_s").setVisible(on);
    tovix2d::Node& digit = Tovix2dEx::child(*m_max, "node_digit");
    for (const char* n : {"spr_max_hundred_wh", "spr_max_ten_wh", "spr_max_one_wh"})
      Tovix2dEx::child(digit, n).setVisible(on);
  }

  // A copy of the gauge blinks twice in the staging colour over 2 s at normal speed.
  void createMiddleStagingData() {
    // The copy is made at the first middle ending and reused. The underscore keeps its name apart
    // from the gauge's, so a lookup of node_scout_gauge doesn't match it.
    if (m_staging == nullptr) {
      m_staging = Corvane::Ui::Utils::cloneNode(*m_gauge, false);
      m_staging->setName("_" + m_gauge->getName());
      m_staging->setVisible(false);
      Tovix2dEx::child(*this, "node_root").addChild(m_staging.get());
    }
    // A reused copy still shows its last value, so digits and segments are set anew each time.
    showCount(*m_staging, m_value, kStaging);
    tovix2d::Node& index = Tovix2dEx::child(*m_staging, "node_gauge_index");
    const int lit = L::scoutLitCount(m_value);
    for (int i = 0; i < L::kScoutSegments; ++i) {
      tovix2d::Node& s = Tovix2dEx::child(index, segmentName(i));
      s.setVisible(i < lit);
      s.setColor(kStaging);
    }
    Tovix2dEx::child(index, "spr_scout_gauge_01").setVisible(false);
    const float speed = Btl_GetQuickLevelToFrame() > 0.0f ? Btl_GetQuickLevelToFrame() : 1.0f;
    // Half a second per phase, rounded to whole updates: speed 1 gives 15 and 60 updates in all,
    // speed 4 gives 4 and 16. The minimum of 1 keeps stepBlink from dividing by zero.
    m_half_frames = std::max(1, static_cast<int>(0.5f / speed / kFrame + 0.5f));
    m_blink_left = 4 * m_half_frames;
    m_staging->setVisible(true);
    BtlSnd_PlaySe(kSeBlink, 1);
  }

  void stepBlink() {
    --m_blink_left;
    // Acts at phase borders. From 60 with 15 per phase, the copy is visible until 45, hidden until
    // 30, visible with a second sound until 15, then hidden. At 0 the quotient is even, so the
    // test for more than 0 is needed to keep the copy hidden.
    if (m_blink_left % m_half_frames != 0) return;
    const bool on = (m_blink_left / m_half_frames) % 2 == 0 && m_blink_left > 0;
    m_staging->setVisible(on);
    if (on) BtlSnd_PlaySe(kSeBlink, 1);
  }

  tovix2d::Node* m_gauge = nullptr;
  tovix2d::Node* m_max = nullptr;
  tovix2d::Node* m_index = nullptr;
  tovix2d::Node* m_segments[L::kScoutSegments] = {};
  tovix2d::RefPtr<tovix2d::Node> m_staging;
  tovix2d::Color3B m_colour;
  int m_value = 0;
  tovix2d::RefPtr<creator::AnimateClip> m_max_clip;
  int m_blink_left = 0;
  int m_half_frames = 1;
};

class ScoutGuageEffectScene : public ScoutGuageEffect {
public:
  explicit ScoutGuageEffectScene(tovix2d::Node* layer) : m_gauge(Tovix2dEx::createNode<ScoutGauge>()) {
    if (layer != nullptr) layer->addChild(m_gauge.get());
  }
  ~ScoutGuageEffectScene() override { m_gauge->removeFromParent(); }
  void SetVal(int value, bool animate) override { m_gauge->setValue(value, animate); }
  void ScoutEndAnim() override { m_gauge->playEndAnim(); }
  bool IsPlayAnim() override { return m_gauge->isPlayAnim(); }
  // Removes the gauge from the layer, but m_gauge keeps the node alive, so later calls still have
  // an object to work on.
  void End() override {
    m_gauge->removeFromParent();
    m_done = 1;
  }
  void Init() override {}
  // Stays 0 until End; whether an animation is running is asked through IsPlayAnim.
  int Main() override { return m_done; }
  void Term() override {}

private:
  int m_done = 0;
  tovix2d::RefPtr<ScoutGauge> m_gauge;
};

}  // namespace

std::unique_ptr<ScoutGuageEffect> Battle2DSceneFactory::CreateScoutGauge() {
  return std::make_unique<ScoutGuageEffectScene>(layer());
}
