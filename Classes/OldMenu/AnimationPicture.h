#pragma once

#include "OldMenu/EventHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {
class Node;
}

// The animated full-screen picture of the event scripts: a scene of "2D/scene/event/" with
// its own sprite sheets, one of whose nodes plays one clip.
class AnimationPicture {
public:
  static constexpr int kGroupNum = 13;
  static constexpr int kAnimNum = 16;
  // Loads nothing, for a script that only waits.
  static constexpr int kEmptyGroup = 11;

  AnimationPicture() = default;
  virtual ~AnimationPicture();
  AnimationPicture(const AnimationPicture&) = delete;
  AnimationPicture& operator=(const AnimationPicture&) = delete;

  // A group outside 0-12 or a number outside 0-15 loads nothing, like group 11.
  void Load(int group, int number);
  void StartAnim(tovix2d::Node* parent);
  void PauseAnim(bool pause);
  bool IsAnimEnd() const;
  // Drops the group's sheets and the node.
  void Clear();
  // Drops the node; the sheets stay loaded.
  void Reset();
  void SetVisible(bool visible);

  int group() const { return m_group; }
  int number() const { return m_number; }
  EventHelper* node() const { return m_node.get(); }

private:
  void releaseNode();

  int m_group = -1;
  int m_number = -1;
  tovix2d::RefPtr<EventHelper> m_node;
};
