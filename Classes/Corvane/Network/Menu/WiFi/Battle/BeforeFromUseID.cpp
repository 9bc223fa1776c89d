/*
 * Hosts the window before a battle by player ID in a manager of its own, then leads into the
 * battle scene. update first runs that manager and then its own state: when the manager runs out
 * of menus, the result it returned decides between going back and starting the effect. From there
 * the states follow the fades and the effect in a fixed order. A disconnection moves to Left from
 * any state, which ends that sequence.
 */
#include "Corvane/Network/Menu/WiFi/Battle/BeforeFromUseID.h"

#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Network/Menu/BattleCommon/StartEffect.h"
#include "Corvane/Network/Menu/WiFi/Battle/BeforeWindowFromUseID.h"
#include "Corvane/Network/Menu/WiFi/Battle/MainFade.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Network.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/DemoUi/DemoUi.h"
#include "OldMenu/MenuUtil.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {
namespace {

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

class BeforeFromUseIDImpl final : public BeforeFromUseID {
public:
  explicit BeforeFromUseIDImpl(const Corvane::Battle::Menu::Rule::RuleTable& rule) : BeforeFromUseID(rule) {
    // Nothing of its own to show: its window slides in on the host's manager.
    m_openEffect = 0;
    m_closeEffect = 0;
  }

  ~BeforeFromUseIDImpl() override {
    // The callback captures this, so the connection must not keep it beyond this object.
    if (QenBattleBasic* c = ::Main::qenBattleBasic()) c->clearDisconnectedCallback();
    m_effect = nullptr;
    if (m_manager) {
      m_manager->popAll();
      m_manager->removeFromParent();
    }
    m_manager = nullptr;
  }

  eHostState hostState() const override { return m_state; }
  Corvane::Menu::Manager* childManager() const override { return m_manager.get(); }

  void setup() override {
    registerDisconnection();
    m_manager = Corvane::Menu::Manager::create();
    addChild(m_manager.get());
    m_manager->push(BeforeWindowFromUseID::create(ruleTable()).get());
  }

  // Registered anew on return, since a menu shown in between may have replaced or cleared the
  // connection's callback.
  void returnSetup() override { registerDisconnection(); }

  int32_t update() override {
    // Taken before the switch because the result of the very update that closed the last menu
    // tells how it closed.
    const int32_t child = m_manager ? m_manager->update() : 0;
    switch (m_state) {
      case WindowRuns:
        if (m_manager && !m_manager->hasMenu()) {
          if (child == Back) {
            m_state = Left;
            setBackProc();
          } else if (child == Close) {
            startEffect();
          }
        }
        break;
      case FadeIn:
        if (isMainScreenFadeDone()) m_state = Effect;
        break;
      case Effect:
        if (m_effect && m_effect->isEnd()) {
          m_state = FadeOut;
          fadeMainScreen(kOpaqueWhite);
          if (::SoundPlayer* sound = ::Main::SoundPlayer()) sound->bgmPause(true, 10);
        }
        break;
      case FadeOut:
        // The state stays FadeOut after the change is requested and update may run again before
        // the scene goes, so the flag keeps the battle from being started twice.
        if (isMainScreenFadeDone() && !m_battleStarted) {
          m_battleStarted = true;
          MenuUtil::BgmStop();
          Common::changeBattleScene();
        }
        break;
      case Left: break;
    }
    return Base::update();
  }

private:
  void registerDisconnection() {
    if (QenBattleBasic* c = ::Main::qenBattleBasic()) {
      c->setDisconnectedCallback([this] {
        // Left has no work in update, so a fade or effect under way no longer leads on to the
        // battle.
        m_state = Left;
        setBackProc();
      });
    }
  }

  void startEffect() {
    m_state = FadeIn;
    fadeMainScreen(kClear);
    // The effect needs a menu to be drawn in: this empty overlay has its own opening and closing
    // effects turned off and carries the effect as a child.
    tovix2d::RefPtr<Ui::DemoUi> overlay = Ui::DemoUi::create();
    overlay->m_openEffect = 0;
    overlay->m_closeEffect = 0;
    m_manager->push(overlay.get());
    QenBattleBasic* c = ::Main::qenBattleBasic();
    if (c == nullptr) return;
    m_effect = BattleCommon::StartEffect::create(c->getProfile(0), c->getProfile(1));
    overlay->addChild(m_effect.get(), -1);
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  tovix2d::RefPtr<BattleCommon::StartEffect> m_effect;
  eHostState m_state = WindowRuns;
  bool m_battleStarted = false;
};

}  // namespace

tovix2d::RefPtr<BeforeFromUseID> BeforeFromUseID::create(const Corvane::Battle::Menu::Rule::RuleTable& rule) {
  return Tovix2dEx::createNode<BeforeFromUseIDImpl, BeforeFromUseID>(rule);
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
