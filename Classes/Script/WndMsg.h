#pragma once

#include <cstdint>
#include <memory>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {
class MessageWindow;
}
}  // namespace Menu
}  // namespace Corvane
class GameFontDirect;
namespace tirro {
class LayoutBase;
}

// The window-message engine: a fixed pool of window-message records (3 screens of 16), one
// state machine each, typing analysed text out glyph by glyph into the text node of a message
// window widget through the direct font drawers. Main thread only.

enum WndMsgType : int32_t {
  WndMsgType_Field = 1,
  WndMsgType_Select = 3,
  WndMsgType_Battle = 4,
  WndMsgType_Float = 5,
  WndMsgType_PosFloat = 6,
  WndMsgType_Text = 7,
};

constexpr int kWndMsgScreenNum = 3;
constexpr int kWndMsgPerScreen = 16;
constexpr int32_t kWndMsgNoStandby = 30;

// Message flags.
enum : uint32_t {
  kMsgFlagPageEnd = 1u << 1,
  kMsgFlagCursorPhase = 1u << 2,
  kMsgFlagWaitCursor = 1u << 3,
  kMsgFlagEnd = 1u << 4,
  kMsgFlagChoice = 1u << 5,
  kMsgFlagPause = 1u << 6,
  kMsgFlagShowRest = 1u << 7,
  kMsgFlagShortPauseMask = 7u << 8,
  kMsgFlagCentreLine = 1u << 11,
  kMsgFlagCentreBlock = 1u << 12,
  kMsgFlagTimedPause = 1u << 13,
  kMsgFlagFlush = 1u << 14,
  kMsgFlagTypeSound = 1u << 15,
  kMsgFlagHighlightMask = 3u << 16,
};

// Control flags.
enum : uint32_t {
  kWndCtrlInUse = 1u << 0,
  kWndCtrlUpdate = 1u << 1,
  kWndCtrlAgain = 1u << 3,
  kWndCtrlAdvance = 1u << 4,
};

struct _tagWndMsgElem_Window {
  uint8_t frameStyle;
  uint8_t centreX, centreY;
  uint8_t cellsW, cellsH;  // 16-pixel cells
  uint8_t drawOffsetX, drawOffsetY;
  uint8_t palette[2];
  uint8_t reserved[7];
};
static_assert(sizeof(_tagWndMsgElem_Window) == 16, "window element");

struct _tagWndMsgElem_Message {
  uint8_t group, section;
  uint16_t number;
  int16_t linePitch;
  std::unique_ptr<char16_t[]> text;  // analysed
  const unsigned char* bytes;
  uint16_t length;
  uint16_t position;
  int16_t originX, originY;
  int16_t cursorX, cursorY;
  uint8_t style;
  int8_t form;
  uint32_t flags;
  uint8_t palette;
  uint8_t waitBlink;
  uint8_t fontColor;
  uint8_t rightMargin;  // 255: no automatic line breaks
};

struct WndMsgData {
  int32_t kind;
  WndMsgData* parent;
  WndMsgData* child;
  int32_t state;
  int32_t previousState;
  int32_t nextStandby;
  uint32_t control;
  int16_t x, y, width, height;
  int32_t* result;
  int32_t selPos;
  int32_t selMax;
  uint8_t cursorBlink, cursorFrame;
  uint8_t screen;
  uint8_t cancelled;
  int32_t speed;
  _tagWndMsgElem_Window window;
  _tagWndMsgElem_Message message;
  uint32_t typeSound;
  int32_t pauseCounter;  // half frames
  int32_t battlePause;
  int32_t work[2];
  int32_t typeFrames;
  int32_t textFrames;
  int32_t lines;
  char16_t* name;
  uint8_t nameKind;
  uint8_t nameLength;
  uint8_t nameWidth;
  uint8_t floatSelect;
  int8_t nameForm;
  int32_t layout;
  uint8_t flag;
  tovix2d::RefPtr<Corvane::Menu::Window::MessageWindow> widget;
  int32_t tapStatus;
  uint8_t choiceMade;
  uint8_t uiFade;
  uint8_t unitsSinceSound, soundPhase;
  // The selection cursor glyph now shown, and the selection it was drawn for.
  tovix2d::RefPtr<tovix2d::Node> cursorGlyph;
  int32_t cursorSel;
};

void Message_Init();
void MsgDataInit2();
void MsgClearAll();

WndMsgData* CreateWndMsgData(int screen, int kind, int x, int y, int width, int height, int frameStyle, int style,
                             int palette, bool flag);
WndMsgData* CreateWndMsgData_Main(int kind, int x, int y, int width, int height, int frameStyle, int style, int palette);
WndMsgData* CreateWndMsgData_Sub(int kind, int x, int y, int width, int height, int frameStyle, int style, int palette);
WndMsgData* CreateWndMsgData_Float(int x, int y, int width, int height, int frameStyle, int style, int palette,
                                   bool flag);
WndMsgData* CreateWndMsgData_PosFloat(int x, int y, int width, int height, int frameStyle, int style, int palette);
WndMsgData* CreateBtlWndMsg(int screen, int y, int frameStyle, int style);
// The sound plays when not 0.
WndMsgData* CreateFloatWndMsg(int x, int y, int width, int height, int frameStyle, uint32_t sound, bool flag);
WndMsgData* CreatePosFloatWndMsg(int x, int y, int width, int height, int frameStyle, uint32_t sound);
// A selection window on the parent's screen, linked to it; it writes its result to
// record->result (when set) as it closes.
WndMsgData* CreateSelectWndMsgData(WndMsgData* parent, int x, int y, int width, int height);
void DeleteWndMsgData(int screen, WndMsgData* record);
void DeleteWndMsgData_Main(WndMsgData* record);
void DeleteWndMsgData_Sub(WndMsgData* record);
void DeleteWndMsgData_Float(WndMsgData* record);
void DeleteWndMsgData_PosFloat(WndMsgData* record);
void DeleteBtlWndMsg(int screen, WndMsgData* record);
void DeleteFloatWndMsg(WndMsgData* record);
void DeleteMsgStringData(WndMsgData* record);

void WndMsgManageUpdate_Main();
void WndMsgManageUpdate_Sub();
void WndMsgManageUpdate_Float();
void WndMsgDataUpdate(int screen, int index);
void UpdateWndMsg(WndMsgData* record);

void SetWndMsgStat(WndMsgData* record, int state);
int GetWndMsgStat(const WndMsgData* record);
void SetWndMsgNextStandby(WndMsgData* record, int state);
int PopWndMsgNextStandby(WndMsgData* record);
int GetWndMsgSelPos(const WndMsgData* record);
void SetWndMsgSelPos(WndMsgData* record, int pos);
void SetSelMaxData(WndMsgData* record, int count);
void SetWndMsgCancel(WndMsgData* record);
void SetWndMsgFontColor(WndMsgData* record, int colour);
int GetWndMsgFontColor(const WndMsgData* record);
void SetWndMsgRightOfs(WndMsgData* record, int margin);
void SetWndMsgMsgPallete(WndMsgData* record, int palette);
// Index 0 or 1; others change nothing.
void SetWndMsgWndPallete(WndMsgData* record, int index, int value);
void SetDrawWndOffset(_tagWndMsgElem_Window* window, int x, int y);
// A copy of length units of analysed text becomes the element's text.
void SetDrawMsgData(_tagWndMsgElem_Message* message, const char16_t* text, int length);
void SetWndMsgForm(WndMsgData* record, int form);
void SetWndMsgFlushFg(WndMsgData* record, bool on);
void SetWndMsgBtlWait(WndMsgData* record, int frames);
void WndMsgFunc_SetMessageSpeed(WndMsgData* record, int speed);
void SetWndMsgWork(WndMsgData* record, int index, int value);
void SetWndMsgFloatSelect(WndMsgData* record, int select);
void SetWndMsgNameForm(WndMsgData* record, int form);
void SetWndMsgUiFade(WndMsgData* record, bool fade);
void SetWaitCurFg(WndMsgData* record, bool on);
bool IsMessageDispEnd(const WndMsgData* record);
void SetDrawMsgOffset(_tagWndMsgElem_Message* message, int x, int y);
void SetWndMsgStringData(_tagWndMsgElem_Message* message, int group, int section, int number);
void SetWndMsgStringDataAddr(_tagWndMsgElem_Message* message, const unsigned char* bytes);
void SetWndMsgStringDataNone(_tagWndMsgElem_Message* message);
const unsigned char* GetWndMsgStringDataAddr(const _tagWndMsgElem_Message* message);
void SetWndMsgNameDisp(WndMsgData* record, int kind, const char16_t* name);
// The record keeps the pointer: the title must outlive it.
void SetWndMsgFloatTitle(WndMsgData* record, const char16_t* title);
// The layouts with the record's layout number; null for none.
tirro::LayoutBase* GetWndMsgLayout_Lower(const WndMsgData* record);
tirro::LayoutBase* GetWndMsgLayout_Upper(const WndMsgData* record);
bool IsWndMsgMainLcd(int screen);

// Drawing with the record's font drawer.
GameFontDirect* WndMsgFont(const WndMsgData* record);
int DrawMsgData_OneStr(WndMsgData* record, const char16_t* text);
void DrawMsgData(WndMsgData* record, const char16_t* text, int count);
int DrawMsgData_Direct(WndMsgData* record, int x, int y, int colour, const char16_t* text);
int GetMsgLenRealString_Utf16(GameFontDirect* font, const char16_t* text, int count);
int GetMsgLenRealStringMax(GameFontDirect* font, const char16_t* text, int count);
int GetMsgLenRealStringLine(GameFontDirect* font, const _tagWndMsgElem_Message* message, int line);
int GetMsgLineNum(const _tagWndMsgElem_Message* message);
int SetMacroRequest(WndMsgData* record, char16_t code, char16_t argument);
// One step of the pause counters.
void MacroActionMain(WndMsgData* record);
void DrawMsgUCode(WndMsgData* record, char16_t unit, int x, int y, int colour);
// The name text unit by unit from (x, y), its markers acting.
void DrawMsgDataName(WndMsgData* record, int x, int y, int colour);
// The selection cursor glyph of that frame (0 or 1) at (x, y), replacing the one shown.
void DrawSelCur(WndMsgData* record, int frame, int x, int y);
// One frame of the selection and wait cursor blinks.
void SetSelCurAction(WndMsgData* record);
void SetWaitCurAction(WndMsgData* record);
void DrawWaitCur(WndMsgData* record, bool on);
int GetMsgLenRealString(GameFontDirect* font, const _tagWndMsgElem_Message* message, const char16_t* text);
void CleanWndMsg(WndMsgData* record);
void WndMsgTransScr(int screen);
void DebugDrawMsg(WndMsgData* record);
bool GetMacroFlag(const _tagWndMsgElem_Message* message);
bool IsFlushBufMacro(char16_t code);

// --- the screen message: a full-screen text the player taps away ---
// Makes the screen-message layer on the HUD and points the message font drawer at its text.
void StartScreenMsg();
// Takes the layer down and leaves the drawer without a target.
void EndScreenMsg();
bool isScreenMsg();
// The layer's tap report; false without a layer.
bool isScreenMsgTap();
void ClearScreenMsg();
// Lines centred on the visible width, 55 pixels apart, the block around the lower middle.
void PrintScreenMsg(const unsigned char* message, uint32_t colour);
// The message font drawer's colour, given at once to the glyphs it has placed.
void SetGameMsgColorInstantly(uint32_t colour);
// The same on the design size 750 x 1334.
void SetScreenMsg(const unsigned char* message);
