#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationClip.h"
#include "Tovix2dEx/Animation/AnimationInfo.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace creator {

// The clips of one scene tree, played, stopped, paused and tested by node and clip name. It is
// a child of the node base that built the tree and keeps every player it started until that
// player ends or is stopped. A node or a name it does not know is no error: nothing happens.
class AnimationManager : public tovix2d::Node {
public:
  static tovix2d::RefPtr<AnimationManager> create();

  AnimationManager() = default;
  // Stops every running player without calling its end callback.
  ~AnimationManager() override;

  void addAnimation(const AnimationInfo& info);
  // Starts the default clip of every record marked to play on load.
  void playOnLoad();
  AnimateClip* runAnimationClip(tovix2d::Node* node, AnimationClip* clip);
  // A wrap mode that differs from the clip's plays a copy of the clip with that mode; the stored
  // clip keeps its own.
  AnimateClip* playAnimationClip(tovix2d::Node* node, const std::string& name,
                                 std::optional<AnimationClip::WrapMode> wrapMode = std::nullopt);
  // These act on the oldest player of that node and clip name.
  void stopAnimationClip(tovix2d::Node* node, const std::string& name);
  void pauseAnimationClip(tovix2d::Node* node, const std::string& name);
  void resumeAnimationClip(tovix2d::Node* node, const std::string& name);
  // Started here and neither ended nor stopped yet.
  bool hasAnimationClip(tovix2d::Node* node, const std::string& name) const;
  AnimateClip* getAnimateClip(tovix2d::Node* node, const std::string& name) const;
  void removeAnimateClip(tovix2d::Node* node, const std::string& name);

  const std::vector<AnimationInfo>& animations() const { return m_animations; }

private:
  struct Playing {
    tovix2d::Node* node;
    std::string name;
    tovix2d::RefPtr<AnimateClip> player;
  };

  std::vector<Playing>::iterator findPlaying(tovix2d::Node* node, const std::string& name);
  std::vector<Playing>::const_iterator findPlaying(tovix2d::Node* node, const std::string& name) const;
  void removePlayer(const AnimateClip* player);

  std::vector<AnimationInfo> m_animations;
  std::vector<Playing> m_playing;
};

}  // namespace creator
