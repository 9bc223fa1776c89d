/*
 * Keeps a shared list of running lights and picks from it those that light a given node. A light
 * joins the list on entering and leaves it on exit or destruction, so the list can hold raw
 * pointers without owning them. lightsFor filters that list by enabled state, flag and tree.
 */
#include "tovix2d/3d/Light.h"

#include <algorithm>

#include "tovix2d/2d/Scene.h"

namespace tovix2d {

namespace {
// The lights that are running; few, so a list is enough.
std::vector<BaseLight*>& runningLights() {
  static std::vector<BaseLight*> lights;
  return lights;
}
}  // namespace

BaseLight::~BaseLight() {
  auto& lights = runningLights();
  // Does nothing when the light has already left the list through onExit.
  lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
}

void BaseLight::onEnter() {
  Node::onEnter();
  auto& lights = runningLights();
  // A light already listed is not added again, so it cannot be returned twice.
  if (std::find(lights.begin(), lights.end(), this) == lights.end()) lights.push_back(this);
}

void BaseLight::onExit() {
  auto& lights = runningLights();
  lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
  Node::onExit();
}

std::vector<BaseLight*> BaseLight::lightsFor(const Node* inTreeOf, unsigned int lightMask) {
  std::vector<BaseLight*> out;
  lightsFor(inTreeOf, lightMask, &out);
  return out;
}

namespace {
// The node must not be null; one without a parent is its own root.
const Node* rootOf(const Node* node) {
  while (node->getParent() != nullptr) node = node->getParent();
  return node;
}
}  // namespace

void BaseLight::lightsFor(const Node* inTreeOf, unsigned int lightMask, std::vector<BaseLight*>* out) {
  out->clear();
  // Compared by the roots of the trees: a light's scene is its root when that is a scene.
  const Node* root = inTreeOf ? rootOf(inTreeOf) : nullptr;
  const bool inScene = root != nullptr && dynamic_cast<const Scene*>(root) != nullptr;
  for (BaseLight* light : runningLights()) {
    // The flag and the mask need one bit in common: flag 4 passes a mask of 5, flag 2 does not.
    if (!light->m_enabled || (light->m_flag & lightMask) == 0) continue;
    const Node* lightRoot = rootOf(light);
    // A node in a scene gets lights of that same scene. For a null node, or one whose root is no
    // scene, lights qualify when their root is no scene either, even if they stand in a different
    // tree.
    const bool same = inScene ? lightRoot == root : dynamic_cast<const Scene*>(lightRoot) == nullptr;
    if (same) out->push_back(light);
  }
}

DirectionLight* DirectionLight::create(const Vec3& direction, const Color3B& color) {
  return createAutoreleasedBy<DirectionLight>([&](DirectionLight& l) {
    l.m_direction = direction;
    l.setColor(color);
    return true;
  });
}

Vec3 DirectionLight::getDirectionInWorld() const { return getNodeToWorldTransform().transformVector(m_direction); }

AmbientLight* AmbientLight::create(const Color3B& color) {
  return createAutoreleasedBy<AmbientLight>([&](AmbientLight& l) {
    l.setColor(color);
    return true;
  });
}

}  // namespace tovix2d
