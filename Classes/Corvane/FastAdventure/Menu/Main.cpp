/*
 * Drives the whole skip through two counters: the step picks the next sub menu, and the state
 * covers running, fading and closing. Rewards are computed once during setup, and the later
 * screens work from that same record. While running, update waits until the manager has no menu
 * left and then takes one step. The last step pushes nothing but starts the fade, after which the
 * menu closes itself.
 */
#include "Corvane/FastAdventure/Menu/Main.h"

#include <array>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/FastAdventure/CalcResult.h"
#include "Corvane/FastAdventure/Menu/JoinMonster.h"
#include "Corvane/FastAdventure/Menu/ProgressMenu.h"
#include "Corvane/FastAdventure/Menu/ProgressUI.h"
#include "Corvane/FastAdventure/Menu/ResultList.h"
#include "Corvane/FastAdventure/Menu/StartMessage.h"
#include "Corvane/FastAdventure/Rules.h"
#include "Corvane/Menu/Blank.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKindName.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {
namespace {

constexpr uint32_t kClearBlack = 0x00000000u;
constexpr uint32_t kOpaqueBlack = 0x000000FFu;
constexpr int kFadeOutFrames = 24;
constexpr int kBgmStopFrames = 8;

// A null text leaves the macro buffer as it was.
void putMacro(const unsigned char* text) {
  if (text != nullptr) SetMcrMesBuf(text, static_cast<int>(MsgLen(text)), 0);
}

class MainImpl final : public Main {
public:
  void setTarget(int target) override { m_target = target; }

  void setup() override {
    m_background = Corvane::Menu::Background::create();
    // The negative order puts the background behind the children added later.
    addChild(m_background.get(), -1);
    if (tovix2d::Node* wallpaper = Tovix2dEx::findChild(*m_background, "spr_wallpaper")) {
      wallpaper->setColor(tovix2d::Color3B(69, 115, 39));
    }
    m_progress = ProgressUI::create(m_target);
    addChild(m_progress.get());
    // The name goes into the macro buffer before the message is fetched on the next line; keep
    // this order. A target without an entry skips it.
    if (const Target* t = getTarget(m_target)) putMacro(GetMessageStartPoint(4, 27, t->nameNumber));
    m_progress->setText(Ui::Utils::message(4, 88, 10));
    // Stays hidden behind the start message until step 0 has run.
    m_progress->setVisible(false);
    m_manager = Corvane::Menu::Manager::create();
    addChild(m_manager.get());
    m_manager->push(StartMessage::create());
    // Uses m_target as it is now, so a setTarget call after setup no longer affects the rewards.
    CalcResult(&m_compensation, m_target);
  }

  int32_t update() override {
    m_manager->update();
    switch (m_state) {
      case 0:
        // An empty manager is the signal that the current screen has closed.
        if (!m_manager->hasMenu()) nextStep();
        break;
      case 1: {
        const Common::GameFade* fade = StaticInstance::GetGameFadeMain();
        // With no fade object the wait is skipped, so the menu can still finish. The BGM is
        // stopped only once the fade has ended, and Close follows on the next update.
        if (fade != nullptr && !fade->isEnd()) break;
        if (SoundPlayer* player = ::Main::SoundPlayer()) player->bgmStop(kBgmStopFrames);
        m_state = 2;
        break;
      }
      case 2: return Close;
      default: break;
    }
    return 0;
  }

  const Compensation& compensation() const override { return m_compensation; }
  int step() const override { return m_step; }
  int state() const override { return m_state; }
  ProgressUI* progress() const override { return m_progress.get(); }
  Corvane::Menu::Manager* subMenus() const override { return m_manager.get(); }

private:
  void nextStep() {
    switch (m_step) {
      case 0:
        m_progress->setVisible(true);
        m_manager->push(ProgressMenu::create());
        break;
      case 1: m_manager->push(ResultList::create(m_compensation)); break;
      case 2: {
        // Looked up again by uid, so the text for no joined monster also appears when the uid is
        // set but the lookup finds nothing.
        const MONSTER_INFO* joined = m_compensation.m_join_uid != 0
                                         ? SynGame_GetMonsterInfo(static_cast<unsigned>(m_compensation.m_join_uid))
                                         : nullptr;
        if (joined != nullptr) {
          std::array<unsigned char, 64> name{};
          putMacro(EnmyKind_GetName(name.data(), name.size(), joined->kind, joined->step));
          m_progress->setText(Ui::Utils::message(4, 88, 11));
        } else {
          m_progress->setText(Ui::Utils::message(4, 88, 12));
        }
        // Pushed in both cases; without a joined uid that screen just waits for a tap.
        m_manager->push(JoinMonster::create(m_compensation));
        break;
      }
      case 3:
        if (Common::GameFade* fade = StaticInstance::GetGameFadeMain()) {
          fade->start(kClearBlack, kOpaqueBlack, kFadeOutFrames, false);
        }
        // Set even when no fade could be started. Leaving state 0 also ends the calls to nextStep.
        m_state = 1;
        break;
      default: return;
    }
    // Counts the step just taken, so m_step names the next one to run and rests at 4 after the
    // fade begins.
    ++m_step;
  }

  int m_target = 0;
  Compensation m_compensation;
  int m_step = 0;
  int m_state = 0;
  tovix2d::RefPtr<Corvane::Menu::Background> m_background;
  tovix2d::RefPtr<ProgressUI> m_progress;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
