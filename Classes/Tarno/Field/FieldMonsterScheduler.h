#pragma once

#include <functional>
#include <vector>

#include "Tarno/Field/FieldEncountData.h"

class FieldObjectPosData;

// The day schedule of a monster group: for each of the six schedule points an appear type, a
// facing and the main behaviours for fine and bad weather. It follows the field clock one point
// at a time, and only when the group allows it, and cuts the route into the stretch between the
// route points of two schedule points.
class FieldMonsterScheduler {
public:
  static constexpr int PRESENT_TIME_SPECIFICATION = 0;

  // What every scheduler reads of the field: its placement points and the clock's schedule point.
  struct Source {
    std::function<const FieldObjectPosData*()> posData;
    std::function<int()> timePoint;
  };
  static void SetSource(Source source);
  static const Source& source();

  FieldMonsterScheduler();
  virtual ~FieldMonsterScheduler() = default;

  void Init() { mNowPoint = GetNowTimePoint(); }
  // The clock's schedule point (1-6); 1 without a clock.
  static int GetNowTimePoint();
  static int GetNextPoint(int p) { return p == 6 ? 1 : p + 1; }
  bool Update() { return UpdateSchedule(mIsAdvance); }
  bool UpdateSchedule(bool allow);
  void Reset();
  void SetAdvance(bool allow) { mIsAdvance = allow; }

  void SetScheduleData(const FieldEncountData::SCHEDULE_DATA* blocks);
  void GetScheduleData(FieldEncountData::SCHEDULE_DATA* out) const;
  void SetNullDataList(const std::vector<int>& points) { mRoutePoints = points; }
  void SetRouteID(int route) { mRouteId = route; }
  int GetRouteID() const { return mRouteId; }

  // Points outside 1-6 read the block of point 1.
  int GetAppearType(int p) const { return block(p).appearType; }
  float GetDir(int p) const { return block(p).direction; }
  int GetMainAI(int p, bool fine) const { return fine ? block(p).mainAIFine : block(p).mainAIBad; }
  int GetNowAppearType() const { return GetAppearType(mNowPoint); }
  float GetNowDir() const { return GetDir(mNowPoint); }
  int GetNowMainAI(bool fine) const { return GetMainAI(mNowPoint, fine); }

  // Appends the route stretch that ends at the point tagged with point; see the .cpp.
  void GetNullDataList(int point, int prevPoint, std::vector<int>* out) const;
  void GetNextNullDataList(std::vector<int>* out) const { GetNullDataList(mNowPoint, mPrevPoint, out); }
  void GetPathNullDataList(int p, std::vector<int>* out) const;
  void GetNowPathNullDataList(std::vector<int>* out) const { GetPathNullDataList(mNowPoint, out); }

  int GetPrevPoint() const { return mPrevPoint; }
  int GetNowPoint() const { return mNowPoint; }
  bool IsAdvance() const { return mIsAdvance; }

private:
  const FieldEncountData::SCHEDULE_DATA& block(int p) const;

  int mPrevPoint = -1;
  int mNowPoint = -1;
  bool mIsAdvance = false;
  int mRouteId = -1;
  std::vector<int> mRoutePoints;
  std::vector<FieldEncountData::SCHEDULE_DATA> mSchedule;
};
