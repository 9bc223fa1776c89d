/*
 * Builds the result screen of a free battle and closes it on a touch. The finish mode handed to
 * create picks the banner; setup then adds the banner, starts it, stops the music and lays a
 * full-screen touch node on top. That node may hang on the HUD layer instead of on this screen, so
 * it has to be taken down by hand, either when a touch is accepted or in the destructor.
 */
#include "Corvane/Farm/Menu/FreeBattleResult.h"

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/Menu/Result/WinLoseSuccessFailed.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/DemoUi/DemoUi.h"
#include "GameData/ProfileUtility.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGamePlayer.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace {

constexpr unsigned kWinFanfare = 0x1000027;
using Banner = Common::Menu::Result::WinLoseSuccessFailed;

class FreeBattleResultImpl final : public FreeBattleResult {
public:
  explicit FreeBattleResultImpl(uint8_t finishMode) : m_finishMode(finishMode) {
    // The banner is the whole screen: nothing slides.
    m_openEffect = 0;
    m_closeEffect = 0;
  }
  // The touch callback captures this, and the node can sit under the HUD layer, which outlives the
  // screen; without this removal a later touch would call into a destroyed object.
  ~FreeBattleResultImpl() override { removeTouch(); }

  uint8_t getFinishMode() const override { return m_finishMode; }
  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_menu_result_winlose.ccreator";
  }

  void setup() override {
    const bool lose = isLose(m_finishMode);
    m_banner = Banner::create(lose ? Common::Menu::Result::Lose : Common::Menu::Result::Win,
                              Profile::Utility::AvatarIdOf(static_cast<unsigned>(SynGame_GetPlayerType())),
                              static_cast<unsigned char>(SynGame_GetPlayerClothes()));
    m_banner->addChild(Ui::DemoUi::create().get());
    addChild(m_banner.get(), -1);
    m_banner->play();
    if (tovix2d::Node* root = getRootNode()) {
      if (tovix2d::Node* modals = root->getChildByName("win_modals")) modals->setVisible(false);
    }
    m_touch = Tovix2dEx::FullScreenTouchNode::create(0);
    m_touch->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { onTouch(); });
    m_touch->setEnable(true);
    // Without a render tree or a HUD layer the touch node falls back to being a child of this
    // screen.
    tovix2d::Node* layer =
        StaticInstance::mSceneRenderTree.get() != nullptr ? StaticInstance::mSceneRenderTree->getHudHighestLayer() : nullptr;
    (layer != nullptr ? layer : static_cast<tovix2d::Node*>(this))->addChild(m_touch.get());
    if (SoundPlayer* player = ::Main::SoundPlayer()) {
      player->bgmStop(0);
      // A loss starts no fanfare here, so it adds no wait before a touch is taken.
      if (!lose) player->mePlay(kWinFanfare);
    }
  }

private:
  void onTouch() {
    // The win fanfare plays to its end.
    if (const SoundPlayer* player = ::Main::SoundPlayer(); player != nullptr && player->checkPlayMe()) return;
    // The touch node goes first, so a second tap cannot play the decide sound and ask to go back
    // again.
    removeTouch();
    Corvane::Menu::Se::playDecide();
    setBackProc();
  }
  // Can run twice, from onTouch and then from the destructor: the second call finds m_touch null
  // and returns.
  void removeTouch() {
    if (!m_touch) return;
    m_touch->setEnable(false);
    m_touch->removeFromParent();
    m_touch = nullptr;
  }

  uint8_t m_finishMode;
  tovix2d::RefPtr<Banner> m_banner;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touch;
};

}  // namespace

// Any other value counts as a win, so mode 0 or 1 gets the win banner and the fanfare.
bool FreeBattleResult::isLose(uint8_t finishMode) { return finishMode == 2 || finishMode == 3 || finishMode == 10; }

tovix2d::RefPtr<FreeBattleResult> FreeBattleResult::create(uint8_t finishMode) {
  return Tovix2dEx::createNode<FreeBattleResultImpl, FreeBattleResult>(finishMode);
}

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
