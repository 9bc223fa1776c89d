#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Mobile/MathType.h"
#include "tovix2d/base/RefPtr.h"

namespace Resource {
class EnvSettingAnalysis;
}
namespace tovix2d {
class Node;
}
namespace Vop::Mobile {
class ModelBasic;
namespace Base {
class FogBase;
class LightSet;
}  // namespace Base
}  // namespace Vop::Mobile

// The stage of a battle: the stage model of its map id with the lights and fog of its
// environment file, the world effect of some stages, and the two position tables the engine
// and the action sequences place monsters, tamers and effects from.
class BattleMap {
public:
  enum eGSPOS : int32_t { eGSPOS_A = 0, eGSPOS_B = 1 };

  // "Param/BtlPosTbl.bin": ten stand points of 6 bytes.
  struct StandPoint {
    int16_t x;
    int16_t z;    // side 0; side 1 stands at -z
    int16_t dir;  // degrees, side 1; side 0 adds 180
  };
  static constexpr int kStandPointNum = 10;
  static constexpr std::size_t kStandPointSize = 6;

  // "Param/BtlPosGTbl.bin": one 32-byte record per large-monster arrangement.
  struct Arrangement {
    char name[22];  // the camera set of the arrangement
    int16_t largeA;
    int16_t largeB;
    int16_t pairA;
    int16_t pairB;
    int16_t tamerZ;
  };
  static constexpr std::size_t kArrangementSize = 32;

  // The effect point of side 0 and side 1.
  static const Vop::Mobile::Vector3 EFFECT_POS[2];
  static constexpr int kWorldEffect = 701;

  BattleMap();
  virtual ~BattleMap();
  BattleMap(const BattleMap&) = delete;
  BattleMap& operator=(const BattleMap&) = delete;

  // Reads both tables for this map id, starts the world effect of its stage and builds the
  // stage; 1.
  int Read(int mapId);
  // The environment, then the stage model under "3D/map/battle/<folder>/<model>"; a stage
  // whose files are missing is not drawn. 1.
  int Init();
  // Lights and fog from "<stage>/<model>_L.json"; none when it is missing.
  void CreateEnv();
  void DestroyEnv();
  // Takes the stage away from the render root and the shadow, then the environment.
  void Exit();
  // Exit, then the world effect and its resource.
  void Release();
  void Update();
  int GetMapId() const { return m_mapId; }
  // 31 full brightness, 0 black.
  void SetBrightness(int level);
  void UpdateShadow();
  void UpdateDepthOfField();
  Vop::Mobile::Base::FogBase* GetFog() const { return m_fog.get(); }
  Vop::Mobile::ModelBasic* GetModel() const { return m_model.get(); }
  const std::vector<tovix2d::RefPtr<tovix2d::Node>>& GetEnvNodes() const { return m_envNodes; }
  int GetWorldEffectHandle() const { return m_worldEffect; }
  static std::string StageFolder(int mapId);

  // Stand points and arrangements come from kind data: a number outside its table gives the
  // origin (direction 0, an empty name).
  Vop::Mobile::Vector3 GetMapPos(int side, int n) const;
  static float GetMapDir(int side);
  float GetMapDir(int side, int n) const;
  Vop::Mobile::Vector3 GetHumanMapPos(int side, int n) const;
  Vop::Mobile::Vector3 PosSmallLarge(int side, int dataSize, int n, eGSPOS which) const;
  std::string LargeCamaraName(int n) const;
  int LargeCamaraNum() const { return static_cast<int>(m_arrangements.size()); }
  static Vop::Mobile::Vector3 GetMapEffectPos(int side);
  // The stage maps that run the world effect while they are shown.
  static bool HasWorldEffect(int mapId);

  void SetNormalBattleDepthOfField() { m_dofMode = 1; }
  void SetTeraBattleDepthOfField() { m_dofMode = 2; }
  int DepthOfFieldMode() const { return m_dofMode; }
  // The depth-of-field strength of the current mode.
  float DepthOfFieldAlpha() const { return m_dofMode == 1 ? 0.3f : 0.5f; }

  // Table readers over bytes; exposed for the data checks and fuzzing.
  static void ParseStandPoints(const unsigned char* bytes, std::size_t size, StandPoint (&out)[kStandPointNum]);
  static std::vector<Arrangement> ParseArrangements(const unsigned char* bytes, std::size_t size);

private:
  int m_mapId = 0;
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_model;
  tovix2d::RefPtr<Vop::Mobile::Base::FogBase> m_fog;
  std::shared_ptr<Vop::Mobile::Base::LightSet> m_lights;
  std::vector<tovix2d::RefPtr<tovix2d::Node>> m_envNodes;
  std::shared_ptr<Resource::EnvSettingAnalysis> m_env;
  int m_dofMode = 1;
  int m_worldEffect = -1;
  StandPoint m_points[kStandPointNum] = {};
  std::vector<Arrangement> m_arrangements;
};
