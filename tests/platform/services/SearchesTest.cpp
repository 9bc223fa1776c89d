// The live searches: one per account, met through their index as a scan of all of them would
// meet them, and the listeners that hear of a match.
#include "services/Catalogue.h"
#include "services/Matching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using services::Catalogue;
using services::Fields;
using services::Searches;
using services::Seeker;

// What a scan of every open search would meet: the earliest of another owner that fits.
std::optional<std::string> scanned(const std::vector<std::pair<std::string, Searches::Search>>& open,
                                   const std::string& owner, const Seeker& seeker) {
  for (const auto& [id, search] : open) {
    if (search.owner != owner && services::seekersMeet(search.seeker, seeker)) return id;
  }
  return std::nullopt;
}

Searches::Search search(const std::string& owner, Seeker seeker, int64_t expires = 100) {
  return Searches::Search{owner, std::move(seeker), expires, std::string()};
}

// Each case holds a few searches (in the order they came) and asks what a new one meets.
TEST(SearchesTest, ANewSearchMeetsTheEarliestThatFitsThroughEachQueue) {
  struct Held {
    const char* id;
    const char* owner;
    Seeker seeker;
  };
  struct Case {
    const char* what;
    std::vector<Held> held;
    Seeker seeker;       // of owner "new"
    const char* meets;  // empty: none
  };
  const Case cases[] = {
      {"any opponent, the earliest", {{"r1", "a", {"1", 1, "", 1000, false}}, {"r2", "b", {"2", 1, "", 1000, false}}},
       {"9", 1, "", 1000, false}, "r1"},
      {"another type", {{"r1", "a", {"1", 2, "", 1000, false}}}, {"9", 1, "", 1000, false}, ""},
      {"wanting another", {{"r1", "a", {"1", 1, "8", 1000, false}}}, {"9", 1, "", 1000, false}, ""},
      {"wanting this one, before one wanting nobody",
       {{"r1", "a", {"1", 3, "9", 1000, false}}, {"r2", "b", {"2", 3, "", 1000, false}}}, {"9", 3, "", 1000, false},
       "r1"},
      {"wanting nobody, before one wanting this one",
       {{"r1", "a", {"2", 3, "", 1000, false}}, {"r2", "b", {"1", 3, "9", 1000, false}}}, {"9", 3, "", 1000, false},
       "r1"},
      {"the one wanted, not an earlier other",
       {{"r1", "a", {"1", 3, "", 1000, false}}, {"r2", "b", {"2", 3, "", 1000, false}}}, {"9", 3, "2", 1000, false},
       "r2"},
      {"the one wanted wants another", {{"r1", "a", {"2", 3, "7", 1000, false}}}, {"9", 3, "2", 1000, false}, ""},
      {"the one wanted, of another type", {{"r1", "a", {"2", 1, "", 1000, false}}}, {"9", 3, "2", 1000, false}, ""},
      {"ranked, 200 points above", {{"r1", "a", {"1", 2, "", 1200, false}}}, {"9", 2, "", 1000, false}, "r1"},
      {"ranked, 200 points below", {{"r1", "a", {"1", 2, "", 800, false}}}, {"9", 2, "", 1000, false}, "r1"},
      {"ranked, 201 points above", {{"r1", "a", {"1", 2, "", 1201, false}}}, {"9", 2, "", 1000, false}, ""},
      {"ranked, 201 points below", {{"r1", "a", {"1", 2, "", 799, false}}}, {"9", 2, "", 1000, false}, ""},
      {"ranked, the earliest of two points",
       {{"r1", "a", {"1", 2, "", 1100, false}}, {"r2", "b", {"2", 2, "", 1000, false}}}, {"9", 2, "", 1000, false},
       "r1"},
      {"ranked, a far wide search", {{"r1", "a", {"1", 2, "", 3000, true}}}, {"9", 2, "", 1000, false}, "r1"},
      {"ranked wide, a far one", {{"r1", "a", {"1", 2, "", 3000, false}}}, {"9", 2, "", 1000, true}, "r1"},
      {"ranked wide, the earliest of all points",
       {{"r1", "a", {"1", 2, "", 3000, false}}, {"r2", "b", {"2", 2, "", 1000, true}}}, {"9", 2, "", 1000, true},
       "r1"},
      {"ranked, a far one wanting this one", {{"r1", "a", {"1", 2, "9", 3000, false}}}, {"9", 2, "", 1000, false}, ""},
      {"ranked, a close one wanting this one", {{"r1", "a", {"1", 2, "9", 1100, false}}}, {"9", 2, "", 1000, false},
       "r1"},
      {"one's own player ID", {{"r1", "a", {"9", 1, "", 1000, false}}}, {"9", 1, "", 1000, false}, ""},
      {"one's own account", {{"r1", "new", {"1", 1, "", 1000, false}}}, {"9", 1, "", 1000, false}, ""},
  };
  for (const Case& c : cases) {
    Searches searches;
    for (const Held& h : c.held) searches.add(h.id, search(h.owner, h.seeker));
    const std::optional<std::string> met = searches.meet("new", c.seeker);
    EXPECT_EQ(met.value_or(""), c.meets) << c.what;
  }
}

// An account holds one search: its next one replaces it, for its polls and for everyone else.
// One matched, withdrawn or past its time is out of every queue.
TEST(SearchesTest, OneSearchAnAccountAndNoneMetOnceMatchedWithdrawnOrPastItsTime) {
  const Seeker any{"1", 1, "", 1000, false};
  const Seeker other{"2", 1, "", 1000, false};
  Searches searches;
  searches.add("r1", search("a", any, 100));
  searches.add("r2", search("a", Seeker{"1", 2, "", 1000, false}, 100));
  EXPECT_EQ(searches.size(), 1u);
  EXPECT_EQ(searches.find("r1"), nullptr) << "replaced";
  ASSERT_NE(searches.find("r2"), nullptr);
  EXPECT_EQ(searches.meet("b", other), std::nullopt) << "the replaced search still met";

  struct Case {
    const char* what;
    void (*end)(Searches&);
    bool found;  // still found by its owner
  };
  const Case cases[] = {
      {"matched", [](Searches& s) { s.setMatched("r", "m1"); }, true},
      {"withdrawn", [](Searches& s) { s.erase("r"); }, false},
      {"at its time", [](Searches& s) { s.sweep(100); }, true},
      {"kept past its time", [](Searches& s) { s.sweep(100 + Searches::kKeptPastTime - 1); }, true},
      {"forgotten", [](Searches& s) { s.sweep(100 + Searches::kKeptPastTime); }, false},
  };
  for (const Case& c : cases) {
    Searches held;
    held.add("r", search("a", any, 100));
    held.sweep(99);
    ASSERT_EQ(held.meet("b", other).value_or(""), "r") << c.what;
    c.end(held);
    EXPECT_EQ(held.meet("b", other), std::nullopt) << c.what;
    EXPECT_EQ(held.find("r") != nullptr, c.found) << c.what;
  }
  Searches matched;
  matched.add("r", search("a", any, 100));
  matched.setMatched("r", "m1");
  matched.sweep(100 + Searches::kKeptPastTime);
  ASSERT_NE(matched.find("r"), nullptr) << "a matched search is kept for its owner's polls";
  EXPECT_EQ(matched.find("r")->matchingId, "m1");
}

// Many random searches, matched, withdrawn and timed out as they come: the index meets what a
// scan of all of them meets, every time.
TEST(SearchesTest, TheIndexMeetsWhatAScanOfEverySearchMeets) {
  std::mt19937 random(170);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Searches searches;
  std::vector<std::pair<std::string, Searches::Search>> open;  // in the order they came
  int64_t now = 0;
  int meetings = 0;
  for (int step = 0; step < 4000; ++step) {
    now += pick(2);
    searches.sweep(now);
    open.erase(std::remove_if(open.begin(), open.end(), [&](const auto& o) { return o.second.expires <= now; }),
               open.end());
    const std::string owner = "fc" + std::to_string(pick(60));
    const std::string player = "p" + owner;
    const int64_t type = 1 + pick(3);
    const std::string wanted = pick(4) == 0 ? "pfc" + std::to_string(pick(60)) : std::string();
    const Seeker seeker{player, type, wanted, 700 + 50 * pick(13), pick(5) == 0};
    if (pick(8) == 0) {
      // The owner withdraws the search it holds, if open.
      auto mine = std::find_if(open.begin(), open.end(), [&](const auto& o) { return o.second.owner == owner; });
      if (mine != open.end()) {
        searches.erase(mine->first);
        open.erase(mine);
      }
      continue;
    }
    // The owner's last search goes first, as the catalogue's add does after meeting.
    const std::optional<std::string> expected = scanned(open, owner, seeker);
    const std::optional<std::string> met = searches.meet(owner, seeker);
    ASSERT_EQ(met, expected) << "step " << step;
    const std::string id = "r" + std::to_string(step);
    open.erase(std::remove_if(open.begin(), open.end(), [&](const auto& o) { return o.second.owner == owner; }),
               open.end());
    Searches::Search mine = search(owner, seeker, now + 1 + pick(30));
    if (met) {
      ++meetings;
      searches.setMatched(*met, "m" + std::to_string(step));
      open.erase(std::remove_if(open.begin(), open.end(), [&](const auto& o) { return o.first == *met; }), open.end());
      mine.matchingId = "m" + std::to_string(step);
    } else {
      open.emplace_back(id, mine);
    }
    searches.add(id, mine);
  }
  EXPECT_GT(meetings, 500) << "too few meetings to tell";
}

// 100,000 held searches that fit nobody new: a search among them looks at a few queues, where a
// scan of every search held would take seconds for these 2,000.
TEST(SearchesTest, ASearchAmongAHundredThousandHeldLooksAtAFewQueuesOnly) {
  Searches searches;
  for (int i = 0; i < 100000; ++i) {
    const std::string n = std::to_string(i);
    // Of every type, each wanting a player who is not searching, or ranked at points too far.
    const bool far = i % 6 == 1;
    const int64_t point = far ? (i % 2 == 0 ? 1201 + i % 800 : i % 799) : 800 + i % 401;
    searches.add("r" + n, search("fc" + n, Seeker{"p" + n, 1 + i % 3, far ? "" : "nobody", point, false}, 1000));
  }
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 2000; ++i) {
    const Seeker seeker{"new" + std::to_string(i), 1 + i % 3, i % 5 == 0 ? "p8" : "", 1000, false};
    ASSERT_EQ(searches.meet("new", seeker), std::nullopt) << i;
  }
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::milliseconds(1000));
}

class SearchCatalogueTest : public ::testing::Test {
protected:
  services::Store store{":memory:"};
  int64_t clock = 1700000000;
  Catalogue catalogue{[this] { return clock; }};
  const Fields wish{{"Type", "1"},     {"Win-Rate", "0"},  {"Combat-Power", "0"},    {"Display-Friend-Code", ""},
                    {"Expand-Search", "0"}, {"Time-Out", "30"}, {"Battle-Name", "duel"}};

  void SetUp() override {
    for (const char* code : {"FCA", "FCB", "FCC"}) ASSERT_TRUE(store.addUser(code, code));
  }
  std::string as(const std::string& me, const std::string& path, const Fields& in, Fields* out = nullptr) {
    Fields scratch;
    services::RequestContext context{me, store};
    return catalogue.handle(path, in, out ? *out : scratch, context);
  }
  std::string search(const std::string& me) {
    Fields out;
    EXPECT_EQ(as(me, "corvane/requestrival", wish, &out), "");
    return out["Request-Id"];
  }
  std::string matchingOf(const std::string& me, const std::string& requestId) {
    Fields out;
    const std::string error = as(me, "corvane/getmatchingid", {{"Request-Id", requestId}}, &out);
    return error.empty() ? out["Matching-Id"] : error;
  }
};

// A player's second search ends the first: its polls and withdrawal are refused, and another
// player meets the second.
TEST_F(SearchCatalogueTest, AnAccountsNewSearchReplacesItsLast) {
  const std::string first = search("FCA");
  const std::string second = search("FCA");
  EXPECT_EQ(matchingOf("FCA", second), "") << "one's own searches never meet";
  EXPECT_EQ(matchingOf("FCA", first), "INVALID_DATA");
  EXPECT_EQ(as("FCA", "corvane/cancelrival", {{"Request-Id", first}}), "INVALID_DATA");
  const std::string other = search("FCB");
  EXPECT_NE(matchingOf("FCB", other), "");
  EXPECT_EQ(matchingOf("FCB", other), matchingOf("FCA", second));
  // After the match, a new search of either is a new one.
  const std::string again = search("FCA");
  EXPECT_EQ(matchingOf("FCA", again), "");
  EXPECT_EQ(matchingOf("FCA", second), "INVALID_DATA");
}

// A request id seen on the way lets nobody else hear of its match: the listeners of a key are
// per player, and only its owner's is told.
TEST_F(SearchCatalogueTest, OnlyTheOwnersListenerHearsItsMatch) {
  const std::string waiting = search("FCA");
  store.addListener(waiting, "FCA");
  store.addListener(waiting, "FCC");
  search("FCB");
  const std::string told = store.matchingInfo(waiting, "FCA").value_or("");
  EXPECT_EQ(told.front(), '"') << told;
  EXPECT_EQ(store.matchingInfo(waiting, "FCC").value_or("(none)"), "") << "another's listener heard the match";
}

// A player keeps their 16 newest listeners; another player's stay whatever this one adds.
TEST_F(SearchCatalogueTest, APlayerKeepsTheirSixteenNewestListeners) {
  store.addListener("kept", "FCB");
  for (int i = 0; i < 17; ++i) store.addListener("k" + std::to_string(i), "FCA");
  for (int i = 0; i < 17; ++i) {
    EXPECT_EQ(store.matchingInfo("k" + std::to_string(i), "FCA").has_value(), i > 0) << "listener " << i;
  }
  EXPECT_TRUE(store.matchingInfo("kept", "FCB").has_value()) << "another player's listener went";
  store.addListener("k1", "FCA");
  EXPECT_TRUE(store.matchingInfo("k1", "FCA").has_value()) << "listening again keeps one";
}

// Request ids are drawn, not counted: no two share more of their digits than chance gives.
TEST_F(SearchCatalogueTest, RequestIdsAreUnguessable) {
  std::set<std::string> seen;
  std::string last;
  int mostShared = 0;
  for (int i = 0; i < 64; ++i) {
    const std::string id = search(i % 2 == 0 ? "FCA" : "FCC");
    ASSERT_EQ(id.size(), 33u) << id;
    EXPECT_EQ(id[0], 'r');
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 1), std::string::npos) << id;
    EXPECT_TRUE(seen.insert(id).second) << id << " twice";
    if (!last.empty()) {
      int shared = 0;
      for (std::size_t k = 1; k < id.size(); ++k) shared += id[k] == last[k] ? 1 : 0;
      mostShared = std::max(mostShared, shared);
    }
    last = id;
  }
  // 32 random hex digits share 2 on average; past 12 in 63 pairs is about one in 10^6.
  EXPECT_LE(mostShared, 12);
}

}  // namespace
