#pragma once

#include <memory>

#include "Scene/SceneBase.h"

struct MONSTER_INFO;

// The first managed scene: in its first frame it resets the game state to a new game and asks
// for the title, which follows two frames later.
class SceneStartup : public Vop::SceneBase {
public:
  static std::unique_ptr<Vop::SceneBase> Create();
  static void Terminate();

  bool OnInitialize() override;
  void OnUpdate() override;

  // Development helpers that write kept monsters; no screen of the game calls them.
  // The kind's base values grown level by level; nothing for kind 0.
  static void SetDefaultMonsParam(int kind, MONSTER_INFO* monster, int level, int plus);
  // One of the seven default custom-monster rows (patterns 0-6); nothing for flag 0.
  static void SetCustomParam(int flag, MONSTER_INFO* monster, int level, int pattern);
  // A step-1 monster of level 10 and plus 100 with the two optional traits; its uid, or 0 when
  // no record is free.
  static unsigned AddNeoMonster(int kind, int oldFeat, int newFeat);
  // A monster with the given parents at a drawn level and plus; a seed other than 0 makes the
  // draws repeatable and the game's sequence is left where it was.
  static unsigned AddMonsterWithParents(int kind, int sex, int parent1, int parent2, unsigned seed);
};
