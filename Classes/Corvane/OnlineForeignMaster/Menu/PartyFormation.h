#pragma once

#include <functional>

#include "Corvane/Farm/Menu/MemberOrganize.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
struct Party;
}
namespace Menu {

// The own master's party: up to four of the current party and the kept monsters, no standby
// row. Deciding hands the party row to the callback and goes back; the save is not written.
class PartyFormation : public Corvane::Farm::Menu::MemberOrganize {
public:
  using DecideCallback = std::function<void(const Data::Party&)>;
  static tovix2d::RefPtr<PartyFormation> create();

  void decide() override = 0;
  virtual void setDecideCallback(DecideCallback callback) = 0;

protected:
  PartyFormation() = default;
};

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
