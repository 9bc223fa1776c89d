#pragma once

#include <cstdint>

#include "Mobile/MathType.h"

struct BTLMNS;
class StringWindowEffect;

// The battle's message window (one per battle, owned by the view's 2D effect manager) and
// direct drawing of one message at a screen position.
void BtlD2d_Init();
void BtlD2d_Create();
void BtlD2d_Main();
// The window in use, or null before BtlD2d_Create or without a view.
StringWindowEffect* BtlD2d_GetWindow();

// palette: 0 the allies, 1 the enemies, 2 neither; colour 0 white, 1 yellow text.
void D2BtlOpenWndMsgData(int group, int file, int number, bool wait, int palette, int colour);
void D2BtlCloseWndMsgData();
void D2BtlDeleteWndMsg();
bool D2BtlWndMsg_IsDisp();
// The address and palette of the last message asked for this battle (zeros before any).
void D2BtlGetLastWndMsg(int* group, int* file, int* number, int* palette);
bool D2BtlWndMsg_IsOpen();
void D2BtlSetWndMsgPal(int palette);
int D2BtlGetPalSide(int side);
int D2BtlGetTextColor(bool flag);
void D2BtlSetChainNumber(int n);
void D2BtlStartSlideEndChainNumber();
bool D2BtlIsSlideEndChainNumber();
void D2BtlSetAlpha(int alpha);
int D2BtlGetAlpha();

// Characters are 13 pixels wide; a centred text starts half its width to the left.
constexpr int kD2BtlCharWidth = 13;
// Room of the direct-drawing buffer in UTF-16 units, its terminating 0 included.
constexpr int kD2BtlDirectUnits = 32;
int DrawMsgDirect(int group, int file, int number, const Vop::Mobile::Vector2& pos, uint32_t colour, bool centred);
int DrawMnsNameMsgDirect(const BTLMNS* m, const Vop::Mobile::Vector2& pos, uint32_t colour, bool centred);
int GetMsgWidth(int group, int file, int number);
