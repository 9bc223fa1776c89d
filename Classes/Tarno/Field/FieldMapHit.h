/*
 * Answers collision queries by searching four separate primitive lists: the field ground, ground
 * added at run time, keep-out zones and scenery for the camera. Lists are filled from loaded
 * members or models under a key, and that key later removes, switches or re-attributes the
 * entries. A ground query hands back a HIT_PRIM_ID, which the attribute, sound, effect and colour
 * tone getters then take. The move failure record, the camera values and the lens flare state live
 * in the object between calls, so results can depend on earlier calls.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Mobile/MathRect.h"
#include "Mobile/MathType.h"
#include "Tarno/Field/FieldHitInfoRect.h"
#include "Tarno/Field/FieldMapHitDefs.h"

class FieldFloorData;
class ResGraphicsManager;
namespace Vop {
namespace Mobile {
class ResModel;
}
}  // namespace Vop

// Every collision question of the field: the ground under a position, whether a move may go on
// and onto which ground, keep-out zones, the camera's hold on scenery, lens flare occlusion and
// what the ground is made of. There are no walls: a move succeeds where ground is found under
// the target within the step window.
class FieldMapHit {
public:
  enum CHECKHIT_MOVETYPE { CHECKHIT_MOVETYPE_NONE = 0, CHECKHIT_MOVETYPE_MATCH = 1 };

  static constexpr int kFieldPrims = 16000, kFieldVertices = 11000;
  static constexpr int kAdditionalPrims = 2500, kAdditionalVertices = 2000;
  static constexpr int kKeepOutPrims = 2000, kKeepOutVertices = 2000;
  static constexpr int kCameraPrims = 9500, kCameraVertices = 9000;
  static constexpr float kGridWidth = 7500.0f;
  static constexpr int kMapHitKey = 1000;
  static constexpr int kFlareCycle = 40;

  // The floor data answers hit types and ground attributes and gives the map width; it must
  // outlive this.
  explicit FieldMapHit(const FieldFloorData* floor);
  // Virtual, so a derived class can be deleted through a FieldMapHit pointer.
  virtual ~FieldMapHit();
  // The lists have a single owner, so copying is ruled out. Pass this object by pointer or
  // reference.
  FieldMapHit(const FieldMapHit&) = delete;
  FieldMapHit& operator=(const FieldMapHit&) = delete;

  // A member that cannot be loaded leaves the list empty, with one line on the error stream.
  bool CreateFieldHitList(const void* member, std::size_t size, int key);
  bool CreateCamHitList(const void* member, std::size_t size, int key);

  // The caller chooses the target list. FieldList(), AdditionalList(), KeepOutList() and
  // CameraList() give the ones owned here.
  int AddVertexList(const Vop::Mobile::ResModel& model, FieldHitInfoRect* list, bool parseAttribute,
                    const Vop::Mobile::Matrix34& matrix, int key);
  int AddVertexList(const Vop::Mobile::ResModel& model, FieldHitInfoRect* list, bool parseAttribute, int key);
  int AddVertexList(FieldHitInfoRect* list, const Vop::Mobile::Vector3* vertices, int count, bool flagA, bool flagB);
  int AddKeepOutList(const Vop::Mobile::Vector3* vertices, int count, bool flagA, bool flagB);
  int AddAdditionalFieldHitList(const Vop::Mobile::ResModel& model, int key);
  int AddAdditionalFieldHitList(const Vop::Mobile::ResModel& model, const Vop::Mobile::Matrix34& matrix, int key);
  int AddCamHitList(const Vop::Mobile::ResModel& model, int key);
  int AddCamHitList(const Vop::Mobile::ResModel& model, const Vop::Mobile::Matrix34& matrix, int key);
  int AddKeepOutList(const Vop::Mobile::ResModel& model, const Vop::Mobile::Matrix34& matrix, int key);
  // The key is the handle for later changes, and each list is addressed on its own: removing key 5
  // here does not touch key 5 in the camera or keep-out list. Objects that share a key within one
  // list are handled together.
  void RemoveAdditionalFieldHitList(int key) { m_additional->Remove(key); }
  void RemoveCamHitList(int key) { m_camera->Remove(key); }
  void RemoveVertexList(FieldHitInfoRect* list, int key) { list->Remove(key); }
  // True only when some primitive of the key is still listed.
  bool RemoveKeepOutList(int key);
  void AdditionalFieldHitListEnable(int key, bool on) { m_additional->HitEnable(key, on); }
  void CamHitListEnable(int key, bool on) { m_camera->HitEnable(key, on); }
  void KeepOutListEnable(int key, bool on) { m_keepOut->HitEnable(key, on); }
  void HitListEnable(FieldHitInfoRect* list, int key, bool on) { list->HitEnable(key, on); }
  void SetAdditionalAttr(int key, int attribute) { m_additional->SetAttr_Key(key, attribute); }
  void SetAttrNo(FieldHitInfoRect* list, int key, int attribute) { list->SetAttr_Key(key, attribute); }
  // Asks for a free key starting at first, so first = 2000 passes the bounds 2000 and 3000.
  int GetBlankKeepOutIndex(int first) const { return m_keepOut->GetFreeKey(first, first + 1000); }
  // The list is const here, so the search reserves nothing. Add under the returned key before
  // asking again, or the same key can come back.
  int GetNextIndex(const FieldHitInfoRect* list, int first) const { return list->GetFreeKey(first, first + 1000); }
  static bool ResID2ResModel(const ResGraphicsManager& manager, int resourceId, Vop::Mobile::ResModel* model);
  static int GetAttrNo(const char* name);

  // The ground point and the id come back through pointers. Give each moving object its own id,
  // because the id describes the ground that one object stands on.
  bool MoveHit(const Vop::Mobile::Vector3& pos, const Vop::Mobile::Vector3& move, uint32_t mask,
               Vop::Mobile::Vector3* ground, FieldMapHitDefs::HIT_PRIM_ID* id, float radius, bool unrestricted);
  bool MoveHitNear(const Vop::Mobile::Vector3& pos, const Vop::Mobile::Vector3& move, uint32_t mask,
                   Vop::Mobile::Vector3* ground, FieldMapHitDefs::HIT_PRIM_ID* id, float radius);
  bool MoveHitAll(const Vop::Mobile::Vector3& pos, const Vop::Mobile::Vector3& move, uint32_t mask,
                  Vop::Mobile::Vector3* ground, FieldMapHitDefs::HIT_PRIM_ID* id, float radius);
  // FieldMap calls this with a fresh id, both primitives at -1, and with skipFieldSearch false. It
  // reads attributes through that id only after a true result.
  bool CheckStandPos(const Vop::Mobile::Vector3& pos, uint32_t mask, FieldMapHitDefs::HIT_PRIM_ID* id,
                     bool skipFieldSearch);
  bool CheckAdditionalFloorList(const Vop::Mobile::Vector3& pos, const Vop::Mobile::Vector3& move, uint32_t mask,
                                float radius, Vop::Mobile::Vector3* ground, FieldMapHitDefs::HIT_PRIM_ID* id,
                                bool raised);
  bool CheckAdditionalFloorAllList(const Vop::Mobile::Vector3& pos, const Vop::Mobile::Vector3& move, uint32_t mask,
                                   float radius, Vop::Mobile::Vector3* ground, FieldMapHitDefs::HIT_PRIM_ID* id,
                                   bool useStartHeight, bool raised);
  bool CheckNearList(const Vop::Mobile::Vector3& pos, const Vop::Mobile::Vector3& move, uint32_t mask, float radius,
                     Vop::Mobile::Vector3* ground, FieldMapHitDefs::HIT_PRIM_ID* id, int moveType, bool skipKeepOut);
  bool CheckAllList(const Vop::Mobile::Vector3& pos, const Vop::Mobile::Vector3& move, uint32_t mask, float radius,
                    Vop::Mobile::Vector3* ground, FieldMapHitDefs::HIT_PRIM_ID* id, bool useStartHeight, int moveType,
                    bool raised);
  bool CheckMoveType(uint32_t mask, int attribute) const;
  bool CheckKeepOutList(const Vop::Mobile::Vector3& pos, const Vop::Mobile::Vector3& offset, bool skip);
  // Puts back the same values the members start with: no flags, and -1 for no key. Read the flags
  // and the key before calling this, as the old failure is lost.
  void ClearFailureParam() {
    m_failFlags = 0;
    m_failKey = -1;
  }
  int GetFailureFlags() const { return m_failFlags; }
  int GetFailureKey() const { return m_failKey; }
  // Covers the field list alone, so ground in the additional list does not widen the rectangle.
  // FieldMap derives its shadow size from it.
  void GetFieldRect(Vop::Mobile::Rect* rect) const { m_field->GetRect(rect); }

  // The id holds primitive numbers of this object's lists, so it has no meaning for the
  // FieldMapHit of another map.
  int GetAttr(const FieldMapHitDefs::HIT_PRIM_ID& id) const;
  uint32_t GetHitPrimSE(const FieldMapHitDefs::HIT_PRIM_ID& id) const;
  int GetPlayerHitPrimEffectId(const FieldMapHitDefs::HIT_PRIM_ID& id) const;
  int GetMonsterHitPrimEffectId(const FieldMapHitDefs::HIT_PRIM_ID& id) const;
  int GetSwimHitPrimEffectId(const FieldMapHitDefs::HIT_PRIM_ID& id) const;
  // The static forms start from an effect number and so need neither a list nor floor data.
  static int GetPlayerHitPrimEffectId(int effect);
  static int GetMonsterHitPrimEffectId(int effect);
  static int GetSwimHitPrimEffectId(int effect);
  int GetHitPrimEffectId(const FieldMapHitDefs::HIT_PRIM_ID& id) const;
  int GetBadStatus(const FieldMapHitDefs::HIT_PRIM_ID& id) const;
  bool GetWeatherChangable(const FieldMapHitDefs::HIT_PRIM_ID& id) const;
  int GetBattleBack(int index, const FieldMapHitDefs::HIT_PRIM_ID& id) const;
  // FieldMap::ToneFrameAt calls this twice for one ground, with set 0 for its first three rates
  // and set 1 for the next three.
  void GetColorToneRate(float* r, float* g, float* b, const FieldMapHitDefs::HIT_PRIM_ID& id, int set) const;

  // Camera and lens flare.
  bool MoveCameraHit(Vop::Mobile::Vector3* eye, Vop::Mobile::Vector3* target);
  bool CheckCamHitList(Vop::Mobile::Vector3* hit, const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& vector,
                       bool onlyFlagA) const;
  // Call this before IsLensFlareVisible(), which only returns the stored flag. The counter and
  // flags carry over from one call to the next.
  void UpdateLensFlareOcclusion(const Vop::Mobile::Vector3& eye, const Vop::Mobile::Vector3& light);
  // FieldMap calls this in bad weather or with a low sun, so that the next clear spell does not
  // begin with old occlusion state.
  void ResetLensFlareOcclusion();
  bool IsLensFlareVisible() const { return m_flareVisible; }
  float GetCameraDistance() const { return m_camDistance; }
  float GetCameraRaise() const { return m_camRaise; }

  // Ownership stays here. The pointers from these four accessors die with this object, which
  // FieldMap destroys in ExitMap().
  FieldHitInfoRect* FieldList() { return m_field.get(); }
  FieldHitInfoRect* AdditionalList() { return m_additional.get(); }
  FieldHitInfoRect* KeepOutList() { return m_keepOut.get(); }
  FieldHitInfoRect* CameraList() { return m_camera.get(); }

private:
  bool createList(FieldHitInfoRect* list, const void* member, std::size_t size, int key, bool camera,
                  const char* what);
  int checkHitPrim(const FieldHitInfoRect& list, int i, const Vop::Mobile::Vector3& pos,
                   const Vop::Mobile::Vector3& move, uint32_t mask, float radius, float startY,
                   Vop::Mobile::Vector3* best, int* bestIndex, int moveType, bool skipKeepOut);
  bool gridSearch(const FieldHitInfoRect& list, const Vop::Mobile::Vector3& pos, const Vop::Mobile::Vector3& move,
                  uint32_t mask, float radius, Vop::Mobile::Vector3* ground, int* index, bool useStartHeight,
                  int moveType, bool raised);
  bool nearSearch(const Vop::Mobile::Vector3& pos, const Vop::Mobile::Vector3& move, uint32_t mask, float radius,
                  Vop::Mobile::Vector3* ground, int* index, int moveType, bool skipKeepOut);
  bool additionalMoveHit(const Vop::Mobile::Vector3& pos, const Vop::Mobile::Vector3& move, uint32_t mask,
                         float radius, bool unrestricted, FieldMapHitDefs::HIT_PRIM_ID* id,
                         Vop::Mobile::Vector3* addPt, bool* onAdd);
  // Being const, this test of one primitive cannot change the failure record.
  bool standPrim(const FieldHitInfoRect& list, int i, const Vop::Mobile::Vector3& pos, uint32_t mask,
                 float* height) const;
  int attrOf(const FieldMapHitDefs::HIT_PRIM_ID& id) const;

  // Not owned. FieldMap therefore drops this object before it deletes its own floor data.
  const FieldFloorData* m_floor;
  std::unique_ptr<FieldHitInfoRect> m_field;
  // Entries are 16 bits wide, so an index stored here cannot exceed 65535. kFieldPrims, at 16000,
  // fits; keep that in mind when raising it.
  std::vector<std::vector<uint16_t>> m_nearLists;
  std::unique_ptr<FieldHitInfoRect> m_additional;
  std::unique_ptr<FieldHitInfoRect> m_keepOut;
  std::unique_ptr<FieldHitInfoRect> m_camera;
  // Both camera values start negative, which a real distance cannot be.
  float m_camDistance = -1.0f;
  float m_camRaise = -1.0f;
  // Kept apart from the ids of walking objects, so camera work does not overwrite the ground they
  // stand on.
  FieldMapHitDefs::HIT_PRIM_ID m_camGround;
  int32_t m_failFlags = 0;
  int32_t m_failKey = -1;
  int32_t m_flareCounter = 0;
  bool m_flareOccluded = false;
  // Starts false, so the flare counts as hidden until an occlusion update has run.
  bool m_flareVisible = false;
};
