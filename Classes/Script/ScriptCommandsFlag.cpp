// Event flag, timer, date and random commands. Each advances at once.
#include <cstdlib>
#include <ctime>
#include <limits>

#include "GameData/SynGameFlag.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTimer.h"
#include "GameData/SynRnd.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptProcessor.h"
#include "tovix2d/base/Date.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;

// Runs the script commands for event flags, timers, dates, random numbers and the player's name
// and type. A command takes its arguments from the shared registers through r() and ri(), and one
// that gives an answer writes it over register 0, so an argument held there is gone afterwards.
// The state itself is kept behind the SynGame_ functions. The two date commands work as a pair:
// one stores a moment a day ahead, the other later tells whether it has come.
constexpr int64_t kDayMilliseconds = 86400000;
constexpr int kEventDateNum = 6;
// The name buffer of the save holds 28 bytes; an end code later than this is no name.
constexpr int kNameCompareBytes = 26;

float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }

// The device's local calendar time, in milliseconds since the epoch.
int64_t nowMilliseconds() {
  const tovix2d::Date& d = tovix2d::Date::getCurrentLocal();
  const std::time_t s = tovix2d::Time::getSecond(d.year, d.month - 1, d.day, d.hour, d.minute, d.second);
  // The cast comes before the multiplication, so the product is 64-bit even where time_t is
  // narrower. The result is a whole number of seconds.
  return static_cast<int64_t>(s) * 1000;
}

}  // namespace

void ExtendScriptCommands::DebugPrint(ScriptProcessor* p, SCROPR_STRC* rec) { p->Advance(rec); }

void ExtendScriptCommands::Rand(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int32_t n = ri(0);
  // Zero gets its answer here and is never passed on as a range.
  if (n == 0) {
    r(0) = 0.0f;
  } else {
    // std::abs cannot represent the positive of the smallest 32-bit number, so that one value is
    // replaced by the largest, 2147483647.
    const int32_t range = n == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : std::abs(n);
    const int v = SynRnd_GetRand(range);
    // The draw takes the sign of the argument: for -10 the range is 10, and a draw of 7 gives -7.
    r(0) = static_cast<float>(n < 0 ? -v : v);
  }
  p->Advance(rec);
}

void ExtendScriptCommands::GetEvtNumFlg(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(SynGame_GetEvtNumFlg(ri(0)));
  p->Advance(rec);
}

void ExtendScriptCommands::SetEvtNumFlg(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Only the low 8 bits are kept: 300 is stored as 44, and -1 as 255.
  SynGame_SetEvtNumFlg(ri(0), static_cast<unsigned char>(static_cast<uint32_t>(ri(1)) & 0xFFu));
  p->Advance(rec);
}

void ExtendScriptCommands::GetEvtBitFlg(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = SynGame_GetEvtBitFlg(ri(0)) != 0 ? 1.0f : 0.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::SetEvtBitFlg(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The register is tested as a float, without ri(), so a fraction such as 0.5 also turns the flag
  // on.
  SynGame_SetEvtBitFlg(ri(0), r(1) != 0.0f ? 1 : 0);
  p->Advance(rec);
}

void ExtendScriptCommands::SetEventTimer(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The register is scaled by 30 before the conversion, so 10 sets 300. SetEventTimerEx passes its
  // number unscaled.
  SynGame_SetEventTimer(ToU32(r(0) * 30.0f));
  p->Advance(rec);
}

void ExtendScriptCommands::GetPlayerType(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(SynGame_GetPlayerType());
  p->Advance(rec);
}

void ExtendScriptCommands::CrearEvtFlg(ScriptProcessor* p, SCROPR_STRC* rec) { p->Advance(rec); }

void ExtendScriptCommands::SetEventTimerEx(ScriptProcessor* p, SCROPR_STRC* rec) {
  SynGame_SetEventTimer(ToU32(r(0)));
  p->Advance(rec);
}

void ExtendScriptCommands::SetGuideFlg(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The game state sets the new mark the first time a guide is turned on.
  SynGame_SetGuideBitFlg(ri(0), ri(1) != 0 ? 1 : 0);
  p->Advance(rec);
}

void ExtendScriptCommands::SetCommTimer_NowTime(ScriptProcessor* p, SCROPR_STRC* rec) {
  SynGame_SetCommonTimer(ToU32(r(0)), 0);
  p->Advance(rec);
}

void ExtendScriptCommands::GetCommTimer_Passage(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(SynGame_GetCommonTimer(ToU32(r(0))));
  p->Advance(rec);
}

void ExtendScriptCommands::CheckDefaultPlayerName(ScriptProcessor* p, SCROPR_STRC* rec) {
  const signed char type = SynGame_GetPlayerType();
  // A type other than 0 or 1 has no default name here. The pointer stays null and the answer is 0.
  const unsigned char* def = type == 0 || type == 1 ? SynGame_GetDefaultPlayerName(static_cast<unsigned char>(type)) : nullptr;
  const unsigned char* name = SynGame_GetPlayerName();
  float result = 0.0f;
  if (def != nullptr && name != nullptr) {
    // Both names must agree on each byte up to and including the end code 0x1B. With the code at
    // index 5 in both, bytes 0 to 5 are compared and whatever follows is ignored.
    for (int i = 0; i < kNameCompareBytes; ++i) {
      if (name[i] != def[i]) break;
      if (name[i] == 0x1B) {
        result = 1.0f;
        break;
      }
    }
  }
  r(0) = result;
  p->Advance(rec);
}

void ExtendScriptCommands::GetAreaID(ScriptProcessor* p, SCROPR_STRC* rec) { p->Advance(rec); }

void ExtendScriptCommands::SetEventDate(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int32_t kind = ri(0);
  // The range is checked before the cast to the enum. A kind outside 0-5 stores nothing, and the
  // script still goes on.
  if (kind >= 0 && kind < kEventDateNum) {
    SynGame_SetEventDate(static_cast<EventDateType>(kind), nowMilliseconds() + kDayMilliseconds);
  }
  p->Advance(rec);
}

void ExtendScriptCommands::CheckEventDate(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int32_t kind = ri(0);
  // Stays 0 for a kind outside 0-5, the same answer as for a date not yet reached.
  float result = 0.0f;
  if (kind >= 0 && kind < kEventDateNum) {
    const EventDateType type = static_cast<EventDateType>(kind);
    const int64_t now = nowMilliseconds();
    const int64_t stored = SynGame_GetEventDate(type);
    // A date more than a day ahead means the clock was turned back: wait one day at most.
    if (now + kDayMilliseconds < stored) SynGame_SetEventDate(type, now + kDayMilliseconds);
    // Compares with the date read before any shortening above. That cannot change the answer,
    // since a date more than a day ahead is still in the future. A date equal to now counts as
    // reached.
    result = now < stored ? 0.0f : 1.0f;
  }
  r(0) = result;
  p->Advance(rec);
}
