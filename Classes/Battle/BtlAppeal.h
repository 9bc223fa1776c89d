#pragma once

// Appeal points of judged battles: each deed earns its camp points, which reach the HUD
// together a few frames after the last deed.
enum APPEAL_TYPE : int {
  APPEAL_TYPE_NONE = 0,
  APPEAL_TYPE_DAMAGE = 1,
  APPEAL_TYPE_KNOCKDOWN = 2,
  APPEAL_TYPE_HEAL = 3,
  APPEAL_TYPE_SUPPORT = 4,
  APPEAL_TYPE_COUNT = 5,
  APPEAL_TYPE_SKILL_DAMAGE = 6,
  APPEAL_TYPE_DUEL = 7,
  APPEAL_TYPE_FIXED = 8,
  APPEAL_TYPE_ANNIHILATE = 9,
};

void BtlAppeal_InitStaticVariable();
void BtlAppeal_AddAppeal(APPEAL_TYPE type, int actorSide, int targetSide, int value, bool doubled);
void BtlAppeal_AddAppeal(APPEAL_TYPE type, int actorSide, int targetSide, bool doubled);
void BtlAppeal_Update();
// The points of a camp (0 or 1) not yet handed to the HUD.
int BtlAppeal_GetPending(int camp);
