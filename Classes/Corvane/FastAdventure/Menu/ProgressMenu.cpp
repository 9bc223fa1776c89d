/*
 * Steps a small state machine from update(): wait for any running fade, fade white out, play a
 * chime, wait for a tap, then return Close. setup() must run first, since update() calls into the
 * manager it creates and state 0 does nothing. The touch callback reaches that machine only
 * through m_tapped.
 */
#include "Corvane/FastAdventure/Menu/ProgressMenu.h"

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {
namespace {

constexpr unsigned kTapSe = 16777933;
constexpr unsigned kChimeSe = 16778047;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t kClearWhite = 0xFFFFFF00u;
constexpr int kFadeFrames = 20;

class ProgressMenuImpl final : public ProgressMenu {
public:
  void setup() override {
    m_manager = Corvane::Menu::Manager::create();
    addChild(m_manager.get());
    m_touch = Tovix2dEx::FullScreenTouchNode::create(0);
    m_touch->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { m_tapped = true; });
    m_touch->setEnable(true);
    addChild(m_touch.get());
    m_state = 1;
  }

  int32_t update() override {
    m_manager->update();
    Common::GameFade* fade = StaticInstance::GetGameFadeMain();
    // Sampled before the switch, so the fade started in state 1 is first tested on the next
    // update. A missing fade counts as ended and cannot hold the menu up.
    const bool fadeEnded = fade == nullptr || fade->isEnd();
    SoundPlayer* player = ::Main::SoundPlayer();
    switch (m_state) {
      case 1:
        if (!fadeEnded) break;
        if (fade != nullptr) fade->start(kOpaqueWhite, kClearWhite, kFadeFrames, false);
        m_state = 2;
        break;
      case 2:
        if (!fadeEnded) break;
        if (player != nullptr) player->sePlay(kChimeSe);
        // A tap made while the white faded still counts.
        m_state = 3;
        break;
      case 3:
        // A tap that comes while the music plays is kept, because m_tapped is not cleared here.
        // With no player the tap alone is enough.
        if (!m_tapped || (player != nullptr && player->checkPlayMe())) break;
        if (player != nullptr) player->sePlay(kTapSe);
        m_state = 4;
        break;
      case 4: return Close;
      default: break;
    }
    return 0;
  }

private:
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touch;
  bool m_tapped = false;
  int m_state = 0;
};

}  // namespace

tovix2d::RefPtr<ProgressMenu> ProgressMenu::create() { return Tovix2dEx::createNode<ProgressMenuImpl, ProgressMenu>(); }

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
