/*
 * Plays the opening of a present and, at a fixed time into it, the fanfare. initializeCallback
 * shows one of two animation nodes by the special flag and starts its clip with the opening sound;
 * update watches that clip's time; the owner polls isOpeningEnded and then calls showNextTap. Both
 * the music and the end test take the first entry of m_clips to be the opening clip, so no other
 * clip may be started before it.
 */
#include "Corvane/Menu/Mission/Present.h"

#include <string>
#include <vector>

#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace Mission {
namespace {

constexpr const char* kScene = "2D/scene/door/kz_menu_quest_present.ccreator";
constexpr unsigned kOpenSe = 16777593;
constexpr unsigned kSpecialMe = 16777260;
constexpr unsigned kStandardMe = 16777595;
// The present is open by then: the fanfare starts.
constexpr float kMusicStart = 4.3f;

class PresentImpl final : public Present {
public:
  explicit PresentImpl(bool special) : m_special(special) {}

  InitializationParameter initializationParameter() override { return kScene; }

  void initializeCallback() override {
    tovix2d::Node& special = Tovix2dEx::child(*this, "node_present_anime01");
    tovix2d::Node& standard = Tovix2dEx::child(*this, "node_present_anime02");
    special.setVisible(m_special);
    standard.setVisible(!m_special);
    m_openingNode = m_special ? &special : &standard;
    m_openingName = m_special ? "i_present01" : "i_present02";
    play(*m_openingNode, m_openingName, false);
    if (::SoundPlayer* sound = Main::SoundPlayer()) sound->sePlay(kOpenSe);
  }

  // The prompt stays hidden until the owner calls showNextTap.
  void setup() override { Tovix2dEx::child(*this, "node_next_tap").setVisible(false); }

  int32_t update() override {
    // m_done makes this run once, in the first update at or past 4.3 s, and it is set even when
    // there is no sound player.
    if (!m_done && !m_clips.empty() && m_clips.front()->elapsed() >= kMusicStart) {
      ::SoundPlayer* sound = Main::SoundPlayer();
      if (m_special) {
        if (sound != nullptr) sound->mePlay(kSpecialMe);
        // Appended behind the opening clip, so front() still means the opening.
        play(Tovix2dEx::child(*this, "node_present_anime01"), "w_present", false);
      } else if (sound != nullptr) {
        sound->mePlay(kStandardMe);
      }
      m_done = true;
    }
    return WindowBase::update();
  }

  // The reference in m_clips keeps the opening clip alive, so its address cannot be reused and
  // comparing pointers is enough to tell it from a later clip.
  bool isOpeningEnded() const override {
    if (m_clips.empty() || animationManager() == nullptr) return false;
    // The manager lets a clip go once it has reached its end.
    return animationManager()->getAnimateClip(m_openingNode, m_openingName) != m_clips.front().get();
  }

  void showNextTap() override {
    tovix2d::Node& tap = Tovix2dEx::child(*this, "node_next_tap");
    tap.setVisible(true);
    play(tap, "w_next_tap", true);
  }

private:
  void play(tovix2d::Node& node, const std::string& clip, bool loop) {
    if (animationManager() == nullptr) return;
    creator::AnimateClip* player =
        loop ? animationManager()->playAnimationClip(&node, clip, creator::AnimationClip::WrapMode::Loop)
             : animationManager()->playAnimationClip(&node, clip);
    if (player != nullptr) m_clips.emplace_back(player);
  }

  bool m_special;
  bool m_done = false;
  tovix2d::Node* m_openingNode = nullptr;
  std::string m_openingName;
  // In the order started; the first is the opening.
  std::vector<tovix2d::RefPtr<creator::AnimateClip>> m_clips;
};

}  // namespace

tovix2d::RefPtr<Present> Present::create(bool special) {
  return Tovix2dEx::createNode<PresentImpl, Present>(special);
}

}  // namespace Mission
}  // namespace Menu
}  // namespace Corvane
