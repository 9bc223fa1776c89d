/*
 * Follows a monster through the schedule points of the day and picks the route points for each
 * move. UpdateSchedule compares the current point with the clock and remembers the one it leaves;
 * such a pair of points bounds the stretch that GetNullDataList collects. The clock and the
 * position data come from one Source shared by all schedulers.
 */
#include "Tarno/Field/FieldMonsterScheduler.h"

#include <utility>

#include "Tarno/Field/FieldObjectPosData.h"

namespace {
FieldMonsterScheduler::Source& sourceRef() {
  // Built on first use, so it exists whenever SetSource or source is called.
  static FieldMonsterScheduler::Source s;
  return s;
}
}  // namespace

void FieldMonsterScheduler::SetSource(Source source) { sourceRef() = std::move(source); }
const FieldMonsterScheduler::Source& FieldMonsterScheduler::source() { return sourceRef(); }

FieldMonsterScheduler::FieldMonsterScheduler() {
  mSchedule.assign(FieldEncountData::kSchedulePoints, FieldEncountData::SCHEDULE_DATA{});
}

int FieldMonsterScheduler::GetNowTimePoint() {
  const Source& s = source();
  return s.timePoint ? s.timePoint() : 1;
}

// Moves on through GetNextPoint instead of jumping to the clock's point, so catching up may take
// several calls. True means that the point has changed.
bool FieldMonsterScheduler::UpdateSchedule(bool allow) {
  if (!allow || mNowPoint == GetNowTimePoint()) return false;
  mIsAdvance = false;
  mPrevPoint = mNowPoint;
  mNowPoint = GetNextPoint(mNowPoint);
  return true;
}

void FieldMonsterScheduler::Reset() {
  mIsAdvance = false;
  // With -1 as the previous point, the next stretch counts as a first one.
  mPrevPoint = mNowPoint = -1;
}

void FieldMonsterScheduler::SetScheduleData(const FieldEncountData::SCHEDULE_DATA* blocks) {
  if (blocks == nullptr) return;
  // Copies a full set, so the caller's array must hold kSchedulePoints blocks; block relies on
  // that size.
  mSchedule.assign(blocks, blocks + FieldEncountData::kSchedulePoints);
}

void FieldMonsterScheduler::GetScheduleData(FieldEncountData::SCHEDULE_DATA* out) const {
  if (out == nullptr) return;
  for (int i = 0; i < FieldEncountData::kSchedulePoints; ++i) out[i] = mSchedule[static_cast<std::size_t>(i)];
}

const FieldEncountData::SCHEDULE_DATA& FieldMonsterScheduler::block(int p) const {
  // Points count from 1, so 3 reads index 2. Anything out of range, such as -1 after Reset, gives
  // the first block.
  const int i = p >= 1 && p <= FieldEncountData::kSchedulePoints ? p - 1 : 0;
  return mSchedule[static_cast<std::size_t>(i)];
}

// From the first point tagged prevPoint up to and including the next one tagged point; a first
// stretch (prevPoint -1) is the point tagged point alone. The route is a loop, so the stretch
// from 6 runs to the end of the list and back to its first point.
void FieldMonsterScheduler::GetNullDataList(int point, int prevPoint, std::vector<int>* out) const {
  if (out == nullptr) return;
  const FieldObjectPosData* pos = source().posData ? source().posData() : nullptr;
  bool collecting = false;
  for (int idx : mRoutePoints) {
    const FieldObjectPosData::OBJECT_POS_DATA* d = pos != nullptr ? pos->GetNullData(idx) : nullptr;
    const int t = d != nullptr ? d->posId : -1;
    // Without this, an untagged point would match a prevPoint of -1 and start the collection too
    // early.
    if (!collecting && t == -1) continue;
    // With tags 1, -1, 2, -1, 3, going from 2 to 3 collects the last three entries and stops here.
    // From 6 the tag does not end the stretch; the loop runs out and the first point is added
    // after it.
    if (prevPoint != 6 && t == point) {
      out->push_back(idx);
      return;
    }
    if (collecting || t == prevPoint) {
      out->push_back(idx);
      collecting = true;
    }
  }
  if (prevPoint == 6 && !mRoutePoints.empty()) out->push_back(mRoutePoints.front());
}

void FieldMonsterScheduler::GetPathNullDataList(int p, std::vector<int>* out) const {
  const FieldObjectPosData* pos = source().posData ? source().posData() : nullptr;
  if (pos != nullptr && out != nullptr) pos->GetPathList(out, static_cast<int16_t>(mRouteId), static_cast<int16_t>(p), nullptr);
}
