#include "Script/MenuWndMsgSlot.h"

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
  for (int i = 0; i < kMenuWndMsgNum; ++i) b->entries[i] = {static_cast<uint8_t>(i), 0, nullptr};
}

_tagMenuWndMsgData* GetMenuWndMsgData(int screen) {
  Block* b = block(screen);
  if (b == nullptr) return nullptr;
  for (_tagMenuWndMsgData& e : b->entries) {
    if (e.state == 0) {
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
  entry->state = 2;
  return 1;
}

void DeleteMenuWndMsg(_tagMenuWndMsgData* entry) {
  if (entry == nullptr) return;
  if (entry->state == 2 && entry->record != nullptr) DeleteWndMsgData(entry->record->screen, entry->record);
  entry->record = nullptr;
  entry->state = 0;
}

void MenuWndMsg_DeleteAllData(int screen) {
  Block* b = block(screen);
  if (b == nullptr) return;
  for (_tagMenuWndMsgData& e : b->entries) DeleteMenuWndMsg(&e);
}
