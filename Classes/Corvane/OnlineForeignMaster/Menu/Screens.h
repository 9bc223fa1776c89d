#pragma once

#include <cstdint>

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
struct Profile;
}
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

// The profile of a stored master (another player's, the official master's or the player's own).
class OtherProfile : public TapClosedScreen {
public:
  static tovix2d::RefPtr<OtherProfile> create(const Data::Profile& profile);
  const Data::Profile* profile() const { return m_profile; }

  // Made through create; public for the node factory.
  explicit OtherProfile(const Data::Profile& profile) : m_profile(&profile) {}

private:
  const Data::Profile* m_profile;
};

class InvitationMaster : public TapClosedScreen {
public:
  static tovix2d::RefPtr<InvitationMaster> create();
  InvitationMaster() = default;
};

// The hub of the online masters.
class Main : public TapClosedScreen {
public:
  static tovix2d::RefPtr<Main> create();
  Main() = default;
};

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
