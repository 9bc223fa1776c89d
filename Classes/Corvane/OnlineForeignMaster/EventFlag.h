#pragma once

#include <climits>

namespace Corvane {
namespace OnlineForeignMaster {

// Field events and script commands name masters by event number: 10-19 the other players'
// masters 0-9, 30 the official master and 40 the invited master, whose master numbers are
// the same.
class EventFlag {
public:
  static constexpr int kOfficialNpcMasterNo = 30;
  static constexpr int kInvitationMasterNo = 40;
  static constexpr int kOtherPlayerEventBase = 10;

  static constexpr int numToMasterNo(int eventNumber) {
    return eventNumber == kOfficialNpcMasterNo || eventNumber == kInvitationMasterNo
               ? eventNumber
           : eventNumber < INT_MIN + kOtherPlayerEventBase ? INT_MIN  // names no master either
                                                           : eventNumber - kOtherPlayerEventBase;
  }
  static constexpr int officialNpcMasterNo() { return kOfficialNpcMasterNo; }
  static constexpr int invitationMasterNo() { return kInvitationMasterNo; }
};

}  // namespace OnlineForeignMaster
}  // namespace Corvane
