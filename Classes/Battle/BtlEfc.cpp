/*
 * Puts battle effects on the stage and on the screen over it: effects tied to monsters, the world,
 * the map or the camera go through the battle view's effect manager, while damage, recovery and
 * tension numbers are built by its 2D factory and handed to its 2D manager. Each monster slot has
 * a pop-up series, which decides where its next number appears, and the scout gauge is reached
 * through a pointer held beside those series. BtlEfc_Init clears that state, and the resident
 * effects are loaded by calling the async loader until it returns 1. Without a view the calls do
 * nothing or return a harmless default.
 */
#include "Battle/BtlEfc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "Battle/Btl.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"
#include "BattleView/BattleResult.h"
#include "BattleView/Battle2DEffects.h"
#include "BattleView/BattleFade.h"
#include "BattleView/BattleMain.h"
#include "BattleView/BattleMap.h"
#include "BattleView/BattleStaticVariable.h"
#include "BattleView/BattleEffectPort.h"
#include "Math/Random.h"
#include "Mobile/Animation/Camera.h"

// Effect numbers loaded together by BtlEfc_ReadEffectRsrcAsyncTbl and released together by
// BtlEfc_ReleaseEffectRsrcAyncTbl. The loader walks them with an unsigned char index, so the list
// must not grow past 255 entries.
const int kBtlEfcResident[kBtlEfcResidentNum] = {1,   2,   4,   11,  16,  17,  91,  176, 180, 205, 206,
                                                  207, 208, 209, 228, 249, 256, 257, 269, 281, 311, 630};

namespace {

constexpr float kSizeScale[12] = {0.8f, 1.25f, 1.5f, 2.0f, 2.5f, 3.0f, 4.2f, 5.0f, 6.0f, 7.0f, 10.0f, 12.0f};
constexpr float kWorldSizeScale[6] = {3.5f, 3.5f, 3.5f, 6.5f, 8.5f, 8.5f};
constexpr int kTensionValue[9] = {-100, -50, -25, -5, 0, 5, 25, 50, 100};
// Row is the party count minus 1, column is the slot. The values are offsets from the middle of
// the visible rectangle, and popAnchor mirrors them for side 1.
constexpr int kComboSpotX[4][4] = {{0, 0, 0, 0}, {-100, 100, 0, 0}, {-100, 0, 100, 0}, {-150, -50, 50, 150}};
constexpr float kComboSpotY = -120.0f;
// Marks a series that has no place yet; BtlEfc_GetLastPopPos also returns it for a monster without
// a series.
constexpr float kNoPos = -1000.0f;
constexpr float kEdge = 68.0f;
constexpr int kHitSpark = 1;
constexpr int kCriticalSpark = 228;
constexpr unsigned short kAttrLoop = 0x1;
constexpr unsigned short kAttrScale = 0x2;

// The pop-up series of each battle slot (side x 4 + slot).
struct Series {
  // The unscattered, unclamped spot that later numbers of the series spread around.
  float x = kNoPos;
  float y = kNoPos;
  uint8_t count = 0;
};

// The scout pointer does not own the gauge: the 2D effect manager does, so the pointer must be
// dropped once the gauge has been told to end.
struct State {
  std::array<Series, kBtlMnsSideNum * kBtlMnsSlotNum> series;
  ScoutGuageEffect* scout = nullptr;
};

State& st() {
  static State s;
  return s;
}

BattleMain* view() { return BattleMain::GetInstance(); }

BattleEffectPort* effects() {
  BattleMain* v = view();
  return v != nullptr ? v->GetEffectMan() : nullptr;
}

// Null for a missing monster or a side or slot beyond the table. With four slots a side, side 1
// slot 2 is entry 6.
Series* seriesOf(const BTLMNS* m) {
  if (m == nullptr || m->side >= kBtlMnsSideNum || m->slot >= kBtlMnsSlotNum) return nullptr;
  return &st().series[static_cast<std::size_t>(m->side * kBtlMnsSlotNum + m->slot)];
}

unsigned short effectParamAttr(int number) {
  BattleEffectPort* e = effects();
  return e != nullptr ? e->getEffectParamAttr(number) : 0;
}
int effectParamType(int number) {
  BattleEffectPort* e = effects();
  return e != nullptr ? e->getEffectParamType(number) : 0;
}
// The fallback 0x80 has the bit that BtlEfc_SetEffectObject reads as "cannot be attached".
int effectParamAttach(int number) {
  BattleEffectPort* e = effects();
  return e != nullptr ? e->getEffectParamAttach(number) : 0x80;
}

// Where the monster's model stands: away from its place while it dashes or is knocked back.
Vop::Mobile::Vector3 modelPos(const BTLMNS* m) {
  if (m->chr != nullptr) return m->chr->position;
  return Vop::Mobile::Vector3(m->pos[0], m->pos[1], m->pos[2]);
}

// True when the monster belongs to the side running the combo and its model is missing or not
// displayed. Effects started on it are then created invisible, so they do not play on an empty
// spot.
bool hiddenInCombo(const BTLMNS* m) {
  return BtlMain_GetCombo() && m->side == BtlCombo_GetSide() && (m->chr == nullptr || !m->chr->IsDisp());
}

// Returns the handle, or a negative value when nothing started. The depth is drawn in to 80
// percent, and the size scale applies only to effects whose attributes ask for it.
int worldEffect(int number, float x, float y, float z, int sizeIndex) {
  BattleEffectPort* e = effects();
  if (e == nullptr) return -1;
  const int h = e->setWorldEffect(number, x, y, z * 0.8f);
  if (h < 0) return h;
  if ((effectParamAttr(number) & kAttrScale) != 0)
    e->setEffectScale(h, BtlEfc_GetWorldSizeScale(sizeIndex));
  e->setEffectStepFrame(h, Btl_GetQuickLevelToFrame());
  return h;
}

tovix2d::Rect visibleRect() {
  BattleMain* v = view();
  if (v == nullptr) return tovix2d::Rect(0.0f, 0.0f, 0.0f, 0.0f);
  const auto r = v->GetVisible3DRect();
  return tovix2d::Rect(r.x, r.y, r.width, r.height);
}

// A point of the battle world on the visible rectangle, seen through the battle camera. With
// no camera (tools, a view before its first frame) world x and y go onto the middle.
Vop::Mobile::Vector2 project(float x, float y, float z, const tovix2d::Rect& rect) {
  const float midX = rect.origin.x + rect.size.width * 0.5f;
  const float midY = rect.origin.y + rect.size.height * 0.5f;
  BattleMain* v = view();
  const Vop::Mobile::Base::CameraBase* camera = v != nullptr ? v->GetCurrentCamera() : nullptr;
  // A camera not yet placed (eye on its target) looks nowhere: the middle stands in for it.
  const bool placed = camera != nullptr && (camera->GetPosition().x != camera->GetTarget().x ||
                                            camera->GetPosition().y != camera->GetTarget().y ||
                                            camera->GetPosition().z != camera->GetTarget().z);
  if (!placed) return {midX + x, midY + y};
  float fov = 0.0f, aspect = 1.0f, nearPlane = 0.0f, farPlane = 0.0f;
  camera->GetPerspective(&fov, &aspect, &nearPlane, &farPlane);
  // The camera looks along negative z in view space, so -eye.z is the distance in front of it.
  // Dividing by distance and by the half-angle tangent gives -1 to 1 across the view. With eye.x
  // 2, depth 10, t 0.5 and aspect 2, ndcX is 0.2, a tenth of the width right of the middle.
  const tovix2d::Vec3 eye = camera->GetViewMatrix().transformPoint(tovix2d::Vec3(x, y, z));
  const float t = std::tan(fov * 0.5f);
  // Both values are divisors below, so a degenerate lens falls back to the same placement as no
  // camera.
  if (t <= 0.0f || aspect <= 0.0f) return {midX + x, midY + y};
  // A point at or behind the lens goes far off on its side; the pop-ups keep inside later.
  const float depth = std::max(-eye.z, 1e-3f);
  const float ndcX = eye.x / (depth * t * aspect);
  const float ndcY = eye.y / (depth * t);
  return {midX + ndcX * rect.size.width * 0.5f, midY + ndcY * rect.size.height * 0.5f};
}

// In a combo the acting side's numbers use fixed spots by slot, wherever the models are. With two
// members, slot 1 of side 1 lands 100 left of the middle. Other numbers stand above the model,
// raised in world units before projection.
Vop::Mobile::Vector2 popAnchor(const BTLMNS* m, int kind, const tovix2d::Rect& rect) {
  if (BtlMain_GetCombo() && m->side == BtlCombo_GetSide()) {
    // Clamped so that members - 1 stays a valid row even if the party count is 0.
    const int members = std::clamp(BtlMns_GetPrtyNum(m->side), 1, 4);
    float x = static_cast<float>(kComboSpotX[members - 1][m->slot & 3]);
    if (m->side == 1) x = -x;
    return {rect.origin.x + rect.size.width * 0.5f + x, rect.origin.y + rect.size.height * 0.5f + kComboSpotY};
  }
  // Kinds 3 to 6 start lower than the rest. A kind 0 number rises 20 in general, 40 for data size
  // 2 and 220 for data size 3.
  float raise = kind >= 3 && kind <= 6 ? 10.0f : 20.0f;
  const int dataSize = BtlMns_GetMonsterDataSize(m);
  if (dataSize == 2) raise += 20.0f;
  if (dataSize == 3) raise += 200.0f;
  const Vop::Mobile::Vector3 p = modelPos(m);
  return project(p.x, p.y + raise, p.z, rect);
}

// Builds one number, places it, sets its value and speed, then registers it. An early return
// leaves the series untouched, so a number that could not be made does not shift the following
// ones.
void popNumber(BTLMNS* m, int value, int kindIn, bool allowMiss) {
  BattleMain* v = view();
  Series* series = seriesOf(m);
  if (v == nullptr || series == nullptr) return;
  Battle2DEffectManager* manager = v->Get2DEfcMan();
  Battle2DEffectFactory* factory = v->Get2DEfcFactory();
  if (manager == nullptr || factory == nullptr) return;
  // A negative kind uses the pop-up of kind 0; the original value still matters below, where it
  // selects the form of the miss.
  const int kind = std::max(kindIn, 0);
  std::unique_ptr<POPEffect> pop = factory->CreatePop(kind);
  if (pop == nullptr) return;

  const tovix2d::Rect rect = visibleRect();
  Vop::Mobile::Vector2 pos = popAnchor(m, kind, rect);
  if (kind <= 4) {
    // The place is stored before the 16 shift, so followers scatter around the anchor itself.
    if (series->count == 0) {
      series->x = pos.x;
      series->y = pos.y;
      if (kind <= 2) pos.x += 16.0f;
    } else {
      // Later numbers spread so that they do not cover each other. A draw of 100 gives x 36 below
      // the stored one; a count of 5 gives y 32 above it, as the row repeats every four.
      const int r = Vop::Random::RandInt(128);
      pos.x = series->x - static_cast<float>(r) + 64.0f;
      pos.y = series->y + static_cast<float>((series->count % 4) * 32);
    }
  } else {
    // Kinds 5 and up sit on the anchor unscattered, but they still move the series and raise its
    // count, so a lower kind that follows scatters around them.
    series->x = pos.x;
    series->y = pos.y;
  }
  // The inner max keeps the upper bound from falling below the lower one when the rectangle is
  // narrower than two margins, which std::clamp does not allow.
  pos.x = std::clamp(pos.x, rect.origin.x + kEdge, std::max(rect.origin.x + kEdge, rect.getMaxX() - kEdge));
  pos.y = std::clamp(pos.y, rect.origin.y + kEdge, std::max(rect.origin.y + kEdge, rect.getMaxY() - kEdge));
  pop->SetPos(pos);

  // Callers showing recovery or tension pass allowMiss as false, so that 0 and negative values
  // appear as numbers.
  if (value <= 0 && allowMiss) {
    pop->SetMiss(kindIn >= 0);
  } else {
    pop->SetParam(value);
  }
  // Quick mode takes precedence; the combo's 1.5 speed applies only at quick level 0.
  if (Btl_GetQuickLevel() > 0) {
    pop->SetSpeedMul(Btl_GetQuickLevelToFrame());
  } else if (BtlMain_GetCombo()) {
    pop->SetSpeedMul(1.5f);
  }
  manager->RegistEffect(std::move(pop));
  ++series->count;
}

// Starts a new run of hits: the monster's hit count and its pop-up series go back to zero
// together.
void restartSeries(BTLMNS* m) {
  m->hit_cnt = 0;
  BtlEfc_ResetDamageEffectPos(m);
}

}  // namespace

void BtlEfc_Init() {
  // Also forgets any scout gauge, without telling it to end.
  st() = State{};
  BattleEffectPort* e = effects();
  if (e == nullptr) return;
  // Earlier commands are cleared before numbers 1 and 2 are bound to the camera's breath pulse and
  // shake.
  e->resetFrameCommand();
  e->addFrameCommand(1, [] { BtlCam_StartBreathPulse(1440, 70, 6); });
  e->addFrameCommand(2, [] { BtlCam_StartBreathShake(1440, 70, 6); });
}

// Loads the resident list one entry after another and must be called repeatedly: 0 means call
// again, 1 means finished. Step 10 starts an entry, 20 waits for it and 50 moves on. Progress
// lives in the statics, and a call completes at most one entry. Without an effect manager it
// reports finished at once.
int BtlEfc_ReadEffectRsrcAsyncTbl() {
  static unsigned char index = 0;
  static unsigned char step = 0;
  static BattleStaticVariable indexVar;
  static BattleStaticVariable stepVar;
  if (indexVar.IsEmpty()) {
    indexVar.Set(&index, 0);
    stepVar.Set(&step, 0);
  }
  BattleEffectPort* e = effects();
  if (e == nullptr) return 1;
  // A step that need not wait runs on into the next within the same call; the returns below are
  // the way out.
  for (;;) {
    switch (step) {
      case 0:
        index = 0;
        step = 10;
        break;
      case 10:
        // One that cannot start is skipped; the list goes on.
        step = e->loadResAsync(kBtlEfcResident[index]) ? 20 : 50;
        break;
      case 20:
        if (!e->isLoadResEnd(kBtlEfcResident[index])) return 0;
        step = 50;
        break;
      default:
        ++index;
        if (index >= kBtlEfcResidentNum) {
          // Back to the start, so a call after completion loads the list anew.
          step = 0;
          return 1;
        }
        step = 10;
        return 0;
    }
  }
}

// Releases the whole list, including entries the loader skipped because they could not start.
void BtlEfc_ReleaseEffectRsrcAyncTbl() {
  if (BattleEffectPort* e = effects()) {
    for (int number : kBtlEfcResident) e->releaseRes(number);
  }
}

bool BtlEfc_ReadEffectData(int number) {
  BattleEffectPort* e = effects();
  return e != nullptr && e->loadRes(number);
}

bool BtlEfc_ReadEffectDataAsync(int number) {
  BattleEffectPort* e = effects();
  return e != nullptr && e->loadResAsync(number);
}

// No manager counts as finished, so a caller polling for the end is not held up.
bool BtlEfc_CheckReadEffectDataAsyncEnd(int number) {
  BattleEffectPort* e = effects();
  return e == nullptr || e->isLoadResEnd(number);
}

int BtlEfc_ReleaseEffectData(int number) {
  if (BattleEffectPort* e = effects()) e->releaseRes(number);
  return 1;
}

float BtlEfc_GetSizeScale(int size) {
  // A size outside the table leaves the effect as it is.
  return size >= 0 && size < 12 ? kSizeScale[size] : 1.0f;
}

// The table covers sizes 6 to 11: index 9 reads entry 3 and gives 6.5. Other sizes leave the scale
// at 1.
float BtlEfc_GetWorldSizeScale(int index) { return index >= 6 && index <= 11 ? kWorldSizeScale[index - 6] : 1.0f; }

float BtlEfc_GetMonsterEffectScale(const BTLMNS* m) {
  if (m == nullptr || m->info == nullptr) return 1.0f;
  float scale = BtlEfc_GetSizeScale(BtlMns_GetMonsterSize(m));
  // The model's own scale change is divided out of the size scale: 2.0 with a kind scale of 1.25
  // gives 1.6. Data sizes 1 to 3 look up steps 2 to 4, and a result of 0 or less is ignored to
  // keep the division valid.
  if (BtlMns_IsArousalScaleChange(m)) {
    const int dataSize = BtlMns_GetMonsterDataSize(m);
    const int step = dataSize >= 1 && dataSize <= 3 ? dataSize + 1 : 0;
    const float kindScale = BtlMns_GetBtlScaleSize(m->info->kind, step, nullptr);
    if (kindScale > 0.0f) scale /= kindScale;
  }
  return scale;
}

// Starts an effect on a bone of the monster's model; a bone of -1 takes the attachment from the
// effect's own parameters. Returns the handle, or a negative value if nothing started.
int BtlEfc_SetEffectObject(int number, BTLMNS* m, int bone) {
  BattleEffectPort* e = effects();
  if (e == nullptr || m == nullptr) return -1;
  // Only the low byte counts, read as signed: 255 and -1 both mean the effect's own attachment. A
  // bone of 200 becomes -56, has bit 0x80 set and is refused below.
  int attach = static_cast<int8_t>(static_cast<uint8_t>(bone));
  if (attach == -1) attach = effectParamAttach(number);
  if ((attach & 0x80) != 0) return -1;
  const int h = e->setBoneEffectFromAttach(number, m->chr, attach);
  if (h < 0) return h;
  const unsigned short attr = effectParamAttr(number);
  if ((attr & kAttrScale) != 0) e->setEffectScale(h, BtlEfc_GetMonsterEffectScale(m));
  if (hiddenInCombo(m)) e->setEffectVisible(h, false);
  // Looping effects keep their own step; the others follow the quick mode's frame step.
  if ((attr & kAttrLoop) == 0) e->setEffectStepFrame(h, Btl_GetQuickLevelToFrame());
  return h;
}

int BtlEfc_SetEffectGlobal(int number, BTLMNS* m) {
  if (m == nullptr) return -1;
  const Vop::Mobile::Vector3 p = modelPos(m);
  const int h = worldEffect(number, p.x, p.y, p.z, BtlMns_GetMonsterSize(m));
  // A handle of 0 or more came from the manager, so effects() is not null here.
  if (h >= 0 && hiddenInCombo(m)) effects()->setEffectVisible(h, false);
  return h;
}

// Places an effect for a whole side. If the party has a monster of data size 2 or 3, the first
// existing large or tera one gives the position; otherwise the map's position 6 does. If neither
// is found, the effect stands at the world origin.
int BtlEfc_SetEffectMap(int number, int side) {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  if (BtlMns_CheckPrtyMonsterDataSize(side, 2) || BtlMns_CheckPrtyMonsterDataSize(side, 3)) {
    for (int slot = 0; slot < kBtlMnsSlotNum; ++slot) {
      const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      if (m == nullptr || !BtlMns_CheckExsit(m)) continue;
      if (!BtlMns_CheckLargeMonster(m) && !BtlMns_CheckTeraMonster(m)) continue;
      const Vop::Mobile::Vector3 p = modelPos(m);
      x = p.x;
      y = p.y;
      z = p.z;
      break;
    }
  } else if (BattleMain* v = view(); v != nullptr && v->GetMap() != nullptr) {
    const Vop::Mobile::Vector3 p = v->GetMap()->GetMapPos(side, 6);
    x = p.x;
    y = p.y;
    z = p.z;
  }
  return worldEffect(number, x, y, z, BtlMns_GetSideLargeOverSize(side));
}

int BtlEfc_SetEffectCamera(int number, float distance) {
  BattleEffectPort* e = effects();
  if (e == nullptr) return -1;
  const int h = e->setCameraEffect(number, distance);
  if (h >= 0) e->setEffectStepFrame(h, Btl_GetQuickLevelToFrame());
  return h;
}

int BtlEfc_SetEffectCamera(int number, Vop::Mobile::Vector3* offset) {
  BattleEffectPort* e = effects();
  if (e == nullptr) return -1;
  const int h = e->setCameraEffect(number, offset);
  if (h >= 0) e->setEffectStepFrame(h, Btl_GetQuickLevelToFrame());
  return h;
}

// Handles of 0 or below count as ended, so the result of a failed start can be polled like any
// other.
bool BtlEfc_CheckAnimEnd(int handle) {
  if (handle <= 0) return true;
  BattleEffectPort* e = effects();
  return e == nullptr || e->isEffectEnd(handle);
}

// Also ended when the handle now belongs to a different effect number. The first check has already
// returned for a missing manager, so effects() can be used directly.
bool BtlEfc_CheckAnimEnd(int handle, int number) {
  if (BtlEfc_CheckAnimEnd(handle)) return true;
  return effects()->getEffectId(handle) != number;
}

void BtlEfc_DeleteEffect(int handle) {
  if (BattleEffectPort* e = effects()) e->deleteEffect(handle);
}

void BtlEfc_DeleteAllEfc() {
  if (BattleEffectPort* e = effects()) e->deleteAllEffect();
}

void BtlEfc_SetDisp(int handle, bool on) {
  if (BattleEffectPort* e = effects()) e->setEffectVisible(handle, on);
}

void BtlEfc_SetAlpha(int handle, float alpha) {
  if (BattleEffectPort* e = effects()) e->setEffectAlpha(handle, alpha);
}

int BtlEfc_GetEffectPrmType(int number) { return effectParamType(number); }
int BtlEfc_GetEffectPrmAttach(int number) { return effectParamAttach(number); }
bool BtlEfc_GetEffectPrmLoop(int number) { return (effectParamAttr(number) & kAttrLoop) != 0; }
bool BtlEfc_GetEffectPrmScl(int number) { return (effectParamAttr(number) & kAttrScale) != 0; }

// The effect manager steps and draws itself.
int BtlEfc_Update() { return 1; }
int BtlEfc_Draw() { return 1; }

// Shows one hit: the number, then optionally a spark and, for a critical, the flash. Damage of 0
// or less appears as a miss. Damage kinds 1 and 3 choose the pop-up by side, 9 uses kind 6 and the
// rest use kind 2.
int BtlEfc_SetDamageEffect(BTLMNS* m, int damage, int action, int damageKind, bool critical, bool hitSpark) {
  if (m == nullptr) return 1;
  const int kind = damageKind == 1 || damageKind == 3 ? (m->side == 1 ? 1 : 0) : damageKind == 9 ? 6 : 2;
  // A negative action begins a fresh series, so this number appears at the anchor instead of
  // scattering.
  if (action < 0) restartSeries(m);
  popNumber(m, damage, kind, true);
  if (hitSpark) {
    const int h = BtlEfc_SetEffectObject(critical ? kCriticalSpark : kHitSpark, m, -1);
    if (h >= 0 && BtlMain_CheckRuleDamageHalf(m, action)) effects()->multEffectScale(h, 0.5f);
  }
  // A critical hit flashes the stage white: a fade in from white, so the stage shows again.
  if (critical) {
    if (BattleMain* v = view(); v != nullptr && v->GetFade() != nullptr)
      v->GetFade()->Start(BattleFade::eScreen_Main3D, BattleFade::eFADE_In, 0xFFFFFFFFu, 20);
  }
  return 1;
}

// The kind of -1 gives the pop-up of kind 0 but passes false to SetMiss, unlike a miss from
// BtlEfc_SetDamageEffect.
int BtlEfc_SetMissNoPlateEffect(BTLMNS* m) {
  if (m == nullptr) return 1;
  restartSeries(m);
  popNumber(m, 0, -1, true);
  const int h = BtlEfc_SetEffectObject(kHitSpark, m, -1);
  if (h >= 0 && BtlMain_CheckRuleDamageHalf(m, -1)) effects()->multEffectScale(h, 0.5f);
  return 1;
}

int BtlEfc_SetRecoverEffect(BTLMNS* m, int amount, int kind) {
  if (m != nullptr) popNumber(m, amount, kind == 3 ? 3 : 4, false);
  return 1;
}

// Levels are clamped to -4 to 4 and shifted by 4 to index the table: 2 reads entry 6 and gives 25,
// while -6 counts as -4 and gives -100.
int BtlEfc_GetTensionValue(int level) { return kTensionValue[std::clamp(level, -4, 4) + 4]; }

int BtlEfc_SetTensionEffect(BTLMNS* m, int level) {
  if (m != nullptr) popNumber(m, BtlEfc_GetTensionValue(level), level >= 1 && level <= 4 ? 5 : 6, false);
  return 1;
}

void BtlEfc_ResetDamageEffectPos(BTLMNS* m) {
  if (Series* s = seriesOf(m)) *s = Series{};
}

// Gives the series' stored place, not the spot of a scattered follower: after three damage numbers
// it is still that of the first.
Vop::Mobile::Vector2 BtlEfc_GetLastPopPos(const BTLMNS* m) {
  const Series* s = seriesOf(m);
  return s != nullptr ? Vop::Mobile::Vector2(s->x, s->y) : Vop::Mobile::Vector2(kNoPos, kNoPos);
}

int BtlEfc_GetPopCount(const BTLMNS* m) {
  const Series* s = seriesOf(m);
  return s != nullptr ? s->count : 0;
}

void BtlEfc_CreateScoutGuage() {
  BattleMain* v = view();
  Battle2DEffectManager* manager = v != nullptr ? v->Get2DEfcMan() : nullptr;
  Battle2DEffectFactory* factory = v != nullptr ? v->Get2DEfcFactory() : nullptr;
  // Cleared before the checks, so a failed creation does not leave the pointer on an earlier
  // gauge.
  st().scout = nullptr;
  if (manager == nullptr || factory == nullptr) return;
  std::unique_ptr<ScoutGuageEffect> gauge = factory->CreateScoutGauge();
  if (gauge == nullptr) return;
  // The raw pointer has to be taken before the move, which empties the unique_ptr.
  st().scout = gauge.get();
  manager->RegistEffect(std::move(gauge));
}

int BtlEfc_Scout_SetValue(int value) {
  if (st().scout != nullptr) st().scout->SetVal(value, true);
  return 0;
}

// The manager deletes the gauge after this: it is not reached again.
void BtlEfc_SetScoutValEndFg() {
  if (st().scout != nullptr) st().scout->End();
  st().scout = nullptr;
}

int BtlEfc_SetScoutStatBlink() {
  if (st().scout != nullptr) st().scout->ScoutEndAnim();
  return 1;
}

int BtlEfc_SetScoutStat100Per() { return BtlEfc_SetScoutStatBlink(); }

bool BtlEfc_IsScoutGuageAnim() { return st().scout != nullptr && st().scout->IsPlayAnim(); }

namespace {
BattleResult* result() {
  BattleMain* view = BattleMain::GetInstance();
  return view != nullptr ? view->GetBattleResult() : nullptr;
}
}  // namespace

void BtlEfc_SetExpGold(int exp, int gold) {
  if (BattleResult* r = result()) r->RegistTotalExpGold(exp, gold);
}

void BtlEfc_StartEfcExpGauge() {
  if (BattleResult* r = result()) r->UnderStart();
}

void BtlEfc_SkipEfcExpGauge() {
  if (BattleResult* r = result()) r->SetExpSkip();
}

// False while BtlSnd_CheckPlayMe holds, even if the gauge is still moving.
bool BtlEfc_IsSeEfcExpGauge() {
  if (BtlSnd_CheckPlayMe()) return false;
  BattleResult* r = result();
  return r != nullptr && r->IsLowerExpUpAnim();
}
