// Message window, screen message and message macro commands of the first range. The window
// and the screen message are the field's: without a field each wait has ended at once.
#include <algorithm>
#include <cstdint>

#include "GameData/EnmyKindName.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameParty.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptReader.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;

constexpr uint32_t kInlineTextMax = 512;
constexpr int kScreenAlphaMax = 255;
constexpr int kKindNameSize = 128;
constexpr size_t kMonsterNameSize = sizeof(MONSTER_INFO::name);

float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }

ScriptFieldControl& control(ScriptProcessor* p) {
  static ScriptFieldControl none;
  return p->m_control != nullptr ? *p->m_control : none;
}

// The screen message settings, shared by every slot and processor for the whole game.
struct ScreenMessage {
  const unsigned char* text = nullptr;
  // The text is kept here: the record it came from goes with its script, and the settings
  // outlive the script.
  unsigned char kept[kInlineTextMax] = {};
  int32_t fadeIn = 0;
  int32_t fadeOut = 0;
  int32_t autoClose = 0;
  uint8_t autoMode = 0;
  uint8_t alpha = 0;
  int32_t counter = 0;
};
ScreenMessage s_screen;

const unsigned char kEmptyText[] = {0xE3, 0x1B, 0, 0};

// A damaged record's text that does not end within the record (at most 512 bytes) is read as
// empty: the text engine reads up to the end code and would run past the record.
const unsigned char* endedText(const unsigned char* text, uint32_t size) {
  for (uint32_t i = 0; i + 1 < size; ++i) {
    if (text[i] == 0xE3 && text[i + 1] == 0x1B) return text;
  }
  return kEmptyText;
}

// The inline text of a record with the current hero's version cut to its front (in place, so a
// later run of the record shows the version chosen first).
const unsigned char* preparedText(SCROPR_STRC* rec) {
  if (rec->Length() < 8) return nullptr;
  unsigned char* text = rec->Operands();
  const uint32_t size = std::min(rec->OperandSize(), kInlineTextMax);
  if (E::CheckBranchMessage(text, size) == 0) {
    E::PlayerMessageBranch();
    E::TakeMessage(text, size);
  }
  return endedText(text, size);
}

uint32_t white(uint8_t alpha) { return 0xFFFFFF00u | alpha; }

// The frame ends also in the run in which the wait is over.
template <typename Done>
void waitThenEndFrame(ScriptProcessor* p, SCROPR_STRC* rec, Done done) {
  Process& slot = p->Current();
  slot.m_stop = 1;
  slot.m_step = 1;
  if (done()) p->Advance(rec);
}

// The macro slot copy of a text that ends within its field, read no further.
void copyBounded(const unsigned char* name, size_t size, int offset) {
  unsigned char text[kMonsterNameSize + 2] = {};
  size_t n = 0;
  while (n + 1 < size && !(name[n] == 0xE3 && name[n + 1] == 0x1B) && name[n] != 0) ++n;
  std::copy(name, name + n, text);
  text[n] = 0xE3;
  text[n + 1] = 0x1B;
  SetMcrMesBuf_ExitMsg(text, offset);
}

}  // namespace

void ExtendScriptCommands::OpenMessageWindow(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  c.ForceCloseMessageWindow();
  c.ForceCloseItemOpen();
  c.RequestOpenMessageWindow(0, true);
  p->Current().m_stop = 1;
  p->Advance(rec);
}

void ExtendScriptCommands::CloseMessageWindow(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  waitThenEndFrame(p, rec, [&c] { return c.CloseMessageWindowWait(); });
}

void ExtendScriptCommands::WaitMessageEnd(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  waitThenEndFrame(p, rec, [&c] { return c.MessageKeyInputWait(); });
}

void ExtendScriptCommands::ShowMessage(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (const unsigned char* text = preparedText(rec)) control(p).SetWindowMessage(text);
  p->Current().m_stop = 1;
  p->Advance(rec);
}

void ExtendScriptCommands::ButtonWait(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  waitThenEndFrame(p, rec, [&c] { return c.IsTouchedAnywhereScreen(); });
}

void ExtendScriptCommands::SetMcrItemNo_(ScriptProcessor* p, SCROPR_STRC* rec) {
  SetMcrItemNo(ri(0));
  r(0) = static_cast<float>(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::SetScreenMessageEx_Message(ScriptProcessor* p, SCROPR_STRC* rec) {
  const unsigned char* text = preparedText(rec);
  s_screen.text = nullptr;
  if (text != nullptr) {
    // The prepared text ends within 512 bytes, its end code included.
    uint32_t n = 0;
    while (n + 1 < kInlineTextMax && !(text[n] == 0xE3 && text[n + 1] == 0x1B)) ++n;
    if (n + 1 < kInlineTextMax) {
      std::copy(text, text + n + 2, s_screen.kept);
      s_screen.text = s_screen.kept;
    }
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetScreenMessageEx_FadeSet(ScriptProcessor* p, SCROPR_STRC* rec) {
  s_screen.fadeIn = ri(0);
  s_screen.fadeOut = ri(1);
  p->Advance(rec);
}

void ExtendScriptCommands::SetScreenMessageEx_WaitSet(ScriptProcessor* p, SCROPR_STRC* rec) {
  s_screen.autoClose = ri(0);
  if (s_screen.autoClose > 0) s_screen.autoMode = 1;
  p->Advance(rec);
}

void ExtendScriptCommands::ShowScreenMessageEx(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  Process& slot = p->Current();
  slot.m_stop = 1;
  ScreenMessage& m = s_screen;
  const auto ramp = [](int32_t n, int32_t frames) { return frames > 0 ? n * kScreenAlphaMax / frames : 0; };
  switch (slot.m_step) {
  case 0:
    m.alpha = 0;
    m.counter = 0;
    c.StartScreenMsg();
    // Printed once: the drawer keeps adding glyphs for every print.
    if (m.text != nullptr) c.PrintScreenMsg(m.text, white(m.alpha));
    slot.m_step = 1;
    break;
  case 1:
    m.alpha = static_cast<uint8_t>(ramp(m.counter, m.fadeIn));
    if (++m.counter >= m.fadeIn) slot.m_step = 2;
    break;
  case 2:
    if (m.autoMode == 1) {
      if (m.autoClose-- <= 0) {
        m.autoMode = 0;
        m.counter = 0;
        slot.m_step = 3;
      }
    } else if (c.IsScreenMsgTap()) {
      m.counter = 0;
      slot.m_step = 3;
    }
    break;
  case 3:
    m.alpha = static_cast<uint8_t>(ramp(m.fadeOut - m.counter, m.fadeOut));
    if (++m.counter >= m.fadeOut) slot.m_step = 4;
    break;
  default:
    c.EndScreenMsg();
    p->Advance(rec);
    break;
  }
  c.SetGameMsgColorInstantly(white(m.alpha));
}

uint8_t ExtendScriptCommands::GetScreenMessageAlpha() { return s_screen.alpha; }

void ExtendScriptCommands::GetSelectDesideNo(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(control(p).GetSelectResult());
  p->Advance(rec);
}

void ExtendScriptCommands::SetTag(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (rec->Length() >= 8) control(p).SetNameTag(endedText(rec->Operands(), std::min(rec->OperandSize(), kInlineTextMax)));
  p->Advance(rec);
}

void ExtendScriptCommands::SetScreenMessage(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (const unsigned char* text = preparedText(rec)) control(p).SetScreenMsg(text);
  p->Advance(rec);
}

void ExtendScriptCommands::ClearScreenMessage(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).ClearScreenMsg();
  p->Advance(rec);
}

void ExtendScriptCommands::SetMacroVal(ScriptProcessor* p, SCROPR_STRC* rec) {
  SetMcrMesBuf_Num(ri(1), GetMacroOfs(ri(0)));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMacroSysMsg(ScriptProcessor* p, SCROPR_STRC* rec) {
  const unsigned char* text = GetMessageStartPoint(static_cast<unsigned char>(ri(1)), static_cast<unsigned char>(ri(2)),
                                                   static_cast<unsigned short>(ri(3)));
  if (text != nullptr) SetMcrMesBuf_ExitMsg(text, GetMacroOfs(ri(0)));
  p->Advance(rec);
}

void ExtendScriptCommands::SetSelectDesideNo(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).SetSelectResult(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMacroMonsterName(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int slot = ri(2);
  const MONSTER_INFO* m = ri(1) == 0 ? SynGame_GetPartyMonsterInfo(slot) : SynGame_GetStandbyMonsterInfo(slot);
  if (m != nullptr) copyBounded(m->name, kMonsterNameSize, GetMacroOfs(ri(0)));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMacroMonsterKindName(ScriptProcessor* p, SCROPR_STRC* rec) {
  unsigned char name[kKindNameSize] = {};
  EnmyKind_GetName(name, ri(1), 0);
  name[kKindNameSize - 2] = 0xE3;  // a kind name that fills the buffer still ends
  name[kKindNameSize - 1] = 0x1B;
  SetMcrMesBuf_ExitMsg(name, GetMacroOfs(ri(0)));
  p->Advance(rec);
}
