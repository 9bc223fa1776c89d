#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Mobile/MathType.h"

// The stage of a battle: its map id and the two position tables the engine and the action
// sequences place monsters, tamers and effects from.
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

  BattleMap() = default;
  virtual ~BattleMap() = default;

  // Reads both tables for this map id; 1.
  int Read(int mapId);
  void Release();
  int GetMapId() const { return m_mapId; }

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
  int m_dofMode = 1;
  StandPoint m_points[kStandPointNum] = {};
  std::vector<Arrangement> m_arrangements;
};
