#include "Corvane/Title/Menu/OperatorInformation/Main.h"

#include "Corvane/Title/Menu/OperatorInformation/Utility.h"
#include "Corvane/Title/Menu/TapClosedWindow.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace OperatorInformation {

namespace {

class MainWindow final : public TapClosedWindow {
public:
  MainWindow() : TapClosedWindow("2D/scene/title/kz_information.ccreator") {}
};

}  // namespace

tovix2d::RefPtr<Corvane::Menu::Base> Main::create(eType, bool, bool) {
  return Tovix2dEx::createNode<MainWindow, Corvane::Menu::Base>();
}

bool Main::is(const Corvane::Menu::Base& menu) { return dynamic_cast<const MainWindow*>(&menu) != nullptr; }
bool Main::isForceDisplayData() { return Utility::isForceDisplayData(); }
bool Main::isUnreadData() { return Utility::isUnreadData(); }
bool Main::isConnectResult() { return Utility::getConnectedResult(); }
void Main::resetConnectResult() { Utility::setConnectedResult(false); }

}  // namespace OperatorInformation
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
