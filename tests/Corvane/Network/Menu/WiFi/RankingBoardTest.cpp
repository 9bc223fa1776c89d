/*
 * Drives the ranking board through whole frames against a scripted service client and checks what
 * the player would see, hear and cause to be requested. The fixture holds the client, the page
 * cache and the board; a test sets the client's answers first, then opens the board and runs
 * frames until the answers have arrived. Most frames let the client finish its pending requests
 * before the menus update, while a few tests hold answers back or make them fail. Expected texts
 * come from the game's own message tables and stage functions, so the tests compare against the
 * data rather than copies of it.
 */
#include "Corvane/Network/Menu/WiFi/Ranking/Main.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"
#include "Corvane/Network/Menu/NoticeBoxes.h"
#include "Corvane/Network/Menu/OnlineMenuFixture.h"
#include "Corvane/Network/Menu/StepQen.h"
#include "Corvane/Network/Menu/WiFi/Ranking/Data.h"
#include "Corvane/Network/Menu/WiFi/Ranking/Downloader.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/WiFiDanStage.h"
#include "SoundKit.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace R = Corvane::Network::Menu::WiFi::Ranking;
using Corvane::Menu::Window::NoticeWindow;
using Corvane::Network::Qen;

// The service's top 100: rank r is "Player r" with 2000 - r points.
Qen::Ranking page(uint64_t time, int first, int end) {
  // The range is half open and cut at rank 100: page(t, 91, 101) gives ten rows, while page(t,
  // 101, 102) gives none but still carries the collection time.
  Qen::Ranking r;
  r.collectedTime = time;
  for (int rank = first; rank < end && rank <= 100; ++rank) {
    r.profiles.push_back({rank, "", "Player " + std::to_string(rank), 2000 - rank});
  }
  return r;
}

// Pushes the board onto the real menu manager and finds its nodes by name. A test that releases
// the board itself sets the pointer to null, which TearDown accepts.
class RankingBoardTest : public OnlineMenuTest {
protected:
  static void SetUpTestSuite() { ASSERT_NO_FATAL_FAILURE(buildData("corvane-ranking-board-")); }
  void SetUp() override {
    OnlineMenuTest::SetUp();
    // The board prints the collection time as a date, so the zone is pinned: at four hours or more
    // behind UTC the same moment would still be the day before.
    setenv("TZ", "UTC", 1);
    tzset();
    client = std::make_shared<StepQen>();
    // The answer is built when the request is served and reads the time member then, so a later
    // change of time reaches pages fetched afterwards. Page 4 of size 10 becomes ranks 31 to 40.
    client->rankingPage = [this](int p, int size) { return page(time, size * (p - 1) + 1, size * p + 1); };
    setMyRank(5);
  }
  void TearDown() override {
    // The board is closed and given frames to leave while the manager and scene still exist; only
    // then is the last reference dropped and the base torn down.
    if (board) board->setCloseProc();
    for (int i = 0; i < 30; ++i) step();
    board = nullptr;
    OnlineMenuTest::TearDown();
  }
  // The own-rank answer is fixed at the time of this call, unlike the pages, so a test that moves
  // time must call it again to keep both in the same collection. Ranks above 100 leave it without
  // a profile.
  void setMyRank(int rank) { client->myRanking = page(time, rank, rank + 1); }
  void open() {
    board = R::Main::create(data, R::Downloader::create(client));
    manager->push(board.get());
  }
  // A frame in which the service answers what was asked.
  void step() {
    // Answers come before the update, so the board sees in this frame the result of what it asked
    // in an earlier one.
    client->finishAll();
    manager->update();
    frame();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  void tap(const std::string& name) {
    if (name != "node_btn_see") {
      tapNode(Tovix2dEx::child(board->nodeTree(), name));
      steps(30);
      return;
    }
    // The own-rank button is the holder's child of the same name, where its caption is drawn:
    // a finger lands anywhere on it, not only on the holder's point.
    tovix2d::Node& holder = Tovix2dEx::child(board->nodeTree(), "node_btn_see");
    const tovix2d::Node* drawn = nullptr;
    for (tovix2d::Node* c : holder.getChildren()) {
      if (c->getName() == "node_btn_see") drawn = c;
    }
    ASSERT_NE(drawn, nullptr);
    // A third of the width and a quarter of the height off the middle is still inside the button:
    // at a width of 90 the finger lands 30 to the right, with the edge at 45.
    const tovix2d::Vec2 p = middle(*drawn) + tovix2d::Vec2(drawn->getContentSize().width / 3, drawn->getContentSize().height / 4);
    down(1, p);
    frame();
    up(1, p);
    frame();
    steps(30);
  }
  std::vector<NoticeWindow*> notices() { return NoticeBoxes::open(*scene); }
  static std::string text(NoticeWindow& w) { return NoticeBoxes::text(w); }
  // Rows are numbered through three lists: 1 to 3 on page 1, 4 to 10 on page 2, and 11 to 20,
  // which all later pages share. Rank 37 is therefore in row 17 and rank 91 in row 11.
  tovix2d::Label& rowLabel(int row, const char* label) {
    const char* list = row <= 3 ? "node_ranking_list_01" : row <= 10 ? "node_ranking_list_02" : "node_ranking_list_03";
    char name[32];
    std::snprintf(name, sizeof name, "node_ranking_%02d", row);
    return Tovix2dEx::child<tovix2d::Label>(board->nodeTree(), list, name, label);
  }
  bool listShown(int n) {
    return Tovix2dEx::child(board->nodeTree(), "node_ranking_list_0" + std::to_string(n)).isVisible();
  }
  // How often the menu sound was started since the kit's log was last cleared.
  static int played(Corvane::Menu::Se::eID id) {
    int n = 0;
    for (uint32_t s : soundkit::startedIds()) n += s == Corvane::Menu::Se::getSeId(id) ? 1 : 0;
    return n;
  }
  static std::string stageOf(int points) {
    return Corvane::Ui::Utils::mesToUtf8(WiFiDanStage::GetDanStageName(WiFiDanStage::calcDanStageFromPoint(points) & 0xFF));
  }
  std::string title() {
    std::string out;
    Tovix2dEx::foreachChild<tovix2d::Label>(Tovix2dEx::child(board->nodeTree(), "prefab_header"), [&](tovix2d::Label& l) {
      // A hidden label is skipped, so a title that exists but isn't shown gives an empty string
      // and fails the comparison.
      if (l.getName() == "lab_index01" && l.isVisible()) out = l.getString();
      return false;
    });
    return out;
  }
  std::vector<std::string> pageRequests() const {
    std::vector<std::string> out;
    for (const std::string& r : client->requests) {
      // Tests for a prefix: "ranking 4/10" passes, "myranking" doesn't, because the match must
      // start at position 0.
      if (r.rfind("ranking ", 0) == 0) out.push_back(r);
    }
    return out;
  }

  // 2026-01-02 03:04:56 UTC, the collection time shared by the pages and the own-rank answer.
  uint64_t time = 1767323096;
  std::shared_ptr<StepQen> client;
  // Held here and not by the board alone, so the cached pages survive when a test closes one board
  // and opens another with the same data.
  std::shared_ptr<R::Data> data = R::Data::create();
  // This reference keeps the board's nodes readable after the manager has let it go.
  tovix2d::RefPtr<R::Main> board;
};

TEST_F(RankingBoardTest, TheOwnRankIsHighlightedAndItsButtonJumpsToItsPage) {
  ScreenPicture picture;
  open();
  steps(40);
  // Ranks 1 to 3 and 4 to 10 take a page each and the other 90 ranks take nine pages of ten, which
  // makes 11.
  EXPECT_EQ(board->pageNum(), 11);
  EXPECT_EQ(board->currentPage(), 1);
  EXPECT_TRUE(listShown(1));
  EXPECT_EQ(rowLabel(1, "lab_player_name").getString(), "Player 1");
  EXPECT_EQ((std::vector<std::string>{"login", "myranking", "ranking 1/10"}), client->requests);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(board->nodeTree(), "lab_index_date").getString(), "2026/1/2");
  EXPECT_EQ(title(), Corvane::Ui::Utils::message(4, 80, 0));
  picture.write("ranking_page_1");

  crikit::clearCalls();
  tap("node_btn_see");
  EXPECT_EQ(played(Corvane::Menu::Se::Decide), 1);
  EXPECT_EQ(board->currentPage(), 2);
  EXPECT_TRUE(listShown(2));
  EXPECT_EQ(pageRequests().size(), 1u) << "page 2 comes with page 1";
  const tovix2d::Color4B own = rowLabel(5, "lab_player_name").getTextColor();
  EXPECT_EQ(own, tovix2d::Color4B(208, 110, 255, 255));
  EXPECT_NE(rowLabel(4, "lab_player_name").getTextColor(), own);
  EXPECT_EQ(rowLabel(5, "lab_point").getString(), "1995");
  EXPECT_EQ(rowLabel(5, "lab_stage_name").getString(), stageOf(1995));
  picture.write("ranking_page_2");

  crikit::clearCalls();
  // Rank 5 is on page 2, so this second tap has nowhere to go, yet it must still sound.
  tap("node_btn_see");
  EXPECT_EQ(board->currentPage(), 2) << "already there";
  EXPECT_EQ(played(Corvane::Menu::Se::Decide), 1) << "the button still answers";
}

// The rank stage a row shows is the one its points reach.
TEST_F(RankingBoardTest, EachRowShowsTheStageItsPointsReach) {
  const int points[] = {0, 2499, 2500, 8500, 31000, 99999};
  client->rankingPage = [this, &points](int, int) {
    // Six rows, one for each entry of points; the requested page is ignored since the test only
    // looks at the first ten ranks.
    Qen::Ranking r = page(time, 1, 7);
    for (std::size_t i = 0; i < r.profiles.size(); ++i) r.profiles[i].point = points[i];
    return r;
  };
  open();
  steps(40);
  tap("node_btn_pager_r");
  ASSERT_EQ(board->currentPage(), 2);
  std::set<std::string> names;
  // Page 2 starts at rank 4, so these rows carry points[3] to points[5]: 8500, 31000 and 99999.
  for (int rank = 4; rank <= 6; ++rank) {
    const int p = points[rank - 1];
    EXPECT_EQ(rowLabel(rank, "lab_stage_name").getString(), stageOf(p)) << p;
    EXPECT_EQ(rowLabel(rank, "lab_point").getString(), std::to_string(p));
    names.insert(rowLabel(rank, "lab_stage_name").getString());
  }
  EXPECT_EQ(names.size(), 3u) << "three stages apart";
}

TEST_F(RankingBoardTest, PagingWrapsAroundAndFetchesOnlyWhatIsNotCached) {
  setMyRank(37);
  ScreenPicture picture;
  open();
  steps(40);
  tap("node_btn_see");
  EXPECT_EQ(board->currentPage(), 5);
  EXPECT_TRUE(listShown(3));
  // The service's first page of ten fills two board pages, so from page 3 on the board is one
  // ahead: board page 5 is service page 4.
  EXPECT_EQ(pageRequests().back(), "ranking 4/10") << "ranks 31-40";
  EXPECT_EQ(rowLabel(17, "lab_ranking_num").getString(), "37");
  picture.write("ranking_page_5");

  crikit::clearCalls();
  // Four taps to the left walk from page 5 to page 1; the fifth has to wrap to the last page.
  tap("node_btn_pager_l");
  EXPECT_EQ(played(Corvane::Menu::Se::PageFeed), 1);
  tap("node_btn_pager_l");
  tap("node_btn_pager_l");
  tap("node_btn_pager_l");
  EXPECT_EQ(board->currentPage(), 1);
  tap("node_btn_pager_l");
  EXPECT_EQ(board->currentPage(), 11) << "left on page 1";
  EXPECT_EQ(rowLabel(11, "lab_ranking_num").getString(), "91");
  EXPECT_EQ(rowLabel(20, "lab_player_name").getString(), "Player 100");
  // Page 11 has been fetched by now, so from here the count may only grow if page 1 is asked for a
  // second time.
  const std::size_t asked = pageRequests().size();
  tap("node_btn_pager_r");
  EXPECT_EQ(board->currentPage(), 1) << "right on the last page";
  EXPECT_EQ(pageRequests().size(), asked) << "page 1 is cached";
  tap("node_btn_pager_r");
  tap("node_btn_pager_r");
  ASSERT_EQ(board->currentPage(), 3);
  EXPECT_EQ(rowLabel(11, "lab_ranking_num").getString(), "11") << "the first numbered row";
  EXPECT_EQ(rowLabel(11, "lab_player_name").getString(), "Player 11");
}

// The own-rank button is greyed unless the player's rank lies in the top 100, and a tap on a
// greyed one goes nowhere; no row of page 1 is the player's then.
TEST_F(RankingBoardTest, TheOwnRankButtonIsGreyedOutsideTheTopHundred) {
  struct Case {
    const char* what;
    std::vector<Qen::Ranking::Profile> own;  // the own-rank answer
    bool usable;
    int pageAfterTap;
  };
  const Case cases[] = {
      {"no rank", {}, false, 1},
      {"rank 101", {{101, "", "Me", 1200}}, false, 1},
      {"rank 100", {{100, "", "Player 100", 1900}}, true, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new cache for each case keeps the pages and own rank of the previous one from showing up
    // in this board.
    data = R::Data::create();
    client->myRanking = Qen::Ranking{};
    client->myRanking.collectedTime = time;
    // Set directly and not through setMyRank, which would drop rank 101 and turn that case into
    // the one without a rank.
    client->myRanking.profiles = c.own;
    open();
    steps(40);
    ASSERT_EQ(board->currentPage(), 1);
    tovix2d::Node& holder = Tovix2dEx::child(board->nodeTree(), "node_btn_see");
    const tovix2d::Node* drawn = nullptr;
    for (tovix2d::Node* child : holder.getChildren()) {
      if (child->getName() == "node_btn_see") drawn = child;
    }
    ASSERT_NE(drawn, nullptr);
    // Plain white means the button is drawn untinted; any other colour counts as greyed.
    EXPECT_EQ(drawn->getColor() == tovix2d::Color3B(255, 255, 255), c.usable);
    const tovix2d::Color4B normal = rowLabel(1, "lab_player_name").getTextColor();
    for (int row = 2; row <= 3; ++row) EXPECT_EQ(rowLabel(row, "lab_player_name").getTextColor(), normal) << row;
    EXPECT_NE(normal, tovix2d::Color4B(208, 110, 255, 255));
    crikit::clearCalls();
    tap("node_btn_see");
    EXPECT_EQ(board->currentPage(), c.pageAfterTap);
    EXPECT_EQ(played(Corvane::Menu::Se::Decide), c.usable ? 1 : 0);
    board->setCloseProc();
    steps(30);
    board = nullptr;
  }
}

TEST_F(RankingBoardTest, AShortReplyShowsEmptyRowsAndAForeignRankIsAnError) {
  client->rankingPage = [this](int, int) { return page(time, 1, 4); };
  setMyRank(0);
  // setMyRank has filled in the collection time; clearing only the profiles leaves a valid answer
  // that holds no rank.
  client->myRanking.profiles.clear();
  open();
  steps(40);
  EXPECT_EQ(rowLabel(3, "lab_player_name").getString(), "Player 3");
  tap("node_btn_pager_r");
  EXPECT_EQ(board->currentPage(), 2);
  // Only ranks 1 to 3 were delivered, so row 7 shows the placeholder text for name and stage and
  // zero points.
  EXPECT_EQ(rowLabel(7, "lab_player_name").getString(), Corvane::Ui::Utils::message(4, 80, 4));
  EXPECT_EQ(rowLabel(7, "lab_point").getString(), "0");
  EXPECT_EQ(rowLabel(7, "lab_stage_name").getString(), Corvane::Ui::Utils::message(4, 80, 4));
  EXPECT_EQ(pageRequests().size(), 1u);

  // Page 3 (ranks 11-20) answered with rank 25 among its rows.
  client->rankingPage = [this](int, int) { return page(time, 15, 26); };
  tap("node_btn_pager_r");
  std::vector<NoticeWindow*> boxes = notices();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(text(*boxes[0]), Corvane::Ui::Utils::message(4, 80, 1));
  boxes[0]->close();
  steps(2);
  EXPECT_EQ(board->getProc(), Corvane::Menu::Base::Back);
}

TEST_F(RankingBoardTest, ARecollectionWhilePagingIsToldAndStartsOver) {
  open();
  steps(40);
  time += 3600;
  // The own-rank answer must carry the new time too, as the board asks for it again when it starts
  // over.
  setMyRank(5);
  // Goes from page 1 to page 11, which isn't cached, so a request is made and its reply shows the
  // newer collection time.
  tap("node_btn_pager_l");
  std::vector<NoticeWindow*> boxes = notices();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(text(*boxes[0]), Corvane::Ui::Utils::message(4, 80, 2));
  boxes[0]->close();
  steps(40);
  EXPECT_EQ(board->currentPage(), 1);
  EXPECT_EQ(client->requests.back(), "ranking 1/10") << "a new own rank, then page 1";
  for (NoticeWindow* box : notices()) ADD_FAILURE() << "still open: " << text(*box);
}

TEST_F(RankingBoardTest, TheWaitingBoxStaysThreeQuartersOfASecond) {
  open();
  step();
  ASSERT_FALSE(listShown(1));
  // The step above already counts as one frame.
  int frames = 1;
  int sincePageAsked = -1;  // the last request opens the box anew
  bool busy = false;
  while (!listShown(1) && frames < 100) {
    for (NoticeWindow* box : notices()) {
      busy = busy || (text(*box) == Corvane::Ui::Utils::message(4, 80, 3) && NoticeBoxes::busy(*box));
    }
    if (sincePageAsked >= 0) ++sincePageAsked;
    // Counting starts when the page request is first seen, apart from the total, because login and
    // own rank come before it. At 30 frames a second 0.75 s is 22.5 frames, hence the lower bound
    // of 22.
    if (sincePageAsked < 0 && !pageRequests().empty()) sincePageAsked = 0;
    step();
    ++frames;
  }
  EXPECT_TRUE(busy) << "the waiting box shows its waiting figure";
  EXPECT_GE(frames, 22) << "0.75 s at 30 frames a second";
  EXPECT_LT(frames, 40);
  EXPECT_GE(sincePageAsked, 22) << "answered at once, the page still waits 0.75 s";
  EXPECT_LT(sincePageAsked, 26);
}

TEST_F(RankingBoardTest, BackWaitsForTheRunningRequest) {
  open();
  steps(40);
  // tap() would run 30 answering frames and finish the request, so the node is tapped directly.
  tapNode(Tovix2dEx::child(board->nodeTree(), "node_btn_pager_l"));
  // A frame without finishAll: whatever was asked stays pending until the test releases it.
  const auto held = [this] {
    manager->update();
    frame();
  };
  for (int i = 0; i < 5; ++i) held();
  ASSERT_FALSE(client->isIdle()) << "page 11 is being fetched";
  board->setBackProc();
  for (int i = 0; i < 5; ++i) held();
  EXPECT_EQ(manager->getMenuCount(), 1) << "the board stays while the request writes into it";
  client->finishAll();
  // Back is requested again now that the answer is in, and this time the board must leave.
  board->setBackProc();
  for (int i = 0; i < 30; ++i) held();
  EXPECT_EQ(manager->getMenuCount(), 0);
  board = nullptr;
  for (NoticeWindow* box : notices()) ADD_FAILURE() << "left behind: " << text(*box);
}

// Whatever step fails, the player reads the error with the service's reason, closes it with
// its button and is back where the board was opened; the client's error goes with the board.
TEST_F(RankingBoardTest, AFailedStepIsToldAndTheBoardLeaves) {
  struct Case {
    const char* what;
    bool loginFails;
    std::string failing;  // the request that ends with an error, empty for none
    std::vector<Qen::Ranking::Profile> own;
    std::string reason;
  };
  const Case cases[] = {
      {"login", true, "", {{5, "", "Me", 1995}}, "\n\ncode 300"},
      {"own rank", false, "myranking", {{5, "", "Me", 1995}}, "\n\ncode 20000"},
      {"own rank of 0", false, "", {{0, "", "Me", 0}}, ""},
      {"page", false, "ranking 1/10", {{5, "", "Me", 1995}}, "\n\ncode 20000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data = R::Data::create();
    client = std::make_shared<StepQen>();
    client->rankingPage = [this](int p, int size) { return page(time, size * (p - 1) + 1, size * p + 1); };
    client->myRanking.collectedTime = time;
    client->myRanking.profiles = c.own;
    client->loginFails = c.loginFails;
    board = R::Main::create(data, R::Downloader::create(client));
    manager->push(board.get());
    crikit::clearCalls();
    // A case without a failing request counts as armed from the start, so failNext is never set
    // for it.
    bool armed = c.failing.empty();
    for (int i = 0; i < 40; ++i) {
      // Checked before step(), which answers at once: the request made in the last frame is still
      // pending here, so the error hits exactly that one.
      if (!armed && !client->requests.empty() && client->requests.back() == c.failing) {
        client->failNext = -20000;
        armed = true;
      }
      step();
    }
    std::vector<NoticeWindow*> boxes = notices();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(text(*boxes[0]), Corvane::Ui::Utils::message(4, 80, 1) + c.reason);
    EXPECT_EQ(played(Corvane::Menu::Se::OpenWindow), 2) << "the error sounds twice";
    tovix2d::Node& button = Tovix2dEx::child(*boxes[0], "node_btn_decision");
    ASSERT_TRUE(button.isVisible());
    tapNode(button);
    steps(30);
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(manager->getMenuCount(), 0) << "back where it was opened";
    EXPECT_FALSE(client->lastError().has_value()) << "cleared as the board left";
    // The manager has dropped the board, but the test's reference still allows its nodes to be
    // read.
    EXPECT_FALSE(listShown(1));
    board = nullptr;
  }
}

// The cache outlives the board: a board opened again shows the pages it holds without asking
// for them, unless the service collected the ranking anew, which empties it without a word.
TEST_F(RankingBoardTest, AReopenedBoardShowsTheCacheUnlessTheRankingWasRecollected) {
  struct Case {
    const char* what;
    uint64_t later;
    std::vector<std::string> asked;
    const char* first;
  };
  const Case cases[] = {
      {"same collection", 0, {"myranking"}, "Player 1"},
      {"new collection", 86400, {"myranking", "ranking 1/10"}, "Next 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data = R::Data::create();
    time = 1767323096;
    setMyRank(5);
    open();
    steps(40);
    ASSERT_EQ(rowLabel(1, "lab_player_name").getString(), "Player 1");
    board->setBackProc();
    steps(30);
    ASSERT_EQ(manager->getMenuCount(), 0);
    board = nullptr;

    // The first board is gone and its data kept. Only the service's collection time decides now
    // whether the cached pages still hold.
    time += c.later;
    setMyRank(5);
    if (c.later != 0) {
      // The new names show whether a row came from the cache or from a fresh page. This answer
      // stays in the client, so the case that installs it has to come last.
      client->rankingPage = [this](int p, int size) {
        Qen::Ranking r = page(time, size * (p - 1) + 1, size * p + 1);
        for (Qen::Ranking::Profile& e : r.profiles) e.text2 = "Next " + std::to_string(e.rank);
        return r;
      };
    }
    // Cleared so that only the second opening is compared; the expected lists hold no login, as
    // the same client is used again.
    client->requests.clear();
    crikit::clearCalls();
    open();
    steps(40);
    EXPECT_EQ(client->requests, c.asked);
    ASSERT_TRUE(listShown(1));
    EXPECT_EQ(rowLabel(1, "lab_player_name").getString(), c.first);
    EXPECT_TRUE(notices().empty()) << "no notice of the new collection";
    EXPECT_EQ(played(Corvane::Menu::Se::OpenWindow), 0);
    board->setBackProc();
    steps(30);
    board = nullptr;
  }
}

}  // namespace
