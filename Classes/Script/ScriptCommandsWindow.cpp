// Window and message commands of the second range: the name tag and speed of the message
// window, message parts and the player's name into macros, and the grey fade of the planes.
#include "GameData/SynGamePlayer.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Script/SynMsg.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;

// Drives the message window, pop-ups, notices, animated pictures and the grey fade through the
// field control, and fills message macros with text. Short commands act and advance in the same
// run. The fade, pop-ups, notice and picture wait are called again on later runs: they set m_stop
// to end the frame, and those with an opening step remember it in m_step. Picture commands are
// meant to run in order: load, start, wait.
constexpr int kGrayFadeSteps = 5;
// Bytes added to a part's length to step over its end code and reach the next part.
constexpr unsigned kEndCodeSize = 2;
const unsigned char kTagA[] = {0xD7, 0xB0, 0xE3, 0x1B};
const unsigned char kTagB[] = {0xA8, 0xD7, 0xE3, 0x1B};

float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }
// The register truncated first: values between -1 and 1 are false.
bool intFlag(int i) { return ri(i) != 0; }

// Stands in a shared default object when the processor has no field control, so commands can call
// it without a check.
ScriptFieldControl& control(ScriptProcessor* p) {
  static ScriptFieldControl none;
  return p->m_control != nullptr ? *p->m_control : none;
}

}  // namespace

void ExtendScriptCommands::SetPlayerTag(ScriptProcessor* p, SCROPR_STRC* rec) {
  const bool first = SynGame_GetPlayerType() == 0;
  // Tag A is chosen when the flag and the player type agree: flag set with type 0, or flag clear
  // with another type. The other two cases give tag B.
  control(p).SetNameTag(intFlag(0) == first ? kTagA : kTagB);
  p->Advance(rec);
}

void ExtendScriptCommands::CloseMessageWindowForcedly(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).ForceCloseMessageWindow();
  p->Advance(rec);
}

// Copies one part of a message, counted from 0 in register 4, into the macro named by register 0.
// It returns 1 when no further part follows, and also when the file is not loaded or the part does
// not exist.
void ExtendScriptCommands::BossSoreRegistFlowSetMessage(ScriptProcessor* p, SCROPR_STRC* rec) {
  const auto group = static_cast<unsigned char>(ri(1));
  const auto file = static_cast<unsigned char>(ri(2));
  const auto number = static_cast<unsigned short>(ri(3));
  const MsgFile* loaded = SynMsg_GetGroupFile(group);
  const unsigned char* s = GetMessageStartPoint(group, file, number);
  const unsigned char* n = GetMessageStartPoint(group, file, static_cast<unsigned short>(number + 1));
  bool last = true;
  if (loaded != nullptr && loaded->base != nullptr) {
    // The message ends where the next one starts, or with the file when none follows: the
    // part skip never runs past it (an unknown number gives the shared empty message).
    const unsigned char* begin = loaded->base - 4;
    const unsigned char* end = begin + loaded->size;
    const auto inside = [begin, end](const unsigned char* at) { return at >= begin && at < end; };
    // The next message's start counts as the limit only if it lies in this file and after s;
    // otherwise the file's end is used.
    const unsigned char* limit = inside(n) && n > s ? n : end;
    const auto partEnd = [](const unsigned char* at) { return at + MsgLen(at) + kEndCodeSize; };
    if (!inside(s)) s = nullptr;
    // Each pass steps over one part. With s at offset 100 and a length of 10, the next part is at
    // 112; if the limit is also 112 there is no such part, s becomes null and last stays true.
    for (int part = 0; part < ri(4) && s != nullptr; ++part) {
      s = partEnd(s);
      if (s >= limit) s = nullptr;
    }
    if (s != nullptr) {
      SetMcrMesBuf_ExitMsg(s, GetMacroOfs(ri(0)));
      last = partEnd(s) >= limit;
    }
  }
  r(0) = last ? 1.0f : 0.0f;
  p->Advance(rec);
}

// Fades the planes to grey, or back, over six runs as m_wait goes from 5 to 0. After a fade to
// grey the planes stay grey and the field stays stopped until a fade back finishes.
void ExtendScriptCommands::SetGrayFade(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  Process& slot = p->Current();
  if (slot.m_step == 0) {
    slot.m_wait = kGrayFadeSteps;
    slot.m_step = 1;
  } else {
    --slot.m_wait;
  }
  // Falls 1, 0.8, 0.6, 0.4, 0.2, 0. The fade to grey uses the complement and so rises from 0 to 1.
  const float part = static_cast<float>(slot.m_wait) / static_cast<float>(kGrayFadeSteps);
  if (intFlag(0)) {
    c.StopField(0);
    c.SetGrayPlanes(true, 1.0f - part);
  } else {
    c.SetGrayPlanes(true, part);
  }
  if (slot.m_wait >= 1) {
    slot.m_stop = 1;
    return;
  }
  slot.m_wait = 0;
  if (!intFlag(0)) {
    // The planes are switched off and the field released only once the fade back has reached 0.
    c.SetGrayPlanes(false, 0.0f);
    c.StopField(-1);
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetBlackScreen(ScriptProcessor* p, SCROPR_STRC* rec) { p->Advance(rec); }

void ExtendScriptCommands::NGWordIsNGPlayerName(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = control(p).IsNgPlayerName() ? 1.0f : 0.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::SetMessageSpeed(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).SetMessageSpeed(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::SetPlayerName(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (const unsigned char* name = SynGame_GetPlayerName()) SetMcrMesBuf_ExitMsg(name, GetMacroOfs(ri(0)));
  p->Advance(rec);
}

namespace {

// The pop-up commands: opened on the first run, then waiting while the pop-up runs.
void popUp(ScriptProcessor* p, SCROPR_STRC* rec, int count) {
  Process& slot = p->Current();
  ScriptFieldControl& c = control(p);
  if (slot.m_step == 0) {
    // Three registers are read whatever the count; count tells the window how many of the ids
    // apply.
    const int ids[3] = {ri(0), ri(1), ri(2)};
    c.OpenItemPopUp(ids, count);
    slot.m_step = 1;
  }
  // Also called on the opening run, so a pop-up that reports it is not running lets the script
  // advance at once.
  if (c.UpdateItemPopUp()) {
    slot.m_stop = 1;
    return;
  }
  p->Advance(rec);
}

constexpr int kFloatingSelectNone = 6;
constexpr int kNoticeGroup = 4;
constexpr int kNoticeFile = 42;
constexpr int kNoticeNumber = 86;

void openFloating(ScriptProcessor* p, SCROPR_STRC* rec, bool icon) {
  ScriptFieldControl& c = control(p);
  // A window already open is left as it is and the new arguments are ignored; a script must close
  // it first to show something else.
  if (!c.IsFloatingWindowOpen()) {
    c.OpenFloatingWindow(ri(0) & 0xFF, ri(1) & 0xFF, ri(2) & 0xFFFF, intFlag(3) ? 0 : kFloatingSelectNone, icon);
  }
  p->Advance(rec);
}

}  // namespace

void ExtendScriptCommands::DispPopUpLyt(ScriptProcessor* p, SCROPR_STRC* rec) { popUp(p, rec, 1); }
void ExtendScriptCommands::DispPopUpLytWin2(ScriptProcessor* p, SCROPR_STRC* rec) { popUp(p, rec, 2); }
void ExtendScriptCommands::DispPopUpLytWin3(ScriptProcessor* p, SCROPR_STRC* rec) { popUp(p, rec, 3); }

void ExtendScriptCommands::OpenFloatingWindow(ScriptProcessor* p, SCROPR_STRC* rec) { openFloating(p, rec, false); }
void ExtendScriptCommands::OpenFloatingWindowWithIcon(ScriptProcessor* p, SCROPR_STRC* rec) {
  openFloating(p, rec, true);
}

void ExtendScriptCommands::CloseFloatingWindow(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  if (c.IsFloatingWindowOpen()) c.CloseFloatingWindow();
  p->Advance(rec);
}

void ExtendScriptCommands::OpenNoticeWindowNoShopItem(ScriptProcessor* p, SCROPR_STRC* rec) {
  Process& slot = p->Current();
  ScriptFieldControl& c = control(p);
  if (slot.m_step == 0) {
    // A box that could not open is never closed: the script goes on.
    if (!c.OpenNoticeWindow(kNoticeGroup, kNoticeFile, kNoticeNumber)) {
      p->Advance(rec);
      return;
    }
    // Set only after the box has opened, so the failure path above leaves no wait behind.
    p->m_menu_wait = 1;
    slot.m_step = 1;
    slot.m_stop = 1;
    return;
  }
  slot.m_stop = 1;
  // The end is found by asking the window itself, so this command has to clear the menu wait on
  // its own.
  if (c.IsNoticeWindowOpen()) return;
  p->m_menu_wait = 0;
  p->Advance(rec);
}

void ExtendScriptCommands::ReadAnimLyt(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).LoadAnimPicture(ri(0), ri(1));
  p->Advance(rec);
}

void ExtendScriptCommands::AnimLytStart(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).StartAnimPicture();
  p->Advance(rec);
}

void ExtendScriptCommands::WaitAnimLyt(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Set before the check, so the frame ends here even on the run that finds the picture finished
  // and advances.
  p->Current().m_stop = 1;
  if (control(p).IsAnimPictureEnd()) p->Advance(rec);
}
