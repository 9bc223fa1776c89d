// The map task side of FieldMap: the parts of the current map, built and released with the
// field's levels and driven every field frame.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "Graphics/LensFlareManager.h"
#include "Graphics/ShadowCamera.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/MathRect.h"
#include "Mobile/RenderNodeMobile.h"
#include "Tarno/Field/AreaModelManager.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldGraphicsEnv.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldKeyCalculator.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMapDefs.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/FieldSky.h"

namespace {

// Serves as the key for both the field and the camera hit list. They are separate lists, so the
// shared number does not clash.
constexpr int kRectParam = 1000;
constexpr float kNoFloorLimit = 2000.0f;
constexpr int kDecayWorld = 7;
// The near plane is negative, so the depth range reaches to both sides of zero and spans 2000
// units.
constexpr float kShadowNear = -1000.0f;
constexpr float kShadowFar = 1000.0f;
constexpr float kDofStartDistance = 300.0f;
constexpr float kDofAlpha = 0.76f;

// Any ground the player may stand on.
constexpr uint32_t kStandMask = 255;

// Accepts a missing key object and treats it as an ordinary world, so LoadMap() can pass the link
// on unchecked.
bool keyWorld(const FieldKey* key) { return key != nullptr && key->IsCustomOrEndContentsKey(); }

}  // namespace

// The position data receives this map as its placement source while the map is still being
// constructed. The FieldObjectPosData constructor must therefore not call back into it, since
// later members may not exist yet.
FieldMap::FieldMap(Links links)
    : m_posData(std::make_unique<FieldObjectPosData>(static_cast<const FieldPlacementSource*>(this))), m_place(std::make_unique<FieldPlace>()), m_links(std::move(links)) {}

FieldMap::FieldMap() : FieldMap(Links()) {}

// Destroys the members only. The release calls to the resource manager are made in ExitMap(), so
// run that first.
FieldMap::~FieldMap() = default;


// Returns the archive's pointer and size without copying, so the result is usable only while the
// resource manager keeps the floor data loaded. A missing manager or name gives an empty result.
FBXPosDataFormat::FILE_FORMAT FieldMap::FindFloorMember(const char* name) const {
  if (m_links.resMan == nullptr || name == nullptr) return {};
  const FieldResManager::ArchiveMember m = m_links.resMan->GetFloorMember(name);
  return {static_cast<const unsigned char*>(m.data), m.size};
}

bool FieldMap::IsKeyMode() const { return m_links.key != nullptr && m_links.key->IsEnabledSubCommands(); }

// Gives 0 both without a key object and when the key has no calculator.
int FieldMap::GetUseMapSectionNo() const {
  const FieldKeyCalculator* calc = m_links.key != nullptr ? m_links.key->GetKeyCalculator() : nullptr;
  return calc != nullptr ? calc->GetUseMapSectionNo() : 0;
}

// Replaces the whole set of links. Parts already built keep the pointers they were given, so links
// that InitMap() hands out should be set before it runs.
void FieldMap::SetLinks(Links links) { m_links = std::move(links); }

// Turns a null key into a valid string, so callers can read its first character or build a
// std::string without a null test.
const char* FieldMap::MapKeyNow() const {
  const char* key = GetMapKey(GetCurrentMapId());
  return key != nullptr ? key : "";
}

bool FieldMap::LodFloor() const { return Floor() != nullptr && Floor()->GetCommonInfo().areaParts; }

// Takes the longer side of the field rectangle. With left -3000, right 5000, top 2000 and bottom
// -4000 the sides are 8000 and 6000, so the size is 8000. The absolute values make the direction
// of the axes irrelevant.
float FieldMap::FieldSize() const {
  if (m_mapHit == nullptr) return 0.0f;
  Vop::Mobile::Rect rect;
  m_mapHit->GetFieldRect(&rect);
  return std::max(std::fabs(rect.right - rect.left), std::fabs(rect.top - rect.bottom));
}

// Floor data handed in through the links wins over the map's own copy. If it arrives after
// LoadMap(), the own copy stays allocated until ExitMap() but is no longer returned.
const FieldFloorData* FieldMap::Floor() const { return m_links.floor != nullptr ? m_links.floor : m_ownFloor.get(); }

// Only starts the loads; InitMap() waits for them. Floor data has to be at hand first, because it
// decides whether a sky model and environment data are requested and under which numbers.
void FieldMap::LoadMap() {
  const char* key = MapKeyNow();
  FieldResManager* res = m_links.resMan;
  // Until the field core hands over the stage's floor data, the map reads its own.
  if (m_links.floor == nullptr && *key != '\0') {
    m_ownFloor = std::make_unique<FieldFloorData>();
    m_ownFloor->Init(key, false);
  }
  const FieldFloorData* floor = Floor();
  if (res != nullptr && *key != '\0') {
    res->StartLoadMapData(key);
    res->StartLoadHitData(key);
    res->StartLoadFloorData(key);
    if (floor != nullptr && floor->GetSkyModelEnabled())
      res->StartLoadSkyModel(FieldMapDefs::GetSkyModelNo(key, floor, keyWorld(m_links.key)));
    if (floor != nullptr && floor->GetEnvDataEnabled())
      res->StartLoadEnvData(FieldMapDefs::GetEnvDataNo(key, floor, keyWorld(m_links.key)));
  }
  SetupMapType(key);
}

// Builds the parts of the map once the loads begun by LoadMap() have finished. The waits come
// first, since the position data and hit lists below read what was loaded.
bool FieldMap::InitMap() {
  const char* key = MapKeyNow();
  FieldResManager* res = m_links.resMan;
  const FieldFloorData* floor = Floor();
  m_shadowRadius = 0.0f;
  m_lensFlareOn = true;
  m_playerStartArea = -1;
  if (res != nullptr) {
    res->WaitLoadMapData();
    res->WaitLoadHitData();
    res->WaitLoadFloorData();
  }
  m_posData->InitMap(key);
  // Uses the same two conditions as LoadMap(), so each wait matches a load that was started.
  // Change them together.
  if (res != nullptr && floor != nullptr) {
    if (floor->GetSkyModelEnabled()) res->WaitLoadSkyModel();
    if (floor->GetEnvDataEnabled()) res->WaitLoadEnvData();
  }
  // Values the field core has not chosen yet are negative.
  const int world = GetMapKeyToWorldId(key);
  // Works on a copy, so the defaults filled in below do not flow back into the links.
  FieldEnvironment::Stored stored = m_links.stored;
  if (stored.time < 0.0f) stored.time = FieldEnvironment::GetStartTime(world);
  // Derived from stored.time, so the time must have its default by now. A stored time of -1 is
  // first replaced by the world's start time, which is then used here.
  if (stored.fixedTime < 0.0f)
    stored.fixedTime = FieldEnvironment::GetStartFixedTime(floor, m_links.key, world, stored.time);
  // A newly chosen weather state also gets a full interval, even if a usable timer was stored,
  // because that timer belonged to another state.
  if (stored.weatherState < 0) {
    stored.weatherState = FieldEnvironment::GetStartWeatherState(floor, world);
    stored.weatherTimer = FieldEnvironment::WEATHER_INTERVAL;
  }
  if (stored.weatherTimer < 0.0f) stored.weatherTimer = FieldEnvironment::WEATHER_INTERVAL;
  // Must follow the choice of the current state, which is an input here.
  if (stored.nextWeatherState < 0) stored.nextWeatherState = FieldEnvironment::NextWeatherState(floor, stored.weatherState);
  m_environment = std::make_unique<FieldEnvironment>();
  m_environment->InitMap(stored, floor, m_links.key, world);

  AreaModelManager::Links area;
  area.resMan = res;
  area.floor = floor;
  area.layer = m_links.layer;
  area.shadow = m_links.shadow;
  area.camera = m_links.camera;
  area.mapKey = key;
  area.decayTex = FieldMapDefs::GetTexNo_DizavDecay(key);
  area.startPos = m_links.playerStartPos;
  area.startAngle = m_links.playerStartAngle;
  area.demo = m_links.demo;
  area.cameraView = m_links.cameraView;
  // The fallback looks the fog up at call time and does not store a pointer, because the graphics
  // environment is only created later, in InitArea(). Until then it returns null. It captures
  // this, so the area models must not outlive the map.
  area.fog = m_links.fog ? m_links.fog : [this]() -> const Vop::Mobile::Base::FogBase* {
    const FieldGraphicsEnv* env = m_environment != nullptr ? m_environment->GetGraphicsEnv() : nullptr;
    return env != nullptr ? env->GetMainFogUpdater() : nullptr;
  };
  m_areaModels = std::make_unique<AreaModelManager>(SHADOW_COLOR_DAY_FINE, std::move(area));
  m_mapHit = std::make_unique<FieldMapHit>(floor);
  if (res != nullptr) {
    const FieldResManager::ArchiveMember a = res->GetHitData_HitA();
    const FieldResManager::ArchiveMember c = res->GetHitData_HitC();
    // Both lists are built before ReleaseHitData() gives the archive memory back. A missing member
    // simply leaves its list unfilled.
    if (a) m_mapHit->CreateFieldHitList(a.data, a.size, kRectParam);
    if (c) m_mapHit->CreateCamHitList(c.data, c.size, kRectParam);
    res->ReleaseHitData();
  }
  m_colorTone = std::make_unique<FieldColorToneManager>();
  m_colorTone->Init();
  SetupShadow();
  FieldPlace::Links& place = m_place->GetLinks();
  place.resMan = res;
  // Asks for the key on each call, so the place follows a change of the current map id.
  place.mapKey = [this] { return MapKeyNow(); };
  m_place->InitMap();
  return true;
}

void FieldMap::SetupShadow() { SetupShadowStatics(MapKeyNow(), &m_extraShadowValue); }

// Runs after InitMap(), which creates the area models and copies the start values into them.
// Position, angle and demo are copied again here so that changes made to the links in between take
// effect.
bool FieldMap::InitFloor() {
  const FieldFloorData* floor = Floor();
  // Only x and z select the area; height plays no part. Without floor data the index is -1.
  m_playerStartArea = floor != nullptr ? floor->PosToIndex(m_links.playerStartPos.x, m_links.playerStartPos.z) : -1;
  if (m_areaModels != nullptr && *MapKeyNow() != '\0') {
    AreaModelManager::Links& area = m_areaModels->GetLinks();
    area.playerStartArea = m_playerStartArea;
    area.startPos = m_links.playerStartPos;
    area.startAngle = m_links.playerStartAngle;
    area.demo = m_links.demo;
    m_areaModels->Init(LodFloor());
  }
  return true;
}

// Finishes the set-up that depends on the loaded areas. InitMap() must have run, because the
// shadow size comes from the field hit list and the sky from the environment it created.
bool FieldMap::InitArea() {
  if (m_links.dofEnable) m_links.dofEnable(Floor() != nullptr && Floor()->GetDofEnabled());
  // In this world, decay level 3 or higher forces all three tone values to 0. SetupLensFlare()
  // applies the same threshold to switch the flare off.
  if (GetMapKeyToWorldId(MapKeyNow()) == kDecayWorld && SynGame_GetDizavDecayLevel() >= 3 && m_colorTone != nullptr)
    m_colorTone->ForceChangeColorTone(0.0f, 0.0f, 0.0f, 1);
  SetupShadowCamera(FieldSize(), true);
  if (m_areaModels != nullptr) m_areaModels->AddShadowReceiver();
  if (m_environment != nullptr) {
    // The weather made by the area set-up blends the lights, fog and sky made here.
    if (Floor() != nullptr && (Floor()->GetEnvDataEnabled() || Floor()->GetSkyModelEnabled()))
      m_environment->CreateGraphicsEnv(m_links.resMan, m_links.layer, m_links.cameraMask, m_links.camera);
    // Set before InitArea(), so the weather started there already has its effect player.
    m_environment->SetEffectPlayer(m_links.effects);
    m_environment->InitArea(Floor(), m_links.frameInfo ? m_links.frameInfo() : FieldEnvironment::FrameInfo());
    if (FieldSky* sky = m_environment->GetSky()) {
      sky->SetSkyPos(Floor()->GetCommonInfo().skyPos);
      sky->SetSkyRadRot(-Floor()->GetCommonInfo().skyRot);
    }
  }
  SetupLensFlare();
  return true;
}

// Works the projection out again, because the camera's field of view or aspect in the links may
// have changed since InitArea().
bool FieldMap::InitDisp() {
  SetupShadowCamera(FieldSize(), true);
  return true;
}

void FieldMap::ExitArea() {
  if (m_environment != nullptr) m_environment->ExitArea();
}

void FieldMap::ExitFloor() {
  if (m_areaModels != nullptr) m_areaModels->Exit();
}

// Takes the map down from users to resources. The hit lists and area models hold a raw floor
// pointer, so they go before the own floor data at the end, and archives are released only after
// the parts built from them. Floor data supplied through the links belongs to someone else and is
// left alone.
void FieldMap::ExitMap() {
  m_place->ExitMap();
  m_colorTone.reset();
  m_posData->ExitMap();
  m_mapHit.reset();
  m_areaModels.reset();
  if (m_environment != nullptr) m_environment->ExitMap();
  m_environment.reset();
  if (FieldResManager* res = m_links.resMan) {
    res->ReleaseFloorData();
    res->ReleaseHitData();
    res->ReleaseMapData();
    res->ReleaseEnvData();
    res->ReleaseSkyModel();
  }
  if (m_ownFloor != nullptr) m_ownFloor->Exit();
  m_ownFloor.reset();
}

// One field frame. A missing running callback counts as running. The area change check comes last,
// after models, tone and environment have been updated for the area they were in.
void FieldMap::Update() {
  if (m_stopped || (m_links.running && !m_links.running())) return;
  if (m_areaModels != nullptr) m_areaModels->Update();
  if (m_colorTone != nullptr) {
    m_colorTone->Update(m_links.toneFrame ? m_links.toneFrame() : FieldColorToneManager::Frame());
    // The models send the tone of the camera they are attached to.
    if (m_links.camera != nullptr) {
      const float* tone = m_colorTone->GetCameraTone();
      m_links.camera->colorTone = Vop::Mobile::Vector3(tone[0], tone[1], tone[2]);
    }
  }
  if (m_environment != nullptr)
    m_environment->Update(m_links.frameInfo ? m_links.frameInfo() : FieldEnvironment::FrameInfo());
  if (m_areaModels != nullptr) m_areaModels->CheckChangeArea();
}

// Passes the pause on to the area models and the environment. Update() is not blocked by this; it
// obeys m_stopped and the running callback.
void FieldMap::Pause(bool pause) {
  if (m_areaModels != nullptr) m_areaModels->Pause(pause);
  if (m_environment != nullptr) m_environment->Pause(pause);
}

// Stores the radius that UpdateShadow() later uses to place the focus, so call this first. The
// projection gets twice the radius: 900 gives 1800. Without floor data, or when the floor limit is
// not wanted, the limit is kNoFloorLimit.
void FieldMap::SetupShadowCamera(float size, bool useFloorLimit) {
  const float limit = useFloorLimit && Floor() != nullptr ? Floor()->GetCommonInfo().shadowDistance
                                                                : kNoFloorLimit;
  m_shadowRadius = CalcShadowRadius(size, limit, m_links.cameraFov, m_links.cameraAspect);
  if (m_links.shadowCamera != nullptr) m_links.shadowCamera->UpdateProjection(2.0f * m_shadowRadius, kShadowNear, kShadowFar);
}

void FieldMap::UpdateShadow(const Vop::Mobile::Vector3& eye, const Vop::Mobile::Vector3& lookAt, float playerY) {
  const FieldWeather* weather = m_environment != nullptr ? m_environment->GetWeather() : nullptr;
  // Computed before the camera test, so m_shadowGrey stays current even when no shadow camera is
  // linked. Without weather the blend counts as 0.
  m_shadowGrey = CalcShadowGrey(weather != nullptr ? weather->GetBlend() : 0.0f);
  ShadowCamera* camera = m_links.shadowCamera;
  if (camera == nullptr) return;
  // Centres the shadow one radius ahead of the eye, at the player's height, so the covered area
  // lies where the camera looks. With a radius of 1000, an eye at x 0, z 0 and a look-at point at
  // x 300, z 400, the length is 500 and the focus lies at x 600, z 800.
  const Vop::Mobile::Vector3 from(eye.x, playerY, eye.z);
  Vop::Mobile::Vector3 ahead(lookAt.x - eye.x, 0.0f, lookAt.z - eye.z);
  const float len = ahead.length();
  // A camera looking straight down has no heading: the shadow centres under it.
  if (len > 0.0f) ahead = ahead * (m_shadowRadius / len);
  ShadowCamera::DefaultCameraUpdater& updater = camera->GetDefaultUpdater();
  updater.m_focus = from + ahead;
  updater.m_direction = Vop::Mobile::Vector3(0.0f, -1.0f, 0.0f);
  // The light points straight down, so the up vector must lie in the ground plane; one along y
  // would be parallel to the direction and define no orientation.
  updater.m_up = Vop::Mobile::Vector3(0.0f, 0.0f, -1.0f);
  camera->SetColor(m_shadowGrey, m_shadowGrey, m_shadowGrey);
  camera->Update();
}

// No hit lists or no ground under the position both give false, so the weather is held there.
bool FieldMap::IsWeatherChangableAt(const Vop::Mobile::Vector3& pos) const {
  if (m_mapHit == nullptr) return false;
  FieldMapHitDefs::HIT_PRIM_ID id;
  if (!m_mapHit->CheckStandPos(pos, kStandMask, &id, false)) return false;
  return m_mapHit->GetWeatherChangable(id);
}

// Collects the ground's two tone sets and whether tone is switched off. If no ground is found,
// frame.ground keeps its initial values and the rest is still filled in.
FieldColorToneManager::Frame FieldMap::ToneFrameAt(const Vop::Mobile::Vector3& pos, bool hasCamera) const {
  FieldColorToneManager::Frame frame;
  frame.hasCamera = hasCamera;
  if (m_mapHit != nullptr) {
    FieldMapHitDefs::HIT_PRIM_ID id;
    if (m_mapHit->CheckStandPos(pos, kStandMask, &id, false)) {
      float* v = frame.ground.v;
      m_mapHit->GetColorToneRate(&v[0], &v[1], &v[2], id, 0);
      m_mapHit->GetColorToneRate(&v[3], &v[4], &v[5], id, 1);
    }
  }
  const FieldFloorData* floor = Floor();
  if (floor != nullptr && m_environment != nullptr) {
    const FieldFloorData::CommonMapInfo& info = floor->GetCommonInfo();
    // Weather and time are two separate reasons to switch the tone off, each enabled by its own
    // floor setting.
    frame.toneOff = FieldColorToneManager::IsToneOff(
        info.toneOffByWeather != 0, m_environment->GetWeatherState(m_environment->GetWeatherEnabled(), 1),
        info.toneOffByTime != 0, m_environment->GetTime());
  }
  return frame;
}

void FieldMap::UpdateDepthOfField() {
  if (m_links.depthOfField) m_links.depthOfField(kDofStartDistance, kDofAlpha);
}

// This and the next three calls do nothing on maps whose floor data does not ask for area parts.
void FieldMap::StopLodMapUpdating() {
  if (LodFloor() && m_areaModels != nullptr) m_areaModels->StopLodUpdating();
}

void FieldMap::PreReleaseUnsetupedLodMap() {
  if (LodFloor() && m_areaModels != nullptr) m_areaModels->PreCancelLodLoading();
}

void FieldMap::ReleaseUnsetupedLodMap() {
  if (LodFloor() && m_areaModels != nullptr) m_areaModels->CancelLodLoading();
}

void FieldMap::RestartCheckLodMap() {
  if (LodFloor() && m_areaModels != nullptr) m_areaModels->RestartCheckArea();
}

// Decides once per area whether a flare is possible at all. A sky model is required because
// UpdateLensFlare() takes the sun from it.
void FieldMap::SetupLensFlare() {
  const FieldFloorData* floor = Floor();
  bool on = floor != nullptr && floor->GetLensFlareEnabled() && floor->GetSkyModelEnabled();
  if (GetMapKeyToWorldId(MapKeyNow()) == kDecayWorld) {
    if (SynGame_GetDizavDecayLevel() >= 3) on = false;
    m_lensFlareScale = 2.0f;
  } else {
    m_lensFlareScale = 1.0f;
    // On this map any one of the three event flags is enough to turn the flare off.
    if (std::string(MapKeyNow()) == "FWA07" &&
        (SynGame_GetEvtBitFlg(1586) != 0 || SynGame_GetEvtBitFlg(1587) != 0 || SynGame_GetEvtBitFlg(1588) != 0))
      on = false;
  }
  m_lensFlareOn = on;
  if (m_links.lensFlare != nullptr) {
    // If the flare is off, this call is what hides it: UpdateLensFlare() then returns early and
    // does not touch the manager again.
    m_links.lensFlare->SetVisible(on);
    m_links.lensFlare->SetScale(m_lensFlareScale);
  }
}

// Sets the flare's visibility and strength from sun height, weather and occlusion. The early
// returns leave the last state as it was.
void FieldMap::UpdateLensFlare(const Vop::Mobile::Vector3& eye) {
  if (!m_lensFlareOn || m_environment == nullptr) return;
  const FieldSky* sky = m_environment->GetSky();
  if (sky == nullptr) return;
  const Vop::Mobile::Vector3 s = sky->GetSunWorld();
  const float len = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
  // A sun vector of zero length has no height and would divide by zero below.
  if (len == 0.0f) return;
  const float y = s.y / len;
  const bool bad = m_environment->GetWeatherState(m_environment->GetWeatherEnabled(), 1) != 0;
  // At or below 0.01 the sun counts as down. Alpha goes back to 1 although the flare is hidden,
  // and the occlusion state is cleared.
  if (bad || y <= 0.01f) {
    if (m_mapHit != nullptr) m_mapHit->ResetLensFlareOcclusion();
    m_lensFlareVisible = false;
    m_lensFlareAlpha = 1.0f;
  } else {
    // Fades the flare in as the sun climbs: height 0.01 gives 0, 0.205 gives 0.5, and 0.4 or more
    // gives 1. A sun at (3, 4, 0) has length 5 and height 0.8, so it is at full strength.
    m_lensFlareAlpha = std::clamp((y - 0.01f) / 0.39f, 0.0f, 1.0f);
    if (m_mapHit != nullptr) m_mapHit->UpdateLensFlareOcclusion(eye, s);
    // Reads the result of the occlusion update just above, so the order matters. Without hit lists
    // the flare stays hidden. The extra callback is asked only when scenery does not already hide
    // the sun, and leaving it unset counts as a yes.
    m_lensFlareVisible = m_mapHit != nullptr && m_mapHit->IsLensFlareVisible() &&
                         (!m_links.teraLensFlare || m_links.teraLensFlare(eye, s));
  }
  if (m_links.lensFlare != nullptr) {
    m_links.lensFlare->SetVisible(m_lensFlareVisible);
    m_links.lensFlare->SetAlpha(m_lensFlareAlpha);
  }
}

