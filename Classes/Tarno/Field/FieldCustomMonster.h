#pragma once

#include "Graphics/ModelUtil.h"
#include "Mobile/MathType.h"
#include "Tarno/Field/FieldNpc.h"

// An NPC whose model is a custom monster put together from part models: two motions (walk
// and stand), a render-priority offset per part and a view test passed by any part.
class FieldCustomMonster : public FieldNpc {
public:
  static constexpr int kPartNum = 4;
  static constexpr int kPartIdNum = 6;
  static constexpr int kColourNum = 4;
  // The two motions of the assembled model.
  static constexpr int kModelWalk = 5;
  static constexpr int kModelStand = 0;

  FieldCustomMonster();
  ~FieldCustomMonster() override;

  // The manager calls Init instead.
  void init(int) override {}
  void exit() override;
  void ChangeMotion(int motion) override;
  bool CheckInsideCamView(bool useSphere) override;
  void SetupPriorityOffset() override;
  void SetOfsRenderPriority() override;
  void SetDefRenderPriority() override;
  // The multi-part model joins the field's root as one; each casting part loses the shadow
  // camera's flag on the meshes that cast nothing.
  void attachGfxScene() override;
  // Each body part 0-3 casts (or stops casting) on its own.
  void setShadowCaster(bool on) override;

  // Builds the model from six part ids and four part colours; answers whether it was made.
  bool Init(const int* parts, const Vop::Mobile::FloatColor* colours);
  bool Init(int p0, int p1, int p2, int p3, int p4, int p5, const Vop::Mobile::FloatColor* colours);

  // The render-priority offset of a part: -1 at the default, -2 when the part has none.
  int GetPartPriorityOffset(int part) const;
  int GetPartId(int index) const { return index >= 0 && index < kPartIdNum ? m_partIds[index] : -1; }

protected:
  // The scene's maker puts the model together; without one nothing is made.
  virtual bool createCustomModel(const int* parts, const Vop::Mobile::FloatColor* colours);
  virtual bool hasPart(int part) const { return getPartModel(part) != nullptr; }
  // The camera's model test of the part.
  virtual bool isPartVisible(int part) const;
  // The assembled model plays its own animation numbers.
  bool hasSkeletalAnim(int motion) const override;

private:
  void cleanupPartOffsets();

  ModelUtil::PriorityOffset m_partPriority[kPartNum];
  bool m_partOffsetMade[kPartNum] = {};
  int m_partOffset[kPartNum] = {-1, -1, -1, -1};
  int m_partIds[kPartIdNum] = {-1, -1, -1, -1, -1, -1};
};
