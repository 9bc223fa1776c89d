#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldGimmick.h"
#include "Tarno/Field/FieldTask.h"

class FieldFloorData;
class FieldItemGenerator;
class FieldMapHit;
class FieldObjectManager;
class FieldPlace;
class FieldResManager;
class NullModel;

// The field task that places a map's gimmicks from the map's locators, creates, loads and
// destroys them on request, and arranges gimmicks at free positions for scripts, locator nodes
// and the extra generator. Gimmicks live in the object manager's gimmick list.
class FieldGimmickGenerator : public FieldTask {
public:
  // One placement: a "g_" locator node of the map.
  struct ObjectPosInfo {
    char name[32] = {};
    Vop::Mobile::Matrix44 matrix;
    int32_t resource = -1;
    int32_t objectIndex = -1;
    int32_t number = -1;
    int32_t loadState = 0;  // 0 none, 1 loading, 2 loaded, 3 created on request
    int32_t definition = -1;
  };

  // What the gimmicks reach of the field; every hook may be empty (a quiet default).
  struct Links {
    FieldObjectManager* objects = nullptr;
    FieldResManager* res = nullptr;
    FieldItemGenerator* items = nullptr;
    std::function<FieldMapHit*()> mapHit;
    std::function<FieldPlace*()> place;
    std::function<FieldFloorData*()> floor;
    // The key of the current map, for its locators.
    std::function<const char*()> mapKey;
    // A custom or post-game key world runs.
    std::function<bool()> customKey;
    // The script manager's demo reader holds data.
    std::function<bool()> demoLoaded;
    std::function<bool()> scriptRunning;
    // The field clock in frames (0-21600) and the current weather state.
    std::function<float()> clock;
    std::function<int()> weather;
    // The player's entry position of the floor; false when there is none.
    std::function<bool(Vop::Mobile::Vector3*)> entryPos;
    // FieldMain::Stop and its stop wait.
    std::function<void(int)> stop;
    std::function<bool()> stopWait;
    // Input state of the field (0 free, 3 talk, -1 none).
    std::function<void(int)> inputState;
    std::function<void(int)> playerState;
    std::function<int()> getPlayerState;
    std::function<void()> resetPlayerAction;
    // The player's action target and the search on a gimmick (the flag admits more inputs).
    std::function<FieldObject*()> actionTarget;
    std::function<bool(const FieldGimmick&, bool)> searchInput;
    // The message window: open a message (group, section, number), key input seen (true
    // without a window), closed.
    std::function<void(int, int, int)> openMessage;
    std::function<bool()> messageKey;
    std::function<bool()> messageClosed;
    std::function<void()> closeMessage;
    std::function<void(uint32_t)> playSe;
    std::function<void(int)> cameraMode;
    // The field camera turns to that heading at once.
    std::function<void(float)> cameraDir;
    // The 3D game fade: to the value over frames; finished.
    std::function<void(int, int)> fade;
    std::function<bool()> fadeEnd;
    // The last battle's finish mode and whether its enemy party held the whirlpool king.
    std::function<int()> finMode;
    std::function<void(int)> setFinMode;
    std::function<bool()> kingBattle;
    std::function<void()> recoverParty;
    std::function<float()> playerRunSpeed;
    // The giant monster's position while its controller's first flag is set.
    std::function<bool(Vop::Mobile::Vector3*)> teraPos;
    // Whirlpool throw: the map change of a point with the exit flag.
    std::function<void(const Vop::Mobile::Vector3&)> eddyExit;
    std::function<void(bool)> whirlpoolFlag;
    std::function<void()> cleanupWaterMove;
    // Monster side (the monster generator and groups): places a bound monster and answers
    // its handle; lists the active groups of schedule appear type 9 whose first monster is in
    // reach (group id and position); alerts a group's first monster.
    struct AppearMonster {
      int group = 0;
      Vop::Mobile::Vector3 position;
    };
    std::function<int(int kind, const Vop::Mobile::Vector3& at, float dir, int appear, int second)> placeMonster;
    std::function<std::vector<AppearMonster>()> appearMonsters;
    std::function<void(int group)> cautionMonster;
    // Item side (the item generator): makes an item of the record at a point and answers it;
    // opens it; sends it flying; closes opened item boxes.
    struct ItemData {
      int symbol = 0, id = 0, value = 0, grade = 0, map = -1, section = -1, point = -1, createType = 5, deleteFlag = 1,
          mission = 0;
    };
    std::function<FieldObject*(const ItemData&, const Vop::Mobile::Vector3&)> createItem;
    std::function<void(FieldObject*)> openItem;
    std::function<void(FieldObject*, const Vop::Mobile::Vector3&, const Vop::Mobile::Vector3&, int, float)> flyItem;
    std::function<void()> closeItemBoxes;
    // A one-time effect on the player's model at that attach index.
    std::function<void(int effect, int attach)> playerEffect;
    // A looping effect on the gimmick's model at an attach index: its handle, -1 when none;
    // and the deletion of a handle.
    std::function<int(int effect, FieldGimmick& gimmick, int attach)> attachEffect;
    std::function<void(int handle)> deleteEffect;
  };

  static constexpr int kNameMax = 31;

  FieldGimmickGenerator();
  explicit FieldGimmickGenerator(Links links);
  ~FieldGimmickGenerator() override;

  Links& links() { return m_links; }
  const Links& links() const { return m_links; }
  // Kept for the callers that lend only the object manager.
  void SetObjectManager(FieldObjectManager* objects) { m_links.objects = objects; }

  bool InitMap() override;
  bool InitFloor() override;
  void ExitMap() override;
  void ExitFloor() override;
  void Update();

  // The steps of InitMap; MakeGimmickList reads the current map's locators.
  void MakeGimmickList();
  void MakeGimmickList(const NullModel& locators);
  void StartLoadModel();
  void WaitLoadModel();
  void CreateObject();

  // A gimmick of the class the model name selects, not yet initialised.
  std::unique_ptr<FieldGimmick> Create(const char* model) const;
  std::unique_ptr<FieldGimmick> Create(int definition) const;
  std::unique_ptr<FieldGimmick> CreateEx(const char* name) const;
  bool IsInitCreate(const char* model) const;
  std::unique_ptr<FieldGimmick> InitCreate(const char* model) const;
  // The placement name after the town's decay; empty when the placement is dropped.
  static void CheckCreateGimmick(char* name, std::size_t size, int decayLevel);

  void SetUpGimmick(std::unique_ptr<FieldGimmick> gimmick, ObjectPosInfo& placement);
  // None when the resource could not be loaded (-1) or there is no object manager.
  FieldGimmick* ArrangeCreate(int definition, int resource, const Vop::Mobile::Vector3& position, float angle,
                              bool ground);
  bool LoadGimmickModel(int definition, int number);
  bool IsLoadGimmickModel(int definition, int number);
  void CreateGimmickObject(int definition, int number);
  void DestroyGimmickObject(int definition, int number);
  void UpdateDeleteGimmick();

  FieldGimmick* GetGimmickObject(int definition, int number) const;
  FieldGimmick* GetGimmickObject(const char* model, int number) const;
  int GetGimmickIdx(int definition, int number) const;
  const ObjectPosInfo* GetObjectPosInfo(int index) const;
  const ObjectPosInfo* GetObjectPosInfo(const char* model, int number) const;
  void GetGimmick(int definition, std::vector<FieldGimmick*>& out) const;
  int GetEnvironGimIdx() { return m_environCount++; }
  const std::vector<ObjectPosInfo>& GetPlacements() const { return m_placements; }
  const std::vector<int>& GetDeleteQueue() const { return m_deleteQueue; }

  void DemoSetVisibleGimmickType(int definition, bool visible);
  void SetAnimationGimmickType(int definition, int frame);

  // Whirlpool set-up of a floor.
  void SetUpEddyingKing();
  void FobidEddyingBlowMermaid();

  // Placement numbers: two digits from the given character (one when the second is no digit),
  // -1 when the first is no digit.
  static int ReadNumber(const char* name, std::size_t at);

private:
  bool heldBack(const char* model) const;
  ObjectPosInfo* find(int definition, int number);
  const ObjectPosInfo* find(int definition, int number) const;

  Links m_links;
  std::vector<ObjectPosInfo> m_placements;
  // Placement indexes in full: a byte named the wrong placement from 128 on.
  std::vector<int> m_deleteQueue;
  int m_environCount = 0;
};
