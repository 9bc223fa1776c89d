/*
 * Forwards each call to a function pointer in one global table and gives a neutral answer itself
 * when that pointer is null. The pointers are tested one by one at the moment of the call, so a
 * partly filled table works and a hook may be set or cleared between calls. Game code can
 * therefore run before anything is connected.
 */
#include "GameData/MessageHooks.h"

MessageHooks g_messageHooks{};

namespace {

// Static, so the pointer GameData_Message returns stays valid after the call.
const unsigned char kEmptyMessage[] = {kMsgEndCode0, kMsgEndCode1, 0, 0};

}  // namespace

const unsigned char* GameData_Message(unsigned char group, unsigned char section, unsigned short number) {
  return g_messageHooks.message != nullptr ? g_messageHooks.message(group, section, number) : kEmptyMessage;
}

void GameData_AnalyseMessage(const unsigned char* message, char16_t* out, bool plain) {
  // The hook returns the text when out is null, and this void wrapper would drop it.
  if (out == nullptr) return;
  if (g_messageHooks.analyseMessage != nullptr) {
    g_messageHooks.analyseMessage(message, out, plain);
  } else {
    out[0] = 0;
  }
}

// Null for out makes the shared hook return the text instead of writing it to a buffer.
std::u16string GameData_AnalyseMessageText(const unsigned char* message, bool plain) {
  return g_messageHooks.analyseMessage != nullptr ? g_messageHooks.analyseMessage(message, nullptr, plain)
                                                  : std::u16string();
}

std::string GameData_AnalyseMessageUtf8(const unsigned char* message, bool plain) {
  return g_messageHooks.analyseMessageUtf8 != nullptr ? g_messageHooks.analyseMessageUtf8(message, plain)
                                                      : std::string();
}

unsigned GameData_AnalysisLength(const char16_t* text) {
  return g_messageHooks.analysisLength != nullptr ? g_messageHooks.analysisLength(text) : 0;
}

char16_t GameData_MessageIcon(unsigned short icon) {
  return g_messageHooks.icon != nullptr ? g_messageHooks.icon(icon) : char16_t{0};
}

void GameData_SetMacroMessage(const unsigned char* message, int offset) {
  if (g_messageHooks.macroMessage != nullptr) g_messageHooks.macroMessage(message, offset);
}

void GameData_SetMacroNumber(int value, int offset) {
  if (g_messageHooks.macroNumber != nullptr) g_messageHooks.macroNumber(value, offset);
}

void GameData_SetMacroText16(const char16_t* units, int offset) {
  if (g_messageHooks.macroText16 != nullptr) g_messageHooks.macroText16(units, offset);
}

// 1 rather than 0 without a hook, so a loop that steps through a text by this size still advances.
int GameData_MsgCodeSize(unsigned char first) {
  return g_messageHooks.codeSize != nullptr ? g_messageHooks.codeSize(first) : 1;
}

unsigned GameData_MsgLen(const unsigned char* text) {
  return g_messageHooks.length != nullptr ? g_messageHooks.length(text) : 0;
}

unsigned GameData_MsgCpyCut(unsigned char* dst, unsigned size, const unsigned char* src) {
  if (g_messageHooks.copyCut != nullptr) return g_messageHooks.copyCut(dst, size, src);
  // As an empty source copies: the end code alone.
  if (dst != nullptr && size >= 2) {
    // The end code needs both bytes, so with size 1 nothing is written.
    dst[0] = kMsgEndCode0;
    dst[1] = kMsgEndCode1;
  }
  return 0;
}

unsigned GameData_MsgCatCut(unsigned char* dst, unsigned size, const unsigned char* src) {
  // Without a hook dst keeps its text, while GameData_MsgCpyCut empties it.
  return g_messageHooks.catCut != nullptr ? g_messageHooks.catCut(dst, size, src) : 0;
}
