#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Vop {
class ConstRes;
}

// The records of the per-area blocks of the giant-monster table.
namespace TeraMonsDataDefs {

// One effect played on an exact frame of a motion.
struct EFC_COOP {
  int32_t effect = 0;
  float start = 0.0f;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float scale = 0.0f;
  float rotY = 0.0f;
  int32_t level = 0;
};
static_assert(sizeof(EFC_COOP) == 32, "eight 32-bit fields");

struct AWA01_DATA {
  int32_t appearPoint[2] = {};
  int32_t sleepPoint[2] = {};
  float appearAddFrame = 0.0f;
  float appearRangeFrame = 0.0f;
  float appearRadius = 0.0f;
  float appearDeleteDist = 0.0f;
  float sleepDeleteDist = 0.0f;
  std::string footBoneName[4];
  float footWalkFrame[4] = {};
  float footSeDist = 0.0f;
  int32_t quakeTime[4] = {};
  int32_t quakeCycle[4] = {};
  float quakePower[4] = {};
  int32_t quakeDist[4] = {};
  float footEffectDist = 0.0f;
  float animSkipDist = 0.0f;
  float animSkipAreaMin[2] = {};
  float animSkipAreaMax[2] = {};
  float animSkipRadius = 0.0f;
  int32_t playerPosNum = 0;
  float playerCorrectDist = 0.0f;
  std::string hitBoneName[8];
  float hitRadius[8] = {};
};

struct ADD01_DATA {
  float appearAddFrame = 0.0f;
  float appearRangeFrame = 0.0f;
  float pointDir[2] = {};
  float oasisTrans = 0.0f;
  float oasisWaterLevel[12] = {};
};

struct ADD02_DATA {
  float pointDir[2] = {};
  float footSeVolume = 0.0f;
  int32_t quakeFrame = 0;
  int32_t quakeTime = 0, quakeCycle = 0;
  float quakePower = 0.0f;
  int32_t camQuakeTime = 0, camQuakeCycle = 0;
  float camQuakePower = 0.0f;
  // End frame, height change per frame, speed factor (or its increment) of the four phases.
  float waitParam[3] = {};
  float downParam[3] = {};
  float keepParam[3] = {};
  float upParam[3] = {};
  float oasisTrans[2] = {};
};

struct ADD03_DATA {
  int32_t productionFrame = 0;
  int32_t quakeTime = 0, quakeCycle = 0;
  float quakePower = 0.0f;
  int32_t footSeVol = 0, footSePan = 0;
};

struct BWA01_DATA {
  int32_t satietyEnemyId = 0;
  float appearRadius = 0.0f;
  int32_t walkRand = 0, jumpRand = 0, jumpDist = 0, diviWalkRand = 0;
  float jumpEventFrame = 0.0f;
  float bridgeTime = 0.0f;
  float sleepEncountRadius = 0.0f, walkEncountRadius = 0.0f;
  float correctAddDist = 0.0f;
  float sleepCorrectDist = 0.0f, walkCorrectDist = 0.0f;
  float levitationTime = 0.0f;
  int32_t gGrpId[2] = {};
  int32_t sGrpId[10] = {};
  int32_t sGrpMin = 0, sGrpMax = 0;
  float hpOfs = 0.0f;
  int32_t headSeId = 0, headSeDist = 0;
  int32_t diveSeId = 0, diveSeDist = 0, diveSeUpdateRate = 0;
  int32_t jumpSeId = 0, jumpSeDist = 0;
  int32_t motionFrame = 0;
  int32_t walkToDiviSinkStart = 0, walkToDiviSinkFrame = 0, walkToDiviSinkOffset = 0;
  int32_t walkToDiviFloatFrame = 0, walkToDiviFloatOffset = 0;
  int32_t diviToWalkSinkStart = 0, diviToWalkSinkFrame = 0, diviToWalkSinkOffset = 0;
  int32_t diviToWalkFloatFrame = 0, diviToWalkFloatOffset = 0;
  float animSkipRadius = 0.0f;
  float animSkipDist[2] = {};
  float sleepMnsHitRadius = 0.0f, walkMnsHitRadius = 0.0f;
  EFC_COOP walk[8];
  EFC_COOP dive[3];
  EFC_COOP levi[13];
  EFC_COOP jump[4];
  float rippleX = 0.0f, rippleY = 0.0f, rippleZ = 0.0f, rippleScale = 0.0f;
  std::string satietyBoneName[8];
  float satietyScale[8] = {};
};

struct CWA01_DATA {
  float appearRadius = 0.0f;
  float camRadius = 0.0f;
  float correctDist = 0.0f;
  int32_t gimmickStart = 0;
  float inhaleDist[3] = {};
  float inhaleSpeed[3] = {};
  std::string sleepHeadBone;
  float sleepHeadOffset[3] = {};
  float sleepHeadScale = 0.0f;
  std::string sleepNoseBone;
  float sleepNoseOffset[3] = {};
  std::string inhaleBone;
  float inhaleOffset[3] = {};
  int32_t waitBlendFrame = 0, inhaleBlendFrame = 0;
  int32_t sleepFrame = 0, inhaleFrame = 0;
  int32_t breakFrame = 0;
  std::string runawayBone;
  int32_t runawayEffectFrame = 0;
  float runawayEffectOffset[3] = {};
  float animSkipRadius = 0.0f;
  float animSkipDist[2] = {};
  float footSeDist = 0.0f;
  int32_t quakeTime[3] = {};
  int32_t quakeCycle[3] = {};
  float quakePower[3] = {};
  int32_t quakeDist[3] = {};
  float mnsHitRadius = 0.0f;
};

}  // namespace TeraMonsDataDefs

// The giant-monster data of the current map: the common row named after the map key and the
// block of the map's area, read from the constant table "tera_monster.nut".
class FieldTeraMonsterData {
public:
  static constexpr const char* kPath = "rom:/data/Field/Table/tera_monster.nut";

  FieldTeraMonsterData();
  ~FieldTeraMonsterData();
  FieldTeraMonsterData(const FieldTeraMonsterData&) = delete;
  FieldTeraMonsterData& operator=(const FieldTeraMonsterData&) = delete;

  // Reads the file for the map; a file that does not load leaves every value at 0.
  void Init(const char* mapKey);
  // As Init from text; false when the text does not run (values stay 0).
  bool Load(const char* mapKey, const void* text, std::size_t size);
  // Reads the common row and the area's block from a loaded table.
  void ReadData(const char* mapKey, const Vop::ConstRes& table);
  void Exit();

  // 0 AWA01, 1-3 ADD01-03, 4 BWA01, 5 CWA01, 6 MAA10; -1 for any other key or none.
  static int GetTeraMapID(const char* mapKey);

  int32_t monsterKind = 0;
  int32_t enemyParty[2] = {};
  // Common values 3-7: speed, height offset, lens-flare half length and height, animation step.
  float value[8] = {};

  std::unique_ptr<TeraMonsDataDefs::AWA01_DATA> awa01;
  std::unique_ptr<TeraMonsDataDefs::ADD01_DATA> add01;
  std::unique_ptr<TeraMonsDataDefs::ADD02_DATA> add02;
  std::unique_ptr<TeraMonsDataDefs::ADD03_DATA> add03;
  std::unique_ptr<TeraMonsDataDefs::BWA01_DATA> bwa01;
  std::unique_ptr<TeraMonsDataDefs::CWA01_DATA> cwa01;
};
