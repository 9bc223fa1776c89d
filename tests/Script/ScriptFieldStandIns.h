#pragma once

#include <vector>

#include "Tarno/Field/FieldObject.h"

// A field where every move goes where it is asked and extra motions bind to one animation id.
class FreeFieldScene : public FieldObjectScene {
public:
  MoveResult MoveHitNear(const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& move, uint32_t,
                         Vop::Mobile::Vector3* out, FieldMapHitDefs::HIT_PRIM_ID*) override {
    *out = from + move;
    ++moves;
    MoveResult r;
    r.ok = true;
    return r;
  }
  std::size_t GetObjectCount(ObjectList) const override { return 0; }
  FieldObject* GetObject(ObjectList, std::size_t) const override { return nullptr; }
  int GetItemType(std::size_t) const override { return 0; }
  Vop::Mobile::Vector3 GetCameraEye() const override { return Vop::Mobile::Vector3(); }
  int GetExtAnimId(const FieldObject&, const char*) const override { return extAnimId; }
  void SetPlayerNoEntryCode(int) override {}

  int extAnimId = -1;
  // Collision-checked moves asked for.
  int moves = 0;
};

// A plain field object that records the motions it was asked to play.
class RecordingObject : public FieldObject {
public:
  explicit RecordingObject(eOBJECT_TYPE type = OBJECT_TYPE_GIMMICK) : FieldObject(type) { addMotion(71); }
  void init(int) override {}
  void exit() override {}
  void setMotion(int motion) override {
    played.push_back(motion);
    FieldObject::setMotion(motion);
  }
  void initPos(const Vop::Mobile::Vector3& p, bool onFloor) override {
    placedOnFloor.push_back(onFloor);
    FieldObject::initPos(p, onFloor);
  }
  std::vector<int> played;
  std::vector<bool> placedOnFloor;  // the floor switch of each placement
};
