/*
 * Starts clips on nodes and keeps their players alive in m_playing until they end or are stopped.
 * playOnLoad and playAnimationClip pick clips from the records given to addAnimation and go
 * through runAnimationClip, which ties the player's end callback to removePlayer, so a finished
 * player leaves the list by itself. Stopping, pausing, resuming and querying find their entry by
 * node and clip name.
 */
#include "Tovix2dEx/Animation/AnimationManager.h"

#include <algorithm>
#include <utility>

namespace creator {

tovix2d::RefPtr<AnimationManager> AnimationManager::create() { return tovix2d::makeRef<AnimationManager>(); }

AnimationManager::~AnimationManager() {
  // Takes entries off the front instead of iterating, so no iterator has to survive a change to
  // the list.
  while (!m_playing.empty()) {
    tovix2d::RefPtr<AnimateClip> player = std::move(m_playing.front().player);
    m_playing.erase(m_playing.begin());
    player->stopAnimate();
    // A screen may still hold the player; its end must not call back into this manager.
    player->setCallbackForEndevent(nullptr);
  }
}

void AnimationManager::addAnimation(const AnimationInfo& info) { m_animations.push_back(info); }

void AnimationManager::playOnLoad() {
  for (const AnimationInfo& info : m_animations) {
    if (info.playOnLoad && info.defaultClip) runAnimationClip(info.target.get(), info.defaultClip.get());
  }
}

AnimateClip* AnimationManager::runAnimationClip(tovix2d::Node* node, AnimationClip* clip) {
  // Held by a RefPtr at once, since the new player is autoreleased. A clip already playing on the
  // node is not looked for, so a second call adds a second player.
  tovix2d::RefPtr<AnimateClip> player = AnimateClip::createWithAnimationClip(node, clip);
  if (!player) return nullptr;
  AnimateClip* raw = player.get();
  // Captures a bare pointer: a RefPtr stored inside the player's own callback would keep the
  // player alive in a cycle. Setting another end callback on the returned player replaces this one
  // and with it the automatic removal.
  player->setCallbackForEndevent([this, raw] { removePlayer(raw); });
  player->startAnimate();
  // The node is kept just for comparison; the player holds its own reference to it.
  m_playing.push_back(Playing{node, clip->getName(), std::move(player)});
  return raw;
}

AnimateClip* AnimationManager::playAnimationClip(tovix2d::Node* node, const std::string& name,
                                                 std::optional<AnimationClip::WrapMode> wrapMode) {
  // The first record of the node decides; clips in a later record for the same node are not
  // searched.
  auto record = std::find_if(m_animations.begin(), m_animations.end(),
                             [node](const AnimationInfo& info) { return info.target.get() == node; });
  if (record == m_animations.end()) return nullptr;
  auto stored = std::find_if(record->clips.begin(), record->clips.end(),
                             [&name](const tovix2d::RefPtr<AnimationClip>& clip) { return clip && clip->getName() == name; });
  if (stored == record->clips.end()) return nullptr;
  tovix2d::RefPtr<AnimationClip> clip = *stored;
  if (wrapMode && *wrapMode != clip->getWrapMode()) {
    // The player takes the wrap mode from its clip at init, so another mode needs another clip
    // object. After this call the player holds the copy, which goes away with it.
    tovix2d::RefPtr<AnimationClip> copy = AnimationClip::create();
    for (const AnimProperties& properties : clip->getAnimProperties()) copy->addAnimProperties(properties);
    copy->setDuration(clip->getDuration());
    // The name must match the stored clip's, as stopping, pausing and querying find the player by
    // it.
    copy->setName(clip->getName());
    copy->setSample(clip->getSample());
    copy->setSpeed(clip->getSpeed());
    copy->setWrapMode(*wrapMode);
    clip = copy;
  }
  return runAnimationClip(record->target.get(), clip.get());
}

std::vector<AnimationManager::Playing>::iterator AnimationManager::findPlaying(tovix2d::Node* node,
                                                                              const std::string& name) {
  // Entries are appended on start and keep their order when others are erased, so the first match
  // is the oldest.
  return std::find_if(m_playing.begin(), m_playing.end(),
                      [&](const Playing& p) { return p.node == node && p.name == name; });
}

std::vector<AnimationManager::Playing>::const_iterator AnimationManager::findPlaying(tovix2d::Node* node,
                                                                                    const std::string& name) const {
  return std::find_if(m_playing.begin(), m_playing.end(),
                      [&](const Playing& p) { return p.node == node && p.name == name; });
}

void AnimationManager::stopAnimationClip(tovix2d::Node* node, const std::string& name) {
  auto found = findPlaying(node, name);
  if (found == m_playing.end()) return;
  // removeAnimateClip alone would not unschedule the player. It finds this same entry again, as
  // stopAnimate calls no end callback that could have removed it.
  found->player->stopAnimate();
  removeAnimateClip(node, name);
}

void AnimationManager::pauseAnimationClip(tovix2d::Node* node, const std::string& name) {
  auto found = findPlaying(node, name);
  // A paused player stays listed, so hasAnimationClip still reports it.
  if (found != m_playing.end()) found->player->pauseAnimate();
}

void AnimationManager::resumeAnimationClip(tovix2d::Node* node, const std::string& name) {
  auto found = findPlaying(node, name);
  if (found != m_playing.end()) found->player->resumeAnimate();
}

bool AnimationManager::hasAnimationClip(tovix2d::Node* node, const std::string& name) const {
  return findPlaying(node, name) != m_playing.end();
}

AnimateClip* AnimationManager::getAnimateClip(tovix2d::Node* node, const std::string& name) const {
  auto found = findPlaying(node, name);
  return found == m_playing.end() ? nullptr : found->player.get();
}

void AnimationManager::removeAnimateClip(tovix2d::Node* node, const std::string& name) {
  auto found = findPlaying(node, name);
  if (found == m_playing.end()) return;
  // Out of the list first: releasing the player may run code that looks at the list.
  tovix2d::RefPtr<AnimateClip> player = std::move(found->player);
  m_playing.erase(found);
}

void AnimationManager::removePlayer(const AnimateClip* player) {
  // Compared by pointer, since several players may share node and name and the one that ended need
  // not be the oldest.
  auto found = std::find_if(m_playing.begin(), m_playing.end(), [player](const Playing& p) { return p.player.get() == player; });
  if (found == m_playing.end()) return;
  // This runs inside the player's own update. The reference is dropped on return, after the entry
  // is gone, and may be the last one.
  tovix2d::RefPtr<AnimateClip> held = std::move(found->player);
  m_playing.erase(found);
}

}  // namespace creator
