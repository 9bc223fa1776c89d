/*
 * Plays one clip at a time on a named node of a scene; playAnimation records the node, name and
 * clip that pauseAnimation and isAnimationEnd then work from.
 */
#include "OldMenu/EventHelper.h"

#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"

tovix2d::RefPtr<EventHelper> EventHelper::create(const char* path) { return Tovix2dEx::createNode<EventHelper>(path); }

EventHelper::~EventHelper() = default;

void EventHelper::playAnimation(const std::string& node, const std::string& clip) {
  // Set before the lookups, so a start that fails counts as ended, not as never requested.
  m_requested = true;
  m_clip = nullptr;
  m_clipNode = findChild(node);
  m_clipName = clip;
  if (m_clipNode == nullptr || animationManager() == nullptr) return;
  m_clip = animationManager()->playAnimationClip(m_clipNode, clip);
}

void EventHelper::pauseAnimation(bool pause) {
  if (m_clip == nullptr) return;
  if (pause) {
    m_clip->pauseAnimate();
  } else {
    m_clip->resumeAnimate();
  }
}

bool EventHelper::isAnimationEnd() {
  if (!m_requested) return false;
  if (m_clip == nullptr || animationManager() == nullptr) return true;
  // The end is the manager no longer having this clip on this node.
  return !animationManager()->hasAnimationClip(m_clipNode, m_clipName);
}
