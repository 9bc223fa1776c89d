#pragma once

#include <cstdint>

#include "Corvane/Menu/Base.h"
#include "Corvane/OnlineForeignMaster/Menu/Main.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {

// The online masters' screens the field opens. Kept here until that area exists: each is a
// menu node that leaves on a tap (as a back does).
class TapClosedScreen : public Corvane::Menu::Base {
public:
  void setup() override;
  int32_t update() override;

protected:
  TapClosedScreen() = default;

private:
  bool m_tapped = false;
};

class InvitationMaster : public TapClosedScreen {
public:
  static tovix2d::RefPtr<InvitationMaster> create();
  InvitationMaster() = default;
};

// The player's own master profile, opened from the hub.
class Profile : public TapClosedScreen {
public:
  static tovix2d::RefPtr<Profile> create();
  Profile() = default;
};

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
