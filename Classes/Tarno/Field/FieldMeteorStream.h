#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldTask.h"

class FieldObjectManager;
class FieldObject;

// On the sky map a meteor falls on the crater nearest the player whenever the weather turns
// bad, and leaves an item or a monster group in it.
class FieldMeteorStream : public FieldTask {
public:
  static constexpr const char* SKY_MAPID = "DWA01";
  static constexpr float METEOR_START_OFFSET = 500.0f;
  static constexpr float METEOR_MOVE_SPEED = 11.0f;
  static constexpr float METEOR_COLLISION_HEIGHT = 15.0f;
  static constexpr int METEOR_MONSTER_APPEAR_OFFSET = 300;
  static constexpr float CRATER_NOENTRY_RADIUS = 250.0f;
  static constexpr float METEOR_ALPHA_DECREASE = 0.2f;
  static constexpr int FRAME_METEOR_SETALPHA = 5;
  static constexpr int FRAME_EXPLOSIONEFFECT_END = 80;
  static constexpr int FALLTHING_NUM = 12;
  // The first fall thing whose entry exceeds the draw (0-99) falls; 0-7 items, 8-11 groups.
  static constexpr int FALLTHING_PROBABILLITY[FALLTHING_NUM] = {10, 25, 35, 45, 55, 60, 65, 69, 83, 97, 99, 100};
  static constexpr int FALLTHING_ID[FALLTHING_NUM] = {58, 93, 94, 95, 332, 341, 338, 333, 994, 995, 993, 992};
  static constexpr int kFallNothing = 12;
  static constexpr int kMeteorMonsterRes = 559;
  static constexpr int kExplosionEffect = 564;
  static constexpr int kCameraEffect = 566;
  static constexpr uint32_t kFallSe = 16778030;
  static constexpr int kStopFlag = 378;

  enum State { STATE_IDLE = 0, STATE_WAIT_CRATER, STATE_FALL, STATE_IMPACT, STATE_RESET };

  // A monster group dropped into a crater (the monster generator's additional placement).
  struct FallMonster {
    int groupId = 0;
    Vop::Mobile::Vector3 pos;
    // Degrees.
    float dir = 0.0f;
    int appearType = 8;
    int mainAi = 1;
    int itemFlag = -1;
    int battleValue = -1;
    bool useEncountFlag = true;
  };

  // What the stream asks of the field; the controller fills it.
  struct Links {
    std::function<const char*()> mapKey;
    std::function<bool()> demo;
    // The crater records of the field place; they outlive the floor.
    std::function<const std::vector<Vop::Mobile::Vector3>*()> craters;
    std::function<int()> weatherState;
    std::function<FieldObjectManager*()> objects;
    // Loads object surface 0 and answers the resource handed to the new surface.
    std::function<int()> loadSurface;
    std::function<void(int)> loadMonsterRes;
    std::function<void(int)> deleteMonsterRes;
    std::function<bool(int)> loadEffect;
    // The camera effect and the world effect of the impact at the point; answers the handle
    // of the camera effect.
    std::function<int(const Vop::Mobile::Vector3&)> startImpact;
    std::function<bool(int)> isEffectEnd;
    std::function<void(int)> deleteEffect;
    std::function<void(uint32_t)> sePlay;
    std::function<Vop::Mobile::Vector3()> playerPos;
    // Radians.
    std::function<float()> playerDir;
    std::function<bool(const Vop::Mobile::Vector3&, float)> visibleSphere;
    // Field items: create an item (answers its data id) and whether it was taken. Monsters: add a group (answers its encounter flag) and whether it
    // was met, through the monster generator.
    std::function<int(int itemId, const Vop::Mobile::Vector3& at)> createItem;
    std::function<bool(int dataId)> itemGone;
    std::function<int(const FallMonster&)> addMonster;
    std::function<bool(int flag)> monsterMet;
  };

  struct Crater {
    bool occupied = false;
    int fallThing = kFallNothing;
    const Vop::Mobile::Vector3* pos = nullptr;
    int itemDataId = -1;
    int encountFlag = -1;
  };

  explicit FieldMeteorStream(Links links);
  ~FieldMeteorStream() override;

  bool InitFloor() override;
  void ExitFloor() override;
  void Update();

  bool CheckDoMeteor() const;
  bool CheckMapId() const;
  void CheckChangeWeather();
  void InitReadMeteor();
  void InitCratorInfo();
  void InitMeteor();
  void UpdateMeteorFall();
  void UpdateMeteorCollision();
  void ClearMeteor();
  int GetFallCraterIndex() const;
  void InitFallThing();
  void SetFallThing(int crater, int thing);
  void InitFallItem(int crater);
  void InitFallMonster(int crater);
  void CheckFallMonsterStatus(int crater);
  void CheckFallItemStatus(int crater);
  void ReleaseMeteor();
  void ReleaseCratorInfo();
  void UpdateFallThing() {}

  int GetState() const { return m_state; }
  bool IsActive() const { return m_active; }
  int GetFallThing() const { return m_fallThing; }
  int GetCurrentCrater() const { return m_currentCrater; }
  int GetMeteorIndex() const { return m_meteorIndex; }
  int GetEffectHandle() const { return m_effectHandle; }
  const std::vector<Crater>& GetCraters() const { return m_craters; }
  FieldObject* GetMeteor() const;

private:
  void impact(bool advance);

  Links m_links;
  int m_prevWeather = 0;
  int m_counter = 0;
  bool m_active = false;
  int m_currentCrater = -1;
  int m_meteorIndex = -1;
  int m_fallThing = kFallNothing;
  int m_state = STATE_IDLE;
  Vop::Mobile::Vector3 m_startPos;
  Vop::Mobile::Vector3 m_craterPos;
  Vop::Mobile::Vector3 m_velocity;
  int m_effectHandle = -1;
  std::vector<Crater> m_craters;
};
