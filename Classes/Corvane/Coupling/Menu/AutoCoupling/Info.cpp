/*
 * Times an automatic breeding by comparing a start time stored as calendar fields with the local
 * clock, and reports the progress and the menu choice to scripts through installed function
 * pointers.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Info.h"

#include "GameData/RecordAccess.h"
#include "Script/ScriptCommands.h"
#include "tovix2d/base/Date.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {

int Info::m_menuchoice = 0;

long Info::begin() const { return gettime(*m_info); }

long Info::remain() const { return remain(begin()); }

// Counts down from kDuration: 5 seconds after the start it gives kDuration - 5, and zero or less
// means the time is up.
long Info::remain(long begin) { return begin - now() + kDuration; }

bool Info::progress() const { return m_info->monster != 0; }

bool Info::finished() const { return progress() && remain() <= 0; }

void Info::start() { start(*m_info); }

void Info::start(AUTOCOUPLING_INFO& info) {
  const tovix2d::Date& d = tovix2d::Date::getCurrentLocal();
  info.time.second = d.second;
  info.time.minute = d.minute;
  info.time.hour = d.hour;
  info.time.day = d.day;
  info.time.month = d.month;
  info.time.year = d.year;
}

bool Info::ensure() {
  long b = begin();
  return ensure(*m_info, b);
}

// A start later than the current time, as after the clock was set back, would stretch the wait
// beyond kDuration, so it is moved to now. True means the record and begin were rewritten;
// otherwise both stay untouched.
bool Info::ensure(AUTOCOUPLING_INFO& info, long& begin) {
  const long current = now();
  if (current >= gettime(info)) return false;
  start(info);
  begin = gettime(info);
  return true;
}

long Info::now() {
  const tovix2d::Date& d = tovix2d::Date::getCurrentLocal();
  return static_cast<long>(tovix2d::Time::getSecond(d.year, d.month - 1, d.day, d.hour, d.minute, d.second));
}

long Info::gettime(AUTOCOUPLING_INFO info) {
  const AUTOCOUPLING_INFO::TIME& t = info.time;
  // The month is stored as the clock gives it and lowered by one here, just as in now(), so the
  // two results can be subtracted.
  return static_cast<long>(tovix2d::Time::getSecond(t.year, t.month - 1, t.day, t.hour, t.minute, t.second));
}

int Info::getAutoCouplingMenuChoice() { return m_menuchoice; }

void Info::setAutoCouplingMenuChoice(int choice) { m_menuchoice = choice; }

int Info::getAutoCouplingProgress() {
  Info info(SynGame_GetAutocouplingInfo());
  // A finished breeding still counts as in progress, so this test comes first: 2 is finished, 1
  // running, 0 none.
  if (info.finished()) return 2;
  return info.progress() ? 1 : 0;
}

void Info::installScriptHooks() {
  ExtendScriptCommands::m_auto_coupling_menu_choice = &Info::getAutoCouplingMenuChoice;
  ExtendScriptCommands::m_auto_coupling_progress = &Info::getAutoCouplingProgress;
}

}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
