#pragma once

#include <cstdint>
#include <memory>

#include "Corvane/Menu/Formation/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class MonsterFormationUpdater;
}
namespace Field {
namespace Menu {

// The party change of the field display's party button: the formation window over the saved
// party and standby row; deciding writes both back and goes back to the display.
class ChangeParty : public Corvane::Menu::Formation::Base {
public:
  static tovix2d::RefPtr<ChangeParty> create(unsigned uid);

  ChangeParty(std::shared_ptr<Corvane::Menu::Formation::Member> member, uint32_t currentUid);
  ~ChangeParty() override;

  void setupCallback() override;
  int32_t update() override;

private:
  std::unique_ptr<Corvane::Menu::MonsterFormationUpdater> m_updater;
};

}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
