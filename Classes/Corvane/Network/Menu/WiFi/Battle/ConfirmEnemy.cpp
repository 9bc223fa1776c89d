#include "Corvane/Network/Menu/WiFi/Battle/ConfirmEnemy.h"

#include "App/MainQenBattle.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

namespace {

class ConfirmEnemyImpl final : public ConfirmEnemy {};

}  // namespace

ConfirmEnemy::ConfirmEnemy() = default;
ConfirmEnemy::~ConfirmEnemy() = default;

tovix2d::RefPtr<ConfirmEnemy> ConfirmEnemy::create() { return Tovix2dEx::createNode<ConfirmEnemyImpl, ConfirmEnemy>(); }

void ConfirmEnemy::initializeCallback() {}
int32_t ConfirmEnemy::update() { return Corvane::Menu::Base::update(); }
std::string ConfirmEnemy::getHeaderTitle() const { return Ui::Utils::message(4, 24, 57); }
const OnlineForeignMaster::Data::Profile& ConfirmEnemy::getProfile() const {
  return Main::qenBattleBasic()->getProfile(1);
}
void ConfirmEnemy::setBattleParam() {}
void ConfirmEnemy::updateChangeState() {}
void ConfirmEnemy::updateModal() {}
void ConfirmEnemy::updateRejection() {}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
