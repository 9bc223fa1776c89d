/*
 * Builds the monster placement of a custom key and feeds it to the generator. SetEncountData loads
 * the tables and adjusts them to the mission type. Create then chooses the points, mission targets
 * first and the remaining monsters after them, with a shared exclude list that keeps later choices
 * off the points already used. The choices are kept in mPlaced, which Placement offers on each
 * pass, leaving out entries whose encounter flag is set. Clearing such a flag is therefore how a
 * met monster comes back.
 */
#include "Tarno/Field/FieldMonsterPlaceListCustom.h"

#include <cmath>

#include "GameData/EnmyKind.h"
#include "GameData/KeyTable.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynRnd.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"

namespace {

// Indexed by moveType minus one. The bits are compared with the attributes of a point in
// GetHitAttrList, where a mask of 0 matches no point.
constexpr int kHitMask[13] = {1920, 128, 512, 256, 1024, 0, 640, 384, 1152, 1536, 1280, 1664, 1408};

}  // namespace

FieldMonsterPlaceListCustom::FieldMonsterPlaceListCustom(FieldEncountData* data, Links links)
    : FieldMonsterPlaceListBase(data), mLinks(std::move(links)) {
  mPlaced.reserve(RANDOM_MONSTER_MAX);
}

// Answers the index of the size list: 0 to 2 by size, 3 for a group. It corresponds to the bits of
// GetKindAttr, since 1 shifted by 3 is the group's 8.
int FieldMonsterPlaceListCustom::GetSizeClass(int kind) const { return IsGroupkind(kind) ? 3 : EnmyKind_GetDataSize(kind); }

void FieldMonsterPlaceListCustom::SetEncountData() {
  // The tables must be loaded before the loops below, which change the loaded rows in place.
  Load("KEY01");
  const FieldCustomKeyCalculator* calc = mLinks.calc;
  if (!mEncountData || calc == nullptr) return;
  int count = 0, total = 0;
  // At these stages the loaded tables stay as they are, and the enemy parameters are not read here
  // either. For example, 5 of 6 meets the last test, as 5 is not less than 6 - 1.
  if (mLinks.endContentsStage && mLinks.endContentsStage(&count, &total) &&
      (count == 2 || (count == 4 && total == 7) || count >= total - 1))
    return;
  const int mission = calc->GetMissionType();
  for (FieldEncountData::SINGLE_MONSTER_DATA& s : mEncountData->SingleRows()) {
    FieldEncountData::ENCOUNT_TABLE_DATA* row = nullptr;
    // Finds the encounter row with the same id as the single record. It may stay null, so the
    // cases that use it check first.
    for (FieldEncountData::ENCOUNT_TABLE_DATA& r : mEncountData->EncountRows())
      if (r.id == s.id) {
        row = &r;
        break;
      }
    switch (mission) {
      case 0:
        // This break leaves the switch and not the loop, so the other single records are still
        // looked at.
        if (calc->GetQuestMode() != 0 || s.kind != calc->GetSubdueTargetMonsterKind()) break;
        if (row != nullptr) {
          for (FieldEncountData::SCHEDULE_DATA& b : row->schedule) {
            b.appearType = 9;
            b.mainAIFine = b.mainAIBad = 1;
          }
          for (FieldEncountData::GROUP_MONSTER_DATA& g : mEncountData->GroupRows())
            if (g.id == row->groupMonsterId)
              for (int i = 1; i < FieldEncountData::kGroupMembers; ++i) g.member[i] = FieldEncountData::GROUP_MEMBER{0, 0.0f};
        }
        s.cautSearchType = 12;
        s.reactDance = s.reactShock = s.reactWhistle = 0;
        break;
      case 6:
        if (s.kind != calc->GetScoutTargetMonsterKind()) break;
        s.cautSearchType = 1;
        s.cautionAIType = 4;
        // The factors multiply the stored values, so a second run over the same rows would
        // compound them: 1.1 twice gives 1.21.
        s.cautStepBase *= 2.0f;
        s.cautMoveSpeed *= 2.0f;
        break;
      case 8:
        if (row != nullptr && row->schedule[0].mainAIFine != 8) s.cautSearchType = 2;
        s.cautStepBase *= 1.1f;
        s.cautMoveSpeed *= 1.1f;
        break;
      case 3:
      case 7:
        s.cautStepBase *= 1.1f;
        s.cautMoveSpeed *= 1.1f;
        break;
      default: break;
    }
  }
  std::vector<int32_t> ids;
  // Stage 0 reads column 1. The range check in the loop keeps the column within 0 to 19 before
  // enemy is indexed.
  const int column = calc->GetKeyLevelStage() + 1;
  for (int i = 0; i < Key::kItemMonsterNum; ++i) {
    const Key::ItemMonsterData* row = Key::GetItemMonsterData(i);
    if (row == nullptr || row->field_monster <= 0 || column < 0 || column >= 20) continue;
    if (row->enemy[column] != 0) ids.push_back(row->enemy[column]);
  }
  mEncountData->ReadEnemyParamData(ids);
}

void FieldMonsterPlaceListCustom::Create() {
  // Starts from nothing, so calling this again replaces the former choice.
  mPlaced.clear();
  const FieldCustomKeyCalculator* calc = mLinks.calc;
  if (calc == nullptr) return;
  std::vector<int> kinds;
  for (int k = 0; k < calc->GetUseMonsterNum(); ++k) kinds.push_back(calc->GetUseMonsterKind(k));
  const int section = calc->GetUseMapSectionNo();
  std::vector<int> exclude;
  switch (calc->GetMissionType()) {
    case 0:
      // In other quest modes no target is placed here, and the key goes on with the ordinary
      // monsters alone.
      if (calc->GetQuestMode() == 0)
        SetBossPosDataList(section, calc->GetSubdueTargetMonsterKind(), &exclude, calc->GetUseAreaDataId());
      break;
    case 1: SetCleanPosDataList(section, calc->GetMopUpNum() & 0xFFFF, calc->GetMopUpTargetMonsterKind(), &exclude); break;
    case 6: SetScoutPosDataList(section, calc->GetScoutTargetMonsterNum(), calc->GetScoutTargetMonsterKind(), &exclude); break;
    case 7: SetDeepCoverPosDataList(section, kinds, &exclude); break;
    case 9:
    case 10:
    // These missions get no ordinary monsters either, so mPlaced stays empty.
    case 11: return;
    default: break;
  }
  const char* key = mHooks.mapKey ? mHooks.mapKey() : nullptr;
  const Key::MapData* map = key != nullptr ? Key::GetMapData(key, section) : nullptr;
  // Runs last, as it fills up from the points that the target steps have left. With no map record
  // the number is 0, yet each kind is still tried once.
  SetRemnantPosDataList(section, map != nullptr ? map->placement : 0, kinds, &exclude);
}

// Stores one chosen monster and answers the point index it took, or -1 when nothing could be
// picked. target becomes the entry's flag, by which RePlacementTargetMonster recognises mission
// targets.
int FieldMonsterPlaceListCustom::addEntry(int kind, const std::vector<int>& candidates, uint8_t target,
                                          std::vector<int>* exclude) {
  RANDOM_POS_DATA e;
  const int c = CalcRandomPosData(&e, kind, candidates, mPosData);
  if (c < 0) return -1;
  // Asked for after the pick has succeeded, so a failed pick does not request an encounter flag.
  e.encountFlag = static_cast<int>(SynGame_GetFldMnsEncountIdx(true));
  e.flag = target;
  mPlaced.push_back(e);
  const int point = candidates[static_cast<std::size_t>(c)];
  if (exclude != nullptr) exclude->push_back(point);
  return point;
}

void FieldMonsterPlaceListCustom::SetBossPosDataList(int section, int kind, std::vector<int>* exclude, int areaDataId) {
  // Cleared first, so that the early returns below do not leave the position of an earlier boss
  // behind.
  if (mLinks.setBossPos) mLinks.setBossPos(nullptr);
  const FieldObjectPosData* pd = mPosData;
  if (pd == nullptr) return;
  std::vector<int> route, candidates;
  // The size or group value is at most 8, so adding 16 sets a separate bit: a medium kind asks for
  // 2 + 16 = 18.
  pd->GetNullListRouteAttr(&route, static_cast<int16_t>(section), GetKindAttr(kind) + 16, exclude);
  GetHitAttrList(&candidates, kind, route);
  if (candidates.empty()) return;
  const int point = addEntry(kind, candidates, 1, exclude);
  const FieldObjectPosData::OBJECT_POS_DATA* boss = point >= 0 ? pd->GetNullData(point) : nullptr;
  if (boss == nullptr) return;
  float radius = BOSS_AVOID_DISTANCE;
  if (areaDataId > 0) {
    // The area id counts from one while the table counts from zero, so id 1 reads record 0. An id
    // of 0 or less skips the lookup and keeps the normal radius.
    const Key::AreaData* area = Key::GetAreaData(areaDataId - 1);
    radius = area != nullptr && area->size != 0 ? BOSS_AVOID_DISTANCE : BOSS_AVOID_DISTANCE_S;
  }
  std::vector<int> all;
  pd->GetNullListRoute(&all, static_cast<int16_t>(section), exclude);
  for (int idx : all) {
    const FieldObjectPosData::OBJECT_POS_DATA* d = pd->GetNullData(idx);
    // Points around the boss are excluded as well, the limit included, so that the monsters placed
    // afterwards keep their distance from it.
    if (d != nullptr && Distance(d->pos, boss->pos) <= radius && exclude != nullptr) exclude->push_back(idx);
  }
  if (mLinks.setBossPos) mLinks.setBossPos(&boss->pos);
}

// Places up to count mission targets of one kind; bit is added to the kind's size value to select
// the points meant for them.
void FieldMonsterPlaceListCustom::targetList(int section, int count, int kind, int bit, std::vector<int>* exclude) {
  const FieldObjectPosData* pd = mPosData;
  if (pd == nullptr || count <= 0) return;
  std::vector<int> route, candidates;
  pd->GetNullListRouteAttr(&route, static_cast<int16_t>(section), GetKindAttr(kind) + bit, exclude);
  GetHitAttrList(&candidates, kind, route);
  for (int i = 0; i < count && !candidates.empty(); ++i) {
    const int point = addEntry(kind, candidates, 1, exclude);
    // The candidates were gathered before the loop, so the exclude list no longer affects them;
    // without this a second target could be given the same point. A failed pick uses up one try,
    // so the loop stays bounded by count.
    if (point >= 0) EraseList(&candidates, point);
  }
}

// Gathers points around the quest goal and fills them with monsters. exclude serves as the
// collection of chosen points, so it is expected to be empty on entry, as it is when Create calls
// this.
void FieldMonsterPlaceListCustom::SetDeepCoverPosDataList(int section, const std::vector<int>& kinds,
                                                          std::vector<int>* exclude) {
  const FieldObjectPosData* pd = mPosData;
  const FieldCustomKeyCalculator* calc = mLinks.calc;
  if (pd == nullptr || calc == nullptr || exclude == nullptr) return;
  std::vector<int> candidates;
  pd->GetNullListRoute(&candidates, static_cast<int16_t>(section), exclude);
  const int divisor = mLinks.goalDivisor ? mLinks.goalDivisor() : 0;
  const FieldObjectPosData::OBJECT_POS_DATA* goal = pd->GetQuestGoalNull(section, calc->GetUsePlayerPosIndex(), divisor);
  if (goal == nullptr) return;
  static constexpr int kWanted[4] = {3, 5, 7, 10};
  static constexpr float kRadius[4] = {300.0f, 500.0f, 700.0f, 1000.0f};
  const int size = calc->GetMapSize();
  // Both tables have four entries, so another map size must stop here.
  if (size < 0 || size > 3) return;
  const int wanted = kWanted[size];
  int taken = 0;
  // Two passes take a point near the goal with a chance of 10 percent, which scatters the choice.
  // The third takes what is still needed in list order. On map size 0 this means 3 points within
  // 300, or fewer if there are not that many.
  for (int pass = 0; pass < 3 && taken < wanted; ++pass) {
    const int chance = pass < 2 ? 10 : 100;
    for (std::size_t i = 0; i < candidates.size() && taken < wanted;) {
      const FieldObjectPosData::OBJECT_POS_DATA* d = pd->GetNullData(candidates[i]);
      const float dx = d != nullptr ? d->pos.x - goal->pos.x : 0.0f, dz = d != nullptr ? d->pos.z - goal->pos.z : 0.0f;
      if (d != nullptr && std::sqrt(dx * dx + dz * dz) <= kRadius[size] && Vop::Random::RandInt(100) < chance) {
        exclude->push_back(candidates[i]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        ++taken;
        // Erasing has moved the next candidate to position i, so i must not advance.
        continue;
      }
      ++i;
    }
  }
  std::vector<int> fresh;
  const std::vector<int> points = *exclude;
  // Used points go into fresh, while exclude keeps all points gathered here. The later remnant
  // step thus stays away from the goal points, even from those that received no monster.
  SetRandomPosDataList(points, kinds, static_cast<int>(points.size()), &fresh);
}

void FieldMonsterPlaceListCustom::SetRemnantPosDataList(int section, int number, const std::vector<int>& kinds,
                                                        std::vector<int>* exclude) {
  if (mPosData == nullptr) return;
  std::vector<int> points;
  mPosData->GetNullListRoute(&points, static_cast<int16_t>(section), exclude);
  SetRandomPosDataList(points, kinds, number, exclude);
}

// Distributes kinds over points in two stages: first one monster of each kind, then random repeats
// of the kinds that found a place. number is compared with the size of mPlaced, so earlier targets
// count: with 2 of them and a number of 10, at most 8 repeats and first placements are needed.
void FieldMonsterPlaceListCustom::SetRandomPosDataList(const std::vector<int>& points, const std::vector<int>& kinds,
                                                       int number, std::vector<int>* exclude) {
  const FieldObjectPosData* pd = mPosData;
  if (pd == nullptr) return;
  SizeLists lists;
  for (int idx : points) {
    const FieldObjectPosData::OBJECT_POS_DATA* d = pd->GetNullData(idx);
    if (d == nullptr) continue;
    for (int k = 0; k < 4; ++k)
      if ((d->attr & (1u << k)) != 0) lists[static_cast<std::size_t>(k)].push_back(idx);
  }
  std::array<std::vector<int>, 4> remembered;
  int medium = 0;
  // Answers the point used, -2 when no point suits the kind's movement, or -1 when the pick itself
  // failed. Callers treat both negative answers as a failure.
  auto placeAt = [&](int kind, int cls) {
    std::vector<int> candidates;
    GetHitAttrList(&candidates, kind, lists[static_cast<std::size_t>(cls)]);
    if (candidates.empty()) return -2;
    const int point = addEntry(kind, candidates, 0, exclude);
    if (point < 0) return -1;
    EraseSizeNullList(&lists, point);
    if (cls == 1) ++medium;
    return point;
  };
  // This first round checks neither number nor the limit for medium monsters, so each kind of the
  // key gets its chance to appear.
  for (int kind : kinds) {
    if (kind == 0) continue;
    const int cls = GetSizeClass(kind);
    if (cls < 0 || cls > 3) continue;
    // Kinds that failed are not remembered, so the second round draws from kinds that have worked
    // at least once.
    if (placeAt(kind, cls) >= 0) remembered[static_cast<std::size_t>(cls)].push_back(kind);
  }
  // Class 2 starts closed: its kinds appear through the first round and are not repeated.
  bool closed[4] = {false, false, true, false};
  while (static_cast<int>(mPlaced.size()) < number) {
    // Ends the loop when the points or kinds run out before number is reached; without this exit
    // it would draw for ever.
    if (closed[0] && closed[1] && closed[2] && closed[3]) break;
    const int k = SynRnd_GetRand(4);
    if (k < 0 || k > 3 || closed[k]) continue;
    std::vector<int>& mine = remembered[static_cast<std::size_t>(k)];
    // A class closes for good once it has no points or no kinds left, or when class 1 has reached
    // its limit. None of these can reverse during the loop, as points and kinds are only taken
    // away and medium only grows.
    if (lists[static_cast<std::size_t>(k)].empty() || mine.empty() || (k == 1 && medium >= RANDOM_M_SIZE_MAX)) {
      closed[k] = true;
      continue;
    }
    while (!mine.empty()) {
      const int pick = SynRnd_GetRand(static_cast<int>(mine.size()));
      const std::size_t at = static_cast<std::size_t>(pick >= 0 && pick < static_cast<int>(mine.size()) ? pick : 0);
      // The candidates are filtered again on each call, since the lists shrink with each placed
      // monster.
      const int r = placeAt(mine[at], k);
      if (r < 0) {
        // No point left for this kind, or no record of it (which would draw for ever): it is
        // forgotten for the class.
        mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(at));
        if (mine.empty()) closed[k] = true;
        continue;
      }
      // One success ends the turn, and the class is drawn anew, which mixes the classes.
      break;
    }
  }
}

int FieldMonsterPlaceListCustom::GetHitAttr(int kind) const {
  const int id = mEncountData ? mEncountData->GetKindToSingleID(kind) : -1;
  const FieldEncountData::SINGLE_MONSTER_DATA* s = mEncountData && id >= 0 ? mEncountData->GetSingleMonsterData(id) : nullptr;
  // The range check protects the 13 entries of the table. An unknown kind gets mask 0, for which
  // GetHitAttrList finds no points.
  if (s == nullptr || s->moveType < 1 || s->moveType > 13) return 0;
  return kHitMask[s->moveType - 1];
}

void FieldMonsterPlaceListCustom::GetHitAttrList(std::vector<int>* out, int kind, const std::vector<int>& points) const {
  const FieldObjectPosData* pd = mPosData;
  if (pd == nullptr) return;
  const uint32_t mask = static_cast<uint32_t>(GetHitAttr(kind));
  for (int idx : points) {
    const FieldObjectPosData::OBJECT_POS_DATA* d = pd->GetNullData(idx);
    if (d == nullptr) continue;
    const uint32_t a = d->attr;
    // One shared bit is enough: mask 640 holds 512 and 128, so a point with 128 alone passes and
    // one with 256 alone does not. The masks stay below 2048, so reaching 1024 means that this bit
    // is set.
    if (((mask & 128u) && (a & 128u)) || ((mask & 256u) && (a & 256u)) || ((mask & 512u) && (a & 512u)) ||
        (mask >= 1024u && (a & 1024u)))
      out->push_back(idx);
  }
}

// Frees one randomly chosen encounter flag once enough of them are set, measured against the flags
// in use times ENCOUNT_FLG_RATE with the fraction cut off. At most one is released per call, so
// met monsters return gradually.
void FieldMonsterPlaceListCustom::CheckEncountFlgRelease() {
  const int n = static_cast<int>(SynGame_GetFldMnsEncountIdx(false));
  std::vector<int> set;
  for (int f = 0; f < n; ++f)
    if (SynGame_GetFldMnsEncountFlg(f) != 0) set.push_back(f);
  const int count = static_cast<int>(set.size());
  if (count == 0 || count < static_cast<int>(static_cast<float>(n) * ENCOUNT_FLG_RATE)) return;
  const int c = SynRnd_GetRand(count);
  // A draw outside the list falls back to the first set flag.
  SynGame_SetFldMnsEncountFlg(set[static_cast<std::size_t>(c >= 0 && c < count ? c : 0)], false);
}

// Lets one met mission target appear again by clearing its encounter flag. The entry itself stays
// in mPlaced, so the next placement pass can offer it at its old point.
void FieldMonsterPlaceListCustom::RePlacementTargetMonster() {
  std::vector<int> met;
  for (const RANDOM_POS_DATA& e : mPlaced)
    if (e.flag == 1 && e.encountFlag > 0 && SynGame_GetFldMnsEncountFlg(e.encountFlag) != 0) met.push_back(e.encountFlag);
  if (met.empty()) return;
  const int c = SynRnd_GetRand(static_cast<int>(met.size()));
  SynGame_SetFldMnsEncountFlg(met[static_cast<std::size_t>(c >= 0 && c < static_cast<int>(met.size()) ? c : 0)], false);
}

void FieldMonsterPlaceListCustom::Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated,
                                            const Context& ctx) {
  // Must come before PlacePlaced, so that an entry whose flag is released now can already appear
  // in this pass.
  CheckEncountFlgRelease();
  PlacePlaced(mPlaced, points, generated, ctx, true);
}
