#pragma once

#include <cstdint>

#include "Corvane/Farm/Menu/MemberList/WinMemberList.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Farm {
namespace Menu {

// The farm's list of kept monsters around the member list panel. Renames, sleep changes and
// releases reach the save at once; leaving sorts the kept monsters again.
class MemberList : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<MemberList> create(Corvane::Menu::eMEMBERLISTMODE mode);

  virtual Corvane::Menu::eMEMBERLISTMODE getMode() const = 0;
  virtual Corvane::Menu::WinMemberList& panel() = 0;

protected:
  MemberList() = default;
};

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
