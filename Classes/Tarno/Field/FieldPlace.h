#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Graphics/HitObj.h"
#include "Mobile/MathType.h"

class FieldResManager;
class NullModel;

// The places of the current map, read from its locators when the map is built: map-change
// and warp points, ladders, slides, holes, ledges, waterfalls, the dragon bridge, meteor
// craters and eddies. Indices are positions in their lists; a removal does not renumber the
// links kept in the other records.
class FieldPlace {
public:
  struct TargetChangeInfo {
    int32_t stageChange = 0;
    int32_t startNo = 0;
    float direction = 0.0f;
    Vop::Mobile::Vector3 position;
    // Below 0: no change happens.
    int32_t targetMap = -1;
    int32_t entry = -1;
    int32_t motion = 0;
    int32_t soundId = 0;
    int32_t kind = 0;
    int32_t warpNo = 0;
    int32_t pointOption = 0;
  };
  using Handler = void (*)(TargetChangeInfo*);

  struct ChangeInfo {
    float angle = 0.0f;
    Vop::Mobile::Vector3 position;
    float radius = 0.0f;
    float depth = 0.0f;
    int32_t targetMap = -1;
    int32_t entry = -1;
    int32_t motion = 0;
    int32_t soundId = 0;
    int32_t kind = 0;
    int32_t warpNo = 0;
    HitObj hit;
    bool enabled = true;
    Handler handler = nullptr;
    int32_t pointOption = 0;
    char name[32] = {};
  };

  // Ladder ends and slide points.
  struct LadderInfo {
    float angle = 0.0f;
    Vop::Mobile::Vector3 position;
    float radius = 0.0f;
    int32_t link = -1;
    int32_t kind = -1;
    int32_t group = 0;
    // Ladder: the lower-end flag in the lowest byte; slide: the relay number.
    int32_t last = 0;
    HitObj hit;
  };

  // Hole ends and jump-out ledges.
  struct plMotPtInfo {
    float angle = 0.0f;
    Vop::Mobile::Vector3 position;
    float length = 0.0f;
    int32_t link = -1;
    int32_t flag = 0;
    HitObj hit;
    int32_t number = 0;
  };

  struct WaterFallInfo {
    float angle = 0.0f;
    Vop::Mobile::Vector3 position;
    float halfWidth = 0.0f;
    int32_t group = -1;
    int32_t letter = -1;
    int32_t nextLetter = -1;
    HitObj hit;
  };

  struct EddyingPointInfo {
    Vop::Mobile::Vector3 position;
    char name[32] = {};
    bool end = false;
  };
  using EddyingLists = std::vector<std::vector<EddyingPointInfo>>;

  struct MapInfo {
    std::vector<ChangeInfo> changes;
    std::vector<LadderInfo> ladders;
    std::vector<LadderInfo> sliders;
    std::vector<plMotPtInfo> downWalks;
    std::vector<plMotPtInfo> jumpOuts;
    std::unique_ptr<Vop::Mobile::Vector3> bridgeStart;
    std::unique_ptr<Vop::Mobile::Vector3> bridgeEnd;
    std::vector<Vop::Mobile::Vector3> bridgeTerminals;
    EddyingLists eddies;
    std::vector<Vop::Mobile::Vector3> craters;
    std::vector<WaterFallInfo> waterFalls;
    void Reset();
  };

  // What the map lends its places; every hook may be empty.
  struct Links {
    FieldResManager* resMan = nullptr;
    // The key of the map being built.
    std::function<const char*()> mapKey;
    // A post-game key of stage kind 1 to 3 is in use: points start disabled.
    std::function<bool()> pointsStartDisabled;
    // The key quest's goal of this map, when the key in use has one.
    std::function<bool(Vop::Mobile::Vector3*, float*)> keyQuestGoal;
  };

  static constexpr int kWarpRows = 26;
  struct WarpRow {
    const char* name;
    int32_t kind;
    int32_t motion;
    int32_t soundId;
    bool startDisabled;
    Handler handler;
  };
  // Row 0 is empty.
  static const WarpRow WARP_TABLE[kWarpRows];

  FieldPlace();
  explicit FieldPlace(Links links);
  virtual ~FieldPlace();
  FieldPlace(const FieldPlace&) = delete;
  FieldPlace& operator=(const FieldPlace&) = delete;

  Links& GetLinks() { return m_links; }
  int InitMap();
  void InitMapChange();
  // The records of one locator list, then the pairing and chaining.
  void ReadLocators(const NullModel& locators);
  void ExitMap();

  void AddMapChangeInfo(const char* name, const Vop::Mobile::Matrix44* matrix);
  void RemoveMapChangeInfo(const char* name);
  void SetMapChangeNullEnable(const char* name, bool enable);
  int GetMapChangeInfoNum() const { return static_cast<int>(m_info.changes.size()); }
  const ChangeInfo* GetMapChangeInfo(int i) const;
  bool IsValidMapChangeIdx(int i) const { return i >= 0 && i < GetMapChangeInfoNum(); }
  void GetStartInfo(Vop::Mobile::Vector3* pos, float* dir) const;
  static void GetMapChangeStartInfoForPlayer(Vop::Mobile::Vector3* pos, float* dir, const ChangeInfo* point);
  void GetMapChangeStartInfo_Route(Vop::Mobile::Vector3* pos, float* dir, int map, int entry) const;
  const ChangeInfo* GetMapChangeStartInfo_Route(int map, int entry) const;
  void GetMapChangeStartInfo_ExtraChange(Vop::Mobile::Vector3* pos, float* dir, int number) const;
  bool GetKeyQuestGoal(Vop::Mobile::Vector3* pos, float* radius) const;
  // Rows outside 1 to 25 run nothing.
  static void GetTargetChangeInfo(int row, TargetChangeInfo* info);
  // The position kind of the map record: 5 key-world arrival, 4 numbered point, 1 route start.
  static int GetNextPlayerPosType(int startNumber);
  // The result record of taking a point, before its handler.
  static TargetChangeInfo MakeTargetChangeInfo(const ChangeInfo& point);

  // --- place records ---
  void AddLadderInfo(const char* name, const Vop::Mobile::Matrix44* matrix, bool lowerEnd);
  void AddSliderInfo(const char* name, const Vop::Mobile::Matrix44* matrix, int kind, float radius);
  void AddDownWalkInfo(const char* name, const Vop::Mobile::Matrix44* matrix);
  void AddJumpOutInfo(const char* name, const Vop::Mobile::Matrix44* matrix);
  void AddWaterFallSlider(const char* name, const Vop::Mobile::Matrix44* matrix);
  void AddEddyingPoint(const char* name, const Vop::Mobile::Matrix44* matrix);
  void AddBridgeTerminal(const Vop::Mobile::Matrix44* matrix);
  void AddMeteorCratorPoint(const Vop::Mobile::Matrix44* matrix);
  void AddDragonBridge(const char* name, const Vop::Mobile::Matrix44* matrix);

  void CheckLadderPair();
  void CheckDownWalkPair();
  void CheckSliderPair();
  void CheckWaterFallRelay();
  void SetYukiyaMammothSliderPair(int groupA, int groupB);
  void ResetWaterFallNextRelay();

  void RemoveLadderInfo(const char* name);
  void RemoveSliderInfo(const char* name);
  void RemoveWaterFallSlider(const char* name);
  void RemoveEddyingPoint(const char* name);
  void RemoveDragonBridge(const char* name);

  int GetLadderInfoNum() const { return static_cast<int>(m_info.ladders.size()); }
  const LadderInfo* GetLadderInfo(int i) const { return at(m_info.ladders, i); }
  bool IsValidAreaLadderIdx(int i) const { return GetLadderInfo(i) != nullptr; }
  int GetSliderInfoNum() const { return static_cast<int>(m_info.sliders.size()); }
  const LadderInfo* GetSliderInfo(int i) const { return at(m_info.sliders, i); }
  bool IsValidAreaSliderIdx(int i) const { return GetSliderInfo(i) != nullptr; }
  int GetDownWalkInfoNum() const { return static_cast<int>(m_info.downWalks.size()); }
  const plMotPtInfo* GetDownWalkInfo(int i) const { return at(m_info.downWalks, i); }
  bool IsValidAreaDownWalkIdx(int i) const { return GetDownWalkInfo(i) != nullptr; }
  int GetJumpOutInfoNum() const { return static_cast<int>(m_info.jumpOuts.size()); }
  const plMotPtInfo* GetJumpOutInfo(int i) const { return at(m_info.jumpOuts, i); }
  bool IsValidAreaJumpOutIdx(int i) const { return GetJumpOutInfo(i) != nullptr; }
  int GetBridgeTerminalNum() const { return static_cast<int>(m_info.bridgeTerminals.size()); }
  const Vop::Mobile::Vector3* GetBridgeTerminal(int i) const { return at(m_info.bridgeTerminals, i); }
  bool IsValidAreaBridgeTerminal(int i) const { return GetBridgeTerminal(i) != nullptr; }
  int GetMeteorCratorInfoNum() const { return static_cast<int>(m_info.craters.size()); }
  const Vop::Mobile::Vector3* GetMeteorCratorInfo(int i) const { return at(m_info.craters, i); }
  bool IsValidMeteorCratorIdx(int i) const { return GetMeteorCratorInfo(i) != nullptr; }
  int GetWaterFallInfoNum() const { return static_cast<int>(m_info.waterFalls.size()); }
  const WaterFallInfo* GetWaterFallInfo(int i) const { return at(m_info.waterFalls, i); }
  bool IsValidWaterFallInfoIdx(int i) const { return GetWaterFallInfo(i) != nullptr; }
  const Vop::Mobile::Vector3* GetBridgeStart() const { return m_info.bridgeStart.get(); }
  const Vop::Mobile::Vector3* GetBridgeEnd() const { return m_info.bridgeEnd.get(); }
  const EddyingLists& GetEddyingPointAry() const { return m_info.eddies; }
  int GetNextRelayWaterFallInfo(int i) const;
  int GetNextRelayWaterFallInfo(int group, int letter) const;
  static int GetWaterFallPoint(const char* name);

private:
  template <typename T>
  static const T* at(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
  }

  Links m_links;
  MapInfo m_info;
};
