#pragma once

#include <cstdint>

#include "Corvane/Common/Menu/ViewPlayer/OnMenuBase.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"

namespace creator {
class AnimateClip;
}

namespace Corvane {
namespace Common {
namespace Menu {
namespace Result {

// What a banner shows; the order is that of the banner's table keys and scene nodes.
enum eDispType : int32_t { Win = 0, Lose = 1, MissionSuccess = 2, MissionFailure = 3, Draw = 4, eDispType_Num = 5 };

// The player's figure in a banner: camera, place and held pose come from the banner table.
class OnResultPlayer : public ViewPlayer::OnMenuBase {
public:
  static constexpr const char* kTablePath = "Menu/upper_result.nut";
  static constexpr int kParamsPerHero = 7;

  // A hero other than 0 or 1 throws std::out_of_range.
  static tovix2d::RefPtr<OnResultPlayer> create(eDispType type, ViewPlayer::AVATARID hero, unsigned char outfit,
                                                const tovix2d::Size& size);
  // The table's key of a type ("win", ..., "draw").
  static const char* tableKey(eDispType type);
  // The motion the figure plays for a type.
  static int motionOf(eDispType type);
  // The frame every figure holds: that of the last figure made.
  static float heldFrame();

  OnResultPlayer(const DispParam& disp, const CameraParam& camera, const ViewParam& view);

  // Keeps the figure in the table's pose.
  void updateCharacterAnimationFrame();
};

// The banner that closes a battle or a quest, with the player's figure posed for the result.
class WinLoseSuccessFailed : public Tovix2dEx::CreatorHelper {
public:
  static constexpr const char* kSceneFile = "2D/scene/common/kz_win_result.ccreator";

  // An initialisation that fails throws the node factory's run-time error.
  static tovix2d::RefPtr<WinLoseSuccessFailed> create(eDispType type, ViewPlayer::AVATARID hero, unsigned char outfit);

  // The scene nodes of a type: the one shown, the one holding the figure, and its clip.
  static const char* rootNodeOf(eDispType type);
  static const char* figureParentOf(eDispType type);
  static const char* clipOf(eDispType type);

  // Starts the banner's clip; nothing when the scene lacks the figure parent.
  virtual void play() = 0;
  virtual bool isAnimationEnd() const = 0;
  // Seconds since play (0 before).
  virtual float getAnimationTime() const = 0;

  virtual eDispType getDispType() const = 0;
  virtual OnResultPlayer* getFigure() const = 0;

protected:
  WinLoseSuccessFailed() = default;
};

}  // namespace Result
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
