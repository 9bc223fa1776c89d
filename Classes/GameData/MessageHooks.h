#pragma once

#include <string>

// The message engine of the script area as the game state and the battle reach it: the
// message lookup, the analysis into text, the macro buffers, the font's icons and the text
// functions of the message code. The script area fills the table (ConnectMessageHooks) when
// the game starts; a test fills it the same way. An empty table answers the empty message,
// an empty text and no icon, keeps no macro value, and measures every text as empty.

// Texts in message code end with these two bytes.
constexpr unsigned char kMsgEndCode0 = 0xE3;
constexpr unsigned char kMsgEndCode1 = 0x1B;
// Units of an analysis buffer: the analysed text and its 0 unit fit in it.
constexpr unsigned kAnalysisBufferUnits = 4096;

struct MessageHooks {
  // The message of a group, section and number in message code.
  const unsigned char* (*message)(unsigned char group, unsigned char section, unsigned short number);
  // A message analysed into text; with out (kAnalysisBufferUnits units) the text goes there and
  // the result is empty. Plain writes no display markers.
  std::u16string (*analyseMessage)(const unsigned char* message, char16_t* out, bool plain);
  std::string (*analyseMessageUtf8)(const unsigned char* message, bool plain);
  // Units of analysed text before its 0 unit.
  unsigned (*analysisLength)(const char16_t* text);
  // Icon n of the message font; 0 beyond the table.
  char16_t (*icon)(unsigned short icon);
  // The macro buffers the next analysis expands: a message up to its end code, a number, a
  // zero-terminated text, each at its offset.
  void (*macroMessage)(const unsigned char* message, int offset);
  void (*macroNumber)(int value, int offset);
  void (*macroText16)(const char16_t* units, int offset);
  // The text functions of the message code.
  int (*codeSize)(unsigned char first);
  unsigned (*length)(const unsigned char* text);
  unsigned (*copyCut)(unsigned char* dst, unsigned size, const unsigned char* src);
  unsigned (*catCut)(unsigned char* dst, unsigned size, const unsigned char* src);
};

extern MessageHooks g_messageHooks;

// Through the hooks, with the answers of an empty hook.
const unsigned char* GameData_Message(unsigned char group, unsigned char section, unsigned short number);
void GameData_AnalyseMessage(const unsigned char* message, char16_t* out, bool plain);
std::u16string GameData_AnalyseMessageText(const unsigned char* message, bool plain);
std::string GameData_AnalyseMessageUtf8(const unsigned char* message, bool plain);
unsigned GameData_AnalysisLength(const char16_t* text);
char16_t GameData_MessageIcon(unsigned short icon);
void GameData_SetMacroMessage(const unsigned char* message, int offset);
void GameData_SetMacroNumber(int value, int offset);
void GameData_SetMacroText16(const char16_t* units, int offset);
int GameData_MsgCodeSize(unsigned char first);
unsigned GameData_MsgLen(const unsigned char* text);
unsigned GameData_MsgCpyCut(unsigned char* dst, unsigned size, const unsigned char* src);
unsigned GameData_MsgCatCut(unsigned char* dst, unsigned size, const unsigned char* src);
