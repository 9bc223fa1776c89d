#pragma once

#include <string>

struct PARTYSET_RECORD;

namespace Corvane {
namespace Menu {
namespace TwoColumnList {
namespace Item {
class Basic;
}
}  // namespace TwoColumnList
}  // namespace Menu

namespace Farm {
namespace Menu {
namespace Favorite {

// The notes the favourite screen and its editors send to the organize window, each with an int.
enum eMessage : int32_t {
  eMessage_Register = 1,
  eMessage_NameEntered = 2,
  eMessage_BackToList = 3,
  eMessage_Edit = 4,
  eMessage_HideBack = 5,
  eMessage_ShowBack = 6,
  eMessage_EnableBackClose = 7,
};

constexpr int kPartySetNum = 10;

// Empty: the name's first byte is 0, whatever the uids hold. Indices outside 0-9 answer false.
bool IsInvPartySet(const PARTYSET_RECORD& record);
bool IsInvPartySet(int index);
// Lacking: some non-zero uid names no kept monster. Indices outside 0-9 answer false.
bool IsLackPartySet(int index);
// The team name as UTF-8, or the empty record's name.
std::string getTeamName(const PARTYSET_RECORD& record);
// A row of the favourite list: the name centred, greyed but selectable when lacking. False for
// an index outside 0-9.
bool SetFormationName(Corvane::Menu::TwoColumnList::Item::Basic& row, int index);

}  // namespace Favorite
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
