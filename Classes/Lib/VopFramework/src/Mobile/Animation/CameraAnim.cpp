/*
 * Sorts camera curves into a group for the point they move and a packet for their name, then
 * samples them on update and writes the values into the eye and target vectors. Those vectors are
 * both input and output: a caller seeds them before playback and reads them after update.
 */
#include "Mobile/Animation/CameraAnim.h"

#include "Resource/AnimSettingAnalysis.h"

namespace Vop {
namespace Mobile {

CameraAnim::CameraAnim(Resource::AnimSettingBase* setting, bool loop) : AnimBase(setting, loop, -1.0f) {}
CameraAnim::~CameraAnim() = default;

CameraAnimManager::CameraAnimManager() = default;
CameraAnimManager::~CameraAnimManager() = default;

void CameraAnimManager::pushBack(std::unique_ptr<AnimBase> curve) {
  if (!curve) return;
  const auto* setting = dynamic_cast<const Resource::CameraAnimSetting*>(curve->getAnimSetting());
  if (setting == nullptr || (setting->target != 0 && setting->target != 1)) return;
  place(setting->target, setting->name, setting->component, std::move(curve));
}

bool CameraAnimManager::update(float dt) {
  for (auto& group : m_groups) {
    if (!group.second) continue;
    const float step = group.second->getDeltaTime(dt);
    Vector3& point = group.first == 1 ? target : eye;
    for (auto& named : group.second->packets) {
      // A packet whose update returns false is skipped, so its point keeps its earlier
      // coordinates.
      if (!named.second || !named.second->update(step)) continue;
      if (const AnimBase* c = named.second->find(0)) point.x = c->getValue();
      if (const AnimBase* c = named.second->find(1)) point.y = c->getValue();
      if (const AnimBase* c = named.second->find(2)) point.z = c->getValue();
    }
  }
  return true;
}

}  // namespace Mobile
}  // namespace Vop
