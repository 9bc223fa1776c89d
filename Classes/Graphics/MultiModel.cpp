/*
 * Builds a custom monster from a base and four parts and drives it as a single model. Character
 * ids become folder and name pairs, create_base loads the base into this object itself, and the
 * other models become children held in m_parts. Setters for the whole figure run the ModelBasic
 * version on the base, then repeat it on the parts. A slot is empty when its model was not
 * created, and the loops pass over it. changeParts swaps one model later; for the base it rebuilds
 * this object in place, so pointers to the multi-model stay valid.
 */
#include "Graphics/MultiModel.h"

#include <cstdio>
#include <string>
#include <vector>

#include "GameData/CharacterID.h"
#include "Graphics/GraphicsHooks.h"

namespace Corvane {

namespace {

// Owns the folder and name text, because create takes bare pointers that must stay valid for the
// whole call.
struct CharacterModel {
  char folder[128];
  std::string name;
};

CharacterModel modelOf(int id) {
  CharacterModel m;
  CharacterID::ModelPath<sizeof m.folder>(id, m.folder);
  m.name = CharacterID::ModelName(id);
  return m;
}

}  // namespace

MultiModel* MultiModel::create(int base, int part1, int part2, int part3, int part4) {
  const CharacterModel m[5] = {modelOf(base), modelOf(part1), modelOf(part2), modelOf(part3), modelOf(part4)};
  // The parts are read with the base's resource setting, whatever their own ids are. Without a
  // manager hook a null manager goes in, which create_base turns down.
  return create(g_graphicsHooks.resourceManager ? g_graphicsHooks.resourceManager() : nullptr, resourceSetting(base), m[0].folder,
                m[1].folder, m[2].folder, m[3].folder, m[0].name.c_str(), m[1].name.c_str(), m[2].name.c_str(),
                m[3].name.c_str(), m[4].folder, m[4].name.c_str());
}

MultiModel* MultiModel::createField(int base, int part1, int part2, int part3, int part4) {
  // The ids are moved before anything is looked up, so the resource setting is also chosen from
  // the moved id: base 100 is treated as 1529 throughout.
  return create(base + kFieldIdOffset, part1 + kFieldIdOffset, part2 + kFieldIdOffset, part3 + kFieldIdOffset,
                part4 + kFieldIdOffset);
}

MultiModel* MultiModel::create(Resource::Manager* manager, Resource::eResourceSetting kind, const char* folder0,
                               const char* folder1, const char* folder2, const char* folder3, const char* name0,
                               const char* name1, const char* name2, const char* name3, const char* folder4,
                               const char* name4) {
  tovix2d::RefPtr<MultiModel> m = tovix2d::adoptRef(new MultiModel());
  if (!m->create_base(manager, kind, folder0, folder1, folder2, folder3, name0, name1, name2, name3, folder4, name4)) {
    return nullptr;
  }
  return m.get();  // create_base handed it to the autorelease pool
}

bool MultiModel::create_base(Resource::Manager* manager, Resource::eResourceSetting kind, const char* folder0,
                             const char* folder1, const char* folder2, const char* folder3, const char* name0,
                             const char* name1, const char* name2, const char* name3, const char* folder4,
                             const char* name4) {
  // Failing here comes before the pool is involved, so the reference held in create is the only
  // one to let go.
  if (manager == nullptr || !loadModelFile(folder0, name0)) return false;
  // This second reference belongs to the autorelease pool and lets the model outlive the RefPtr in
  // create. A caller that wants to keep the model must retain it or give it a parent before the
  // pool drains.
  retain();
  autorelease();
  const bool made = createModel(*manager, kind, folder0, name0, 0);
  init();
  if (!made) return false;
  const char* folders[kSubModelNum] = {folder1, folder2, folder3, folder4};
  const char* names[kSubModelNum] = {name1, name2, name3, name4};
  for (int i = 0; i < kSubModelNum; ++i) {
    // A part that cannot be created leaves its slot null and does not fail the whole monster.
    m_parts[i].model = ModelBasic::create(manager, kind, folders[i], names[i], 0, true);
  }
  for (SubModel& part : m_parts) {
    if (!part.model) continue;
    // Only the part's actions drive it; the multi-model's update runs for itself.
    part.model->unscheduleAllCallbacks();
    addChild(part.model.get());
  }
  return true;
}

// Runs fn on the loaded parts, the effect part included, but not on the base. Callers therefore
// handle the base themselves, with a ModelBasic:: qualified call, since an unqualified one would
// enter the same override again.
template <class Fn>
void MultiModel::eachPart(Fn&& fn) {
  for (SubModel& part : m_parts) {
    if (part.model) fn(*part.model);
  }
}

Vop::Mobile::ModelBasic* MultiModel::getPartsModel(CUSTOMMONSTER_PART p) {
  if (p == 0) return this;
  if (p < 1 || p > kSubModelNum) return nullptr;
  // Parts count from 1 and slots from 0, so part 4 is m_parts[3]. The result is null for an empty
  // slot as well as for a number out of range.
  return m_parts[p - 1].model.get();
}

bool MultiModel::changeParts(CUSTOMMONSTER_PART p, int id) {
  // Chosen from the new id, whereas create gives each part the base's setting.
  const Resource::eResourceSetting kind = resourceSetting(id);
  const CharacterModel model = modelOf(id);
  Resource::Manager* manager = g_graphicsHooks.resourceManager ? g_graphicsHooks.resourceManager() : nullptr;
  if (manager == nullptr) return false;
  if (p >= 1 && p <= kSubModelNum) {
    SubModel& slot = m_parts[p - 1];
    // The old part goes before the new one is made, so a failed creation leaves the slot empty and
    // returns false.
    if (slot.model) removeChild(slot.model.get(), true);
    slot.model = ModelBasic::create(manager, kind, model.folder, model.name.c_str(), 0, true);
    if (!slot.model) return false;
    slot.model->unscheduleAllCallbacks();
    // Of the settings made on the old part, only the camera mask is handed on here; colours,
    // speeds and motion are not.
    slot.model->setCameraMask(getCameraMask(), true);
    addChild(slot.model.get());
    return true;
  }
  if (p != 0) return false;
  // Read before the teardown and put back once the new base and its parts are in place.
  const unsigned short mask = getCameraMask();
  unscheduleUpdate();
  stopAllActions();
  // Detached, not discarded: the slots still hold references, so the same models can be added
  // again below. Being detached also keeps them out of the sweep that removes the old base's
  // sprites.
  for (int i = 0; i < 3; ++i) {
    if (m_parts[i].model) removeChild(m_parts[i].model.get(), true);
  }
  // The old model file's own nodes go with it; the effect part and the animation nodes stay.
  std::vector<tovix2d::RefPtr<tovix2d::Node>> old;
  // Gathered first and removed afterwards, because removing a child changes the list being walked.
  for (tovix2d::Node* c : getChildren()) {
    if (dynamic_cast<tovix2d::Sprite3D*>(c) != nullptr && c != m_parts[3].model.get()) old.emplace_back(c);
  }
  for (const auto& c : old) removeChild(c.get(), true);
  // A failure from here on returns with the old base's sprites gone and parts 1 to 3 still
  // detached, held only by their slots.
  if (!loadModelFile(model.folder, model.name.c_str())) return false;
  if (!createModel(*manager, kind, model.folder, model.name.c_str(), 0)) return false;
  init();
  for (int i = 0; i < 3; ++i) {
    if (m_parts[i].model) addChild(m_parts[i].model.get());
  }
  ModelBasic::setCameraMask(mask, true);
  return true;
}

void MultiModel::setMotion(CUSTOMMONSTER_PART p, int id, int blendFrames) {
  // Part 0 goes through this class's attachAnim, which also starts the motion on the loaded parts.
  if (p == 0) {
    attachAnim(id, blendFrames);
  } else if (ModelBasic* m = getPartsModel(p)) {
    m->attachAnim(id, blendFrames);
  }
}

void MultiModel::setMotion(int id, int blendFrames) {
  attachAnim(id, blendFrames);
  for (int i = 0; i < 3; ++i) {
    if (m_parts[i].model) m_parts[i].model->attachAnim(id, blendFrames);
  }
}

void MultiModel::colour(ModelBasic& m, const Vop::Mobile::FloatColor& c) {
  m.constantColor1.x = c.r;
  m.constantColor1.y = c.g;
  m.constantColor1.z = c.b;
  m.constantColor1Enabled = true;
}

void MultiModel::setPartsColor(const Vop::Mobile::FloatColor& c0, const Vop::Mobile::FloatColor& c1,
                               const Vop::Mobile::FloatColor& c2, const Vop::Mobile::FloatColor& c3) {
  colour(*this, c0);
  const Vop::Mobile::FloatColor* parts[3] = {&c1, &c2, &c3};
  for (int i = 0; i < 3; ++i) {
    if (m_parts[i].model) colour(*m_parts[i].model, *parts[i]);
  }
}

void MultiModel::setPartsColor(CUSTOMMONSTER_PART p, const Vop::Mobile::FloatColor& c) {
  // Unlike the call with four colours, this one can reach the effect part, with p as 4. An empty
  // slot or unknown part is ignored.
  if (ModelBasic* m = getPartsModel(p)) colour(*m, c);
}

int MultiModel::setDiffuseAlpha(float a, const char* name) {
  const int n = ModelBasic::setDiffuseAlpha(a, name);
  eachPart([&](ModelBasic& m) { m.setDiffuseAlpha(a, name); });
  // Only the base's result is returned; those of the parts are dropped.
  return n;
}

void MultiModel::setVisible(bool visible) {
  ModelBasic::setVisible(visible);
  eachPart([&](ModelBasic& m) { m.setVisible(visible); });
}

void MultiModel::setVisible_selfOnly(bool visible) {
  ModelBasic::setVisible_selfOnly(visible);
  eachPart([&](ModelBasic& m) { m.setVisible_selfOnly(visible); });
}

void MultiModel::setLoop(bool loop) {
  ModelBasic::setLoop(loop);
  eachPart([&](ModelBasic& m) { m.setLoop(loop); });
}

void MultiModel::setSkeletalAnimStepFrame(float step, int x) {
  ModelBasic::setSkeletalAnimStepFrame(step, x);
  eachPart([&](ModelBasic& m) { m.setSkeletalAnimStepFrame(step, x); });
}

void MultiModel::setMaterialAnimStepFrame(float step, int index) {
  ModelBasic::setMaterialAnimStepFrame(step, index);
  eachPart([&](ModelBasic& m) { m.setMaterialAnimStepFrame(step, index); });
}

void MultiModel::setVisibilityAnimStepFrame(float step, int x) {
  ModelBasic::setVisibilityAnimStepFrame(step, x);
  eachPart([&](ModelBasic& m) { m.setVisibilityAnimStepFrame(step, x); });
}

void MultiModel::setUserDiffuse(Vop::Mobile::Vector4& c) {
  ModelBasic::setUserDiffuse(c);
  eachPart([&](ModelBasic& m) { m.setUserDiffuse(c); });
}

void MultiModel::attachEnv(const Vop::Mobile::Base::FogBase* fog, Vop::Mobile::Base::CameraBase* camera) {
  ModelBasic::attachEnv(fog, camera);
  eachPart([&](ModelBasic& m) { m.attachEnv(fog, camera); });
}

void MultiModel::setReWriteZorder(bool on) {
  ModelBasic::setReWriteZorder(on);
  eachPart([&](ModelBasic& m) { m.setReWriteZorder(on); });
}

void MultiModel::enableUserFlags(UserFlags bits, bool on) {
  ModelBasic::enableUserFlags(bits, on);
  // SubModel does its own null test, so no eachPart is needed.
  for (SubModel& part : m_parts) part.enableUserFlags(bits, on);
}

bool MultiModel::attachAnim(int id, int blendFrames) {
  bool all = ModelBasic::attachAnim(id, blendFrames);
  // The call stands before && so that it still runs once all is false. If the base fails, the
  // parts still get the motion and the result is false; empty slots do not affect it.
  eachPart([&](ModelBasic& m) { all = m.attachAnim(id, blendFrames) && all; });
  return all;
}

void MultiModel::setCameraMask(unsigned short mask, bool children) {
  ModelBasic::setCameraMask(mask, children);
  eachPart([&](ModelBasic& m) { m.setCameraMask(mask, children); });
}

}  // namespace Corvane
