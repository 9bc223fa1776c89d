#pragma once

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldEncountData.h"
#include "Tarno/Field/FieldObjectPosData.h"

// What every place list of the monster generator shares: the area's encounter tables and the
// appear chances of the reincarnation kinds.
class FieldMonsterPlaceListBase {
public:
  static constexpr int PLACEMENT_DISTANCE = 1000;
  static constexpr float PLAYER_LOST_AREA_S = 550.0f;
  static constexpr float PLAYER_LOST_AREA_M = 600.0f;
  static constexpr float PLAYER_LOST_AREA_G = 900.0f;
  static constexpr float PLAYER_INVASION_AREA_MIN = 200.0f;
  static constexpr float PLAYER_INVASION_AREA_MAX = 500.0f;

  struct REINCARNATE {
    int current = 0;
    int initial = 0;
    int maximum = 0;
  };

  // A kind placed at a chosen key point: single id, the point's posId, encounter flag, flag byte.
  struct RANDOM_POS_DATA {
    int singleId = -1;
    int posId = -1;
    int encountFlag = -1;
    uint8_t flag = 0;
  };

  // A monster point offered to the lists: its schedule point (posId), its route (pointId) and position.
  struct POINT {
    int posId = 0;
    int route = -1;
    Vop::Mobile::Vector3 pos;
    int index = -1;  // the placement point's index
    bool exists = true;
  };

  // A generate record as the lists see and fill it (the generator copies the fields).
  struct GENERATE {
    int pointIndex = -1;
    int route = -1;
    int encountId = -1;
    int groupMonsterId = -1;
    float distance = 0.0f;
    int encountFlag = -1;
    int itemFlag = -1;
    int schedulePoint = -1;
    int weatherState = -1;
    int battleValue = -1;
    int reincarnationKind = -1;
    FieldEncountData::SCHEDULE_DATA schedule{};
    // The generator's state of a record already held (3 built).
    int state = 0;
  };

  // The field state a placement pass reads; set by the generator before each pass.
  struct Context {
    int schedulePoint = 1;
    int weatherState = 0;
    Vop::Mobile::Vector3 playerPos;
    // True where no group may stand (a no-placement circle or a giant monster).
    std::function<bool(const Vop::Mobile::Vector3&)> blocked;
    // Only the no-placement circles.
    std::function<bool(const Vop::Mobile::Vector3&)> prohibited;
    std::function<bool(int)> encountFlagSet;
    std::function<bool(int)> eventFlagSet;
    std::function<bool(int)> itemFlagSet;
    // The points of a route in list order.
    std::function<std::vector<POINT>(int)> routePoints;
    // The map's placement points; adding one answers its index (-1 none).
    const FieldObjectPosData* posData = nullptr;
    std::function<int(const FieldObjectPosData::OBJECT_POS_DATA&)> addNullData;
    // A jump-out monster (main behaviour 53) is still on its way out.
    std::function<bool()> jumpOutPending;
  };

  // What the generator lends its lists.
  struct Hooks {
    // Appends an archive's tables to the encounter data; a null key loads the current map's.
    std::function<void(const char* key)> load;
    // Battle models instead of field models; the distance animation skip goes off.
    std::function<void(bool battleModel)> useBattleModels;
    std::function<const char*()> mapKey;
  };
  void SetHooks(Hooks hooks) { mHooks = std::move(hooks); }
  // The current map's placement points, for the lists that choose points themselves.
  void SetPosData(const FieldObjectPosData* pd) { mPosData = pd; }

  explicit FieldMonsterPlaceListBase(FieldEncountData* data) : mEncountData(data) {}
  virtual ~FieldMonsterPlaceListBase() = default;

  virtual void SetEncountData() = 0;
  virtual void Create() = 0;
  // Adds records for the offered points to generated, which holds the records already kept.
  virtual void Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated, const Context& ctx) = 0;
  virtual void Destroy() = 0;
  // The distance at which a monster of a kind is lost, by its size class.
  virtual float GetFadeDistance(int kind) const;
  virtual int GetmPlacementDistance() const { return PLACEMENT_DISTANCE; }
  virtual float GetPlayerInvasionAreaMin() const { return PLAYER_INVASION_AREA_MIN; }
  virtual float GetPlayerInvasionAreaMax() const { return PLAYER_INVASION_AREA_MAX; }
  virtual void UpdateReincarnateAppear(int /*kind*/) {}
  virtual void ResetReincarnateAppear(int /*kind*/) {}
  virtual void RePlacementTargetMonster() {}

  // Adds every reincarnation kind of the encounter rows not held yet, starting at its rate.
  void SetReincarnateMosnter();
  void AddReincarnateMosnter(int kind, int value, int maximum);
  void AddReincarnateApeearRand(int kind);
  void ResetReincarnateApeearRand(int kind);
  // The appear chance in percent of a kind: 0 when not held or when its maximum is 0.
  int GetReincarnateApeearRand(int kind) const;

  // A kind whose group record holds more than one member.
  bool IsGroupkind(int kind) const;
  // The size or group bit of a kind's key points: 8 group, else 1, 2, 4 by size, 0 other.
  int GetKindAttr(int kind) const;
  // Picks one of the points for the kind and turns its row toward the point; the position in
  // points, or -1 (no single of the kind, no point).
  int CalcRandomPosData(RANDOM_POS_DATA* out, int kind, const std::vector<int>& points, const FieldObjectPosData* pd);
  static void EraseList(std::vector<int>* list, int value);
  static void EraseSizeNullList(std::array<std::vector<int>, 4>* lists, int value);
  static bool IsPointIndexPlaced(const std::vector<GENERATE>& generated, int pointIndex);
  static float Distance(const Vop::Mobile::Vector3& a, const Vop::Mobile::Vector3& b);
  // Adds a record for each offered point that holds one of the placed entries and lies within
  // the placement distance of the player; with skipMet, entries whose encounter flag is set
  // are passed over.
  void PlacePlaced(const std::vector<RANDOM_POS_DATA>& placed, const std::vector<POINT>& points,
                   std::vector<GENERATE>* generated, const Context& ctx, bool skipMet) const;

protected:
  void Load(const char* key) {
    if (mHooks.load) mHooks.load(key);
  }

  FieldEncountData* mEncountData;
  Hooks mHooks;
  const FieldObjectPosData* mPosData = nullptr;
  std::map<int, REINCARNATE> mReincarnate;
};
