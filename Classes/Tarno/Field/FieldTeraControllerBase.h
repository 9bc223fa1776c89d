#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldTeraMonsterData.h"

struct BTLDAT_PARTY;
class FieldBattleDlvr;
class FieldGimmick;
class FieldGimmickGenerator;
class FieldObject;
class FieldObjectManager;
class FieldObjectPosData;
class FieldTeraMonster;

// What the giant-monster controllers reach of the field. The field controller fills the hooks;
// an empty hook is a quiet default (nothing happens, zero, false).
struct FieldTeraServices {
  FieldObjectManager* objects = nullptr;
  FieldObjectPosData* posData = nullptr;
  FieldGimmickGenerator* gimmicks = nullptr;
  // The schedule time of the day (0-21600).
  std::function<float()> scheduleTime;
  std::function<bool()> stopWait;
  std::function<int(int)> randInt;
  // The monster resources of a kind: load (in the background), loaded, resource id, free.
  std::function<bool(int kind, bool async)> loadMonster;
  std::function<bool(int kind)> isLoadMonster;
  std::function<int(int kind)> resourceId;
  std::function<void(int kind)> deleteResource;
  // The player: its object (for volumes, targets and hits), its placement.
  std::function<FieldObject*()> player;
  std::function<void(const Vop::Mobile::Vector3&)> placePlayer;
  std::function<void()> moveCameraDirect;
  // The map-start record: its start kind and position.
  std::function<int()> startKind;
  std::function<Vop::Mobile::Vector3()> startPos;
  std::function<void(const Vop::Mobile::Vector3&)> setStartPos;
  std::function<bool(const Vop::Mobile::Vector3&, float)> visibleSphere;
  std::function<void(int time, int cycle, float power)> earthQuake;
  // A cue at a volume and pan, on the loop handle when loop is set; a stop over fade frames.
  std::function<void(uint32_t cue, float volume, float pan, bool loop)> playSe;
  std::function<void(uint32_t cue, bool loop, int fade)> stopSe;
  // New volume and pan of the cue's playing voice; nothing when it no longer plays.
  std::function<void(uint32_t cue, float volume, float pan)> setSeVolume;
  std::function<uint32_t(int kind)> footSe;
  std::function<void(int id, FieldTeraMonster& monster, const char* bone, float angle)> boneEffect;
  // A bone effect at an offset from the bone, scaled, looping or not: its handle (-1 none); the
  // removal of a started effect.
  std::function<int(int id, FieldTeraMonster& monster, const char* bone, const Vop::Mobile::Vector3& offset, float scale,
                    bool loop)>
      boneEffectAt;
  std::function<void(int handle)> deleteEffect;
  std::function<int(int id, const Vop::Mobile::Vector3& at, float scale, float rotY)> worldEffect;
  // Removal of the ordinary monsters near a position or near the player.
  std::function<void(const Vop::Mobile::Vector3&, float)> posNearMonsterDelete;
  std::function<void()> playerNearMonsterDelete;
  // Whether a giant-monster event script may start now, and its start.
  std::function<bool()> changeEventAllowed;
  std::function<void()> startFlagEvent;
  // The battle: the hand-over record, its normal encounter, the field's change to the battle
  // (auto battle allowed when second), the message window's forced close, the last finish mode.
  FieldBattleDlvr* battle = nullptr;
  std::function<void(const BTLDAT_PARTY& party, const BTLDAT_PARTY& standby)> normalEncount;
  std::function<void(bool stopBgm, bool allowAuto)> fieldChangeBattle;
  std::function<void()> closeMessage;
  std::function<int()> finishMode;
  std::function<void(const std::vector<int>&)> readEnemyParam;
  std::function<void()> stopBgm;
  std::function<void()> resetBgm;
  // The back of the Dedazaduzi: the scenery of the land around (area "AWA01"), made, placed at
  // a position and angle, shaken, updated each frame and released; the sky moved with it; the
  // giant monster's marker on the navigation map; a pending sub-state of the field controller.
  std::function<void()> sceneryCreate;
  std::function<void(const Vop::Mobile::Vector3& pos, float rotY)> sceneryPlace;
  std::function<void(int time, int cycle, float power)> sceneryQuake;
  std::function<void()> sceneryUpdate;
  std::function<void()> sceneryRelease;
  // The scenery's current position (its extra model's); false without scenery models.
  std::function<bool(Vop::Mobile::Vector3*)> sceneryPos;
  std::function<void(const Vop::Mobile::Vector3&)> skyPos;
  std::function<void(const Vop::Mobile::Vector3&)> naviTeraPos;
  // The navigation map's player marker, moved at once after the player was moved.
  std::function<void(const Vop::Mobile::Vector3&)> naviTargetPos;
  std::function<bool()> subPending;
  // The player is inside the hut oasis on the back.
  std::function<bool()> insideHut;
  // The environment's weather state; the player's action kind; the end reason of the last
  // battle; the map's eddy points (where the player lands after some battles in the water).
  std::function<int()> weather;
  std::function<int()> playerActionKind;
  // The player's ride mark: it rides in the water by the giant monster (its swimming mark, the
  // water surface as its ground); its setting by a correction; the player's current motion.
  std::function<bool()> playerRideMark;
  std::function<void()> setPlayerRide;
  std::function<int()> playerMotion;
  // The slide group whose slides turn the camera to the slide camera while the player slides.
  std::function<void(int)> setPlayerSlideGroup;
  // The player is walking out through a map-change point.
  std::function<bool()> playerChangingMap;
  std::function<int()> battleEndReason;
  std::function<std::vector<Vop::Mobile::Vector3>()> eddyPoints;
  // The player's landing after a battle in the water: off the water onto land ground (before it
  // is placed), then its standing motion and the landing motion at once, not looping.
  std::function<void()> playerLeaveWater;
  std::function<void()> playerLandMotion;
  // The hit attribute under the player (-1 for no ground); the environment's time advance.
  std::function<int()> groundAttr;
  std::function<bool()> timeAdvance;
  std::function<void(bool)> setTimeAdvance;
  // Monster groups placed on a placement point by request, and their removal (fading or not).
  std::function<void(const FieldMonsterGenerator::GENERATE_DATA&)> addGenerateData;
  std::function<void(int point, bool fade)> deleteGenerateData;
  // A started effect's frame, its jump to a frame, and its end (true for an unknown handle).
  std::function<int(int handle)> effectFrame;
  std::function<void(int handle, float frame)> setEffectFrame;
  std::function<bool(int handle)> effectEnded;
};

// The base of the per-area controllers: the giant monster and the data, the appear point, the
// visible flag, the navigation and inhale positions and the toolbox the areas' state machines use.
class FieldTeraControllerBase {
public:
  // One player correction: around a point, to one of a range of candidate points.
  struct CORRECT_INFO {
    int32_t point = -1;
    float pointRange = 0.0f;  // -1: whatever the distance
    int32_t first = 0;
    int32_t count = 0;
    float range = -1.0f;      // -1: each candidate's own radius
    bool toStartPos = false;
    bool ride = false;
  };
  struct EFC_INFO {
    int32_t handle = -1;
  };

  static constexpr float kDayFrames = 21600.0f;
  static constexpr float kNightStart = 15120.0f;
  static constexpr int kNoSound = 18;
  static constexpr uint32_t kBattleBgm = 16777237;
  static constexpr int kEffectIds[5] = {612, 613, 614, 615, 616};
  static constexpr uint32_t kSoundCues[4] = {16778028, 16778039, 16778040, 16778041};
  // The table entry that plays as the looping sound, and the fade of every stop.
  static constexpr int kLoopSound = 2;
  static constexpr int kStopFade = 4;
  // The sleeping gimmicks and the slider of the areas.
  static constexpr int GIMMICK_DEDAZADUZI = 32, GIMMICK_OASIS = 34, GIMMICK_BRIDGE = 75,
                       GIMMICK_SERPENT = 80, GIMMICK_SLIDER = 121;
  // Polls of a blocking gimmick load before it gives up.
  static constexpr int kLoadPollLimit = 2000;

  FieldTeraControllerBase(FieldTeraMonsterData* data, const FieldTeraServices* services);
  virtual ~FieldTeraControllerBase();
  FieldTeraControllerBase(const FieldTeraControllerBase&) = delete;
  FieldTeraControllerBase& operator=(const FieldTeraControllerBase&) = delete;

  virtual bool InitMap() = 0;
  virtual bool InitArea() = 0;
  virtual void ExitMap() = 0;
  virtual void ExitArea() = 0;
  virtual void Update() = 0;
  virtual bool ReturnScene(int kind);
  virtual Vop::Mobile::Vector3 GetTeraPos() const;
  virtual bool IsHitTeraMonster(const Vop::Mobile::Vector3& pos, bool byDistance) const;
  virtual bool IsPlayerGimmickRide() const { return false; }
  virtual bool IsLensFlare(const Vop::Mobile::Vector3& eye, const Vop::Mobile::Vector3& to) const;
  virtual void PlayerPositionCorrect() {}
  // The area's state machine's state; -1 for an area without one.
  virtual int GetState() const { return -1; }

  bool BaseInitMap() { return InitMap(); }
  bool BaseInitArea() { return InitArea(); }
  void BaseExitMap() { ExitMap(); }
  void BaseExitArea() { ExitArea(); }
  void BaseUpdate();

  bool IsOut() const { return m_out; }
  int GetAppearPoint() const { return m_appearPoint; }
  const Vop::Mobile::Vector3& GetNaviPos() const { return m_naviPos; }
  const Vop::Mobile::Vector3& GetInhalePos() const { return m_inhalePos; }
  float GetInhalePosRange() const { return m_inhaleRange; }
  FieldTeraMonster* GetMonster() const { return m_monster; }

  // --- the toolbox ---
  bool LoadMonster(int kind);
  bool LoadMonsterAsync(int kind);
  bool IsLoadMonster(int kind) const;
  void CreateTeraMonster(std::unique_ptr<FieldTeraMonster> monster);
  void DeleteTeraMonster();
  void SetActiveTera(bool on);
  // Waits for the load a bounded number of polls; false when it did not start or finish.
  bool LoadGimmick(int definition, int placement);
  bool LoadGimmickAsync(int definition, int placement);
  bool IsLoadGimmick(int definition, int placement) const;
  FieldGimmick* CreateGimmick(int definition, int placement);
  void DestroyGimmick(int definition, int placement);

  int PlaySe(int index, float volume, float pan);
  int PlaySe(int index, const Vop::Mobile::Vector3& pos, float range, const FieldObject* obj);
  void PlayFootSe(uint32_t cue, const Vop::Mobile::Vector3& pos, float range, const FieldObject* obj);
  // A playing sound of PlaySe follows its source: nothing for kNoSound or out of range.
  void SetVolume(int handle, const Vop::Mobile::Vector3& pos, float range, const FieldObject* obj);
  void StopSe(int index);
  void ResetBGM();

  static int GetNextAppearPoint(int point, int count);
  static bool IsTargetReach(const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& to, float step);
  bool IsAppearPointCamView(int point, float radius) const;
  int GetInRangeNullIdx(int first, int count, float radius, const Vop::Mobile::Vector3& pos) const;
  bool IsElapsedTime(float start, float duration) const;
  static float ElapsedTime(float now, float start);
  float ScheduleTime() const;
  void SetMoveAnimInfo(int moveCount);
  void UpdateAnimInfo();
  void ResetAnimInfo();

  bool IsChangeEvent() const;
  void ReadEnemyParam();
  void ChangeBattle(int enemyParty, bool second);
  // The party and kind of the giant-monster battle by event flag 477.
  void ChangeBattleByFlag();
  void CoopEffect(EFC_INFO* infos, const TeraMonsDataDefs::EFC_COOP* records, int count, int level);
  void PlayerPositionCorrect(const CORRECT_INFO& info);

  // A point of the map's giant points; false outside the list (out untouched).
  bool Point(int index, struct FieldTeraPoint* out) const;
  Vop::Mobile::Vector3 PlayerPos() const;
  int RandInt(int n) const;

protected:
  const FieldTeraServices& svc() const { return *m_services; }
  FieldTeraMonsterData* data() const { return m_data; }

  bool m_out = false;
  int32_t m_appearPoint = -1;
  Vop::Mobile::Vector3 m_naviPos;
  Vop::Mobile::Vector3 m_inhalePos;
  float m_inhaleRange = 0.0f;
  FieldTeraMonster* m_monster = nullptr;
  FieldTeraMonsterData* m_data;

private:
  const FieldTeraServices* m_services;
};

// A giant point: position, Y angle in degrees and radius.
struct FieldTeraPoint {
  Vop::Mobile::Vector3 pos;
  float angle = 0.0f;
  float radius = 0.0f;
};

// The controller of map "MAA10": nothing of its own, and it never hides the sun.
class FieldTeraControllerMAA10 : public FieldTeraControllerBase {
public:
  using FieldTeraControllerBase::FieldTeraControllerBase;
  bool InitMap() override { return true; }
  bool InitArea() override { return true; }
  void ExitMap() override {}
  void ExitArea() override {}
  void Update() override {}
  bool IsLensFlare(const Vop::Mobile::Vector3&, const Vop::Mobile::Vector3&) const override { return true; }
};
