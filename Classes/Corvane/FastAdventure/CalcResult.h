#pragma once

#include "Corvane/FastAdventure/Compensation.h"

namespace Corvane {
namespace FastAdventure {

// The rewards of one scenario skip into out (nothing for a null out). The joining monster, if
// any, is already among the kept monsters when this returns; the rest waits for GiveCompensation.
void CalcResult(Compensation* out, int target);

// What writing the rewards reports to the result screens.
struct GivenCompensation {
  int partyExp = 0;  // the share of each living party monster
  bool partyLevelUp = false;
  bool standbyLevelUp = false;
  bool scoutGaugeSe = false;
};
// Writes experience, gold and items of the record into the save, through the battle's
// hand-over record and experience step. The joined monster takes no share.
GivenCompensation GiveCompensation(const Compensation& record);
// Its two halves, for the result screen that reads the battle monsters before the experience
// goes in: the hand-over and battle monsters from the party (answers the party's share), then
// experience, gold and items into the save and the field's hand-over reset.
int PrepareCompensation(const Compensation& record);
GivenCompensation WriteCompensation(const Compensation& record);

}  // namespace FastAdventure
}  // namespace Corvane
