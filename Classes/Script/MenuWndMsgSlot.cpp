/*
 * Manages the two screens' tables of menu text entries and draws names, mostly with an icon,
 * through the record an entry holds. An entry is reserved with GetMenuWndMsgData, given its record
 * by CreateMenuWndMsg and freed by DeleteMenuWndMsg. The drawing functions go through recordOf, so
 * an entry without a record draws nothing and returns 0; otherwise they return the drawn width,
 * which lets a caller place what follows.
 */
#include "Script/MenuWndMsgSlot.h"

#include <string>

#include "Script/MenuWndMsg.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgData.h"
#include "Script/MsgIcon.h"
#include "Script/WndMsg.h"

namespace {

struct Block {
  uint8_t count;
  _tagMenuWndMsgData entries[kMenuWndMsgNum];
};

Block sBlocks[2];

Block* block(int screen) { return screen == 0 || screen == 1 ? &sBlocks[screen] : nullptr; }

}  // namespace

void InitMenuWndMsg(int screen) {
  Block* b = block(screen);
  if (b == nullptr) return;
  b->count = 0;
  // Pointers are dropped without deleting their records, so records still held must be released
  // first with MenuWndMsg_DeleteAllData.
  for (int i = 0; i < kMenuWndMsgNum; ++i) b->entries[i] = {static_cast<uint8_t>(i), 0, nullptr};
}

_tagMenuWndMsgData* GetMenuWndMsgData(int screen) {
  Block* b = block(screen);
  if (b == nullptr) return nullptr;
  for (_tagMenuWndMsgData& e : b->entries) {
    if (e.state == 0) {
      // Marked at once, so a second call before CreateMenuWndMsg gets another entry.
      e.state = 1;
      return &e;
    }
  }
  return nullptr;
}

int CreateMenuWndMsg(_tagMenuWndMsgData* entry, int subScreen, int frameStyle, int style, int x, int y, int width,
                     int height, int palette) {
  if (entry == nullptr) return 0;
  entry->record = subScreen == 0 ? CreateWndMsgData_Main(WndMsgType_Text, x, y, width, height, frameStyle, style, palette)
                                 : CreateWndMsgData_Sub(WndMsgType_Text, x, y, width, height, frameStyle, style, palette);
  // State 2 is set even if no record could be made; DeleteMenuWndMsg and recordOf therefore check
  // the pointer as well.
  entry->state = 2;
  return 1;
}

void DeleteMenuWndMsg(_tagMenuWndMsgData* entry) {
  if (entry == nullptr) return;
  // The screen comes from the record itself, because subScreen at creation need not match the
  // table the entry came from.
  if (entry->state == 2 && entry->record != nullptr) DeleteWndMsgData(entry->record->screen, entry->record);
  entry->record = nullptr;
  entry->state = 0;
}

void MenuWndMsg_DeleteAllData(int screen) {
  Block* b = block(screen);
  if (b == nullptr) return;
  for (_tagMenuWndMsgData& e : b->entries) DeleteMenuWndMsg(&e);
}

namespace {

constexpr int kIconWidth = 8;

// A reserved entry yields null just as a free one does.
WndMsgData* recordOf(_tagMenuWndMsgData* entry) {
  return entry != nullptr && entry->state == 2 ? entry->record : nullptr;
}

int drawIcon(WndMsgData* r, int icon, int x, int y) {
  // A one-character string: the zero ends the text for the drawing call.
  const char16_t text[2] = {GetIconUtf16(static_cast<unsigned short>(icon)), 0};
  return DrawMsgData_Direct(r, x, y, 1, text);
}

// The drawn width of an analysed name (the record has no text of its own here).
int drawName(WndMsgData* r, const unsigned char* bytes, int x, int y, int colour) {
  const std::u16string name = CreateAnalysisMessage(bytes, nullptr, false);
  DrawMsgData_Direct(r, x, y, colour, name.c_str());
  return GetMsgLenRealString_Utf16(WndMsgFont(r), name.c_str(), static_cast<int>(name.size()));
}

}  // namespace

int DrawMsgDirect_MnsName(_tagMenuWndMsgData* entry, int kind, const unsigned char* name, int x, int y, int colour) {
  WndMsgData* r = recordOf(entry);
  if (r == nullptr) return 0;
  drawIcon(r, GetMnsFamilyIcon(kind), x, y);
  // The width covers the icon column too: a name 30 wide returns 38.
  return drawName(r, name, x + kIconWidth, y, colour) + kIconWidth;
}

int DrawMsgDirect_MnsKind(_tagMenuWndMsgData* entry, int kind, int /*step*/, int x, int y, int colour, bool withIcon) {
  WndMsgData* r = recordOf(entry);
  if (r == nullptr) return 0;
  std::u16string text;
  // Here the icon is part of the string, so it takes the text's colour and its width is measured
  // with the name; kIconWidth must not be added.
  if (withIcon) text.push_back(GetIconUtf16(static_cast<unsigned short>(GetMnsFamilyIcon(kind))));
  text += CreateAnalysisMessage(GetMsgMonsterName(kind), nullptr, false);
  DrawMsgData_Direct(r, x, y, colour, text.c_str());
  return GetMsgLenRealString_Utf16(WndMsgFont(r), text.c_str(), static_cast<int>(text.size()));
}

int DrawMsgDirect_ActionName(_tagMenuWndMsgData* entry, int action, _tagD2Pos16 position, int colour) {
  WndMsgData* r = recordOf(entry);
  if (r == nullptr) return 0;
  int x = position.x;
  int extra = 0;
  // Actions below 8 have no icon: the name starts at position.x and no icon width is added to the
  // result.
  if (action >= 8) {
    drawIcon(r, GetActionNameIcon(action), x, position.y);
    x += kIconWidth;
    extra = kIconWidth;
  }
  const unsigned char* name = GetMessageStartPoint(5, 0, static_cast<unsigned short>(action));
  r->message.length = static_cast<uint16_t>(CreateAnalysisMessage(name, nullptr, false).size());
  return drawName(r, name, x, position.y, colour) + extra;
}

int DrawMsgDirect_TokuseiName(_tagMenuWndMsgData* entry, int trait, _tagD2Pos16 position, int colour) {
  WndMsgData* r = recordOf(entry);
  if (r == nullptr) return 0;
  return drawName(r, GetMessageStartPoint(8, 0, static_cast<unsigned short>(trait)), position.x, position.y, colour);
}

int DrawMsgDirect_ItemName(_tagMenuWndMsgData* entry, int item, _tagD2Pos16 position, int colour, bool keepMessage) {
  WndMsgData* r = recordOf(entry);
  if (r == nullptr) return 0;
  drawIcon(r, GetItemIcon(item), position.x, position.y);
  // With keepMessage the record's present message supplies the name, while item still chooses the
  // icon.
  const unsigned char* name = keepMessage ? r->message.bytes : GetMsgItemName(item);
  // Counts one unit more than the text: a name of 5 units stores 6, where DrawMsgDirect_ActionName
  // would store 5.
  r->message.length = static_cast<uint16_t>(CreateAnalysisMessage(name, nullptr, false).size() + 1);
  return drawName(r, name, position.x + kIconWidth, position.y, colour) + kIconWidth;
}
