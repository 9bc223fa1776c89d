#pragma once

#include <functional>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldTask.h"

#include "Tarno/Field/FieldObjectPosData.h"

class FieldGimmick;
class FieldGimmickGenerator;
class FieldObject;
class FieldObjectManager;
class FieldResManager;

// The special populations of single floors: the devil armors of "DDE03" (two or three are
// monsters) and the seventeen trees of "CDC01" (three to five hide a monster). A monster is made
// by setting its flag; the monster generator places the monster bound to it. It also brings the
// player into each stage: loads its figure, sets it up in the object manager, shows it for each
// map and takes it out again when the stage ends.
class FieldExtraGenerator : public FieldTask {
public:
  static constexpr int kMnsBitStart = 180;
  static constexpr int kArmorNum = 8;
  static constexpr int kArmorRoute = 405;
  static constexpr int kArmorDef = 132;
  static constexpr int kTreeNum = 17;
  static constexpr int kTreeRoute = 701;
  static constexpr int kTreeDef = 93;
  static constexpr int kSpecialTreeFlag = 1560;

  struct Links {
    FieldGimmickGenerator* gimmicks = nullptr;
    FieldResManager* res = nullptr;
    std::function<const FieldObjectPosData*()> posData;
    std::function<const char*()> mapKey;
    std::function<bool()> customKey;
    // Whether the floor has a player point; unset: the placement data's player points.
    std::function<bool()> playerPoint;
    // The map start's point index (-1 none) and kind (3: the Dodoz spell); the floor's area of a
    // position (-1 without a grid).
    std::function<int()> startPoint;
    std::function<int()> startKind;
    std::function<int(float x, float z)> areaOf;
    // The player of the stage (the field controller's, lent to the object manager) and the copy of
    // the map start's stealth and swimming flags into it.
    FieldObjectManager* objects = nullptr;
    FieldObject* player = nullptr;
    std::function<void()> playerStartFlags;
  };

  FieldExtraGenerator() = default;
  explicit FieldExtraGenerator(Links links) : m_links(std::move(links)) {}
  Links& links() { return m_links; }

  void LoadStage() override;
  bool InitStage() override;
  bool InitMap() override;
  void ExitMap() override;
  void ExitStage() override;
  bool InitFloor() override;
  void ExitFloor() override {
    m_playerNull = -1;
    m_startArea = -1;
  }
  void Update() {}

  void SetUpDevilArmor();
  void SetUpTree();
  bool IsExistDevilArmor() const;
  bool IsExistTree() const;
  static void CreateMonster_EvtFlg(int n);
  // Loads the gimmick and places it on the ground, turned to the angle in degrees + pi.
  FieldGimmick* CreateGimmick(int definition, const Vop::Mobile::Vector3& position, float degrees);
  // The point where the player starts on this floor, by the map start's index and kind: a Dodoz
  // point for kind 3, else a player point; an index beyond the points changes nothing.
  void SetupPlayerNullIndex();
  // The player point of the player point index; null for none.
  const FieldObjectPosData::OBJECT_POS_DATA* GetPlayerStartNull() const;
  void GetUseNullList(std::vector<int>* list) const;
  int GetPlayerNullIdx() const { return m_playerNull; }
  int GetPlayerStartAreaId() const { return m_startArea; }
  // The player figure's model resources start here by the player type (0 or 21); the outfit
  // number is added to it.
  static int GetPlayerBaseResId();
  int GetPlayerResId() const { return m_playerResId; }
  void SetPlayerResId(int id) { m_playerResId = id; }

private:
  // The first point of a route: false when the route has none.
  bool firstPoint(int route, Vop::Mobile::Vector3* at, float* degrees) const;
  bool hasPlayerPoint() const;

  Links m_links;
  int m_playerNull = -1;
  int m_startArea = -1;
  int m_playerResId = 0;
  // The player figure loaded for this stage, -1 none.
  int m_loadedPlayer = -1;
};
