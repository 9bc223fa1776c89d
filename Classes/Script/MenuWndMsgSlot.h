#pragma once

#include <cstdint>

struct WndMsgData;

// The slot table of the older menus' text areas: per screen (0 main, 1 sub) 36 entries, each
// free, reserved or holding a kind 7 window-message record.
struct _tagMenuWndMsgData {
  uint8_t number;
  uint8_t state;  // 0 free, 1 reserved, 2 holding a record
  WndMsgData* record;
};

constexpr int kMenuWndMsgNum = 36;

void InitMenuWndMsg(int screen);
// Reserves the first free entry; null when all 36 are taken.
_tagMenuWndMsgData* GetMenuWndMsgData(int screen);
int CreateMenuWndMsg(_tagMenuWndMsgData* entry, int subScreen, int frameStyle, int style, int x, int y, int width,
                     int height, int palette);
void DeleteMenuWndMsg(_tagMenuWndMsgData* entry);
// Deletes the records of the entries in use; reserved ones are only freed.
void MenuWndMsg_DeleteAllData(int screen);

// Two signed 16-bit pixel coordinates.
struct _tagD2Pos16 {
  int16_t x;
  int16_t y;
};
static_assert(sizeof(_tagD2Pos16) == 4, "two 16-bit coordinates");

// Names with their icons through an entry's record (icons in colour 1, names in the colour).
int DrawMsgDirect_MnsName(_tagMenuWndMsgData* entry, int kind, const unsigned char* name, int x, int y, int colour);
int DrawMsgDirect_MnsKind(_tagMenuWndMsgData* entry, int kind, int step, int x, int y, int colour, bool withIcon);
int DrawMsgDirect_ActionName(_tagMenuWndMsgData* entry, int action, _tagD2Pos16 position, int colour);
int DrawMsgDirect_TokuseiName(_tagMenuWndMsgData* entry, int trait, _tagD2Pos16 position, int colour);
int DrawMsgDirect_ItemName(_tagMenuWndMsgData* entry, int item, _tagD2Pos16 position, int colour, bool keepMessage);
