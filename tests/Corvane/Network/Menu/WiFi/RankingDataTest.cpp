/*
 * Checks the cache of ranking rows, the page arithmetic beneath it and the two downloaders that
 * ask for ranks, with scripted replies in place of a server. One helper builds the replies, so a
 * rank alone predicts the id, name and points that a test expects back. The cache tests register
 * replies directly, while the downloader tests step a client by hand, whose request stays open
 * until finish() is called. The own-rank tests go through the connection in Main's slot, so the
 * services are set before it is created and cleared after it is released.
 */
#include "Corvane/Network/Menu/WiFi/Ranking/Data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "App/MainQenBattle.h"
#include "Corvane/Network/Menu/StepQen.h"
#include "Corvane/Network/Menu/WiFi/Battle/DownloaderMyRanking.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Ranking/Downloader.h"
#include "Corvane/Network/Menu/WiFi/Ranking/Internal.h"
#include "Corvane/Network/ScriptedTransport.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/Ui/TextField.h"
#include "GameData/SaveData.h"

namespace {

namespace R = Corvane::Network::Menu::WiFi::Ranking;
using Corvane::Network::Qen;
using Corvane::Network::Menu::WiFi::Battle::DownloaderMyRanking;
using Corvane::Network::Menu::WiFi::Battle::QenBattleBasic;

// Every field follows from the rank, so rows can be checked without a table: rank 5 gives id
// "id5", name "P5" and 1000 - 5 = 995 points. Order and repeats of the list are kept, which lets a
// test place a bad rank between good ones.
Qen::Ranking ranks(uint64_t time, std::initializer_list<int> list) {
  Qen::Ranking r;
  r.collectedTime = time;
  for (int rank : list) r.profiles.push_back({rank, "id" + std::to_string(rank), "P" + std::to_string(rank), 1000 - rank});
  return r;
}

TEST(RankingPages, DisplayAndDownloadPagesCoverTheTopHundred) {
  // Display page 1 holds ranks 1-3, page 2 holds 4-10, and from there each page holds ten. Rank 37
  // therefore lies on page 5 (31-40) and rank 100 on page 11 (91-100).
  EXPECT_EQ(R::Internal::displayPageNum(100), 11);
  EXPECT_EQ(R::Internal::displayPageNum(3), 1);
  EXPECT_EQ(R::Internal::displayPageNum(10), 2);
  struct Case {
    int rank;
    int page;
  };
  for (const Case& c : {Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{5, 2}, Case{10, 2}, Case{11, 3}, Case{37, 5},
                        Case{91, 11}, Case{100, 11}}) {
    EXPECT_EQ(R::Internal::rankToDisplayPage(c.rank), c.page) << c.rank;
    // Ranges are half open: the end is one past the last rank, so page 11 must report an end above
    // 100 for rank 100 to count as inside.
    int first = 0, end = 0;
    R::Internal::displayPageToRankingRange(c.page, first, end);
    EXPECT_TRUE(c.rank >= first && c.rank < end) << c.rank;
    // The page's download page holds the whole page.
    int dFirst = 0, dEnd = 0;
    R::Internal::downloadPageToRankingRange(R::Internal::displayPageToDownloadPage(c.page), dFirst, dEnd);
    EXPECT_TRUE(first >= dFirst && end <= dEnd) << c.page;
  }
  // Download pages are plain tens, so the short first display page shifts the numbers by one:
  // display page 5 shows 31-40, which is download page 4.
  EXPECT_EQ(R::Internal::displayPageToDownloadPage(1), 1);
  EXPECT_EQ(R::Internal::displayPageToDownloadPage(2), 1) << "pages 1 and 2 share one request";
  EXPECT_EQ(R::Internal::displayPageToDownloadPage(5), 4);
}

class RankingDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The save record is global to the process, so it is zeroed before each test to keep values of
    // an earlier one out.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    // The collection time is read back as a calendar date, which depends on the time zone. Fixing
    // it to UTC makes the expected date the same on every machine.
    setenv("TZ", "UTC", 1);
    tzset();
  }
  // A new fixture object is built for each test, so each starts with an empty cache. This
  // initializer runs before SetUp() clears the save record.
  std::shared_ptr<R::Data> data = R::Data::create();
};

TEST_F(RankingDataTest, AShortReplyIsCompletedWithEmptyRows) {
  ASSERT_TRUE(data->registerPageRanking(1, ranks(500, {1, 2, 3})));
  EXPECT_TRUE(data->isRegisteredPageRanking(1));
  EXPECT_TRUE(data->isRegisteredPageRanking(2)) << "ranks 4-10 cached empty, no further request";
  EXPECT_FALSE(data->isRegisteredPageRanking(3));
  EXPECT_EQ(data->getRanking(2).name, "P2");
  EXPECT_EQ(data->getRanking(2).text, "id2");
  // Rank 0 marks an empty row. getRanking() gives the same answer for a known empty place and for
  // a rank outside 1-100, so only isRegisteredPageRanking() tells whether a page has been loaded.
  EXPECT_EQ(data->getRanking(7).rank, 0);
  EXPECT_EQ(data->getRanking(7).point, 0);
  EXPECT_EQ(data->getRanking(0).rank, 0) << "outside the top";
  EXPECT_EQ(data->getRanking(101).rank, 0);
}

TEST_F(RankingDataTest, ARankOutsideThePageIsAnError) {
  // The reply is taken row by row: 4 is stored, 25 lies outside ranks 1-10 and stops the work, and
  // 6 is never reached. The page stays unregistered, so it can be asked for again.
  EXPECT_FALSE(data->registerPageRanking(2, ranks(500, {4, 25, 6})));
  EXPECT_EQ(data->getRanking(4).name, "P4") << "entries before it stay";
  EXPECT_EQ(data->getRanking(6).rank, 0);
  EXPECT_FALSE(data->isRegisteredPageRanking(2));

  // The bounds of a download page: display pages 1 and 2 take ranks 1-10, page 5 ranks 31-40.
  struct Case {
    int displayPage;
    std::initializer_list<int> list;
    bool result;
  };
  for (const Case& c : {Case{1, {1, 10}, true}, Case{2, {10, 11}, false}, Case{5, {31, 40}, true},
                        Case{5, {40, 41}, false}, Case{5, {30, 31}, false}}) {
    // Each case gets its own cache, so rows or pages accepted by an earlier case cannot influence
    // the result.
    auto fresh = R::Data::create();
    EXPECT_EQ(fresh->registerPageRanking(c.displayPage, ranks(500, c.list)), c.result)
        << "page " << c.displayPage << " from " << *c.list.begin();
  }
}

TEST_F(RankingDataTest, TheOwnRankIsCachedWithTheOwnProfile) {
  // The cached profile mixes two sources: the trophy comes from the stored own profile, while
  // name, rank and points come from the reply. The trophy is set before registering because the
  // profile is filled at that moment.
  Corvane::OnlineForeignMaster::Data::SaveAccessor::Root().profile().trophy = 9;
  ASSERT_TRUE(data->registerMyRanking(ranks(500, {5})));
  EXPECT_TRUE(data->isRankInMyRank());
  EXPECT_TRUE(data->isMyRank(5));
  EXPECT_FALSE(data->isMyRank(0));
  EXPECT_EQ(data->getRanking(5).name, "P5");
  ASSERT_TRUE(data->isRegisteredProfile(5));
  EXPECT_EQ(data->getProfile(5)->trophy, 9);
  EXPECT_STREQ(data->getProfile(5)->name, "P5");
  EXPECT_EQ(data->getProfile(5)->ranking, 5u);
  EXPECT_EQ(data->getProfile(5)->stage_point, 995u);

  struct Case {
    std::initializer_list<int> list;
    bool result;
    bool inTop;
  };
  // No entry at all is a valid answer meaning "no rank", and rank 101 is valid but outside the top
  // hundred. An entry that claims rank 0 is refused.
  for (const Case& c : {Case{{}, true, false}, Case{{101}, true, false}, Case{{0}, false, false}}) {
    auto fresh = R::Data::create();
    EXPECT_EQ(fresh->registerMyRanking(ranks(500, c.list)), c.result);
    EXPECT_EQ(fresh->isRankInMyRank(), c.inTop);
  }

  // The first entry is the player's own, whatever follows it.
  auto two = R::Data::create();
  ASSERT_TRUE(two->registerMyRanking(ranks(500, {12, 3})));
  EXPECT_TRUE(two->isMyRank(12));
  EXPECT_EQ(two->getRanking(3).rank, 0) << "only the own entry is cached";
}

TEST_F(RankingDataTest, TheOwnEntryOutlivesAResetUntilAnAnswerWithoutARank) {
  ASSERT_TRUE(data->registerMyRanking(ranks(500, {7})));
  data->resetData();
  EXPECT_TRUE(data->isMyRank(7)) << "a reset forgets the pages, not the own entry";
  // Registering rank 7 fills both the row table and a separate own entry. The reset empties the
  // row, while isMyRank() still answers from the own entry.
  EXPECT_EQ(data->getRanking(7).rank, 0);
  ASSERT_TRUE(data->registerMyRanking(ranks(500, {})));
  EXPECT_FALSE(data->isRankInMyRank()) << "the player lost the rank";
  EXPECT_EQ(data->getMyRanking().rank, 0);
  EXPECT_TRUE(data->getMyRanking().name.empty());
}

TEST_F(RankingDataTest, ALongNameIsCutAtACharacterInTheProfile) {
  Qen::Ranking r = ranks(500, {1});
  // text2 becomes the profile's name. The first two-byte character takes bytes 51 and 52, and the
  // field has room for 51 bytes plus the terminator, so the whole character is dropped and 50
  // bytes remain.
  r.profiles[0].text2 = std::string(50, 'a') + "\xC3\xA9\xC3\xA9";  // 54 bytes, the 51st in a character
  ASSERT_TRUE(data->registerMyRanking(r));
  const auto* p = data->getProfile(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::string(p->name), std::string(50, 'a'));
  EXPECT_EQ(p->name[51], '\0');

  // The same cut for every field a text is copied into.
  struct Case {
    std::string text;
    std::size_t capacity;
    std::string kept;
  };
  // The capacity counts the terminator. A four-byte character in a field of 4 has only three bytes
  // of room, so nothing is kept, not even the "x" after it.
  const Case cases[] = {
      {"abc", 4, "abc"},
      {"abcd", 4, "abc"},
      {"ab\xE3\x81\x82", 5, "ab"},  // the three-byte character would need the terminator's place
      {"ab\xE3\x81\x82", 6, "ab\xE3\x81\x82"},
      {"\xF0\x9F\x90\x89x", 4, ""},
      {std::string("a\0b", 3), 8, "a"},
  };
  for (const Case& c : cases) {
    // The field is filled with 'z' so that a zero in its last byte can only come from the copy,
    // even where the text ends well before it.
    std::vector<char> field(c.capacity, 'z');
    Corvane::Ui::Utils::copyUtf8(field.data(), field.size(), c.text);
    EXPECT_EQ(std::string(field.data()), c.kept) << c.text;
    EXPECT_EQ(field.back(), '\0') << c.text;
  }
}

TEST_F(RankingDataTest, ACollectionTimeThatChangesMarksTheCacheUpdated) {
  // A reply without rows still carries a collection time, and with none held yet it is kept
  // without counting as a change.
  ASSERT_TRUE(data->registerMyRanking(ranks(1767323096, {})));
  EXPECT_FALSE(data->isUpdatedCollectTime()) << "the first time is adopted";
  int y = 0, m = 0, d = 0;
  data->getCollectedTime(&y, &m, &d);
  // The date is packed into one number, 2026 * 10000 + 1 * 100 + 2 = 20260102, so a single check
  // covers all three parts.
  EXPECT_EQ(y * 10000 + m * 100 + d, 20260102);
  ASSERT_TRUE(data->registerPageRanking(3, ranks(1767323096, {11})));
  EXPECT_FALSE(data->isUpdatedCollectTime());
  // This time is 903 seconds later and still on the same day, so the comparison is made on the
  // exact time and not on the date.
  ASSERT_TRUE(data->registerPageRanking(1, ranks(1767323999, {1})));
  EXPECT_TRUE(data->isUpdatedCollectTime());
  // A later collection is only noticed: the kept time stays until the cache is reset.
  ASSERT_TRUE(data->registerPageRanking(3, ranks(1767323096 + 40 * 86400, {11})));
  EXPECT_TRUE(data->isUpdatedCollectTime());
  data->getCollectedTime(&y, &m, &d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20260102);
  data->resetData();
  EXPECT_FALSE(data->isUpdatedCollectTime());
  EXPECT_FALSE(data->isRegisteredPageRanking(3));
  EXPECT_FALSE(data->isRegisteredPageRanking(1));
}

TEST(RankingDownloader, RequestsOnlyWhileTheClientIsIdle) {
  auto client = std::make_shared<StepQen>();
  auto d = R::Downloader::create(client);
  ASSERT_TRUE(d->startConnect());
  // startConnect() leaves the client busy with its login, so a request made now is refused and not
  // queued.
  EXPECT_FALSE(d->downloadMyRanking());
  client->finish();
  EXPECT_TRUE(d->isConnected());
  // The answer holds the first rank of the requested page: page 4 of size 10 gives 4 * 10 - 9 =
  // 31.
  client->rankingPage = [](int page, int size) { return ranks(7, {page * size - 9}); };
  ASSERT_TRUE(d->downloadPageRanking(5));
  EXPECT_FALSE(d->canDispose());
  client->finish();
  EXPECT_EQ(client->requests.back(), "ranking 4/10") << "display page 5 is download page 4";
  ASSERT_EQ(d->getDownloadRanking().profiles.size(), 1u);
  EXPECT_EQ(d->getDownloadRanking().profiles[0].rank, 31);
  ASSERT_TRUE(d->downloadPageRanking(2));
  // The failure is set after the request has started and takes effect when finish() answers it.
  client->failNext = -300;
  client->finish();
  EXPECT_EQ(client->requests.back(), "ranking 1/10");
  EXPECT_TRUE(d->isError());
  d->dangerousClearError();
  EXPECT_FALSE(d->isError());
}

class OwnRankTest : public ::testing::Test {
protected:
  void SetUp() override {
    client = std::make_shared<StepQen>();
    // With the client already logged in, no sign-in comes first, so the list of requests holds the
    // ranking request alone.
    client->loggedIn = true;
    script = std::make_shared<ScriptedTransport::Script>();
    // The lambdas hold shared pointers to the same script and client that the fixture keeps, so a
    // test can still change both after the connection exists.
    QenBattleBasic::setServices(
        {[s = script] { return std::make_unique<ScriptedTransport>(s); }, [c = client] { return c; }, nullptr, {}, {}});
    Main::createQenBattleBasic();
  }
  void TearDown() override {
    Main::releaseQenBattleBasic();
    // The stored lambdas share ownership of the client and script. Clearing them lets both go and
    // keeps them from a connection created by a later test.
    QenBattleBasic::setServices({});
  }
  std::shared_ptr<StepQen> client;
  std::shared_ptr<ScriptedTransport::Script> script;
};

TEST_F(OwnRankTest, TheOwnRankComesFromTheFirstEntry) {
  client->myRanking = ranks(1, {37});
  auto d = DownloaderMyRanking::create();
  EXPECT_TRUE(d->canStart());
  d->start();
  d->update();
  EXPECT_FALSE(d->canStart()) << "started";
  EXPECT_EQ(client->requests, std::vector<std::string>{"myranking"});
  // An update during an open request changes nothing. finish() only answers the client, and the
  // update after it picks up the result.
  d->update();
  EXPECT_FALSE(d->isFinished()) << "the request runs";
  client->finish();
  d->update();
  ASSERT_TRUE(d->isFinished());
  EXPECT_TRUE(d->result().valid);
  EXPECT_EQ(d->result().rank, 37);
}

// Only an answered request gives a rank; a refused one (the service busy, a failed sign-in)
// finishes invalid, so that the stored rank is not overwritten by "no rank".
TEST_F(OwnRankTest, TheOwnRankIsValidOnlyWhenTheServiceAnswered) {
  struct Case {
    std::optional<int> failure;
    std::vector<int> answer;
    bool valid;
    int rank;
  };
  // Rank 0 appears both as a valid "no rank" and in refused requests, so valid has to be read
  // before rank. The case with -20000 and an answer of 37 shows that rows are ignored once the
  // request has failed.
  const Case cases[] = {
      {std::nullopt, {37}, true, 37},
      {std::nullopt, {37, 4}, true, 37},  // the first row is the player's own
      {std::nullopt, {}, true, 0},
      {-20000, {37}, false, 0},
      {-300, {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure ? *c.failure : 0);
    client->myRanking = ranks(1, {});
    for (int rank : c.answer) client->myRanking.profiles.push_back(ranks(1, {rank}).profiles.front());
    client->failNext = c.failure;
    auto d = DownloaderMyRanking::create();
    ASSERT_TRUE(d->canStart());
    d->start();
    d->update();
    client->finish();
    d->update();
    ASSERT_TRUE(d->isFinished());
    EXPECT_EQ(d->result().valid, c.valid);
    EXPECT_EQ(d->result().rank, c.rank);
    // The client is shared by all cases, so the error of a refused one is removed before the next
    // begins.
    client->clearError();
  }
}

TEST_F(OwnRankTest, APendingConnectionErrorFinishesInvalidAtOnce) {
  // The error is in place before the start, and one update finishes the download without any
  // finish() on the client.
  script->error = std::make_pair(-300, std::string("lost"));
  auto d = DownloaderMyRanking::create();
  d->start();
  d->update();
  EXPECT_TRUE(d->isFinished());
  EXPECT_FALSE(d->result().valid);
  EXPECT_TRUE(client->requests.empty());
}

TEST_F(OwnRankTest, NoRequestStartsWhileThePreSearchCheckRuns) {
  QenBattleBasic& c = *Main::qenBattleBasic();
  // One downloader is used throughout: canStart() looks at the connection on each call, so its
  // answer goes from true to false and back as the check runs and is cancelled.
  auto d = DownloaderMyRanking::create();
  EXPECT_TRUE(d->canStart());
  c.checkBeforeSearch([] {}, [] {});
  c.update();
  ASSERT_TRUE(c.isCheckActive());
  EXPECT_FALSE(d->canStart()) << "the check holds the client";
  c.cancelCheckBeforeSearch();
  c.update();
  ASSERT_FALSE(c.isCheckActive());
  EXPECT_TRUE(d->canStart());
}

}  // namespace
