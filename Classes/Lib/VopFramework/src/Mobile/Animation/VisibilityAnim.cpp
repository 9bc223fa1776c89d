/*
 * Turns visibility curve values into shown or hidden nodes. The manager files each curve by its
 * setting's name, steps every packet by its group's own delta time, then reads the curve at
 * channel 0 and passes the result to setVisible. Nodes are held as raw pointers, so they must
 * outlive the curve's use of them.
 */
#include "Mobile/Animation/VisibilityAnim.h"

#include "Resource/AnimSettingAnalysis.h"
#include "tovix2d/2d/Node.h"

namespace Vop {
namespace Mobile {

VisibilityAnim::VisibilityAnim(Resource::AnimSettingBase* setting, bool loop, float totalTime)
    : AnimBase(setting, loop, totalTime) {}
VisibilityAnim::~VisibilityAnim() = default;

bool VisibilityAnim::update(float dt) { return AnimBase::update(dt); }

void VisibilityAnim::pushBack(tovix2d::Node* node) {
  if (node != nullptr) m_nodes.push_back(node);
}

void VisibilityAnim::setVisible(bool visible) {
  // Negated because the switch hides: visible false becomes setForceInvisible(true).
  for (tovix2d::Node* node : m_nodes) node->setForceInvisible(!visible);
}

VisibilityAnimManager::VisibilityAnimManager() = default;
VisibilityAnimManager::~VisibilityAnimManager() = default;

void VisibilityAnimManager::pushBack(std::unique_ptr<AnimBase> curve) {
  if (!curve) return;
  const auto* setting = dynamic_cast<const Resource::VisibilityAnimSetting*>(curve->getAnimSetting());
  if (setting == nullptr) return;
  place(0, setting->name, 0, std::move(curve));
}

bool VisibilityAnimManager::update(float dt) {
  for (auto& group : m_groups) {
    if (!group.second) continue;
    const float step = group.second->getDeltaTime(dt);
    for (auto& named : group.second->packets) {
      // A packet whose update returns false leaves its nodes as they were.
      if (!named.second || !named.second->update(step)) continue;
      auto curve = named.second->curves.find(0);
      if (curve == named.second->curves.end() || !curve->second) continue;
      if (dynamic_cast<const Resource::VisibilityAnimSetting*>(curve->second->getAnimSetting()) == nullptr) continue;
      // Only an exact 0 hides; 0.5 still shows.
      curve->second->setVisible(curve->second->getValue() != 0.0f);
    }
  }
  return true;
}

}  // namespace Mobile
}  // namespace Vop
