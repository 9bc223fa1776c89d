/*
 * Runs the ranking board as a state machine that advances one step per frame: it connects, fetches
 * the player's own ranking, fetches the page to show unless it is already registered, then fills
 * the rows. Each downloaded record goes from the downloader into the shared data, and the rows are
 * drawn from that data alone. Input is live only while a page is shown; turning the page or
 * jumping to the own rank sends the machine back to the page download. Failures end in a box and
 * leave the board, while a newly collected ranking starts it over from page 1.
 */
#include "Corvane/Network/Menu/WiFi/Ranking/Main.h"

#include <array>
#include <cstdio>
#include <string>

#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Control/Pager.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/WiFi/Ranking/Data.h"
#include "Corvane/Network/Menu/WiFi/Ranking/Downloader.h"
#include "Corvane/Network/Menu/WiFi/Ranking/Internal.h"
#include "Corvane/OnlineForeignMaster/Menu/ListRow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/WiFiDanStage.h"
#include "Script/State.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/tovix2d.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Ranking {

namespace {

using Corvane::Menu::Window::NoticeWindow;

// A board box may give way to the next only after this long.
constexpr float kBoxSeconds = 0.75f;
const tovix2d::Color4B kHighlight(208, 110, 255, 255);

class RankingBoardMenuImpl final : public Main {
public:
  // The usual path runs from Init to DownloadPage in the order of the numbers and then to
  // ShowPage. ShowUpdated leads back to Init; ShowError has no next state.
  enum eState : int32_t {
    None = 0,
    Init = 1,
    Connect = 2,
    DownloadMyRanking = 3,
    DownloadPage = 4,
    ShowError = 5,
    ShowUpdated = 6,
    ShowPage = 7,
  };

  RankingBoardMenuImpl(std::shared_ptr<Data> data, std::unique_ptr<Downloader> downloader)
      : m_data(std::move(data)), m_downloader(std::move(downloader)) {}

  // The box's callback captures this and writes members, so it is taken off before the box is
  // closed.
  ~RankingBoardMenuImpl() override {
    closeNoticeWindow();
    if (m_box) {
      m_box->setCallbackClose(nullptr);
      m_box->close();
    }
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }
  int currentPage() const override { return m_page; }
  int pageNum() const override { return m_pageNum; }

  void setup() override {
    // With 100 ranks this is 99 / 10 + 2 = 11 pages.
    m_pageNum = Internal::displayPageNum(m_data->size());
    m_namePlaceholder = Ui::Utils::message(4, 80, 4);
    m_stagePlaceholder = Ui::Utils::message(4, 80, 4);
    addBackButton(true);
    tovix2d::Node& tree = nodeTree();
    m_header = OnlineForeignMaster::Menu::addHeader(Tovix2dEx::child(tree, "prefab_header"), Ui::Utils::message(4, 80, 0));
    m_date = &Tovix2dEx::child<tovix2d::Label>(tree, "node_index_condition_01", "lab_index_date");
    m_date->setString("");
    for (int i = 0; i < 3; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "node_ranking_list_%02d", i + 1);
      m_lists[static_cast<std::size_t>(i)] = &Tovix2dEx::child(tree, name);
      m_lists[static_cast<std::size_t>(i)]->setVisible(false);
    }
    tovix2d::Node& pager = Tovix2dEx::child(tree, "node_pager");
    m_pager = Corvane::Menu::Control::Pager::create();
    m_pager->setup(&Tovix2dEx::child(pager, "node_btn_pager_l"), &Tovix2dEx::child(pager, "node_btn_pager_r"));
    m_pager->setCallbackLeft([this] { turn(-1); });
    m_pager->setCallbackRight([this] { turn(1); });
    m_myRankButton = Corvane::Menu::Button::Basic::create();
    m_myRankButton->setup(&ownRankButtonNode(Tovix2dEx::child(tree, "node_btn_see")), 0,
                          [this](const Corvane::Menu::Button::CallbackInfo&) { jumpToMyRank(); });
    m_myRankButton->setEnable(false);
    // The machine starts afresh with Init as both its present and its next state, so the first
    // update runs Init.
    m_state = Vop::State<eState, None>();
    m_state.state = Init;
    m_state.nextState = Init;
    m_step = 0;
    // Naming the class bypasses the override below and reaches the base window's version directly.
    Main::enable(false);
  }

  // The base window runs first and its result decides the frame: the state machine advances only
  // when it reports 0. A Back or Close is held back as 0 while the client still works, because the
  // running request writes into a record the downloader must outlive.
  int32_t update() override {
    const int32_t proc = WindowBase::update();
    if (proc == Back || proc == Close) {
      if (!m_downloader->canDispose()) return 0;
      // The error is cleared on the way out, once no request is running any more.
      m_downloader->dangerousClearError();
      return proc;
    }
    if (proc != 0) return proc;
    if (m_boxShown) m_boxSeconds += tovix2d::Director::getInstance()->getDeltaTime();
    step();
    // The change of state takes effect here, after the step. A count of 0 then means a state was
    // just entered, and m_step returns to 0 so that the new state begins at its first step. Values
    // given to m_step after SetNext therefore do not carry over.
    m_state.Update();
    if (m_state.sameStateCount == 0) m_step = 0;
    return 0;
  }

  // A wish to enable counts only in ShowPage, so a caller cannot wake the buttons during a
  // download or behind an error box. Disabling works in every state.
  void enable(bool flag) override {
    const bool on = flag && m_state.Current() == ShowPage;
    WindowBase::enable(on);
    if (m_pager) m_pager->setPause(!on, 2);
    if (m_myRankButton) m_myRankButton->pause(!on);
  }

private:
  bool firstFrame() const { return m_state.sameStateCount == 0; }
  // True as well when no box is up, so a page that needed no download appears without delay.
  bool boxMayGo() const { return !m_boxShown || m_boxSeconds >= kBoxSeconds; }

  void step() {
    switch (m_state.Current()) {
      case Init:
        m_page = 1;
        m_state.SetNext(Connect);
        break;
      case Connect:
        if (firstFrame()) openDownloadingWindow();
        // startConnect is asked again each frame until it accepts. The next check is a separate
        // if, so a connection that is already done moves on in the same frame.
        if (m_step == 0 && m_downloader->startConnect()) m_step = 1;
        if (m_step == 1 && m_downloader->finishConnect()) {
          m_state.SetNext(m_downloader->isConnected() ? DownloadMyRanking : ShowError);
        }
        break;
      case DownloadMyRanking:
        if (firstFrame()) openDownloadingWindow();
        // The request is repeated until the downloader takes it. The else keeps isFinished from
        // being asked in the frame that started the request.
        if (m_step == 0) {
          if (m_downloader->downloadMyRanking()) m_step = 1;
        } else if (m_step == 1) {
          if (m_downloader->isFinished()) {
            if (m_downloader->isError()) {
              m_state.SetNext(ShowError);
            } else {
              m_step = 2;
            }
          }
        }
        // Not part of the chain above, so the result is registered in the very frame the request
        // is found finished.
        if (m_step == 2) {
          if (!m_data->registerMyRanking(m_downloader->getDownloadRanking())) {
            m_state.SetNext(ShowError);
            break;
          }
          // Recollected while the board opens: taken over silently.
          if (m_data->isUpdatedCollectTime()) {
            // The downloader still holds the same record, so it can be registered again after the
            // reset.
            m_data->resetData();
            m_data->registerMyRanking(m_downloader->getDownloadRanking());
          }
          showCollectedTime();
          // The button stays off for a player without a rank, as there is no page to jump to.
          m_myRankButton->setEnable(m_data->isRankInMyRank());
          m_state.SetNext(DownloadPage);
          m_step = 3;
        }
        break;
      case DownloadPage:
        if (firstFrame()) {
          // A page that is already registered goes straight to ShowPage. If the downloading box is
          // still up from an earlier state, ShowPage waits out its display time.
          if (m_data->isRegisteredPageRanking(m_page)) {
            m_state.SetNext(ShowPage);
            break;
          }
          openDownloadingWindow();
          m_step = 1;
        }
        if (m_step == 1) {
          if (m_downloader->downloadPageRanking(m_page)) m_step = 2;
        } else if (m_step == 2) {
          if (m_downloader->isFinished()) {
            if (m_downloader->isError()) {
              m_state.SetNext(ShowError);
            } else {
              m_step = 3;
            }
          }
        }
        if (m_step == 3) {
          if (!m_data->registerPageRanking(m_page, m_downloader->getDownloadRanking())) {
            m_state.SetNext(ShowError);
            break;
          }
          // A new collection makes the pages held so far out of date. They are dropped, the fresh
          // page is kept, and after the notice Init fetches the own ranking again and returns to
          // page 1.
          if (m_data->isUpdatedCollectTime()) {
            m_data->resetData();
            m_data->registerPageRanking(m_page, m_downloader->getDownloadRanking());
            m_state.SetNext(ShowUpdated);
          } else {
            m_state.SetNext(ShowPage);
          }
          m_step = 4;
        }
        break;
      // Step 0 waits until the downloading box has been up long enough, step 1 swaps it for the
      // error box, and step 2 waits for the player to close that. Step 3 matches no branch, so the
      // way back is asked for only once.
      case ShowError:
        if (m_step == 0 && boxMayGo()) m_step = 1;
        if (m_step == 1) {
          closeNoticeWindow();
          std::string text = Ui::Utils::message(4, 80, 1);
          // The state is also reached when the data refuses a record. The client then has no error
          // of its own and the general text stands alone.
          if (m_downloader->isError()) text += m_downloader->getErrorString();
          // An error opens with the window sound twice: here and with its box.
          Corvane::Menu::Se::playOpenWindow();
          openNoticeWindow(text, true);
          m_step = 2;
        } else if (m_step == 2 && !m_boxShown) {
          setBackProc();
          WindowBase::enable(false);
          m_step = 3;
        }
        break;
      case ShowUpdated:
        if (m_step == 0 && boxMayGo()) m_step = 1;
        if (m_step == 1) {
          closeNoticeWindow();
          openNoticeWindow(Ui::Utils::message(4, 80, 2), true);
          m_step = 2;
        } else if (m_step == 2 && !m_boxShown) {
          // Restarting through Init sets the page to 1, whichever page the player had asked for.
          m_state.SetNext(Init);
        }
        break;
      case ShowPage:
        if (m_step == 0 && boxMayGo()) m_step = 1;
        if (m_step == 1) {
          closeNoticeWindow();
          showRankingPage(m_page);
          m_state.state = ShowPage;
          // Passes the check in the override because the machine is in ShowPage; this is where the
          // pager and the rank button wake up.
          enable(true);
          m_step = 2;
        }
        break;
      default: break;
    }
  }

  // The button is the holder's child of the same name; a lookup by name alone answers the
  // holder itself, whose empty box no finger hits.
  static tovix2d::Node& ownRankButtonNode(tovix2d::Node& holder) {
    // Searching from each child leaves the holder itself out of the lookup.
    for (tovix2d::Node* c : holder.getChildren()) {
      if (tovix2d::Node* found = Tovix2dEx::findChild(*c, "node_btn_see")) return *found;
    }
    return Tovix2dEx::child(holder, "node_btn_see");
  }

  // One downloading box serves several states in a row: a later call finds it open and only
  // restarts its clock. The minimum display time thus counts from the latest state that called
  // this.
  void openDownloadingWindow() {
    if (!m_boxShown && !m_waiting) {
      m_waiting = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, false, true);
      m_waiting->setText(Ui::Utils::message(4, 80, 3));
      m_waiting->setVisibleChara(true);
      m_waiting->setCallbackClose([this] { m_boxShown = false; });
      m_boxShown = true;
    }
    m_boxSeconds = 0.0f;
  }

  // Closes the downloading box only; the box with a button goes through its own callback. The
  // member is emptied before close, so code run by the callback already finds no waiting box.
  void closeNoticeWindow() {
    if (!m_waiting) return;
    tovix2d::RefPtr<NoticeWindow> waiting = std::move(m_waiting);
    waiting->close();
  }

  void openNoticeWindow(const std::string& text, bool withButton) {
    Corvane::Menu::Se::playOpenWindow();
    std::vector<NoticeWindow::eButton> buttons;
    if (withButton) buttons.push_back(NoticeWindow::Decision);
    m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, buttons, false, true);
    m_box->setText(text);
    // The callback ends the wait in ShowError and ShowUpdated, both of which watch m_boxShown, and
    // gives up the board's hold on the box.
    m_box->setCallbackClose([this] {
      m_boxShown = false;
      m_box = nullptr;
    });
    m_boxSeconds = 0.0f;
    m_boxShown = true;
  }

  // Pages wrap around: with 11 pages, right from 11 gives 12 and so 1, left from 1 gives 0 and so
  // 11. The sound plays even when the board is disabled and the turn is ignored.
  void turn(int by) {
    Corvane::Menu::Se::playPageFeed();
    if (!isEnable()) return;
    int page = m_page + by;
    if (page < 1) page = m_pageNum;
    if (page > m_pageNum) page = 1;
    if (page == m_page) return;
    m_page = page;
    m_state.SetNext(DownloadPage);
    // Input stays off until ShowPage has drawn the new page.
    enable(false);
  }

  void jumpToMyRank() {
    if (!isEnable() || !m_data->isRankInMyRank()) return;
    Corvane::Menu::Se::playDecide();
    const int page = Internal::rankToDisplayPage(m_data->getMyRanking().rank);
    if (page == m_page) return;
    m_page = page;
    m_state.SetNext(DownloadPage);
    enable(false);
  }

  void showRankingPage(int page) {
    // Pages 1 and 2 have lists of their own; all later pages share the third.
    const std::size_t shown = page == 1 ? 0 : page == 2 ? 1 : 2;
    for (std::size_t i = 0; i < m_lists.size(); ++i) m_lists[i]->setVisible(i == shown);
    // Ranks start at 1, so -1 matches no row when the player is unranked.
    const int mine = m_data->isRankInMyRank() ? m_data->getMyRanking().rank : -1;
    // The normal colour is read once, before any name is coloured. Read later, it could be the
    // highlight left on the player's own row.
    if (!m_normalTaken) {
      m_normal = Tovix2dEx::child<tovix2d::Label>(row(1), "lab_player_name").getTextColor();
      m_normalTaken = true;
    }
    int first = 0, end = 0;
    Internal::displayPageToRankingRange(page, first, end);
    for (int rank = first; rank < end; ++rank) {
      // The third list has rows 11 to 20, reused by each page from 3 on: on page 4, rank 21
      // becomes 21 - 10 = 11 and rank 30 becomes 20.
      const int rowNumber = page <= 2 ? rank : rank - (page - 3) * 10;
      tovix2d::Node& r = row(rowNumber);
      const RankInfo& entry = m_data->getRanking(rank);
      // A rank of 0 marks a place without an entry; it gets the placeholders and 0 points, which
      // also wipes what a reused row showed before.
      const bool empty = entry.rank == 0;
      // Only the shared rows need their number written, since their rank changes with the page.
      if (rank > 10) Ui::Utils::setLabelNum(Tovix2dEx::child(r, "lab_ranking_num"), rank);
      auto& name = Tovix2dEx::child<tovix2d::Label>(r, "lab_player_name");
      name.setString(empty ? m_namePlaceholder : entry.name);
      name.setTextColor(rank == mine ? kHighlight : m_normal);
      const int stage = WiFiDanStage::calcDanStageFromPoint(static_cast<uint32_t>(entry.point)) & 0xFF;
      Tovix2dEx::child<tovix2d::Label>(r, "lab_stage_name")
          .setString(empty ? m_stagePlaceholder : Ui::Utils::mesToUtf8(WiFiDanStage::GetDanStageName(stage)));
      Ui::Utils::setLabelNum(Tovix2dEx::child(r, "lab_point"), empty ? 0 : entry.point);
    }
  }

  // Takes a row number, not a rank: 1 to 20, with ranks above 20 already mapped down by the
  // caller.
  tovix2d::Node& row(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "node_ranking_%02d", number);
    const std::size_t list = number <= 3 ? 0 : number <= 10 ? 1 : 2;
    return Tovix2dEx::child(*m_lists[list], name);
  }

  void showCollectedTime() {
    int y = 0, m = 0, d = 0;
    m_data->getCollectedTime(&y, &m, &d);
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d/%d", y, m, d);
    m_date->setString(text);
  }

  std::shared_ptr<Data> m_data;
  std::unique_ptr<Downloader> m_downloader;
  Vop::State<eState, None> m_state;
  // Progress within the present state; its meaning differs from state to state.
  int32_t m_step = 0;
  int32_t m_page = 1;
  int32_t m_pageNum = 1;
  // True while either box is up, the downloading one or the one with a button.
  bool m_boxShown = false;
  float m_boxSeconds = 0.0f;
  tovix2d::RefPtr<NoticeWindow> m_waiting;
  tovix2d::RefPtr<NoticeWindow> m_box;
  std::string m_namePlaceholder;
  std::string m_stagePlaceholder;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  // The label and the lists below are plain pointers into the node tree and are not owned here.
  tovix2d::Label* m_date = nullptr;
  std::array<tovix2d::Node*, 3> m_lists{};
  std::unique_ptr<Corvane::Menu::Control::Pager> m_pager;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_myRankButton;
  tovix2d::Color4B m_normal = tovix2d::Color4B::WHITE;
  bool m_normalTaken = false;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(std::shared_ptr<Data> data) { return create(std::move(data), Downloader::create()); }

tovix2d::RefPtr<Main> Main::create(std::shared_ptr<Data> data, std::unique_ptr<Downloader> downloader) {
  return Tovix2dEx::createNode<RankingBoardMenuImpl, Main>(std::move(data), std::move(downloader));
}

}  // namespace Ranking
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
