#pragma once

#include <string>

#include "Corvane/Battle/Menu/Object/Status.h"
#include "Corvane/Network/Menu/BattleCommon/ShowProfile.h"
#include "GameData/OnlineRecords.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace Modal {
class NodeHelp;
}
}  // namespace Window
}  // namespace Menu
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The profile of one side before an online battle, the player's own or the opponent's, with a
// help text that says whose it is.
class ShowProfileMineOrEnemy : public BattleCommon::ShowProfile {
public:
  static tovix2d::RefPtr<ShowProfileMineOrEnemy> create(Corvane::Battle::Menu::Object::Status::eSide side,
                                                        const OnlineForeignMaster::Data::Profile& profile);

  bool hasCloseButton() const override { return false; }
  const std::string& helpText() const { return m_helpText; }
  Corvane::Menu::Window::Modal::NodeHelp* helpBox() const { return m_help.get(); }

protected:
  ShowProfileMineOrEnemy(const OnlineForeignMaster::Data::Profile& profile, std::string title,
                         Profile::MainData::eDataType kind, std::string helpText);
  ~ShowProfileMineOrEnemy() override;

  std::string m_helpText;
  tovix2d::RefPtr<Corvane::Menu::Window::Modal::NodeHelp> m_help;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
