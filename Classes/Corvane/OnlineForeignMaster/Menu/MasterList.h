#pragma once

#include <cstdint>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace List {
class RadioButton;
}
}  // namespace Menu
namespace Network {
namespace Menu {
namespace Profile {
class MainData;
}
}  // namespace Menu
}  // namespace Network
namespace OnlineForeignMaster {
namespace Data {
struct Profile;
}
namespace Menu {

class ListRow;

// The ten other players' masters kept in the save, with the selected one's profile: a master
// not fought yet may be chosen as the next opponent (event number 31, event bit 1852 set so the
// player comes back here after the battle).
class MasterList : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<MasterList> create();

  virtual Corvane::Menu::List::RadioButton& list() const = 0;
  virtual ListRow& row(unsigned index) const = 0;
  virtual const Data::Profile& shownProfile() const = 0;
  virtual Corvane::Network::Menu::Profile::MainData& page() const = 0;

protected:
  MasterList() = default;
};

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
