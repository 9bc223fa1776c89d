/*
 * Plays material curves and writes their values to texture-matrix records and to colour uniforms.
 * A MaterialAnim holds the targets it drives, one per attached material, while the manager groups
 * curves by sampler or colour parameter and combines the channels of a packet on update. One curve
 * of the packet then carries the combined result to its own targets, so the curves of a packet
 * need the same materials attached. Texture coordinates go into the shared records; colours go
 * straight to the program state.
 */
#include "Mobile/Animation/MaterialAnim.h"

#include <stdexcept>

#include "Base/Exception.h"
#include "Mobile/ResModel.h"
#include "Resource/AnimSettingAnalysis.h"
#include "tovix2d/renderer/GLProgramState.h"

namespace Vop {
namespace Mobile {

namespace {

// Colour groups sit after the samplers: 4 + the colour parameter.
constexpr int kColorGroup = 4;
// Bounds both the samplers and the colour parameters, so valid values are 0 to 2.
constexpr int kParamCount = 3;

// Gives null for a curve whose setting is of another kind; callers test for that.
const Resource::MaterialAnimSettingBase* materialSetting(const AnimBase& curve) {
  return dynamic_cast<const Resource::MaterialAnimSettingBase*>(curve.getAnimSetting());
}

}  // namespace

MaterialAnim::MaterialAnim(Resource::AnimSettingBase* setting, bool loop, float totalTime)
    : AnimBase(setting, loop, totalTime) {}
MaterialAnim::~MaterialAnim() = default;

bool MaterialAnim::update(float dt) { return AnimBase::update(dt); }

void MaterialAnim::pushBack(tovix2d::Material* material, TextureMtxArray* textureMtx) {
  tovix2d::GLProgramState* state = getGLProgramStateFromMaterial(material);
  const Resource::MaterialAnimSettingBase* setting = materialSetting(*this);
  if (state == nullptr || setting == nullptr) return;
  const int param = setting->getParam();
  // A parameter with no uniform name has nothing to drive.
  if (param < 0 || param >= kParamCount) return;
  const char* name = nullptr;
  switch (setting->materialAnimKind) {
    case Resource::MaterialAnimSettingBase::kColor: name = getUniformNameMaterialColor(param); break;
    case Resource::MaterialAnimSettingBase::kUV: name = getUniformNameTextureCoordMatrix(param); break;
    default: return;
  }
  // Materials whose program lacks the uniform are left out here, so the setters can write to each
  // target without asking again.
  if (!state->hasUniform(name)) return;
  // The record array may be null, as for a colour curve; eachRecord passes over such targets.
  m_targets.push_back(Target{state, textureMtx});
}

template <class Fn>
void MaterialAnim::eachRecord(int sampler, Fn&& fn) {
  for (Target& target : m_targets) {
    // Tested inside the loop, so a negative sampler raises only if there is a target. One past the
    // end of the records is caught by at().
    if (sampler < 0) throw std::out_of_range("texture matrix sampler below 0");
    if (target.textureMtx != nullptr) fn(target.textureMtx->at(static_cast<std::size_t>(sampler)));
  }
}

void MaterialAnim::SetTextureMtxRotate(int sampler, float angle) {
  eachRecord(sampler, [&](TextureMtx& m) { m.rotation = angle; });
}

void MaterialAnim::SetTextureMtxTranslateX(int sampler, float s) {
  eachRecord(sampler, [&](TextureMtx& m) { m.translation.x = s; });
}

void MaterialAnim::SetTextureMtxTranslateY(int sampler, float t) {
  eachRecord(sampler, [&](TextureMtx& m) { m.translation.y = t; });
}

void MaterialAnim::SetTextureMtxSRT(int sampler, Vector3& translate, float angle, Vector3& scale) {
  // Replaces the whole transform in one pass, unlike the setters above, which leave the other
  // parts of a record as they are.
  eachRecord(sampler, [&](TextureMtx& m) {
    m.translation = translate;
    m.rotation = angle;
    m.scale = scale;
  });
}

void MaterialAnim::setUnformVec2(std::string name, Vector2& value) {
  for (Target& target : m_targets) target.state->setUniformVec2(name, value);
}

void MaterialAnim::setUnformVec4(std::string name, Vector4& value) {
  for (Target& target : m_targets) target.state->setUniformVec4(name, value);
}

void MaterialAnim::setUniformMatrix4fv(std::string name, Matrix44& value) {
  for (Target& target : m_targets) target.state->setUniformMat4(name, value);
}

MaterialAnimManager::MaterialAnimManager() = default;
MaterialAnimManager::~MaterialAnimManager() = default;

void MaterialAnimManager::pushBack(std::unique_ptr<AnimBase> curve) {
  if (!curve) return;
  const Resource::MaterialAnimSettingBase* setting = materialSetting(*curve);
  if (setting == nullptr) return;
  const int kind = setting->materialAnimKind;
  const int param = setting->getParam();
  // Sampler 3 would reach past the three texture-matrix records, and a colour above 2 has no
  // uniform: such curves would only raise on every frame.
  if (param < 0 || param >= kParamCount) return;
  // Keeps both kinds in one map without overlap: sampler 2 goes to group 2, colour parameter 2 to
  // group 6.
  int group = 0;
  switch (kind) {
    case Resource::MaterialAnimSettingBase::kUV: group = param; break;
    case Resource::MaterialAnimSettingBase::kColor: group = kColorGroup + param; break;
    default: return;
  }
  // Name and channel are read before the curve is moved away.
  const std::string name = setting->name;
  const int channel = setting->getSubType();
  place(group, name, channel, std::move(curve));
  // Reached only for an accepted curve, so rejected ones do not register their kind.
  pushBackType(kind);
}

bool MaterialAnimManager::update(float dt) {
  for (auto& entry : m_groups) {
    if (!entry.second) continue;
    const int key = entry.first;
    const float step = entry.second->getDeltaTime(dt);
    for (auto& named : entry.second->packets) {
      if (!named.second || !named.second->update(step)) continue;
      auto& curves = named.second->curves;
      // Looks up with find, because operator[] would insert an empty entry for each missing
      // channel.
      auto at = [&curves](int channel) -> AnimBase* {
        auto it = curves.find(channel);
        return it == curves.end() ? nullptr : it->second.get();
      };
      if (key >= 0 && key < kColorGroup) {
        AnimBase* rotate = at(2);
        AnimBase* s = at(0);
        AnimBase* t = at(1);
        // Any curve present can reach the records; the order of choice is channel 1, then 0, then
        // 2. Its setting supplies the sampler for all three writes.
        AnimBase* last = t ? t : (s ? s : rotate);
        if (last == nullptr) continue;
        const Resource::MaterialAnimSettingBase* setting = materialSetting(*last);
        if (setting == nullptr) continue;
        auto* anim = dynamic_cast<MaterialAnim*>(last);
        if (anim == nullptr) continue;
        const int sampler = setting->getParam();
        if (rotate) anim->SetTextureMtxRotate(sampler, rotate->getValue());
        if (s) anim->SetTextureMtxTranslateX(sampler, s->getValue());
        if (t) anim->SetTextureMtxTranslateY(sampler, t->getValue());
      } else if (key >= kColorGroup && key < kColorGroup + kParamCount) {
        // Channels without a curve keep these defaults: opaque black for colour parameter 1,
        // opaque white for the others. A packet in group 4 with just channel 3 at 0.5 gives (1, 1,
        // 1, 0.5).
        Vector4 colour = key == kColorGroup + 1 ? Vector4(0.0f, 0.0f, 0.0f, 1.0f) : Vector4(1.0f, 1.0f, 1.0f, 1.0f);
        AnimBase* p_anim_base = nullptr;
        for (int channel = 0; channel < 4; ++channel) {
          if (AnimBase* c = at(channel)) {
            const float v = c->getValue();
            switch (channel) {
              case 0: colour.x = v; break;
              case 1: colour.y = v; break;
              case 2: colour.z = v; break;
              default: colour.w = v; break;
            }
            // Ends as the curve of the highest channel present, whose targets receive the full
            // colour.
            p_anim_base = c;
          }
        }
        // The pointer is still null if the packet has no curve on channels 0 to 3.
        AnimBase& anim_base = VOP_REF_OF_THROW(p_anim_base);
        const auto& setting =
            VOP_REF_OF_THROW(dynamic_cast<Resource::MaterialColorAnimSetting*>(anim_base.getAnimSetting()));
        anim_base.setUnformVec4(getUniformNameMaterialColor(setting.getParam()), colour);
      }
    }
  }
  return true;
}

}  // namespace Mobile
}  // namespace Vop
