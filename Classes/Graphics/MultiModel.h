#pragma once

#include "GameData/CharacterID.h"
#include "Mobile/ModelBasic.h"
#include "Resource/Manager.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {

// 0 the base (the multi-model itself), 1 to 3 further body parts, 4 the effect part.
using CUSTOMMONSTER_PART = int;

// A custom monster: the base body part's model with four part models as children, driven as
// one model. Colours and the explicit motion call cover the base and parts 1 to 3, every other
// operation all five.
class MultiModel : public Vop::Mobile::ModelBasic {
public:
  class SubModel {
  public:
    void enableUserFlags(UserFlags bits, bool on) {
      if (model) model->enableUserFlags(bits, on);
    }
    void Destroy() {}
    void setShadowIntensity(float) {}

    tovix2d::RefPtr<Vop::Mobile::ModelBasic> model;
  };
  static constexpr int kSubModelNum = 4;
  // Field variants are the models of the same ids moved by this much.
  static constexpr int kFieldIdOffset = 1429;

  // Autoreleased, or null when the base does not load.
  static MultiModel* create(int base, int part1, int part2, int part3, int part4);
  static MultiModel* createField(int base, int part1, int part2, int part3, int part4);
  static MultiModel* create(Resource::Manager* manager, Resource::eResourceSetting kind, const char* folder0,
                            const char* folder1, const char* folder2, const char* folder3, const char* name0,
                            const char* name1, const char* name2, const char* name3, const char* folder4,
                            const char* name4);
  // The settings a character's models read: monster settings for monsters and other non-human
  // figures, NPC settings for people, player settings for the rest.
  static Resource::eResourceSetting resourceSetting(int chrId) {
    if (!CharacterID::IsHuman(chrId)) return Resource::MONSTER;
    return CharacterID::IsNpc(chrId) ? Resource::NPC : Resource::PLAYER;
  }

  virtual void Destroy() {}
  virtual void setMotion(int id, int blendFrames);

  Vop::Mobile::ModelBasic* getPartsModel(CUSTOMMONSTER_PART p);
  bool changeParts(CUSTOMMONSTER_PART p, int id);
  void setMotion(CUSTOMMONSTER_PART p, int id, int blendFrames);
  void setPartsColor(const Vop::Mobile::FloatColor& c0, const Vop::Mobile::FloatColor& c1,
                     const Vop::Mobile::FloatColor& c2, const Vop::Mobile::FloatColor& c3);
  void setPartsColor(CUSTOMMONSTER_PART p, const Vop::Mobile::FloatColor& c);
  int setDiffuseAlpha(float a, const char* name);
  void setMaterialAlpha(float) {}
  void setMaterialAlpha(CUSTOMMONSTER_PART, float) {}
  void setMipmapDisable() {}
  void setMipmapDisable(CUSTOMMONSTER_PART) {}
  void setPosition3D(const tovix2d::Vec3& p) override { ModelBasic::setPosition3D(p); }

  void setVisible(bool visible) override;
  void setVisible_selfOnly(bool visible) override;
  void setLoop(bool loop) override;
  void setSkeletalAnimStepFrame(float step, int x) override;
  void setMaterialAnimStepFrame(float step, int index) override;
  void setVisibilityAnimStepFrame(float step, int x) override;
  void setUserDiffuse(Vop::Mobile::Vector4& c) override;
  void attachEnv(const Vop::Mobile::Base::FogBase* fog, Vop::Mobile::Base::CameraBase* camera) override;
  void setReWriteZorder(bool on) override;
  void enableUserFlags(UserFlags bits, bool on) override;
  bool attachAnim(int id, int blendFrames) override;
  void setCameraMask(unsigned short mask, bool children = true) override;

private:
  MultiModel() = default;
  bool create_base(Resource::Manager* manager, Resource::eResourceSetting kind, const char* folder0,
                   const char* folder1, const char* folder2, const char* folder3, const char* name0,
                   const char* name1, const char* name2, const char* name3, const char* folder4, const char* name4);
  template <class Fn>
  void eachPart(Fn&& fn);
  static void colour(Vop::Mobile::ModelBasic& m, const Vop::Mobile::FloatColor& c);

  SubModel m_parts[kSubModelNum];
};

}  // namespace Corvane
