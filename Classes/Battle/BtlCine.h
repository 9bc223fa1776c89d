#pragma once

#include <cstdint>

// The battle's two overlays: the black curtain of the battle view (it draws nothing, always
// lets command input start and reports wide-screen state 0) and the HUD of the command
// menus' main screen (field-attribute banner, round counter, appeal points, judge animation).

void BtlCine_Init();
void BtlCine_ChangeInit();
void BtlCine_Term();
// The command menus were made anew: the HUD is taken again from the new ones.
void BtlCine_ForgetHud();
int BtlCine_Update();
int BtlCine_Normal();
int BtlCine_Cinesco();
int BtlCine_GetState();
bool BtlCine_IsStartCommand();
// Code: the strongest field attribute in force (44, 54, 60, 61, 78, 45, 58; 255 none).
void BtlCine_SetFldAttr(int code, int turns);
void BtlCine_UpdateTimeCountDown();
void BtlCine_AddAppealPoint(int side, int points);
int BtlCine_GetAppealPoint(int side);
void BtlCine_StartJudgeAnim();
bool BtlCint_IsJudgeAnimEnd();
void BtlCine_SetAllVisible(bool on);
void BtlCine_SetAppealVisible(bool on);
void BtlCine_SetJudgePlayerNameVisible(bool on);
// The message number of section (5, 0) naming a field-attribute code; 0xFFFF for none.
int BtlCine_FldAttrMessage(int code);
