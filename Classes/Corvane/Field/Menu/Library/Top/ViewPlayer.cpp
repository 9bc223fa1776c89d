/*
 * Shows the player's avatar as a 3D figure and steps it through a ring of poses. The constructor
 * sets the camera and figure placement and loads the surroundings, init() starts the updates, and
 * a tap taken from the base plays the pose held in m_pose. Changing clothes swaps the character
 * and restarts the ring.
 */
#include "Corvane/Field/Menu/Library/Top/ViewPlayer.h"

#include <cstdint>

#include "GameData/ProfileUtility.h"
#include "GameData/SynGamePlayer.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Top {

namespace {

constexpr int32_t kPoseFirst = 1;
// Exclusive end: 5 is the last pose played.
constexpr int32_t kPoseEnd = 6;

class ViewPlayerImpl final : public ViewPlayer {
public:
  explicit ViewPlayerImpl(tovix2d::Node& parent) {
    // These values are set before setup(), so they are already in place when it runs.
    m_effectScale = 0.25f;
    m_cameraPosition = tovix2d::Vec3(0.0f, 9.0f, 23.0f);
    m_cameraTarget = tovix2d::Vec3(0.0f, 7.5f, 0.0f);
    m_figurePosition = tovix2d::Vec3(0.0f, 0.0f, 0.0f);
    m_figureRotation = tovix2d::Vec3(0.0f, 0.0f, 0.0f);
    setup(parent, "3D/map/menu/profile/ProfileEnv_L.json");
  }

  bool init() override {
    if (!ViewPlayer::init()) return false;
    scheduleUpdate();
    return true;
  }

  // The base reports a tap once; each plays the next pose.
  void updateCallback(float) override {
    if (!takeTap()) return;
    // The wrap comes before playing, so the end value is never played: after pose 5 m_pose is 6,
    // and the next tap turns it into 1.
    if (m_pose == kPoseEnd) m_pose = kPoseFirst;
    changeCharacterAnimaiton(m_pose);
    ++m_pose;
  }

  void changeClothes(int outfit) override {
    const int16_t type = static_cast<int16_t>(SynGame_GetPlayerType());
    // The outfit is narrowed to one byte, so it must lie in 0 to 255; 256 would arrive as 0.
    changeCharacter(Profile::Utility::AvatarIdOf(static_cast<unsigned>(type)), static_cast<unsigned char>(outfit));
    m_pose = kPoseFirst;
  }

private:
  // The pose for the next tap, not the one now playing; ranges from 1 to 6.
  int32_t m_pose = kPoseFirst;
};

}  // namespace

tovix2d::RefPtr<ViewPlayer> ViewPlayer::create(tovix2d::Node& parent) {
  return Tovix2dEx::createNode<ViewPlayerImpl, ViewPlayer>(parent);
}

}  // namespace Top
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
