/*
 * Puts an opening sequence in front of the ordinary search window: the player's own rank is
 * fetched behind a connecting notice, the explanation follows if it is due, and only then does the
 * base class receive updates and the list take input. update() drives this through m_state, and
 * the helper for each opening state requests the next one when its work is done. The connection is
 * looked up when needed and may be null, in which case the download state holds.
 */
#include "Corvane/Network/Menu/WiFi/Battle/BeforeWindowFromToAnybodyRank.h"

#include <memory>

#include "App/MainQenBattle.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/WiFi/Battle/ConfirmEnemyRank.h"
#include "Corvane/Network/Menu/WiFi/Battle/DownloaderMyRanking.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Ranking/Data.h"
#include "Corvane/Network/Menu/WiFi/Ranking/Main.h"
#include "Corvane/Network/Network.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameOnline.h"
#include "Script/State.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

using Corvane::Menu::Window::NoticeWindow;

namespace {

// Set once ranked battles were explained in this save.
constexpr int kExplainedFlag = 1842;

class BeforeWindowFromToAnybodyRankImpl final : public BeforeWindowFromToAnybodyRank {
public:
  // The connecting notice opens here so that it is up before the first update; updateDownload()
  // closes it.
  explicit BeforeWindowFromToAnybodyRankImpl(bool ranking) : m_ranking(ranking) {
    m_downloader = DownloaderMyRanking::create();
    if (QenBattleBasic* c = Main::qenBattleBasic()) c->openConnectingWindow(false);
    m_state.state = Download;
    m_state.prevState = Download;
    m_state.nextState = Download;
  }
  // The explanation's callback captures this, so it is cleared before the close and cannot reach a
  // window that is being destroyed.
  ~BeforeWindowFromToAnybodyRankImpl() override {
    if (m_explanation) {
      tovix2d::RefPtr<NoticeWindow> box = std::move(m_explanation);
      box->setCallback(nullptr);
      box->close();
    }
  }

  eState getState() const override { return m_state.Current(); }
  const Ranking::Data* rankingData() const override { return m_rankingData.get(); }

  void setupCallback() override {
    BeforeWindowFromToAnybody::setupCallback();
    tovix2d::Node& tree = nodeTree();
    Tovix2dEx::child(tree, "node_btn_ranking").setVisible(m_ranking);
    m_rankingButton = Corvane::Menu::Button::Basic::create();
    m_rankingButton->setup(&Tovix2dEx::child(tree, "node_btn_rankingboard"), 0,
                           [this](const Corvane::Menu::Button::CallbackInfo&) { pressRankingButton(); });
    m_rankingButton->setEnable(true);
    // The list waits for the ready state, whenever the opening ends.
    m_startDisabled = true;
  }

  void enableCallback(bool enable) override {
    if (m_rankingButton) m_rankingButton->pause(!enable);
  }

  // The manager is tested before the list is switched off, since returning after that point would
  // leave the window without input. The ranking data is kept between presses, so the boards opened
  // from here share one object.
  void pressRankingButton() override {
    Corvane::Menu::Manager* manager = getMenuManager();
    if (!isEnable() || manager == nullptr) return;
    TitleAndChoice::enable(false);
    Corvane::Menu::Se::playDecide();
    if (!m_rankingData) m_rankingData = Ranking::Data::create();
    manager->push(Ranking::Main::create(m_rankingData).get());
  }

  int32_t update() override {
    int32_t result = 0;
    switch (m_state.Current()) {
      case Download: updateDownload(); break;
      case Explanation: updateExplanation(); break;
      case Ready:
        // Input is switched on only on the first pass in Ready; repeating it each frame would undo
        // a command that has just disabled the list.
        if (m_state.sameStateCount == 0) TitleAndChoice::enable(true);
        result = BeforeWindowFromToAnybody::update();
        break;
    }
    m_state.Update();
    return result;
  }

private:
  // Moves on once the downloader has finished, a connection exists and the notice has been up long
  // enough. An invalid result leaves the stored rank alone, and the opening still continues. The
  // result is copied out before reset() destroys the downloader.
  void updateDownload() {
    QenBattleBasic* c = Main::qenBattleBasic();
    if (!m_downloader) return;
    if (m_downloader->canStart()) m_downloader->start();
    m_downloader->update();
    if (!m_downloader->isFinished() || c == nullptr || !c->isConnectingShownLongEnough()) return;
    const DownloaderMyRanking::MyRankingResult result = m_downloader->result();
    if (result.valid) Common::updateDanRanking(result.rank);
    m_downloader.reset();
    c->closeConnectingWindow();
    m_state.SetNext(Explanation);
  }

  // The flag is set as the box opens, not when it is closed, and stays untouched if m_ranking is
  // false. The box's callback empties m_explanation, which lets the last line go on to Ready; when
  // no box is due, that happens on the same pass.
  void updateExplanation() {
    if (m_state.sameStateCount == 0 && m_ranking && SynGame_GetEvtBitFlg(kExplainedFlag) == 0) {
      SynGame_SetEvtBitFlg(kExplainedFlag, 1);
      m_explanation =
          NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, true, true);
      m_explanation->setIndexText(Ui::Utils::message(4, 80, 0));
      m_explanation->setText(Ui::Utils::message(4, 80, 5));
      m_explanation->setCallback([this](NoticeWindow&, NoticeWindow::eButton) { m_explanation = nullptr; });
      Corvane::Menu::Se::playOpenWindow();
    }
    if (!m_explanation) m_state.SetNext(Ready);
  }

  std::shared_ptr<Ranking::Data> m_rankingData;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_rankingButton;
  Vop::State<eState> m_state;
  tovix2d::RefPtr<NoticeWindow> m_explanation;
  bool m_ranking;
  std::unique_ptr<DownloaderMyRanking> m_downloader;
};

}  // namespace

BeforeWindowFromToAnybodyRank::BeforeWindowFromToAnybodyRank()
    : BeforeWindowFromToAnybody(Ui::Utils::message(4, 24, 2).c_str()) {}

tovix2d::RefPtr<BeforeWindowFromToAnybodyRank> BeforeWindowFromToAnybodyRank::create(bool ranking) {
  return Tovix2dEx::createNode<BeforeWindowFromToAnybodyRankImpl, BeforeWindowFromToAnybodyRank>(ranking);
}

WIFI_BTL_TYPE* BeforeWindowFromToAnybodyRank::getBattleWinHistory() const {
  return SynGame_GetWiFiAnybodyDanStageResult();
}

std::string BeforeWindowFromToAnybodyRank::getMatchingWaitMessage() const { return Ui::Utils::message(4, 30, 63); }

tovix2d::RefPtr<Corvane::Menu::Base> BeforeWindowFromToAnybodyRank::createConfirmEnemy() {
  return ConfirmEnemyRank::create().get();
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
