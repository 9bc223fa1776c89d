/*
 * Plays two short battle pop-ups, added judge points and the final-round icon, each a scene node
 * shown when its clip starts. Both keep the clip in a HeldClip, which asks the animation manager
 * whether that clip is still the one playing. The points are hidden by updatePoints once their
 * clip ends, while the icon stays until hideIcon is called. initializeCallback must have run
 * first, as it finds the nodes the other methods use.
 */
#include "Corvane/Battle/Menu/Object/Judge.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {
namespace {

constexpr int kDigitsMax = 6;

// The pattern must take exactly one int; text past 63 characters is cut off.
std::string format(const char* pattern, int value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// Holds the player of the last clip; it has ended once its manager no longer plays it.
class HeldClip {
public:
  void play(creator::AnimationManager* manager, tovix2d::Node* node, const std::string& name) {
    m_manager = manager;
    m_node = node;
    m_name = name;
    m_clip = manager != nullptr ? manager->playAnimationClip(node, name, creator::AnimationClip::WrapMode::Normal)
                                : nullptr;
  }
  // The clip is kept referenced, so its address cannot be reused and the comparison stays
  // meaningful. A clip that never started counts as ended, which also keeps a null manager from
  // being used.
  bool ended() const { return m_clip == nullptr || m_manager->getAnimateClip(m_node, m_name) != m_clip.get(); }
  void drop() { m_clip = nullptr; }
  bool held() const { return m_clip != nullptr; }

private:
  creator::AnimationManager* m_manager = nullptr;
  tovix2d::Node* m_node = nullptr;
  std::string m_name;
  tovix2d::RefPtr<creator::AnimateClip> m_clip;
};

class AddJudgeImpl final : public AddJudge {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/battle_menu/kz_icon_judge_num_add.ccreator";
  }
  void initializeCallback() override {
    m_add = &Tovix2dEx::child(nodeTree(), "node_num_add");
    m_add->setVisible(false);
  }

  void showPoints(int32_t points, bool hidden) override {
    if (points < 1) return;
    // For 250, log10 is about 2.4, plus 1 and cut to 3 digits; for 1000 it is 3 plus 1, so 4. The
    // test above keeps zero and negatives out of the logarithm.
    const int digits = static_cast<int>(std::log10(static_cast<double>(points)) + 1.0);
    if (digits > kDigitsMax) return;
    for (int n = 1; n <= kDigitsMax; ++n) Tovix2dEx::child(*m_add, format("node_num_%d", n)).setVisible(false);
    // Hidden points take the one-digit layout whatever their size, so the width does not give them
    // away.
    const int n = hidden ? 1 : digits;
    tovix2d::Node& layout = Tovix2dEx::child(*m_add, format("node_num_%d", n));
    layout.setVisible(true);
    int rest = points;
    for (int k = n; k >= 1; --k) {
      auto& sprite = Tovix2dEx::child<tovix2d::Sprite>(layout, format("spr_judge_num_0%d", k));
      if (hidden) {
        Corvane::Ui::Utils::changeSprite(sprite, "num_judge_point_question.png");
      } else {
        // Digits come off the low end while k counts down: 250 puts 0 in sprite 3, 5 in sprite 2
        // and 2 in sprite 1.
        Corvane::Ui::Utils::changeSprite(sprite, format("num_judge_point_%d.png", rest % 10));
        rest /= 10;
      }
    }
    m_add->setVisible(true);
    m_clip.play(animationManager(), m_add, "i_star_effect");
  }

  void updatePoints() override {
    if (m_clip.held() && m_clip.ended()) {
      m_add->setVisible(false);
      // Without the clip, later updates do nothing until showPoints plays again.
      m_clip.drop();
    }
  }

private:
  tovix2d::Node* m_add = nullptr;
  HeldClip m_clip;
};

class FinalRoundImpl final : public FinalRound {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/battle_menu/kz_icon_final_round.ccreator";
  }
  void initializeCallback() override {
    m_icon = &Tovix2dEx::child(nodeTree(), "node_final_round");
    m_icon->setVisible(false);
  }

  void play(int32_t which) override {
    m_icon->setVisible(true);
    m_clip.play(animationManager(), m_icon, which == 1 ? "o_final_round" : "i_final_round");
  }
  bool isDone() const override { return m_clip.ended(); }
  void hideIcon() override { m_icon->setVisible(false); }

private:
  tovix2d::Node* m_icon = nullptr;
  HeldClip m_clip;
};

}  // namespace

tovix2d::RefPtr<AddJudge> AddJudge::create() { return Tovix2dEx::createNode<AddJudgeImpl, AddJudge>(); }
tovix2d::RefPtr<FinalRound> FinalRound::create() { return Tovix2dEx::createNode<FinalRoundImpl, FinalRound>(); }

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
