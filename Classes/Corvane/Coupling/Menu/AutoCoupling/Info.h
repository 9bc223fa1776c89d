#pragma once

#include "GameData/KeyRecords.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {

// The three-hour timer of one automatic breeding record, measured against the device's local
// clock. Times are seconds since the epoch of local calendar time.
class Info {
public:
  static constexpr long kDuration = 10800;

  explicit Info(AUTOCOUPLING_INFO* info) : m_info(info) {}

  long begin() const;
  long remain() const;
  static long remain(long begin);
  bool progress() const;
  bool finished() const;
  void start();
  static void start(AUTOCOUPLING_INFO& info);
  // A clock set back before the start restarts the full wait from now; true when it did.
  bool ensure();
  static bool ensure(AUTOCOUPLING_INFO& info, long& begin);

  static long now();
  static long gettime(AUTOCOUPLING_INFO info);
  static int getAutoCouplingMenuChoice();
  static void setAutoCouplingMenuChoice(int choice);
  // What the event scripts read of the game record's breeding: 0 none, 1 under way, 2 finished.
  static int getAutoCouplingProgress();
  // Hands the two reads above to the event script commands.
  static void installScriptHooks();

private:
  AUTOCOUPLING_INFO* m_info;
  static int m_menuchoice;
};

}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
