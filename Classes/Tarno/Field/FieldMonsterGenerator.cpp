/*
 * Keeps a fixed table of placement records and turns them into monster groups around the player.
 * Place lists chosen for the map propose records from the floor points, the resource manager loads
 * the models, and a record passes through placed, ready, built and discard before it is free
 * again. LoadMap comes first, because it makes the table, the lists and the encounter data;
 * InitArea then fills and builds the first records at once, and Update repeats the pass at
 * intervals with asynchronous loading. The field's object manager owns the built groups, while
 * records hold just their slot numbers.
 */
#include "Tarno/Field/FieldMonsterGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "GameData/EnmyKind.h"
#include "GameData/SynRnd.h"
#include "Math/Random.h"
#include "Tarno/Field/CalcNeedArea.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldMonsterAIBase.h"
#include "Tarno/Field/FieldMonsterPlaceListAdditional.h"
#include "Tarno/Field/FieldMonsterPlaceListCustom.h"
#include "Tarno/Field/FieldMonsterPlaceListFarmGT.h"
#include "Tarno/Field/FieldMonsterPlaceListFarmSM.h"
#include "Tarno/Field/FieldMonsterPlaceListMeetAgain.h"
#include "Tarno/Field/FieldMonsterPlaceListMetal.h"
#include "Tarno/Field/FieldMonsterPlaceListNetwork.h"
#include "Tarno/Field/FieldMonsterPlaceListScenario.h"
#include "Tarno/Field/FieldMonsterPlaceListSnowTera.h"
#include "Tarno/Field/FieldMonsterProhibitedArea.h"
#include "Tarno/Field/FieldMonsterResManager.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"

using Vop::Mobile::Vector3;

namespace {
// Height is left out, so a monster on a ledge right above the player counts as near.
float flatDist(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// A monster without a model has no shadow to switch.
void castShadow(FieldMonster& m, bool on) {
  if (m.getModel() != nullptr) m.setShadowCaster(on);
}

// The values of the base list, for fields without a main place list.
class BaseValues : public FieldMonsterPlaceListBase {
public:
  BaseValues() : FieldMonsterPlaceListBase(nullptr) {}
  void SetEncountData() override {}
  void Create() override {}
  void Placement(const std::vector<POINT>&, std::vector<GENERATE>*, const Context&) override {}
  void Destroy() override {}
};
// One shared instance, made on first use, answers the distance getters when mMainList is null.
const FieldMonsterPlaceListBase& baseValues() {
  static const BaseValues b;
  return b;
}
}  // namespace

FieldMonsterGenerator::FieldMonsterGenerator() : mProhibited(std::make_unique<FieldMonsterProhibitedArea>()) {}

FieldMonsterGenerator::~FieldMonsterGenerator() = default;

// LoadMap and CreatePlaceList pass parts of this on to the objects they make, so it has to be set
// before them.
void FieldMonsterGenerator::SetField(Field field) { mField = std::move(field); }

void FieldMonsterGenerator::LoadMap() {
  // Must exist before CreatePlaceList, which gives the lists a raw pointer to it, and before
  // SetEncountData, whose load hook fills it.
  mEncountData = std::make_unique<FieldEncountData>();
  const FieldFloorData* floor = mField.floor ? mField.floor() : nullptr;
  mAreaCalc = floor != nullptr ? std::make_unique<CalcNeedArea>(floor) : nullptr;
  mResManager = std::make_unique<FieldMonsterResManager>(mField.res);
  mProhibited = std::make_unique<FieldMonsterProhibitedArea>();
  mFloorPos.reserve(500);
  mGenerate.resize(PLACEMENT_MONSTER_MAX);
  // resize leaves records that already exist as they are, so each one is cleared by hand;
  // otherwise groups of an earlier map could stay listed.
  for (GENERATE_DATA& r : mGenerate) r = GENERATE_DATA();
  SynRnd_SetRandSeed(static_cast<unsigned int>(SynRnd_TimeSeed()));
  mNextSerial = 1;
  mCurrentArea = -1;
  mFrameCounter = mCountdown = 0;
  // A farm's lists turn the skip off for their map only, not for the maps after it.
  mAnimSkip = true;
  mPlaceListKind = CreatePlaceList();
  // Each list loads the archive it reads into the shared tables.
  if (mMainList) mMainList->SetEncountData();
  if (mAddList) mAddList->SetEncountData();
  if (mSnowList) mSnowList->SetEncountData();
  if (mField.setEventFlag)
    for (int f = GIMMICK_MNS_BIT_START; f < GIMMICK_MNS_BIT_START + GIMMICK_MNS_BIT_NUM; ++f) mField.setEventFlag(f, false);
}

// The hooks capture this, which holds because the generator owns the lists and they go no later
// than it does.
void FieldMonsterGenerator::lendHooks(FieldMonsterPlaceListBase* list) {
  FieldMonsterPlaceListBase::Hooks h;
  // A null key means the map's own key; an empty one, or no key at all, loads nothing.
  h.load = [this](const char* key) {
    const char* k = key != nullptr ? key : (mField.mapKey ? mField.mapKey() : nullptr);
    if (k != nullptr && k[0] != '\0' && mEncountData) mEncountData->Init(k, mField.res);
  };
  // Calling this turns the animation skip off whichever model kind is asked for.
  h.useBattleModels = [this](bool battleModel) {
    if (mResManager) mResManager->SetBattleModel(battleModel);
    mAnimSkip = false;
  };
  h.mapKey = mField.mapKey;
  list->SetHooks(std::move(h));
}

// Chooses the lists for the map and returns the kind of the main one: 1 metal, 2 meet again, 3
// network, 4 custom, 5 farm. 0 stands for the scenario list but also for no main list, which
// happens for an unknown key type or a special key id that has no list, so callers test mMainList
// before using it.
uint32_t FieldMonsterGenerator::CreatePlaceList() {
  const PlaceListChoice c = mField.placeListChoice ? mField.placeListChoice() : PlaceListChoice();
  mMainList.reset();
  mSnowList.reset();
  FieldEncountData* data = mEncountData.get();
  uint32_t kind = 0;
  bool scenario = false;
  // A key in use decides before the map type does, so the farm lists are chosen only without one.
  // The snow list needs map type 3 together with the scenario list, with or without a key.
  if (c.keyInUse) {
    switch (c.keyType) {
      case PlaceListChoice::KEY_SCENARIO: scenario = true; break;
      case PlaceListChoice::KEY_SPECIAL: {
        // Only the low byte counts: 258 becomes 2 and gets the meet-again list, while -1 becomes
        // 255 and gets none.
        const int id = c.specialKeyId & 0xFF;
        const FieldSpecialKeyCalculator* calc = mField.specialCalc ? mField.specialCalc() : nullptr;
        // Ids 2 to 9 and 11 share this list, with 11 passed on as a flag; 0 and 1 take the metal
        // list, and 10 or anything above 11 leaves the main list null.
        if ((id >= 2 && id <= 9) || id == 11) {
          auto list = std::make_unique<FieldMonsterPlaceListMeetAgain>(data, id == 11, calc);
          mMainList = std::move(list);
          kind = 2;
        } else if (id <= 1) {
          mMainList = std::make_unique<FieldMonsterPlaceListMetal>(data);
          kind = 1;
        }
        break;
      }
      case PlaceListChoice::KEY_NETWORK: {
        auto list = std::make_unique<FieldMonsterPlaceListNetwork>(data, mField.networkCalc ? mField.networkCalc() : nullptr);
        mMainList = std::move(list);
        kind = 3;
        break;
      }
      case PlaceListChoice::KEY_CUSTOM: {
        FieldMonsterPlaceListCustom::Links links;
        links.calc = mField.customCalc ? mField.customCalc() : nullptr;
        links.setBossPos = mField.setBossPos;
        links.goalDivisor = mField.goalDivisor;
        links.endContentsStage = mField.endContentsStage;
        mMainList = std::make_unique<FieldMonsterPlaceListCustom>(data, std::move(links));
        kind = 4;
        break;
      }
      default: break;
    }
  } else if (c.mapType == 1 || c.mapType == 2) {
    std::unique_ptr<FieldMonsterPlaceListFarmSM> list;
    if (c.mapType == 1) {
      list = std::make_unique<FieldMonsterPlaceListFarmSM>(data, mField.farmEntropy);
    } else {
      list = std::make_unique<FieldMonsterPlaceListFarmGT>(data, mField.farmEntropy);
    }
    mMainList = std::move(list);
    kind = 5;
  } else {
    scenario = true;
  }
  if (scenario) {
    mMainList = std::make_unique<FieldMonsterPlaceListScenario>(data);
    if (c.mapType == 3) mSnowList = std::make_unique<FieldMonsterPlaceListSnowTera>(data);
  }
  // Made for every map, even one without a main list, because AddPlacementMonsterList stores its
  // entries here.
  mAddList = std::make_unique<FieldMonsterPlaceListAdditional>();
  // The cast gives the braced list a single element type, without which the loop does not compile.
  for (FieldMonsterPlaceListBase* l : {mMainList.get(), static_cast<FieldMonsterPlaceListBase*>(mAddList.get()), mSnowList.get()})
    if (l != nullptr) lendHooks(l);
  return kind;
}

// Fills the area in one go. Resources are loaded with the synchronous call, so the records are
// built straight from the placed state, without the ready state and the countdown that Update
// uses. The lists need their position data before Create runs.
bool FieldMonsterGenerator::InitArea() {
  for (FieldMonsterPlaceListBase* l : {mMainList.get(), static_cast<FieldMonsterPlaceListBase*>(mAddList.get()), mSnowList.get()})
    if (l != nullptr) l->SetPosData(posData());
  if (mMainList) mMainList->Create();
  if (mAddList) mAddList->Create();
  if (mSnowList) mSnowList->Create();
  // An old area of -1 marks the first fill, when no earlier area has given any points.
  CreateFloorPosList(-1, mField.startArea ? mField.startArea() : 0);
  CreateGenerateDataList();
  LoadMonsterResource(false);
  for (GENERATE_DATA& r : mGenerate) {
    if (r.state != STATE_PLACED) continue;
    const int slot = MonsterGenerate(r);
    // A record that could not be built stays placed, and UpdateGenerateDataList takes it up again.
    if (slot != -1) {
      r.objectIndex = slot;
      r.state = STATE_BUILT;
    }
  }
  return true;
}

// Clearing leaves the table with no records at all, not with free ones. LoadMap gives it its size
// back, so it has to run before another InitArea can place anything.
void FieldMonsterGenerator::ExitArea() {
  mFloorPos.clear();
  mGenerate.clear();
  if (mField.objects != nullptr) mField.objects->DeleteMonsterGroupAll();
}

void FieldMonsterGenerator::ExitMap() {
  if (mResManager) mResManager->AllDeleteResource();
  mResManager.reset();
  mAreaCalc.reset();
  // Replaced by an empty object instead of null, because the area queries and the placement hooks
  // use mProhibited without a null check.
  mProhibited = std::make_unique<FieldMonsterProhibitedArea>();
  if (mEncountData) mEncountData->Exit();
  mEncountData.reset();
  for (FieldMonsterPlaceListBase* l : {mMainList.get(), static_cast<FieldMonsterPlaceListBase*>(mAddList.get()), mSnowList.get()})
    if (l != nullptr) l->Destroy();
  mMainList.reset();
  mAddList.reset();
  mSnowList.reset();
}

// Replaces the point list instead of adding to it: with floor data it holds the points of the
// areas the calculator reports as added between the old and the new area. CreateGenerateDataList
// reads the same list on every pass until the next change of area.
void FieldMonsterGenerator::CreateFloorPosList(int oldArea, int newArea) {
  mFloorPos.clear();
  if (mField.posData == nullptr) return;
  if (mAreaCalc) {
    mAreaCalc->Init(oldArea, newArea);
    for (int area : mAreaCalc->GetAddedList()) posData()->GetNullListArea(&mFloorPos, area, nullptr);
  } else {
    // Without floor data every point is one area's.
    if (oldArea == -1)
      for (std::size_t i = 0; i < posData()->monsterNulls.size(); ++i) mFloorPos.push_back(static_cast<int>(i));
  }
}

// Tells the place lists whether a group whose first member has main AI type 53 is still on its way
// to the active state. The comparison relies on the group states being ordered, with those before
// STATE_ACTIVE having smaller values.
bool FieldMonsterGenerator::jumpOutPending() const {
  if (mField.objects == nullptr) return false;
  for (std::size_t s = 0; s < mField.objects->GetMonsterGroupCount(); ++s) {
    const FieldMonsterGroup* g = mField.objects->GetMonsterGroup(static_cast<int>(s));
    const FieldMonster* lead = g != nullptr ? g->GetMember(0) : nullptr;
    const FieldMonsterAIBase* ai = lead != nullptr ? lead->GetMainAI() : nullptr;
    if (ai != nullptr && ai->mAIType == 53 && g->mState < FieldMonsterGroup::STATE_ACTIVE) return true;
  }
  return false;
}

// Offers the current floor points to the lists and stores what they propose. Records in use are
// copied into a plain list, each place list appends to it, and the new tail is copied back into
// free records of the table. Without position data nothing is proposed and only the sorting at the
// end runs.
void FieldMonsterGenerator::CreateGenerateDataList() {
  using List = FieldMonsterPlaceListBase;
  const FieldObjectPosData* pdp = posData();
  if (pdp != nullptr) {
    const FieldObjectPosData& pd = *pdp;
    auto toPoint = [&pd](int idx) {
      List::POINT p;
      if (const FieldObjectPosData::OBJECT_POS_DATA* d = pd.GetNullData(idx)) {
        p.posId = d->posId;
        p.route = d->pointId;
        p.pos = d->pos;
      } else {
        // A missing point is kept and marked, not dropped, so the lists themselves have to check
        // exists.
        p.exists = false;
      }
      p.index = idx;
      return p;
    };
    std::vector<List::POINT> points;
    points.reserve(mFloorPos.size());
    for (int idx : mFloorPos) points.push_back(toPoint(idx));
    List::Context ctx;
    ctx.schedulePoint = mField.schedulePoint ? mField.schedulePoint() : 1;
    ctx.weatherState = mField.weatherState ? mField.weatherState() : 0;
    ctx.playerPos = mField.playerPos ? mField.playerPos() : Vector3();
    // blocked covers the prohibited areas and the teraHit hook, while prohibited covers the areas
    // alone; a list picks the test it needs.
    ctx.blocked = [this](const Vector3& p) { return mProhibited->IsPlaced(p) || (mField.teraHit && mField.teraHit(p)); };
    ctx.prohibited = [this](const Vector3& p) { return mProhibited->IsPlaced(p); };
    ctx.encountFlagSet = mField.encountFlag;
    ctx.eventFlagSet = mField.eventFlag;
    ctx.itemFlagSet = mField.itemFlag;
    // This hook refers to locals of this method, so a list must not keep the context after
    // Placement returns.
    ctx.routePoints = [&pd, &toPoint](int route) {
      std::vector<int> idx;
      pd.GetNullListRoute(&idx, static_cast<int16_t>(route), nullptr);
      std::vector<List::POINT> out;
      for (int i : idx) out.push_back(toPoint(i));
      return out;
    };
    ctx.posData = pdp;
    ctx.addNullData = mField.addNullData;
    ctx.jumpOutPending = [this] { return jumpOutPending(); };
    // The lists see the records already held, so a route or point gets one group only.
    std::vector<List::GENERATE> held;
    for (const GENERATE_DATA& r : mGenerate) {
      // Records waiting to be discarded still count as held, so a list sees their point as taken
      // until the record is free.
      if (r.state == STATE_FREE) continue;
      List::GENERATE g;
      g.pointIndex = r.pointIndex;
      g.route = r.route;
      g.encountId = r.encountId;
      g.schedule = r.schedule;
      g.state = r.state;
      held.push_back(g);
    }
    // The order matters: the main list gets the first claim on points and free records, and the
    // additional and snow lists see what was added before them.
    for (List* list : {mMainList.get(), static_cast<List*>(mAddList.get()), mSnowList.get()}) {
      if (list == nullptr) continue;
      // Marks where the new entries begin: with 12 records held and 3 proposed, entries 12 to 14
      // are copied into the table.
      const std::size_t before = held.size();
      list->Placement(points, &held, ctx);
      bool full = false;
      for (std::size_t i = before; i < held.size(); ++i) {
        const List::GENERATE& g = held[i];
        GENERATE_DATA r;
        r.pointIndex = g.pointIndex;
        r.route = g.route;
        r.encountId = g.encountId;
        r.groupMonsterId = g.groupMonsterId;
        r.distance = g.distance;
        r.encountFlag = g.encountFlag;
        r.itemFlag = g.itemFlag;
        r.schedulePoint = g.schedulePoint;
        r.weatherState = g.weatherState;
        r.battleValue = g.battleValue;
        r.reincarnateKind = g.reincarnationKind;
        r.schedule = g.schedule;
        if (!AddGenerateDataList(r)) {
          // No free record: the rest of this pass is dropped.
          held.resize(i);
          // Also ends the outer loop, so the remaining lists are not asked in this pass.
          full = true;
          break;
        }
      }
      if (full) break;
    }
  }
  // Selection sort by the distance the list gave at placement, nearest first, so that when builds
  // are spaced out the nearest ready record gets its turn first. Records change places here, so no
  // index or pointer to one may be kept across passes; the object slot moves along with its
  // record. Writing i + 1 < size also keeps an empty table from wrapping below zero.
  for (std::size_t i = 0; i + 1 < mGenerate.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < mGenerate.size(); ++j)
      if (mGenerate[j].distance < mGenerate[best].distance) best = j;
    if (best != i) std::swap(mGenerate[i], mGenerate[best]);
  }
}

// Collects the monster kinds for every record that names a group, including those already built,
// and hands them over in one call. The same kind can appear several times in the list. InitArea
// passes false because it builds right afterwards; Update passes true and lets
// IsLoadMonsterResource hold the records back until their models are there.
void FieldMonsterGenerator::LoadMonsterResource(bool async) {
  if (!mResManager || !mEncountData) return;
  std::vector<int> kinds;
  for (const GENERATE_DATA& r : mGenerate) {
    if (r.groupMonsterId == -1) continue;
    std::vector<short> singles;
    mEncountData->GetGroupSingleID(static_cast<short>(r.groupMonsterId), &singles);
    for (short id : singles) {
      const FieldEncountData::SINGLE_MONSTER_DATA* s = GetSingleMonsterData(id);
      if (s == nullptr) continue;
      kinds.push_back(s->kind);
      // Index 0 means no linked single; a linked one brings its own kind, so its model is
      // requested too.
      if (s->linkSingleIdx != 0)
        if (const FieldEncountData::SINGLE_MONSTER_DATA* l = GetSingleMonsterData(s->linkSingleIdx)) kinds.push_back(l->kind);
    }
  }
  if (async) {
    mResManager->LoadMonsterAsync(kinds);
  } else {
    mResManager->LoadMonster(kinds);
  }
}

// A pause stops everything here, the frame counter included. Distances and animation skips are
// refreshed on every call, but placing, loading and the record states move only once per
// GENERATE_INTERVAL calls.
void FieldMonsterGenerator::Update() {
  if (mField.paused && mField.paused()) return;
  if (mResManager) mResManager->Update();
  CheckGenerateDataList();
  // The old value is compared: an interval of 10 returns early for 0 to 8 and does the pass on the
  // tenth call.
  const int before = mFrameCounter++;
  if (before < GENERATE_INTERVAL - 1) return;
  const int area = mField.playerArea ? mField.playerArea() : mCurrentArea;
  if (IsChangeArea(area)) {
    CreateFloorPosList(mCurrentArea, area);
    mCurrentArea = area;
  }
  // New records come first, then the request for their models, then the state step, so a record
  // whose model is already loaded can become ready in the pass that placed it.
  CreateGenerateDataList();
  LoadMonsterResource(true);
  UpdateGenerateDataList();
  mFrameCounter = 0;
}

void FieldMonsterGenerator::CheckGenerateDataList() {
  const Vector3 player = mField.playerPos ? mField.playerPos() : Vector3();
  for (const GENERATE_DATA& r : mGenerate) {
    if (r.state != STATE_BUILT) continue;
    FieldMonsterGroup* g = groupOf(r);
    if (g == nullptr) continue;
    UpdatePlacementMonsterDist(r, player);
    if (mAnimSkip) checkMonsterDistAnimationSkip(*g);
  }
}

// Sets the skip flags and the shadow by distance to the player. A group with reduced animation
// keeps flag 1 even up close. Between ANIM_SKIP_DISTANCE and ANIM_SKIP_LONG_DISTANCE the shadow is
// left as it was, so a monster coming back from far away regains it only at the nearer limit.
void FieldMonsterGenerator::checkMonsterDistAnimationSkip(FieldMonsterGroup& group) {
  for (std::size_t i = 0; i < group.GetMonsterCount(); ++i) {
    FieldMonster* m = group.GetMember(i);
    if (m == nullptr) continue;
    const float d = m->mPlayerDist;
    if (d > ANIM_SKIP_LONG_DISTANCE) {
      m->setAnimationSkipFlag(2, true);
      castShadow(*m, false);
    } else if (group.mIsReducedAnim && d <= ANIM_SKIP_DISTANCE) {
      castShadow(*m, true);
      m->setAnimationSkipFlag(1, true);
    } else if (d > ANIM_SKIP_DISTANCE) {
      m->setAnimationSkipFlag(1, true);
    } else {
      castShadow(*m, true);
      m->setAnimationSkipFlag(1, false);
      m->setAnimationSkipFlag(2, false);
    }
  }
}

// Moves each record on by at most one state per pass, so a record that becomes ready here is built
// in a later pass at the earliest, and a discarded one is deleted in the pass after.
void FieldMonsterGenerator::UpdateGenerateDataList() {
  for (GENERATE_DATA& r : mGenerate) {
    switch (r.state) {
      case STATE_PLACED:
        if (IsLoadMonsterResource(r)) r.state = STATE_READY;
        break;
      case STATE_READY: {
        // The count drops once per ready record visited, not once per frame. With an interval of 2
        // and three ready records, the first is built, the other two bring the count to 0, and the
        // next pass builds the second.
        if (mCountdown > 0) {
          --mCountdown;
          break;
        }
        const int slot = MonsterGenerate(r);
        if (slot != -1) {
          r.objectIndex = slot;
          r.state = STATE_BUILT;
        }
        // Restarted after a failed build as well; the record then stays ready and is tried again
        // later.
        mCountdown = MONSTER_GENERATE_INTERVAL;
        break;
      }
      case STATE_BUILT: {
        FieldMonsterGroup* g = groupOf(r);
        if (g == nullptr) {
          r.state = STATE_DISCARD;
          break;
        }
        // Groups with appear type 8 are exempt from the distance rule and are discarded only when
        // the group is gone or in its delete state.
        if (g->GetCurrentScheduleAppearType() != 8 && IsPlacementDistOutSide(r)) r.state = STATE_DISCARD;
        if (g->mState == FieldMonsterGroup::STATE_DELETE) r.state = STATE_DISCARD;
        break;
      }
      case STATE_DISCARD:
        // Must come before freeRecord, which wipes the object slot needed to find the group.
        DeletePlacementMonster(r);
        freeRecord(r);
        break;
      default: break;
    }
  }
}

// Builds the group a record describes, hands it to the object manager and returns its slot, or -1
// when nothing was built. All checks come before the group is made, so a refused record uses up no
// serial number.
int FieldMonsterGenerator::MonsterGenerate(const GENERATE_DATA& r) {
  const FieldEncountData::ENCOUNT_TABLE_DATA* row = nullptr;
  const FieldEncountData::GROUP_MONSTER_DATA* rec = mEncountData ? mEncountData->GetGroupMonsterData(r.groupMonsterId) : nullptr;
  if (r.encountId > 0) row = mEncountData ? mEncountData->GetEncountMonsterData(r.encountId) : nullptr;
  // A record naming no encounter row or no group record builds nothing.
  if (rec == nullptr || (r.encountId > 0 && row == nullptr) || mField.objects == nullptr) return -1;
  auto g = std::make_unique<FieldMonsterGroup>(r.groupMonsterId, mNextSerial++);
  const FieldObjectPosData::OBJECT_POS_DATA* at = nullptr;
  // Records without a point, such as those from AddPlacementMonsterList, get a null position here
  // unless their appear type is 11, which takes the jump end point.
  if (r.pointIndex != -1) {
    at = posData() != nullptr ? posData()->GetNullData(r.pointIndex) : nullptr;
  } else if (r.schedule.appearType == 11 && posData() != nullptr) {
    at = posData()->GetMonsterJumpEndNullData();
  }
  g->SetPosNull(at != nullptr ? &at->pos : nullptr);
  FieldEncountData::SCHEDULE_DATA blocks[FieldEncountData::kSchedulePoints];
  // An encounter row brings a schedule for each block; without a row, the record's single schedule
  // is repeated in all of them.
  for (int i = 0; i < FieldEncountData::kSchedulePoints; ++i) blocks[i] = row != nullptr ? row->schedule[i] : r.schedule;
  g->SetScheduleData(blocks);
  if (r.encountFlag > 0) g->mEncountFlag = r.encountFlag;
  // Here 0 is a valid flag and -1 means none, unlike the encounter flag above, where 0 also means
  // none.
  if (r.itemFlag != -1) {
    g->mItemFlag = r.itemFlag;
    g->mIsItemCarrier = true;
  }
  if (r.route != -1 && posData() != nullptr) {
    std::vector<int> pts;
    posData()->GetNullListRoute(&pts, static_cast<int16_t>(r.route), nullptr);
    g->SetNullDataList(r.route, pts);
  }
  g->SetArrangementPoint(r.schedulePoint);
  g->SetWeatherState(r.weatherState);
  if (r.battleValue != -1) g->mBattleValue = r.battleValue;
  if (r.reincarnateKind != -1) g->mReincarnateKind = r.reincarnateKind;
  g->mIsReducedAnim = rec->reducedAnim;
  // Members join last, when the group already has its schedule, route and flags. A single id of 0
  // is an empty place in the group record.
  for (const FieldEncountData::GROUP_MEMBER& m : rec->member)
    if (m.singleId != 0) g->AddMonster(m.singleId, m.scale, r.hpRate);
  return mField.objects->AddMonsterGroup(std::move(g));
}

// Null for a record with a negative slot as well as for a slot whose group is gone; callers have
// to handle both.
FieldMonsterGroup* FieldMonsterGenerator::groupOf(const GENERATE_DATA& r) const {
  return mField.objects != nullptr && r.objectIndex >= 0 ? mField.objects->GetMonsterGroup(r.objectIndex) : nullptr;
}

void FieldMonsterGenerator::freeRecord(GENERATE_DATA& r) { r = GENERATE_DATA(); }

// Takes the first free record and returns false when there is none; the table does not grow. The
// state is set after the copy, because the copied record brings its own.
bool FieldMonsterGenerator::AddGenerateDataList(const GENERATE_DATA& record) {
  for (GENERATE_DATA& r : mGenerate) {
    if (r.state != STATE_FREE) continue;
    r = record;
    r.state = STATE_PLACED;
    return true;
  }
  return false;
}

// Acts on the first record with this point and then stops. Records without a point share -1, so
// pass a real index. With fade, the accessible members are told to fade out and the record stays
// in the table; without it, the group and the record go at once.
void FieldMonsterGenerator::DeleteGenerateDataList(int pointIndex, bool fade) {
  for (GENERATE_DATA& r : mGenerate) {
    if (r.pointIndex != pointIndex) continue;
    if (fade) {
      if (FieldMonsterGroup* g = groupOf(r))
        for (std::size_t i = 0; i < g->GetMonsterCount(); ++i) {
          FieldMonster* m = g->GetMember(i);
          if (m == nullptr || !m->CheckAccess()) continue;
          m->mFlags |= FieldMonster::FLAG_FORCE_FADE_OUT;
          m->mFadeFrameReq = FieldMonster::DEFAULT_FADE_FRAME;
        }
    } else {
      DeletePlacementMonster(r);
      freeRecord(r);
    }
    return;
  }
}

// Removes just the group; the record still holds the old slot, so callers free it right after.
bool FieldMonsterGenerator::DeletePlacementMonster(const GENERATE_DATA& r) {
  if (mField.objects != nullptr && r.objectIndex >= 0) mField.objects->DeleteMonsterGroup(r.objectIndex);
  return true;
}

// One member within the limit keeps the whole group: with a limit of 100 and members at 120 and 90
// the answer is false. A missing group counts as outside. The distances are those
// CheckGenerateDataList stored earlier in the same Update.
bool FieldMonsterGenerator::IsPlacementDistOutSide(const GENERATE_DATA& r) const {
  const FieldMonsterGroup* g = groupOf(r);
  if (g == nullptr) return true;
  const float limit = static_cast<float>(GetPlacementDistance());
  for (std::size_t i = 0; i < g->GetMonsterCount(); ++i) {
    const FieldMonster* m = g->GetMember(i);
    if (m != nullptr && m->mPlayerDist <= limit) return false;
  }
  return true;
}

bool FieldMonsterGenerator::IsPlacementMonsterSeq(const GENERATE_DATA& r, int state) const {
  const FieldMonsterGroup* g = groupOf(r);
  return g != nullptr && g->mState == state;
}

// Every single of the group must have its model loaded. An empty group or an unknown single gives
// false, which keeps the record placed. Linked singles are requested by LoadMonsterResource but
// not waited for here.
bool FieldMonsterGenerator::IsLoadMonsterResource(const GENERATE_DATA& r) const {
  if (!mEncountData || !mResManager) return false;
  std::vector<short> singles;
  mEncountData->GetGroupSingleID(static_cast<short>(r.groupMonsterId), &singles);
  if (singles.empty()) return false;
  for (short id : singles) {
    const FieldEncountData::SINGLE_MONSTER_DATA* s = GetSingleMonsterData(id);
    if (s == nullptr || mResManager->IsLoadResMonster(s->kind) == -1) return false;
  }
  return true;
}

// Stores the flat distance in each member; the animation skip and the outside test read it from
// there instead of measuring again.
void FieldMonsterGenerator::UpdatePlacementMonsterDist(const GENERATE_DATA& r, const Vector3& pos) {
  FieldMonsterGroup* g = groupOf(r);
  if (g == nullptr) return;
  for (std::size_t i = 0; i < g->GetMonsterCount(); ++i)
    if (FieldMonster* m = g->GetMember(i)) m->mPlayerDist = flatDist(m->getPos(), pos);
}

float FieldMonsterGenerator::GetFadeDist(int kind) const { return (mMainList ? *mMainList : baseValues()).GetFadeDistance(kind); }
float FieldMonsterGenerator::GetPlayerInvasionAreaMin() const {
  return (mMainList ? *mMainList : baseValues()).GetPlayerInvasionAreaMin();
}
float FieldMonsterGenerator::GetPlayerInvasionAreaMax() const {
  return (mMainList ? *mMainList : baseValues()).GetPlayerInvasionAreaMax();
}
int FieldMonsterGenerator::GetPlacementDistance() const { return (mMainList ? *mMainList : baseValues()).GetmPlacementDistance(); }

int FieldMonsterGenerator::AddProhibitedArea(const Vector3& pos, int radius) { return mProhibited->Add(pos, radius); }
void FieldMonsterGenerator::EraseProhibitedArea(int slot) { mProhibited->Erase(slot); }
bool FieldMonsterGenerator::IsPlacedInProhibitedArea(const Vector3& pos) const { return mProhibited->IsPlaced(pos); }

void FieldMonsterGenerator::AddReincarnateApeearRand(int kind) {
  if (!mMainList) return;
  mMainList->AddReincarnateApeearRand(kind);
  mMainList->UpdateReincarnateAppear(kind);
}

// FieldMonsterReaction::MarkGroupMet calls this when a group with a reincarnate kind is met.
// Fields without a main list ignore it.
void FieldMonsterGenerator::ResetReincarnateApeearRand(int kind) {
  if (!mMainList) return;
  mMainList->ResetReincarnateApeearRand(kind);
  mMainList->ResetReincarnateAppear(kind);
}

void FieldMonsterGenerator::RePlacementTargetMonster() {
  if (mMainList) mMainList->RePlacementTargetMonster();
}

// Passes the member's real index even when null members are skipped, so the pair of group serial
// and index names the same monster in both alpha methods.
template <class F>
void FieldMonsterGenerator::forEachBuiltMember(F f) const {
  for (const GENERATE_DATA& r : mGenerate) {
    if (r.state != STATE_BUILT) continue;
    FieldMonsterGroup* g = groupOf(r);
    if (g == nullptr) continue;
    for (std::size_t i = 0; i < g->GetMonsterCount(); ++i)
      if (FieldMonster* m = g->GetMember(i)) f(*g, static_cast<int>(i), *m);
  }
}

// Hides all built monsters and remembers their alpha by group serial and member index, not by
// pointer, so a group deleted in the meantime does no harm. Calling it again before
// SetRestoreAlpha replaces the saved values with those of the hidden monsters.
void FieldMonsterGenerator::SetBackUpAlpha() {
  mAlphaBackUp.clear();
  forEachBuiltMember([this](FieldMonsterGroup& g, int i, FieldMonster& m) {
    mAlphaBackUp.push_back({g.GetSerialNo(), i, m.getAlpha()});
    m.setAlpha(0.0f, true, false);
    m.updateMaterial(false);
  });
}

// A monster built after the backup matches no entry and keeps the alpha it has.
void FieldMonsterGenerator::SetRestoreAlpha() {
  forEachBuiltMember([this](FieldMonsterGroup& g, int i, FieldMonster& m) {
    for (const SavedAlpha& s : mAlphaBackUp) {
      if (s.serial != g.GetSerialNo() || s.member != i) continue;
      m.setAlpha(s.alpha, true, false);
      m.updateMaterial(false);
      break;
    }
  });
}

// First of three steps: members back up while the resources still exist, DeleteMonsterResource
// then drops them, and RestorationMonsterResource brings them back. It walks the object manager's
// groups, not the records, so groups without a record are covered too.
void FieldMonsterGenerator::BackUpMonsterResource() {
  if (mField.objects == nullptr) return;
  for (std::size_t s = 0; s < mField.objects->GetMonsterGroupCount(); ++s) {
    FieldMonsterGroup* g = mField.objects->GetMonsterGroup(static_cast<int>(s));
    if (g == nullptr) continue;
    for (std::size_t i = 0; i < g->GetMonsterCount(); ++i)
      if (FieldMonster* m = g->GetMember(i)) m->ResourceBackUp();
  }
  if (mField.teraBackUp) mField.teraBackUp();
}

void FieldMonsterGenerator::DeleteMonsterResource() {
  if (mResManager) mResManager->AllDeleteResource();
}

void FieldMonsterGenerator::RestorationMonsterResource() {
  // The models have to be loaded again before the members restore themselves from them.
  if (mResManager) mResManager->LoadBackUpMonster();
  if (mField.objects == nullptr) return;
  for (std::size_t s = 0; s < mField.objects->GetMonsterGroupCount(); ++s) {
    FieldMonsterGroup* g = mField.objects->GetMonsterGroup(static_cast<int>(s));
    if (g == nullptr) continue;
    for (std::size_t i = 0; i < g->GetMonsterCount(); ++i)
      if (FieldMonster* m = g->GetMember(i)) m->ResourceRestoration();
  }
  if (mField.teraRestoration) mField.teraRestoration();
}

// A radius of 0 or less stands for the main list's minimum invasion distance; without a main list
// nothing is deleted. Only appearing or active groups are sent away, so one already being deleted
// is not started over.
void FieldMonsterGenerator::SetPlayerNearMonsterDelete(float radius) {
  if (!mMainList) return;
  const float r = radius <= 0.0f ? mMainList->GetPlayerInvasionAreaMin() : radius;
  for (const GENERATE_DATA& rec : mGenerate) {
    if (rec.state != STATE_BUILT) continue;
    FieldMonsterGroup* g = groupOf(rec);
    if (g == nullptr || !g->IsPlayerWithInDistMonster(r)) continue;
    if (g->mState == FieldMonsterGroup::STATE_APPEAR || g->mState == FieldMonsterGroup::STATE_ACTIVE) g->SetDeleteSeq();
  }
}

// Works like SetPlayerNearMonsterDelete around a free position, but it needs no main list and
// takes the radius as given.
void FieldMonsterGenerator::SetPosNearMonsterDelete(const Vector3& pos, float radius) {
  for (const GENERATE_DATA& rec : mGenerate) {
    if (rec.state != STATE_BUILT) continue;
    FieldMonsterGroup* g = groupOf(rec);
    if (g == nullptr || !g->IsPosWithInDistMonster(pos, radius)) continue;
    if (g->mState == FieldMonsterGroup::STATE_APPEAR || g->mState == FieldMonsterGroup::STATE_ACTIVE) g->SetDeleteSeq();
  }
}

// Returns null for a missing or full group; the new member gets scale and HP rate 1.
FieldMonster* FieldMonsterGenerator::AddMonsterToGroup(FieldMonsterGroup* group, int singleId) {
  if (group == nullptr || group->GetMonsterCount() >= static_cast<std::size_t>(FieldMonsterGroup::MEMBER_MAX)) return nullptr;
  return group->AddMonster(singleId, 1.0f, 1.0f);
}

int FieldMonsterGenerator::GetGetFieldMonsterResourceID(int kind) const {
  return mResManager ? mResManager->GetResourceID(kind) : -1;
}

// The first single stands for the whole group; 0 means that no kind was found.
int FieldMonsterGenerator::GetEncountKindID(int groupId) const {
  if (!mEncountData) return 0;
  std::vector<short> singles;
  mEncountData->GetGroupSingleID(static_cast<short>(groupId), &singles);
  const FieldEncountData::SINGLE_MONSTER_DATA* s = singles.empty() ? nullptr : GetSingleMonsterData(singles.front());
  return s != nullptr ? s->kind : 0;
}

int FieldMonsterGenerator::GetEncountKeyGroupID(int kind) const {
  return mEncountData ? mEncountData->GetKindToSingleID(kind) : -1;
}

bool FieldMonsterGenerator::IsEncountAddMonster(int flag) const { return mField.encountFlag && mField.encountFlag(flag); }

// Queues an extra placement; the group itself comes from a later CreateGenerateDataList pass. The
// result is the encounter flag the list gave out, or -1 when none was asked for or no list exists.
int FieldMonsterGenerator::AddPlacementMonsterList(const ADDITIONAL_DATA& d) {
  if (!mAddList) return -1;
  FieldMonsterPlaceListAdditional::ADDITIONAL_POS_DATA e;
  e.point.pos = d.pos;
  e.schedule.appearType = static_cast<uint16_t>(d.appearType & 0xFFFF);
  e.schedule.direction = d.dir;
  e.schedule.mainAIFine = e.schedule.mainAIBad = static_cast<uint16_t>(d.mainAI);
  e.groupMonsterId = d.groupMonsterId;
  // No floor point belongs to this entry, so its position comes from the entry's own point.
  e.pointIndex = -1;
  e.useEncountFlag = d.useEncountFlag;
  e.itemFlag = d.itemFlag;
  e.battleValue = d.battleValue;
  const int flag = mAddList->AddPlaceList(e, mField.encountFlag, mField.setEncountFlag);
  return d.useEncountFlag ? flag : -1;
}

// Queues a group that carries an item: an itemFlag other than -1 makes MonsterGenerate mark the
// group as carrier. The result of the call is dropped, so the caller learns no encounter flag.
void FieldMonsterGenerator::AddItemMonsterList(const Vector3& pos, float dir, int groupId, int itemFlag) {
  ADDITIONAL_DATA d;
  d.pos = pos;
  d.dir = dir;
  d.groupMonsterId = groupId;
  d.appearType = 1;
  d.mainAI = 8;
  d.itemFlag = itemFlag;
  AddPlacementMonsterList(d);
}

// Singles by id from the map's encounter data; maps without decoded singles keep the plain table.
const FieldEncountData::SINGLE_MONSTER_DATA* FieldMonsterGenerator::GetSingleMonsterData(int idx) const {
  if (mEncountData && mEncountData->GetSingleNum() > 0) return mEncountData->GetSingleMonsterData(idx);
  // An id equal to the table size is already out of range and gives null, so callers test the
  // result.
  if (idx < 0 || static_cast<std::size_t>(idx) >= mSingle.size()) return nullptr;
  return &mSingle[static_cast<std::size_t>(idx)];
}
