// Online shop, present, marriage-meeting and boss-check commands. The online services behind
// most of them are not reached from scripts: those give fixed answers.
#include <algorithm>

#include "GameData/OnlineRecords.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameOnline.h"
#include "Script/MsgMacro.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"

namespace {

using Process = ScriptProcessor::Process;

// Answers script commands by putting a float in register 0 and then advancing the script past the
// command's record. Register 0 belongs to no single script process, so a result has to be read
// before another command overwrites it. The present menu and the shop download span several calls:
// m_step tells the first call from later ones, m_stop marks the process as held, and the record is
// not advanced until the wait is over. The other handlers finish in a single call. Commands that
// need the field reach it through the processor's control pointer, which may be null.
constexpr int kPresentShopIndex = 11;

ScriptFieldControl& control(ScriptProcessor* p) {
  // Stands in when the processor has no field control, so callers can use the reference without a
  // null test. It is one object shared by every such call, so a flag set on it is still there for
  // the next command.
  static ScriptFieldControl none;
  return p->m_control != nullptr ? *p->m_control : none;
}

void answer(ScriptProcessor* p, SCROPR_STRC* rec, float value) {
  // The result is stored before the advance, so it is already in place when the script moves on.
  Process::m_reg[0] = value;
  p->Advance(rec);
}

// Whether the navigation map was shown when the present menu opened.
bool s_naviVisibleAtPresent = true;

}  // namespace

void ExtendScriptCommands::GetPlayerPathID(ScriptProcessor* p, SCROPR_STRC* rec) { answer(p, rec, 0.0f); }
void ExtendScriptCommands::BossIsRegistedTask(ScriptProcessor* p, SCROPR_STRC* rec) { answer(p, rec, 0.0f); }
void ExtendScriptCommands::BossUnRegistTask(ScriptProcessor* p, SCROPR_STRC* rec) { answer(p, rec, 0.0f); }
void ExtendScriptCommands::BossRegistTaskBG(ScriptProcessor* p, SCROPR_STRC* rec) { answer(p, rec, 0.0f); }
void ExtendScriptCommands::BossLoadNewPresent(ScriptProcessor* p, SCROPR_STRC* rec) { answer(p, rec, 1.0f); }
void ExtendScriptCommands::BossGetPresentKind(ScriptProcessor* p, SCROPR_STRC* rec) { answer(p, rec, 3.0f); }
void ExtendScriptCommands::BossGetPresentItemID(ScriptProcessor* p, SCROPR_STRC* rec) { answer(p, rec, 0.0f); }
void ExtendScriptCommands::BossGetPresentNum(ScriptProcessor* p, SCROPR_STRC* rec) { answer(p, rec, 0.0f); }
void ExtendScriptCommands::BossGetPresentMonsterID(ScriptProcessor* p, SCROPR_STRC* rec) { answer(p, rec, 0.0f); }
void ExtendScriptCommands::BossIsExsistPresentWords(ScriptProcessor* p, SCROPR_STRC* rec) { answer(p, rec, 0.0f); }
void ExtendScriptCommands::BossIsServiceTerminated(ScriptProcessor* p, SCROPR_STRC* rec) { answer(p, rec, 0.0f); }
void ExtendScriptCommands::WiFiShopIsSavedList(ScriptProcessor* p, SCROPR_STRC* rec) { answer(p, rec, 0.0f); }

void ExtendScriptCommands::OnlineNothing(ScriptProcessor* p, SCROPR_STRC* rec) { p->Advance(rec); }

// Writes a text holding just its terminator into the message buffer at the offset of macro 0, so
// that macro expands to nothing. Register 0 is left as it was.
void ExtendScriptCommands::BossSetPresentWords(ScriptProcessor* p, SCROPR_STRC* rec) {
  static const char16_t kEmpty[] = {0};
  SetMcrMesBuf16_ExitMsg(kEmpty, GetMacroOfs(0));
  p->Advance(rec);
}

// Runs in two phases. The first call opens the menu and returns without advancing, so the command
// is entered again. Later calls return early while m_menu_wait is nonzero, and the call that finds
// it zero restores the map and gives the answer.
void ExtendScriptCommands::BossExecutePresent(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  Process& slot = p->Current();
  slot.m_stop = 1;
  if (slot.m_step == 0) {
    // With no navigation map this stores true. With one it stores the current visibility, so a map
    // that was hidden before the menu is hidden again afterwards.
    s_naviVisibleAtPresent = !c.HasNaviMap() || c.IsNaviMapVisible();
    c.SetMarriageFromField(true);
    // Set before the field is asked: a menu that cannot open ends the wait at once.
    p->m_menu_wait = 1;
    // Must be set before returning, or the next call would open the menu again and save the
    // visibility a second time.
    slot.m_step = 1;
    c.ChangeShop(kPresentShopIndex);
    return;
  }
  if (p->m_menu_wait != 0) return;
  slot.m_stop = 0;
  if (c.HasNaviMap()) c.SetNaviMapVisible(s_naviVisibleAtPresent);
  // Return mode 0 answers 1, and any other mode answers 0.
  answer(p, rec, c.GetMarriageReturnMode() == 0 ? 1.0f : 0.0f);
}

void ExtendScriptCommands::BossIsMarrigeEnable(ScriptProcessor* p, SCROPR_STRC* rec) {
  answer(p, rec, control(p).IsMarriageEnable() ? 1.0f : 0.0f);
}

void ExtendScriptCommands::WiFiShopIsServiceTerminated(ScriptProcessor* p, SCROPR_STRC* rec) {
  const SHOP_INFO* shop = SynGame_GetShopInfo();
  answer(p, rec, shop != nullptr && shop->service_end != 0 ? 1.0f : 0.0f);
}

// Reads the flag and clears it in one go, so the 1 that follows a present menu opened from the
// field is given once. A repeated call answers 0 until the flag is set again.
void ExtendScriptCommands::WiFiMarriagePopIsReturn(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  const bool fromField = c.IsMarriageFromField();
  c.SetMarriageFromField(false);
  answer(p, rec, fromField ? 1.0f : 0.0f);
}

void ExtendScriptCommands::WiFiMarriageGetReturnMode(ScriptProcessor* p, SCROPR_STRC* rec) {
  answer(p, rec, static_cast<float>(control(p).GetMarriageReturnMode()));
}

void ExtendScriptCommands::WiFiMarriageSetMarried(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Without a meeting record nothing is stored, and the script still advances.
  if (NetworkMarriageMeetingSaveData* meeting = SynGame_GetNetworkMarriageMeeting()) meeting->is_marriaged = 1;
  p->Advance(rec);
}

// The check object can never finish, so waiting on it would hold the script for ever: the
// check ends at once with the only answer it can give, no boss.
void ExtendScriptCommands::BossGuidelineCheck(ScriptProcessor* p, SCROPR_STRC* rec) { answer(p, rec, 0.0f); }

// Answers 1 as soon as one word of the item list is nonzero. A missing shop record and a list of
// all zeros both answer 0.
void ExtendScriptCommands::IsShopData(ScriptProcessor* p, SCROPR_STRC* rec) {
  const SHOP_INFO* shop = SynGame_GetShopInfo();
  const bool any = shop != nullptr && std::any_of(std::begin(shop->item_list), std::end(shop->item_list),
                                                  [](uint32_t word) { return word != 0; });
  answer(p, rec, any ? 1.0f : 0.0f);
}

// Starts the download on the first call and polls it on later ones, leaving its error value in
// register 0 at the end. Without a field control neither step is possible, so the first call falls
// through and finishes with the default error.
void ExtendScriptCommands::GetShopDataDownload(ScriptProcessor* p, SCROPR_STRC* rec) {
  Process& slot = p->Current();
  ScriptFieldControl* c = p->m_control;
  if (slot.m_step == 0 && c != nullptr) {
    c->StartShopDownload();
    p->m_menu_wait = 1;
    slot.m_step = 1;
    slot.m_stop = 1;
    return;
  }
  // Stays 1 unless the poll writes another value, so a null control reports 1 to the script and
  // does not hold it.
  int error = 1;
  // A false return means the download is still running, so the record is kept and polled again on
  // the next call.
  if (c != nullptr && !c->UpdateShopDownload(&error)) {
    slot.m_stop = 1;
    return;
  }
  // Nothing else ends this wait: the download is no screen the field closes.
  p->m_menu_wait = 0;
  Process::m_reg[0] = static_cast<float>(error);
  p->Advance(rec);
}
