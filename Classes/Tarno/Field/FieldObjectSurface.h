#pragma once

#include "Tarno/Field/FieldObject.h"

// A plain object of the field whose model receives shadows (a crater, a meteor). Made by the
// event scripts and the meteor stream; the manager drops all of them at every floor exit.
class FieldObjectSurface : public FieldObject {
public:
  FieldObjectSurface();
  ~FieldObjectSurface() override;

  void init(int resourceId) override;
  void exit() override;
  void update() override { FieldObject::update(); }
  // Builds the motion table from the model's animations: entry i holds i for each kind the
  // model has as animation i (skeletal else 0, material and visibility else -1), up to the
  // first i of none.
  bool createModel(int resourceId, bool blend) override;

  void AddShadowReceiver();
  // Withdrawing is done at exit, so a deleted surface leaves no receiver behind.
  void RemoveShadowReceiver() {}
  bool IsShadowReceiver() const { return m_receiver; }
  int GetResourceId() const { return m_resourceId; }
  int GetModelKind() const { return m_modelKind; }

protected:
  enum AnimKind { ANIM_SKELETAL, ANIM_MATERIAL, ANIM_VISIBILITY };
  // The model's animations; without a model there are none.
  virtual bool hasAnim(AnimKind kind, int i) const;

private:
  int m_resourceId = -1;
  int m_modelKind = 0;
  bool m_receiver = false;
};
