#pragma once

#include <memory>

#include "Corvane/Network/Menu/Profile/MainData.h"
#include "Corvane/Network/Menu/WiFi/Battle/HeaderAndBase.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
struct Profile;
}
}  // namespace OnlineForeignMaster
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// A header window with the profile pages of one profile in its "node_win_profile" and
// "node_profile_details" nodes.
class HeaderAndProfileBase : public HeaderAndBase {
public:
  ~HeaderAndProfileBase() override;

  void setup() override;
  void setupProfileBase();

  virtual Profile::MainData::eDataType getDataType() const = 0;
  virtual const OnlineForeignMaster::Data::Profile& getProfile() const = 0;

  Profile::MainData* profilePages() const { return m_pages.get(); }

protected:
  HeaderAndProfileBase();

private:
  std::unique_ptr<Profile::MainData> m_pages;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
