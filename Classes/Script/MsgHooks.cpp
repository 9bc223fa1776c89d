/*
 * Points the entries of the global hook table at the message engine's functions, so code that
 * knows only the table can reach the analysis, the macro buffers and the text helpers.
 */
#include "Script/MsgHooks.h"

#include "GameData/MessageHooks.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgData.h"
#include "Script/MsgIcon.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"

void ConnectMessageHooks() {
  MessageHooks& hooks = g_messageHooks;
  hooks.message = GetMessageStartPoint;
  // CreateAnalysisMessage is overloaded; the lambda picks the form without line breaking.
  hooks.analyseMessage = [](const unsigned char* message, char16_t* out, bool plain) {
    return CreateAnalysisMessage(message, out, plain);
  };
  hooks.analyseMessageUtf8 = CreateAnalysisMessageUtf8;
  hooks.analysisLength = GetAnalysisLength;
  hooks.icon = GetIconUtf16;
  hooks.macroMessage = SetMcrMesBuf_ExitMsg;
  hooks.macroNumber = SetMcrMesBuf_Num;
  hooks.macroText16 = SetMcrMesBuf16_ExitMsg;
  hooks.codeSize = MsgCodeSize;
  hooks.length = MsgLen;
  hooks.copyCut = MsgCpyCut;
  hooks.catCut = MsgCatCut;
}
