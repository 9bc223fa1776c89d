/*
 * Shows or hides set pieces according to the weather, and moves the water of an oasis. A weather
 * piece compares the current weather with its own state, but only while the player is far off, so
 * it does not change close by. Enable() and Disable() record the result in an event flag, which
 * the next init() reads before it considers the weather. The mangrove follows the same scheme but
 * also swaps hit types on the floor data, saving the old ones to put back. The oasis ignores the
 * weather and keeps a separate water matrix that drives its model's position.
 */
#include "Tarno/Field/FieldGimmickEnviron.h"

#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldResManager.h"

using Vop::Mobile::Vector3;

FieldGimmickEnviron::FieldGimmickEnviron(uint8_t weatherState, uint8_t hitType)
    : FieldGimmick(hitType, 2), m_weatherState(weatherState) {}

void FieldGimmickEnviron::ReceiveEnvIdx() {
  if (GetGenerator() != nullptr) m_envIndex = GetGenerator()->GetEnvironGimIdx();
}

int FieldGimmickEnviron::GetWeather() const {
  const FieldGimmickGenerator* gen = GetGenerator();
  // Without a weather link the state reads as 0, so pieces made for state 0 count as present.
  return gen != nullptr && gen->links().weather ? gen->links().weather() : 0;
}

bool FieldGimmickEnviron::GetStateEvtFlag() const { return m_stateFlag != -1 && SynGame_GetEvtBitFlg(m_stateFlag) != 0; }

void FieldGimmickEnviron::SetStateEvtFlag(bool on) {
  if (m_stateFlag != -1) SynGame_SetEvtBitFlg(m_stateFlag, on ? 1 : 0);
}

bool FieldGimmickEnviron::entryNear() const {
  const FieldGimmickGenerator* gen = GetGenerator();
  Vector3 entry;
  // entry is filled by entryPos, so the order of these tests keeps IsNear() from using an unset
  // position.
  return gen != nullptr && gen->links().entryPos && gen->links().entryPos(&entry) && IsNear(entry);
}

void FieldGimmickEnviron::init(int resource) {
  ReceiveEnvIdx();
  FieldGimmick::init(resource);
  // Needs the index from ReceiveEnvIdx(): index 3 gives flag 1578. Index 5 would reach 1580, the
  // mangrove's flag.
  m_stateFlag = kStateFlagStart + m_envIndex;
  // Must come before the choice below, because Disable() adds the camera hit only if this resource
  // is loaded.
  LoadSubCam();
  // A set flag wins even if the weather has changed since; update() corrects that once the player
  // is far away.
  if (GetStateEvtFlag())
    Enable();
  else if (entryNear())
    Disable();
  else
    UpdateAffectedEnv();
}

void FieldGimmickEnviron::LoadSubCam() {
  FieldGimmickGenerator* gen = GetGenerator();
  FieldResManager* res = gen != nullptr ? gen->links().res : nullptr;
  if (res == nullptr) return;
  std::string model;
  if (!FieldResManager::GetGimmickModelName(m_definition, model)) return;
  const char* second = model == "024b" ? "020b" : model == "024c" ? "020c" : nullptr;
  // Other models have no second model; m_subCamResource stays -1 and Disable() then adds no camera
  // hit.
  if (second == nullptr) return;
  m_subCamResource = res->LoadGimmickResID(res->GetGimId(second), true);
}

void FieldGimmickEnviron::ReleaseSubCam() {
  FieldGimmickGenerator* gen = GetGenerator();
  if (m_subCamResource != -1 && gen != nullptr && gen->links().res != nullptr) gen->links().res->ReleaseGimmickModel(m_subCamResource);
  m_subCamResource = -1;
}

void FieldGimmickEnviron::UpdateAffectedEnv() {
  if (CheckAffectedEnv())
    Enable();
  else
    Disable();
}

// BORDER is 1500 squared, to suit the squared player length.
bool FieldGimmickEnviron::IsFarPlayer() const { return GetPlayerLength() > m_nearRadius + BORDER; }

void FieldGimmickEnviron::update() {
  attachEnv();
  if (PreUpdate_Visible() && IsFarPlayer()) UpdateAffectedEnv();
}

void FieldGimmickEnviron::Enable() {
  RemoveAdditionalMapHit(nullptr, &m_subCamHit);
  FieldGimmick::Enable();
  SetStateEvtFlag(true);
}

void FieldGimmickEnviron::Disable() {
  SetStateEvtFlag(false);
  FieldGimmick::Disable();
  // The second model's camera hit stands in while the set piece is absent.
  if (m_subCamResource != -1) AddAdditionalMapHit(m_subCamResource, nullptr, &m_subCamHit);
}

void FieldGimmickEnviron::exit() {
  // The hit goes before the resource it was made from is released. The event flag is left alone,
  // so the piece's presence survives into the next init().
  RemoveAdditionalMapHit(nullptr, &m_subCamHit);
  ReleaseSubCam();
  FieldGimmick::exit();
}

// --- mangrove ---

FieldGimmickMangrove::FieldGimmickMangrove(int type, uint8_t weatherState)
    : FieldGimmickEnviron(weatherState, 0), m_type(type) {}

void FieldGimmickMangrove::SetUpTypeData(int type) {
  // Clearing first keeps a repeated init() from doubling the records. A saved value of -1 means
  // that nothing is stored.
  m_records.clear();
  if (type == 0) {
    m_records.push_back({700, static_cast<int32_t>(MAPHIT_TYPE_MANGROVE_A), -1});
    m_records.push_back({702, static_cast<int32_t>(MAPHIT_TYPE_MANGROVE_A), -1});
  } else {
    m_records.push_back({701, static_cast<int32_t>(MAPHIT_TYPE_MANGROVE_B), -1});
  }
}

void FieldGimmickMangrove::init(int resource) {
  SetUp(resource);
  setActiveFlagOnly();
  UpdatePos();
  // The records must exist before Enable(), which walks them to rewrite the floor.
  SetUpTypeData(m_type);
  m_stateFlag = kStateFlag;
  // Both types read one flag, and it speaks for type 0: when set, type 0 is present and the other
  // type absent. Entering nearby with the flag clear gives the reverse.
  if (SynGame_GetEvtBitFlg(kStateFlag) != 0) {
    if (m_type == 0)
      Enable();
    else
      Disable();
  } else if (entryNear()) {
    if (m_type == 0)
      Disable();
    else
      Enable();
  } else {
    UpdateAffectedEnv();
  }
}

void FieldGimmickMangrove::WriteMapHitType() {
  const FieldGimmickGenerator* gen = GetGenerator();
  FieldFloorData* floor = gen != nullptr && gen->links().floor ? gen->links().floor() : nullptr;
  for (Record& r : m_records) {
    if (floor == nullptr) continue;
    // The old type must be read before it is overwritten, or ReturnMapHitType() would have nothing
    // to restore.
    r.saved = static_cast<int32_t>(floor->GetMapHitType(r.number));
    floor->SetMapHitType(r.number, static_cast<uint32_t>(r.present));
  }
  m_applied = 1;
}

void FieldGimmickMangrove::ReturnMapHitType() {
  const FieldGimmickGenerator* gen = GetGenerator();
  FieldFloorData* floor = gen != nullptr && gen->links().floor ? gen->links().floor() : nullptr;
  for (Record& r : m_records) {
    if (floor != nullptr && r.saved != -1) floor->SetMapHitType(r.number, static_cast<uint32_t>(r.saved));
    r.saved = -1;
  }
  m_applied = 0;
}

void FieldGimmickMangrove::Enable() {
  // A second write would save the already replaced types as the originals, so the map could never
  // be restored.
  if (m_applied != 0) return;
  WriteMapHitType();
  FieldGimmick::Enable();
  // Only type 0 writes the shared flag; the other type would otherwise overwrite it with the
  // opposite meaning.
  if (m_type == 0) SetStateEvtFlag(true);
}

void FieldGimmickMangrove::Disable() {
  if (m_applied == 0) return;
  FieldGimmick::Disable();
  ReturnMapHitType();
  if (m_type == 0) SetStateEvtFlag(false);
}

bool FieldGimmickMangrove::IsFarPlayer() const { return GetPlayerLength() > FAR_LENGTH; }
bool FieldGimmickMangrove::IsMidPlayer() const { return GetPlayerLength() > MID_LENGTH; }

void FieldGimmickMangrove::update() {
  attachEnv();
  if (!PreUpdate_Visible()) return;
  // Beyond 2000 units the mangrove is withdrawn whatever the weather; between 1500 and 2000 the
  // weather decides; closer in nothing changes. At 1800 units the squared length is 3240000, so
  // the weather is checked.
  if (IsFarPlayer())
    Disable();
  else if (IsMidPlayer())
    UpdateAffectedEnv();
}

// --- oasis ---

void FieldGimmickAppearOasis::init(int resource) {
  FieldGimmick::init(resource);
  m_water = m_world;
}

void FieldGimmickAppearOasis::placeWater() {
  if (Vop::Mobile::ModelBasic* m = getModel()) {
    const Vector3 t = m_water.getTranslation();
    // Only the translation reaches the model; any rotation in m_water is not passed on.
    m->setPosition3D(t);
  }
}

void FieldGimmickAppearOasis::SetWaterLevel(float level) {
  // Starts from m_world each time, so levels replace one another: 10 followed by 20 gives 20, not
  // 30.
  m_water = Vop::Mobile::Matrix44(m_world * tovix2d::Mat4::translation(Vector3(0.0f, level, 0.0f)));
  placeWater();
}

void FieldGimmickAppearOasis::update() {
  attachEnv();
  if (!PreUpdate_Visible()) return;
  FieldGimmick::update();
  // Builds on the previous m_water, so the rise accumulates: an mRise of 0.5 over 60 updates lifts
  // the water by 30. A negative value sinks it.
  m_water = Vop::Mobile::Matrix44(tovix2d::Mat4::translation(Vector3(0.0f, mRise, 0.0f)) * m_water);
  placeWater();
}
