#pragma once

#include "Mobile/ModelBasic.h"
#include "tovix2d/2d/NodeSlots.h"
#include "tovix2d/base/RefPtr.h"

class FieldObject;

// Keeps an object's model on a bone of another model: connected as the update slot of the
// child's model, it runs at each of that model's updates. The parent model is held, so a
// parent deleted first leaves no dangling bone to read.
class FieldObjectConstrainCallback : public tovix2d::UpdateSlot {
public:
  FieldObjectConstrainCallback(Vop::Mobile::ModelBasic* parent, int bone, FieldObject* child);
  void Invoke() override { Apply(); }
  // The child's model takes the bone's world matrix placed by the parent's node transform,
  // and the scale of that matrix.
  void Apply();

  // The bone name of an attach number 1-5; null for another number.
  static const char* BoneName(int number);

private:
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_parent;
  int m_bone;
  FieldObject* m_child;
};
