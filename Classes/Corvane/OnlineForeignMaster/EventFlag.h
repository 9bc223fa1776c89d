#pragma once

namespace Corvane {
namespace OnlineForeignMaster {
namespace EventFlag {

// The masters by the numbers of the scripts' events. Until the event table exists, event numbers
// 0-9 name the other players' masters 0-9; the official and the invited master have the numbers
// after them. Any other number names no master (-1).
constexpr int kOtherPlayerNum = 10;
inline int officialNpcMasterNo() { return kOtherPlayerNum; }
inline int invitationMasterNo() { return kOtherPlayerNum + 1; }
inline int numToMasterNo(int n) { return n >= 0 && n <= invitationMasterNo() ? n : -1; }

}  // namespace EventFlag
}  // namespace OnlineForeignMaster
}  // namespace Corvane
