#include "Corvane/Farm/Menu/FreeBattle/WinFreeBattleTop.h"

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleData.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleGo.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleSetup.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {
namespace {

constexpr unsigned kBgm = 0x1000005;

void pauseBgm() {
  if (SoundPlayer* player = ::Main::SoundPlayer()) player->bgmPause(true, Corvane::Menu::Manager::getFadeFrame());
}

class WinFreeBattleTopImpl final : public WinFreeBattleTop {
public:
  explicit WinFreeBattleTopImpl(bool returning) : m_returning(returning) {}
  bool isReturning() const override { return m_returning; }

  void initializeCallback() override {
    for (Common::GameFade* fade : {StaticInstance::GetGameFadeMain(), StaticInstance::GetGameFadeSub()}) {
      if (fade != nullptr) fade->startFromCurrent(0x00000000u, Corvane::Menu::Manager::getFadeFrame());
    }
    if (!m_returning) setupFreeBattleData();
    recoverAllMonsters();
  }

  void setup() override {
    if (SoundPlayer* player = ::Main::SoundPlayer()) player->bgmPlay(kBgm);
  }

  int32_t update() override {
    const int32_t result = WinFreeBattleTop::update();
    if (result == Close) pauseBgm();
    return result;
  }

  void decideRow(int row) override {
    Corvane::Menu::Manager* manager = getMenuManager();
    if (manager == nullptr) return;
    FreeBattleData& data = getFreeBattleData();
    switch (row) {
      case Start:
        enable(false);
        pauseBgm();
        manager->push(FreeBattleGo::create(data.allyParty, data.allyStandby, data.enemyParty, data.enemyStandby,
                                           data.currentRule));
        break;
      case SetupEnemy:
        enable(false);
        manager->push(FreeBattleSetup::create(FreeBattleSetup::Enemy, data.enemyParty, data.enemyStandby).get());
        break;
      case SetupAlly:
        enable(false);
        manager->push(FreeBattleSetup::create(FreeBattleSetup::Ally, data.allyParty, data.allyStandby).get());
        break;
      default: break;
    }
  }

private:
  bool m_returning;
};

}  // namespace

tovix2d::RefPtr<WinFreeBattleTop> WinFreeBattleTop::create(bool returning) {
  return Tovix2dEx::createNode<WinFreeBattleTopImpl, WinFreeBattleTop>(returning);
}

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
