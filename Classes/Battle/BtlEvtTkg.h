#pragma once

struct BTLMNS;

// The event skill: a boss's scripted move that closes the battle with a fade.
void BtlEvtTkg_InitStaticVariable();
void BtlEvtTkg_SetNo(int action);
void BtlEvtTkg_Init();
// One frame; 1 on the frame it ends (at once for a skill outside 346 to 349).
int BtlEvtTkg_Main();
bool BtlEvtTkg_GetCompEndFlg();
// The monster's event skill by its event mark and kind (0: none); records which one was
// used in the battle end record.
int BtlEvtTkg_GetIdToAct(const BTLMNS* m);

namespace BtlEvtTkgView {
int state();
int sub();
}  // namespace BtlEvtTkgView
