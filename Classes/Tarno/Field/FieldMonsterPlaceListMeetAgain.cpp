/*
 * Chooses points on route 0 for the kinds of a special key and keeps them in mPlaced, from which
 * Placement serves. The second variant places a single giant on the route's first point; the first
 * sorts the points by size and places class 2 before the rest. Create appends to mPlaced without
 * clearing it, so Destroy belongs between two runs.
 */
#include "Tarno/Field/FieldMonsterPlaceListMeetAgain.h"

#include "GameData/EnmyKind.h"
#include "Tarno/Field/FieldSpecialKeyCalculator.h"

void FieldMonsterPlaceListMeetAgain::SetEncountData() {
  Load(mSecond ? "KEY02" : "KEY01");
  if (!mEncountData) return;
  // Only the first member of each group stays.
  for (FieldEncountData::GROUP_MONSTER_DATA& g : mEncountData->GroupRows())
    for (int i = 1; i < FieldEncountData::kGroupMembers; ++i) g.member[i] = FieldEncountData::GROUP_MEMBER{0, 0.0f};
  for (FieldEncountData::SINGLE_MONSTER_DATA& s : mEncountData->SingleRows()) s.escapeAIType = 101;
}

void FieldMonsterPlaceListMeetAgain::EraseSizeNullListGPlace(SizeLists* lists, int point) const {
  const FieldObjectPosData::OBJECT_POS_DATA* at = mPosData != nullptr ? mPosData->GetNullData(point) : nullptr;
  if (at == nullptr) return;
  // Indices are collected first because the erasing works on the same lists that are being walked.
  // The comparison is strict, so a small point exactly 220 away stays.
  std::vector<int> gone;
  for (int idx : (*lists)[0]) {
    const FieldObjectPosData::OBJECT_POS_DATA* d = mPosData->GetNullData(idx);
    if (d != nullptr && Distance(d->pos, at->pos) < ERASE_DIST_S) gone.push_back(idx);
  }
  for (int idx : (*lists)[1]) {
    const FieldObjectPosData::OBJECT_POS_DATA* d = mPosData->GetNullData(idx);
    if (d != nullptr && Distance(d->pos, at->pos) < ERASE_DIST_M) gone.push_back(idx);
  }
  for (int idx : gone) EraseSizeNullList(lists, idx);
}

void FieldMonsterPlaceListMeetAgain::Create() {
  std::vector<int> kinds = mKinds;
  if (!mKindsSet) {
    kinds.assign(10, 0);
    if (mCalc != nullptr) mCalc->GetMeetAgainMonsterList(&kinds);
  }
  if (mPosData == nullptr) return;
  std::vector<int> route;
  mPosData->GetNullListRoute(&route, 0, nullptr);
  SizeLists lists;
  auto place = [&](int kind, const std::vector<int>& from) {
    RANDOM_POS_DATA e;
    const int c = CalcRandomPosData(&e, kind, from, mPosData);
    if (c < 0) return false;
    const int point = from[static_cast<std::size_t>(c)];
    mPlaced.push_back(e);
    EraseSizeNullList(&lists, point);
    return true;
  };
  if (mSecond) {
    if (route.empty()) return;
    lists[3] = {route.front()};
    bool battleModel = true;
    // Only the first kind of size class 3 is tried. The hook receives false just for
    // FIELD_MODEL_GIANT, and true when no such kind is found.
    for (int kind : kinds) {
      if (kind == 0 || EnmyKind_GetDataSize(kind) != 3) continue;
      const std::vector<int> from = lists[3];
      place(kind, from);
      battleModel = kind != FIELD_MODEL_GIANT;
      break;
    }
    if (mHooks.useBattleModels) mHooks.useBattleModels(battleModel);
    return;
  }
  for (int idx : route) {
    const FieldObjectPosData::OBJECT_POS_DATA* d = mPosData->GetNullData(idx);
    if (d == nullptr) continue;
    // A point can serve several sizes: attr 5 puts it in lists 0 and 2.
    if ((d->attr & 1u) != 0) lists[0].push_back(idx);
    if ((d->attr & 2u) != 0) lists[1].push_back(idx);
    if ((d->attr & 4u) != 0) lists[2].push_back(idx);
  }
  // Class 2 goes first so that the small and medium points around each one are gone before smaller
  // monsters choose theirs.
  for (int kind : kinds) {
    if (kind == 0 || EnmyKind_GetDataSize(kind) != 2) continue;
    RANDOM_POS_DATA e;
    const std::vector<int> from = lists[2];
    const int c = CalcRandomPosData(&e, kind, from, mPosData);
    if (c < 0) continue;
    const int point = from[static_cast<std::size_t>(c)];
    mPlaced.push_back(e);
    EraseSizeNullList(&lists, point);
    EraseSizeNullListGPlace(&lists, point);
  }
  for (int kind : kinds) {
    if (kind == 0) continue;
    const int size = EnmyKind_GetDataSize(kind);
    if (size == 2) continue;
    const int slot = size == 0 ? 0 : size == 1 ? 1 : 3;
    // A copy, because place erases the chosen point from the lists. List 3 is not filled in this
    // variant.
    const std::vector<int> from = lists[static_cast<std::size_t>(slot)];
    place(kind, from);
  }
}

void FieldMonsterPlaceListMeetAgain::Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated,
                                               const Context& ctx) {
  PlacePlaced(mPlaced, points, generated, ctx, false);
}
