/*
 * Builds and tears down the scenery of a battle and answers where each side's monsters, tamers and
 * effects stand. Read fills the two position tables, starts the world effect where the map has
 * one, then goes through Init and CreateEnv to hang model, lights and fog on the render root.
 * Release undoes this by way of Exit and DestroyEnv, and the destructor runs it too. The root,
 * resources, shadow maps and camera are looked up through the current BattleMain at each use, so
 * without one the tables still work while nothing is drawn. The position getters need a finished
 * Read; before it they see only zeroed points and no arrangements.
 */
#include "BattleView/BattleMap.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "BattleView/BattleCamera.h"
#include "BattleView/BattleEffectPort.h"
#include "BattleView/BattleMain.h"
#include "BattleView/BattleMapID.h"
#include "GameData/ParamFile.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/ShadowCamera.h"
#include "Graphics/ShadowMapManager.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/Light.h"
#include "Mobile/ModelBasic.h"
#include "Resource/EnvSettingAnalysis.h"
#include "Resource/Manager.h"
#include "Resource/ModelSettingAnalysis.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;

const char16_t kStandPath[] = u"rom:/data/Param/BtlPosTbl.bin";
const char16_t kArrangePath[] = u"rom:/data/Param/BtlPosGTbl.bin";

// Table values are signed: the bytes of 0xFFF6 read as 65526 and become -10 here.
int16_t s16(const unsigned char* p) { return static_cast<int16_t>(ParamFile::U16(p)); }

constexpr char kStageRoot[] = "3D/map/battle";
constexpr float kFogViewAngle = 30.0f;
constexpr float kFogFarOffset = 2.0f;
constexpr float kBrightnessMax = 31.0f;

const BattleMain* view() { return BattleMain::GetInstance(); }
// The battle's 3D root; its shadow and depth-of-field managers are the render root's.
GfxRenderRoot* renderRoot() { return view() != nullptr ? dynamic_cast<GfxRenderRoot*>(view()->GetGfxRoot()) : nullptr; }
Resource::Manager* resources() { return view() != nullptr ? view()->GetServices().resources : nullptr; }
// The shadow manager is reached through the render root, so without a root the shadow steps are
// skipped as well.
ShadowMapManager* shadowMaps() {
  GfxRenderRoot* root = renderRoot();
  return root != nullptr ? root->GetShadowMapManager() : nullptr;
}

// The node and everything below it draw only for the battle camera.
void maskForBattle(tovix2d::Node& n) { n.setCameraMask(BattleCamera::CAMERA_MASK, true); }

}  // namespace

const Vop::Mobile::Vector3 BattleMap::EFFECT_POS[2] = {Vop::Mobile::Vector3(0.0f, 0.0f, 64.0f),
                                                        Vop::Mobile::Vector3(0.0f, 0.0f, -64.0f)};

void BattleMap::ParseStandPoints(const unsigned char* bytes, std::size_t size, StandPoint (&out)[kStandPointNum]) {
  // At most the ten records; points the file does not reach stay at the origin.
  for (int n = 0; n < kStandPointNum; ++n) {
    out[n] = StandPoint{};
    const std::size_t at = kStandPointSize * static_cast<std::size_t>(n);
    // A record counts only when all six bytes are there. With 20 bytes, records 0 to 2 are read
    // (the last ends at 18), while record 3 would end at 24 and stays zero.
    if (bytes == nullptr || at + kStandPointSize > size) continue;
    out[n].x = s16(bytes + at);
    out[n].z = s16(bytes + at + 2);
    out[n].dir = s16(bytes + at + 4);
  }
}

std::vector<BattleMap::Arrangement> BattleMap::ParseArrangements(const unsigned char* bytes, std::size_t size) {
  std::vector<Arrangement> out;
  if (bytes == nullptr) return out;
  // A trailing partial record is dropped: 70 bytes give the records at 0 and 32, as one at 64
  // would need 96.
  for (std::size_t at = 0; at + kArrangementSize <= size; at += kArrangementSize) {
    const unsigned char* r = bytes + at;
    // An empty name ends the table, even if more bytes follow. The zero-filled Arrangement below
    // supplies the terminator for a name that uses all 21 copied bytes.
    if (r[0] == 0) break;
    Arrangement a{};
    // The name is read within its 22 bytes; one without a terminator is cut at 21.
    std::memcpy(a.name, r, sizeof a.name - 1);
    a.largeA = s16(r + 22);
    a.largeB = s16(r + 24);
    a.pairA = s16(r + 26);
    a.pairB = s16(r + 28);
    a.tamerZ = s16(r + 30);
    out.push_back(a);
  }
  return out;
}

BattleMap::BattleMap() = default;

BattleMap::~BattleMap() { Release(); }

std::string BattleMap::StageFolder(int mapId) {
  return std::string(kStageRoot) + "/" + BattleMapID::DirName(mapId) + "/" + BattleMapID::ModelName(mapId);
}

int BattleMap::Read(int mapId) {
  // Set before anything else, because Init and CreateEnv take the stage's paths from it.
  m_mapId = mapId;
  {
    const Main::FileRPtr file = ParamFile::ReadWhole(kStandPath);
    const unsigned char* bytes = ParamFile::Bytes(file.get());
    // The size is asked for only when there are bytes, so an unreadable file parses as empty and
    // resets all points to the origin.
    ParseStandPoints(bytes, bytes != nullptr ? file->FileSize() : 0, m_points);
  }
  const Main::FileRPtr file = ParamFile::ReadWhole(kArrangePath);
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  m_arrangements = ParseArrangements(bytes, bytes != nullptr ? file->FileSize() : 0);
  // A handle of 0 or more means the effect already runs, so a second Read does not start another
  // one.
  if (HasWorldEffect(mapId) && m_worldEffect < 0 && view() != nullptr) {
    if (view()->GetServices().startWorldEffect) {
      m_worldEffect = view()->GetServices().startWorldEffect(kWorldEffect, renderRoot(), view()->GetCurrentCamera());
    } else if (BattleEffectPort* effects = view()->GetEffectMan()) {
      // Without a hook the battle's own effect manager runs it, at the origin of the root.
      if (effects->loadRes(kWorldEffect)) m_worldEffect = effects->setWorldEffect(kWorldEffect, 0.0f, 0.0f, 0.0f);
    }
  }
  Init();
  return 1;
}

// Returns 1 on every path, so a caller cannot tell from it whether a model was made; GetModel
// shows that.
int BattleMap::Init() {
  CreateEnv();
  Resource::Manager* res = resources();
  if (res == nullptr || !BattleMapID::IsValid(m_mapId)) return 1;
  const std::string folder = StageFolder(m_mapId);
  const std::string name = BattleMapID::ModelName(m_mapId);
  const auto setting = std::dynamic_pointer_cast<Resource::ModelSettingAnalysis>(
      res->loadSetting(Resource::BATTLE_MAP, folder.c_str(), name.c_str(), ".json"));
  // Animations are loaded ahead of the model that attaches one below. Without a setting file the
  // model is still tried.
  if (setting) res->loadAnimationsFromModelSetting(*setting);
  m_model = Vop::Mobile::ModelBasic::create(res, Resource::BATTLE_MAP, folder.c_str(), name.c_str(), 0);
  if (!m_model) return 1;
  m_model->setRotateAndTranslate(Vop::Mobile::Vector3(), Vop::Mobile::Vector3());
  m_model->attachAnim(0, 0);
  if (GfxRenderRoot* root = renderRoot()) root->Attach(m_model.get());
  if (ShadowMapManager* shadow = shadowMaps()) shadow->AddShadowReceiver(*m_model);
  return 1;
}

void BattleMap::CreateEnv() {
  // Clears the previous stage's lights and fog first; otherwise a repeated call would add a second
  // set to the root.
  DestroyEnv();
  Resource::Manager* res = resources();
  if (res == nullptr || !BattleMapID::IsValid(m_mapId)) return;
  const std::string name = BattleMapID::ModelName(m_mapId);
  const std::string path = StageFolder(m_mapId) + "/" + name + "_L.json";
  res->loadSetting(Resource::ENV, path);
  // Only a file that was read is kept by the manager; a missing one leaves no environment.
  m_env = std::dynamic_pointer_cast<Resource::EnvSettingAnalysis>(res->searchSettingAnalysisPtr(Resource::ENV, path));
  if (!m_env) return;
  GfxRenderRoot* root = renderRoot();
  // Each node is masked, hung on the root if there is one, and kept in m_envNodes, the list
  // DestroyEnv later uses to take it down again.
  const auto add = [this, root](tovix2d::Node* n) {
    if (n == nullptr) return;
    maskForBattle(*n);
    if (root != nullptr) root->addChild(n);
    m_envNodes.emplace_back(n);
  };
  m_lights = Vop::Mobile::Base::LightSet::Create(&m_env->light);
  if (m_lights) {
    if (Vop::Mobile::Base::AmbientLightBase* a = m_lights->GetAmbient()) {
      a->setEnabled(true);
      add(a);
    }
    for (int i = 0; i < m_lights->GetDirectionNum(); ++i) {
      Vop::Mobile::Base::DirectionLightBase* d = m_lights->GetDirection(i);
      if (d == nullptr) continue;
      d->setEnabled(true);
      add(d);
    }
  }
  m_fog = Vop::Mobile::Base::FogBase::create(&m_env->fog, 0);
  if (m_fog) {
    m_fog->fieldOfView = kFogViewAngle;
    m_fog->endOffset = kFogFarOffset;
    m_fog->cameraMask = BattleCamera::CAMERA_MASK;
    add(m_fog.get());
  }
}

void BattleMap::DestroyEnv() {
  // Dropping these members does not yet free the nodes: m_envNodes still holds a reference to each
  // until the loop has taken it off its parent.
  m_fog = nullptr;
  m_lights.reset();
  m_env.reset();
  for (const tovix2d::RefPtr<tovix2d::Node>& n : m_envNodes) {
    // A node has no parent when the environment was built without a render root.
    if (n->getParent() != nullptr) n->removeFromParentAndCleanup(true);
  }
  m_envNodes.clear();
}

void BattleMap::Exit() {
  if (m_model) {
    GfxRenderRoot* root = renderRoot();
    // Detach undoes the Attach of Init and applies only while the model hangs on the current root;
    // any parent left after it is removed by the next line.
    if (root != nullptr && m_model->getParent() == root) root->Detach(m_model.get());
    if (m_model->getParent() != nullptr) m_model->removeFromParent();
    // Must come before m_model is cleared, since the receiver is named by the model itself.
    if (ShadowMapManager* shadow = shadowMaps()) shadow->RemoveShadowReceiver(*m_model);
    m_model->cleanup();
    m_model = nullptr;
  }
  DestroyEnv();
}

void BattleMap::Release() {
  Exit();
  if (m_worldEffect >= 0) {
    // Ends the effect by the same choice as Read: the game's hook if given, else the battle's
    // effect manager. With neither, the handle is just forgotten.
    if (view() != nullptr && view()->GetServices().endWorldEffect) {
      view()->GetServices().endWorldEffect(kWorldEffect, m_worldEffect);
    } else if (BattleEffectPort* effects = view() != nullptr ? view()->GetEffectMan() : nullptr) {
      effects->deleteEffect(m_worldEffect);
      effects->releaseRes(kWorldEffect);
    }
    // Makes a repeated Release, such as the destructor's, skip the effect, and lets the next Read
    // start one.
    m_worldEffect = -1;
  }
  m_arrangements.clear();
  for (StandPoint& p : m_points) p = StandPoint{};
}

void BattleMap::Update() {
  // Handed over anew on each call, so a changed camera or fog reaches the model; both may be null.
  if (m_model) m_model->attachEnv(m_fog.get(), view() != nullptr ? view()->GetCurrentCamera() : nullptr);
}

void BattleMap::SetBrightness(int level) {
  if (!m_model) return;
  // Level 15 gives about 0.48 for red, green and blue. Alpha stays 1, so the stage darkens without
  // turning transparent.
  const float v = static_cast<float>(level) / kBrightnessMax;
  m_model->constantColor4 = Vop::Mobile::Vector4(v, v, v, 1.0f);
}

void BattleMap::UpdateShadow() {
  ShadowMapManager* shadow = shadowMaps();
  ShadowCamera* camera = shadow != nullptr ? shadow->GetShadowCamera() : nullptr;
  if (camera == nullptr) return;
  camera->GetDefaultUpdater().m_direction = Vop::Mobile::Vector3(0.0f, -1.0f, 0.0f);
  // The direction runs along Y, so the up vector has to lie on another axis to give the camera a
  // defined orientation.
  camera->GetDefaultUpdater().m_up = Vop::Mobile::Vector3(0.0f, 0.0f, 1.0f);
  camera->Update();
}

void BattleMap::UpdateDepthOfField() {
  GfxRenderRoot* root = renderRoot();
  if (root == nullptr || root->GetDofManager() == nullptr || view() == nullptr) return;
  if (view()->GetServices().updateDepthOfField) {
    view()->GetServices().updateDepthOfField(root->GetDofManager(), DepthOfFieldAlpha());
  }
}

Vop::Mobile::Vector3 BattleMap::GetMapPos(int side, int n) const {
  if (n < 0 || n >= kStandPointNum) return Vop::Mobile::Vector3();
  const StandPoint& p = m_points[n];
  // One table serves both sides by mirroring z: a point with x 10 and z 40 is (10, 0, 40) for side
  // 0 and (10, 0, -40) for side 1.
  return Vop::Mobile::Vector3(p.x, 0.0f, side == 1 ? -static_cast<float>(p.z) : p.z);
}

// The fixed facing, independent of the table: the two sides are turned half a circle from each
// other.
float BattleMap::GetMapDir(int side) { return side == 0 ? kPi : 0.0f; }

float BattleMap::GetMapDir(int side, int n) const {
  const float dir = n >= 0 && n < kStandPointNum ? m_points[n].dir : 0.0f;
  // With dir 10, side 1 gets 10 degrees and side 0 gets 190, about 3.32 radians. A number outside
  // the table counts as dir 0, which still leaves side 0 at pi.
  return (side == 0 ? dir + 180.0f : dir) * kDegToRad;
}

Vop::Mobile::Vector3 BattleMap::GetHumanMapPos(int side, int n) const {
  // Here n picks an arrangement, not a stand point, so the limit is the number of records read.
  if (n < 0 || n >= LargeCamaraNum()) return Vop::Mobile::Vector3();
  const float z = m_arrangements[static_cast<std::size_t>(n)].tamerZ;
  return Vop::Mobile::Vector3(0.0f, 0.0f, side == 1 ? -z : z);
}

Vop::Mobile::Vector3 BattleMap::PosSmallLarge(int side, int dataSize, int n, eGSPOS which) const {
  if (n < 0 || n >= LargeCamaraNum()) return Vop::Mobile::Vector3();
  const Arrangement& r = m_arrangements[static_cast<std::size_t>(n)];
  const bool large = dataSize == 2;
  const float a = large ? r.largeA : r.pairA;
  const float b = large ? r.largeB : r.pairB;
  // The depth comes from a fixed stand point, 9 for size 2 and 6 for other sizes, whatever the
  // arrangement.
  const float depth = m_points[large ? 9 : 6].z;
  float x = 0.0f;
  if (side == 1) {
    x = which == eGSPOS_A ? a : which == eGSPOS_B ? b : 0.0f;
    return Vop::Mobile::Vector3(x, 0.0f, -depth);
  }
  // Side 0 swaps the two values and flips their sign, a mirror image of side 1. With a = -30 and b
  // = 10, side 1 has A at -30 and B at 10, while side 0 has A at -10 and B at 30.
  x = which == eGSPOS_A ? -b : which == eGSPOS_B ? -a : 0.0f;
  return Vop::Mobile::Vector3(x, 0.0f, depth);
}

std::string BattleMap::LargeCamaraName(int n) const {
  if (n < 0 || n >= LargeCamaraNum()) return std::string();
  return m_arrangements[static_cast<std::size_t>(n)].name;
}

// Any side other than 1 gets the point of side 0, so the index stays within the two entries.
Vop::Mobile::Vector3 BattleMap::GetMapEffectPos(int side) { return EFFECT_POS[side == 1 ? 1 : 0]; }

bool BattleMap::HasWorldEffect(int mapId) {
  // The c and d forms of the four DWA stages (bf_DWA011c ... bf_DWA014d).
  static const int kMaps[] = {73, 74, 77, 78, 81, 82, 85, 86};
  return std::find(std::begin(kMaps), std::end(kMaps), mapId) != std::end(kMaps);
}
