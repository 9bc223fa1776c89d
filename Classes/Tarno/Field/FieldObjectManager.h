#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldObject.h"
#include "Tarno/Field/FieldTask.h"

class FieldCustomMonster;
namespace Vop::Mobile::Base {
class CameraBase;
}
class FieldMapHit;
class FieldResManager;

// Owns every object of the stage kind by kind and drives them once a frame. A deleted object
// leaves an empty place, so slot ids stay valid until their own deletion; the first empty place
// is taken again. The player, giant monsters, gimmicks, items, foreign masters and surfaces are
// held through the field object base, whose virtual steps their own classes fill.
class FieldObjectManager : public FieldTask, public FieldObjectScene {
public:
  // Tells the navigation map to rebuild its object icons.
  static constexpr int kObjectIconFlag = 630;

  FieldObjectManager();
  ~FieldObjectManager() override;

  int AddPlayer(std::unique_ptr<FieldObject> player, int arg);
  // A player owned elsewhere (the field controller keeps its player between stages): set up and
  // listed like an owned one, but driven by its owner's frame; deleting it exits it and lets go.
  int AddPlayer(FieldObject& player, int arg);
  void AddTera(std::unique_ptr<FieldObject> tera);
  int AddMonsterGroup(std::unique_ptr<FieldMonsterGroup> group);
  int AddGimmick(std::unique_ptr<FieldObject> gimmick, int arg);
  int AddNpc(std::unique_ptr<FieldNpc> npc, int arg = 0);
  // Six part ids and four part colours; on the NPC list.
  int AddCustomMonster(std::unique_ptr<FieldCustomMonster> monster, const int* parts,
                       const Vop::Mobile::FloatColor* colours);
  int AddItem(std::unique_ptr<FieldObject> item, int arg);
  int AddObjectSurface(std::unique_ptr<FieldObject> surface, int arg);
  int AddForeignMaster(std::unique_ptr<FieldObject> master, int arg);

  // A slot id outside the list (a script register) deletes nothing.
  void DeletePlayer();
  void DeleteTera();
  void DeleteMonsterGroup(int slot);
  void DeleteGimmick(int slot);
  void DeleteNpc(int slot);
  void DeleteCustomMonster(int slot) { DeleteNpc(slot); }
  void DeleteItem(int slot);
  void DeleteObjectSurface(int slot);
  void DeleteForeignMaster(int slot);
  void DeleteNpcAll();
  void DeleteGimmickAll();
  void DeleteMonsterGroupAll();
  void DeleteItemAll();
  void DeleteObjectSurfaceAll();
  void DeleteForeignMasterAll();

  FieldObject* GetPlayer() const { return m_player ? m_player.get() : m_lentPlayer; }
  FieldObject* GetTera() const { return m_tera.get(); }
  // Null outside the list or for an empty place.
  FieldNpc* GetNpc(int slot) const;
  FieldObject* GetGimmick(int slot) const;
  std::size_t GetGimmickCount() const { return m_gimmicks.size(); }
  FieldObject* GetItem(int slot) const;
  std::size_t GetItemCount() const { return m_items.size(); }
  FieldObject* GetObjectSurface(int slot) const;
  FieldObject* GetForeignMaster(int slot) const;
  std::size_t GetForeignMasterCount() const { return m_masters.size(); }
  FieldMonsterGroup* GetMonsterGroup(int slot) const;
  std::size_t GetMonsterGroupCount() const { return m_groups.size(); }
  const std::vector<std::unique_ptr<FieldNpc>>& GetNpcList() const { return m_npcs; }
  const std::vector<std::unique_ptr<FieldObject>>& GetObjectSurfaceList() const { return m_surfaces; }

  void ExitFloor() override { DeleteObjectSurfaceAll(); }
  void ExitArea() override {}

  virtual void Update();
  // demo: a demo scene plays, so no object recomputes its alpha.
  virtual void UpdateAlpha(bool demo = false);
  void Pause(bool on);

  // Answers whether the field runs (not stopped, not paused for the navigation map); the
  // controller sets it. Without one the field counts as running.
  void SetRunningQuery(std::function<bool()> running) { m_running = std::move(running); }
  // The map collision moves are checked against; without one every move fails.
  void SetMapHit(FieldMapHit* hit) { m_mapHit = hit; }
  // As SetMapHit, asked at each move: the controller's map makes and drops its collision per map.
  void SetMapHitQuery(std::function<FieldMapHit*()> query) { m_mapHitQuery = std::move(query); }
  void SetCameraEye(const Vop::Mobile::Vector3& eye) { m_eye = eye; }
  // Plays the NPC step sounds gathered in a frame.
  void SetNpcSePlayer(std::function<void(const FieldNpc::SeRequest&)> play) { m_sePlay = std::move(play); }
  // Plays the foot steps the monster groups collected in a frame, after the groups ran.
  void SetMonsterSePlayer(std::function<void()> play) { m_monsterSePlay = std::move(play); }
  int GetPlayerNoEntryCode() const { return m_noEntryCode; }

  // What the field camera answers the objects; unset tests see everything.
  struct CameraView {
    Vop::Mobile::Vector3 target{0.0f, 0.0f, 1.0f};
    std::function<bool(const Vop::Mobile::Vector3&, float)> visibleSphere;
    std::function<bool(const FieldObject&)> visible;
    std::function<bool(const Vop::Mobile::ModelBasic&)> visibleModel;
    Vop::Mobile::Vector3 talkOfsTarget;
    Vop::Mobile::Vector3 talkOfsEye;
  };
  void SetCameraView(CameraView view) { m_view = std::move(view); }
  // Registers (true) or withdraws (false) a shadow receiver; answers whether there is a shadow map.
  void SetShadowReceiverHook(std::function<bool(FieldObject&, bool)> hook) { m_shadowHook = std::move(hook); }
  // The field camera: while it answers, its eye and target are the objects' (SetCameraEye and the
  // view's target stand in without one).
  void SetCameraSource(std::function<const Vop::Mobile::Base::CameraBase*()> source) { m_cameraSource = std::move(source); }
  Vop::Mobile::Vector3 GetCameraTarget() const override;
  bool IsVisibleSphere(const Vop::Mobile::Vector3& p, float r) const override {
    return !m_view.visibleSphere || m_view.visibleSphere(p, r);
  }
  bool IsVisible(const FieldObject& o) const override { return !m_view.visible || m_view.visible(o); }
  bool IsVisibleModel(const Vop::Mobile::ModelBasic& m) const override {
    return !m_view.visibleModel || m_view.visibleModel(m);
  }
  Vop::Mobile::Vector3 GetCameraOfsTarget(int) const override { return m_view.talkOfsTarget; }
  Vop::Mobile::Vector3 GetCameraOfsEye(int) const override { return m_view.talkOfsEye; }
  bool SetShadowReceiver(FieldObject& o, bool add) override { return m_shadowHook && m_shadowHook(o, add); }

  // The models of the objects are copies from these slots, drawn under this root (either null).
  void SetResManager(FieldResManager* res) { m_res = res; }
  void SetRenderRoot(Vop::Mobile::RenderNodeMobile* root) { m_root = root; }
  // The area's fog and the field camera handed to each model it draws.
  void SetModelEnvHook(std::function<void(Vop::Mobile::ModelBasic&)> hook) { m_modelEnv = std::move(hook); }
  // The player's auto-run stop.
  void SetAutoRunStop(std::function<void(bool)> stop) { m_autoRunStop = std::move(stop); }
  // Starts a one-shot bone effect (effect id, model, bone) for the objects.
  void SetBoneEffectHook(std::function<void(int, Vop::Mobile::ModelBasic&, int)> hook) { m_boneEffect = std::move(hook); }
  void StartBoneEffect(int effect, Vop::Mobile::ModelBasic& model, int bone) override {
    if (m_boneEffect) m_boneEffect(effect, model, bone);
  }
  // The custom monsters' multi-part models live with the application's models: the controller
  // lends their maker (unset: custom monsters stay model-less).
  struct CustomModelMaker {
    std::function<tovix2d::RefPtr<Vop::Mobile::ModelBasic>(const int*, const Vop::Mobile::FloatColor*)> create;
    std::function<Vop::Mobile::ModelBasic*(Vop::Mobile::ModelBasic&, int)> part;
    std::function<void(Vop::Mobile::ModelBasic&, int, int)> motion;
    std::function<void(Vop::Mobile::ModelBasic&, float)> alpha;
  };
  void SetCustomModelMaker(CustomModelMaker maker) { m_customMaker = std::move(maker); }
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> CreateCustomModel(const int* parts,
                                                             const Vop::Mobile::FloatColor* colours) override {
    return m_customMaker.create ? m_customMaker.create(parts, colours) : nullptr;
  }
  Vop::Mobile::ModelBasic* GetCustomModelPart(Vop::Mobile::ModelBasic& model, int part) const override {
    return m_customMaker.part ? m_customMaker.part(model, part) : nullptr;
  }
  void SetCustomModelMotion(Vop::Mobile::ModelBasic& model, int motion, int blend) override {
    if (m_customMaker.motion) m_customMaker.motion(model, motion, blend);
  }
  void SetCustomModelAlpha(Vop::Mobile::ModelBasic& model, float alpha) override {
    if (m_customMaker.alpha)
      m_customMaker.alpha(model, alpha);
    else
      FieldObjectScene::SetCustomModelAlpha(model, alpha);
  }
  ResGraphicsManager* GetResGraphics() const override;
  Vop::Mobile::RenderNodeMobile* GetRenderRoot() const override { return m_root; }
  void AttachModelEnv(Vop::Mobile::ModelBasic& model) const override {
    if (m_modelEnv) m_modelEnv(model);
  }
  void StopAutoRun(bool b) override {
    if (m_autoRunStop) m_autoRunStop(b);
  }
  uint32_t GetHitPrimSE(const FieldMapHitDefs::HIT_PRIM_ID& id) const override;
  int GetBadStatus(const FieldMapHitDefs::HIT_PRIM_ID& id) const override;
  bool CheckStandPos(const Vop::Mobile::Vector3& at, uint32_t mask, FieldMapHitDefs::HIT_PRIM_ID* prim) override;
  bool MoveHit(const Vop::Mobile::Vector3& at, const Vop::Mobile::Vector3& move, uint32_t mask,
               Vop::Mobile::Vector3* out, FieldMapHitDefs::HIT_PRIM_ID* prim) override;

  MoveResult MoveHitNear(const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& move, uint32_t mask,
                         Vop::Mobile::Vector3* out, FieldMapHitDefs::HIT_PRIM_ID* prim) override;
  std::size_t GetObjectCount(ObjectList list) const override;
  FieldObject* GetObject(ObjectList list, std::size_t index) const override;
  using FieldObjectScene::FindObject;
  FieldObject* FindObject(ObjectList list, FindCallback callback, void* accept) const override;
  using FieldObjectScene::FindObjectNear;
  FieldObject* FindObjectNear(ObjectList list, const HitObj::BoxParam& box, FindCallback callback,
                              void* accept) const override;
  void MoveHitBoundsChanged(FieldObject& object) override;
  int GetItemType(std::size_t index) const override;
  Vop::Mobile::Vector3 GetCameraEye() const override;
  bool IsAlphaFrozen() const override { return m_demo; }
  void SetPlayerNoEntryCode(int key) override { m_noEntryCode = key; }
  int GetExtAnimId(const FieldObject& object, const char* name) const override;
  // Answers the model's extra animation ids until the objects carry their models.
  void SetExtAnimQuery(std::function<int(const FieldObject&, const char*)> query) { m_extAnim = std::move(query); }

private:
  // The monsters in list order with their move-hit boxes, filed on a grid over x and z by the
  // box's low corner, so a hit check looks at the cells about its box instead of every monster.
  // Rebuilt when a group comes, goes or changes its member count (the groups only add members
  // or drop them all); kept up by the members' box changes in between.
  struct MonsterIndex {
    struct Entry {
      FieldObject* object = nullptr;
      HitObj::BoxParam box{};
      bool filed = false;  // on the grid; else on the loose list, visited by every query
      uint64_t cell = 0;
      // The entries of the same bucket, a list of slots (-1 ends it).
      int prev = -1;
      int next = -1;
    };
    std::vector<Entry> entries;
    std::vector<std::pair<const FieldMonsterGroup*, std::size_t>> shape;
    // Cells share a fixed number of buckets, so filing never allocates; a bucket's entry is
    // taken only for its own cell.
    std::vector<int> heads;
    std::vector<int> loose;
    // The widest box filed since the rebuild: how far left of a query a low corner may lie.
    float reach = 0.0f;
    bool stale = true;
    bool busy = false;
    std::vector<int> found;
  };
  void refreshMonsterIndex() const;
  void fileMonster(int slot) const;
  void unfileMonster(int slot) const;

  bool running() const { return !m_running || m_running(); }
  FieldMapHit* mapHit() const { return m_mapHitQuery ? m_mapHitQuery() : m_mapHit; }

  std::unique_ptr<FieldObject> m_player;
  FieldObject* m_lentPlayer = nullptr;
  std::unique_ptr<FieldObject> m_tera;
  std::vector<std::unique_ptr<FieldMonsterGroup>> m_groups;
  std::vector<std::unique_ptr<FieldObject>> m_gimmicks;
  std::vector<std::unique_ptr<FieldNpc>> m_npcs;
  std::vector<std::unique_ptr<FieldObject>> m_items;
  std::vector<std::unique_ptr<FieldObject>> m_surfaces;
  std::vector<std::unique_ptr<FieldObject>> m_masters;
  std::function<bool()> m_running;
  std::function<void(const FieldNpc::SeRequest&)> m_sePlay;
  std::function<void()> m_monsterSePlay;
  std::function<int(const FieldObject&, const char*)> m_extAnim;
  FieldMapHit* m_mapHit = nullptr;
  std::function<FieldMapHit*()> m_mapHitQuery;
  Vop::Mobile::Vector3 m_eye;
  int m_noEntryCode = -1;
  CameraView m_view;
  std::function<bool(FieldObject&, bool)> m_shadowHook;
  FieldResManager* m_res = nullptr;
  Vop::Mobile::RenderNodeMobile* m_root = nullptr;
  bool m_demo = false;
  std::function<void(Vop::Mobile::ModelBasic&)> m_modelEnv;
  std::function<void(bool)> m_autoRunStop;
  std::function<void(int, Vop::Mobile::ModelBasic&, int)> m_boneEffect;
  CustomModelMaker m_customMaker;
  std::function<const Vop::Mobile::Base::CameraBase*()> m_cameraSource;
  mutable MonsterIndex m_monsterIndex;
};
