#pragma once

#include <cstdint>
#include <string>

#include "Mobile/MathType.h"

struct KEY_INFO;

// What the key, post-game and world-state commands ask of the field: the key world in use, its
// post-game dungeon, the stage changes and the giant monsters. The field controller fills it
// in; without a field no key is in use and every change does nothing.
class ScriptWorldControl {
public:
  virtual ~ScriptWorldControl() = default;

  // The key world in use: its record (the field key's copy) and its kind, 0 when none is in use
  // (else 1 scenario, 2 special, 3 network, 4 custom, 5 post-game).
  virtual const KEY_INFO* UseKeyInfo() const { return nullptr; }
  virtual int UseKeyKind() const { return 0; }
  // The quest mode of a custom key's calculator; -1 for other keys.
  virtual int CustomQuestMode() const { return -1; }
  virtual bool IsKeyTimeUp() const { return false; }
  // The world of the field's stored state.
  virtual int StoredWorldId() const { return -1; }

  virtual void ChangeStageFromWonderDoor(int /*keyUid*/, int /*kind*/) {}
  virtual void ReturnToHomeFromWonderDoor() {}
  virtual void ChangeStageReturnToHome() {}

  // The post-game calculator of the key in use: the stage's kind byte (2 middle boss, 3 boss),
  // the enemies' party, the boss type and the key of its map ("" when it names none).
  virtual int EndContentsFloorKind() const { return 0; }
  virtual int EndContentsPartyId() const { return 0; }
  virtual int EndContentsBossType() const { return 0; }
  virtual std::string EndContentsMapKey() const { return {}; }
  // Entries 7 and 8 of the boss type's end table: the boss mine's radius and its shift along z.
  virtual void EndContentsBossMine(float* radius, float* shift) const { *radius = 0.0f; *shift = 0.0f; }
  virtual void UpdateEndContentsKey(int /*stageCount*/, int /*state*/) {}
  // A warp to a map's point, with or without the warp effect.
  virtual void ChangeMapWarp(const char* /*mapKey*/, int /*point*/, bool /*warpEffect*/) {}
  // Map-change point i of the current map; false when the map has none.
  virtual bool MapChangePosition(int /*i*/, Vop::Mobile::Vector3* /*pos*/) const { return false; }
  // The quest key panel of the key in use: made and slid in; its explanation into the field's
  // message window; true once the panel waits for its touch (no panel: at once).
  virtual void KeyDetailPanelOpen() {}
  virtual void KeyDetailMessage() {}
  virtual bool KeyDetailPanelReady() { return true; }
  // The stage text of the post-game dungeon into the field's message window.
  virtual void ShowStageMessage() {}

  // The map's time of day: the running time while it runs, else the fixed time.
  virtual float MapTimeOfDay() const { return 0.0f; }
  virtual void UpdateYukiyaMammothNavi() {}
  virtual void TeraPlayerPositionCorrect() {}
  virtual void MonsterBackUpAlpha() {}
  virtual void MonsterRestoreAlpha() {}

  // The online masters' fame ranks: the rank of a point total, the highest rank, the points a
  // rank starts at and its title (UTF-8).
  virtual int FameRank(uint32_t /*points*/) const { return 0; }
  virtual int FameRankMax() const { return 0; }
  virtual uint32_t FamePointAtRank(int /*rank*/) const { return 0; }
  virtual std::string FameRankName(int /*rank*/) const { return {}; }
  // The finish mode of the last battle, and a master battle's result into the stored masters
  // (won: 1 won, 0 lost, -1 no result).
  virtual int LastFinishMode() const { return 0; }
  virtual void ApplyMasterBattleResult(int /*master*/, int /*won*/) {}
  // The upgraded breeding is open; a joining step-1 monster stays one only then.
  virtual bool NeoCouplingUnlocked() const { return false; }
};
