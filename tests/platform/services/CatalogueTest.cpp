/*
 * Drives the game's request catalogue, mostly in process: a path and a map of fields go in, an
 * error name (empty on success) and answer fields come out, while accounts, points, mailboxes and
 * notices live in an in-memory store. Two requestrival calls make a match, getmatchingid reads its
 * id, and a recordresult from each side closes it. The catalogue's time is a number the tests set
 * by hand; real time passes only where a ranked win waits for the other side's record and where
 * memory or speed is measured. The later tests load seed files from a folder and check the lists
 * served from them.
 */
#include "services/Catalogue.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "SeedFixture.h"
#include "ServiceFixture.h"

namespace {

using services::Catalogue;
using services::Fields;

// Holds one store, one clock and one catalogue for a test. The store and the clock are declared
// before the catalogue, so they are destroyed after it. Tests that need a catalogue without
// earlier wishes or matches build their own over the same store and clock.
class CatalogueTest : public ::testing::Test {
protected:
  services::Store store{":memory:"};
  // The catalogue reads this through its lambda, so adding to it moves the service's time with no
  // further call. It is a plain integer that requests on other threads read as well: the tests
  // change it only while no such request runs.
  int64_t clock = 1700000000;
  Catalogue catalogue{[this] { return clock; }};

  void SetUp() override {
    ASSERT_TRUE(store.addUser("FCA", "credential-a"));
    ASSERT_TRUE(store.addUser("FCB", "credential-b"));
  }
  // Runs one request as the account me, which the context carries as the session's user; a sender
  // or owner named in the fields is checked against it. The error name is returned, empty on
  // success. A null out sends the answer to a scratch map. This helper does not clear a map that
  // is passed in, so a reused one is handed on with its old fields.
  std::string as(const std::string& me, const std::string& path, const Fields& in, Fields* out = nullptr) {
    Fields scratch;
    services::RequestContext context{me, store};
    return catalogue.handle(path, in, out ? *out : scratch, context);
  }
};

TEST_F(CatalogueTest, MessagesCarryTheSessionsSenderAndReachOnlyTheirReceiver) {
  struct Case {
    const char* what;
    Fields in;
    const char* error;
  };
  // An id has to be the sender's own code, a hyphen and more. "FCAX-1" also starts with "FCA", so
  // comparing the first three characters alone would let it through. A quote inside an id would
  // break the list of ids, whose rows put the id in quotes. All of these are refused, which is why
  // FCB's box holds a single row further down.
  const Case cases[] = {
      {"another sender's prefix", {{"To-Friend-Code", "FCB"}, {"Message-Id", "FCB-1"}, {"Message", "x"}},
       "INVALID_DATA"},
      {"a longer code sharing the prefix", {{"To-Friend-Code", "FCB"}, {"Message-Id", "FCAX-1"}, {"Message", "x"}},
       "INVALID_DATA"},
      {"no hyphen", {{"To-Friend-Code", "FCB"}, {"Message-Id", "FCA"}, {"Message", "x"}}, "INVALID_DATA"},
      {"a quote in the id", {{"To-Friend-Code", "FCB"}, {"Message-Id", "FCA-1\""}, {"Message", "x"}},
       "INVALID_DATA"},
      {"an unknown receiver", {{"To-Friend-Code", "NONE"}, {"Message-Id", "FCA-1"}, {"Message", "x"}},
       "USER_NOT_EXIST"},
      {"too long", {{"To-Friend-Code", "FCB"}, {"Message-Id", "FCA-1"},
                    {"Message", std::string(Catalogue::kMaxMessageBytes + 1, 'm')}}, "INVALID_DATA"},
      {"no message", {{"To-Friend-Code", "FCB"}, {"Message-Id", "FCA-1"}}, "INVALID_DATA"},
  };
  for (const Case& c : cases) EXPECT_EQ(as("FCA", "corvane/sendmessage", c.in), c.error) << c.what;

  // The length 3 is given because a string made from the bare literal would end at the zero byte
  // and hold just "a". The same three bytes have to come back below, so the message travels as
  // bytes and not as C text.
  EXPECT_EQ(as("FCA", "corvane/sendmessage",
               {{"To-Friend-Code", "FCB"}, {"Message-Id", "FCA-12"}, {"Message", std::string("a\0b", 3)}}),
            "");
  Fields list;
  EXPECT_EQ(as("FCA", "corvane/getmessageid", {}, &list), "");
  EXPECT_EQ(list.at("Message-Id"), "") << "the sender's own box is empty";
  EXPECT_EQ(as("FCB", "corvane/getmessageid", {}, &list), "");
  EXPECT_EQ(list.at("Message-Id"), "\"FCA-12\",1700000001\n") << "after the clock's second";
  // The session's account decides which mailbox is searched, so the sender finds nothing under an
  // id it wrote itself. The failed try does not use the message up either: FCB still takes it
  // next.
  EXPECT_EQ(as("FCA", "corvane/receivemessage", {{"Message-Id", "FCA-12"}}), "MESSAGE_NOT_EXIST");
  Fields got;
  EXPECT_EQ(as("FCB", "corvane/receivemessage", {{"Message-Id", "FCA-12"}}, &got), "");
  EXPECT_EQ(got.at("Message"), std::string("a\0b", 3));
  EXPECT_EQ(as("FCB", "corvane/receivemessage", {{"Message-Id", "FCA-12"}}), "MESSAGE_NOT_EXIST") << "taken once";
}

TEST_F(CatalogueTest, UserInfoMastersAndTime) {
  Fields info;
  EXPECT_EQ(as("FCA", "corvane/getuserinfo", {{"Friend-Code", "FCB"}}), "INVALID_DATA") << "only one's own";
  EXPECT_EQ(as("FCA", "corvane/getuserinfo", {{"Friend-Code", "FCA"}}, &info), "");
  const std::string display = info.at("Display-Friend-Code");
  EXPECT_EQ(display, Catalogue::displayCandidate("FCA", 0));
  EXPECT_EQ(display.size(), 9u);
  EXPECT_EQ(display.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_FALSE(info.at("Support-Code").empty());

  // Two different errors: the first ID belongs to an account that has uploaded nothing yet, the
  // second to no account at all. The first works only because getuserinfo above has already tied
  // the ID to FCA.
  EXPECT_EQ(as("FCB", "corvane/downloadmaster", {{"Display-Friend-Code", display}}), "FILE_NOT_EXIST");
  EXPECT_EQ(as("FCB", "corvane/downloadmaster", {{"Display-Friend-Code", "000000000"}}), "USER_NOT_EXIST");
  // The first upload names another account than the session's and the second a file name that
  // climbs out of its folder; both are refused. The third is taken, and FCB then reads its data by
  // FCA's player ID.
  EXPECT_EQ(as("FCA", "corvane/uploadmaster",
               {{"Friend-Code", "FCB"}, {"File-Name", "master.dat"}, {"Data", "m"}, {"Party-Rank", "1"}}),
            "INVALID_DATA");
  EXPECT_EQ(as("FCA", "corvane/uploadmaster",
               {{"Friend-Code", "FCA"}, {"File-Name", "../x"}, {"Data", "m"}, {"Party-Rank", "1"}}),
            "INVALID_DATA");
  EXPECT_EQ(as("FCA", "corvane/uploadmaster",
               {{"Friend-Code", "FCA"}, {"File-Name", "master.dat"}, {"Data", "mine"}, {"Party-Rank", "1"}}),
            "");
  Fields master;
  EXPECT_EQ(as("FCB", "corvane/downloadmaster", {{"Display-Friend-Code", display}}, &master), "");
  EXPECT_EQ(master.at("Data"), "mine");

  Fields time;
  EXPECT_EQ(as("FCA", "time/getepoch", {}, &time), "");
  // The time is eight bytes, the lowest first: 1,700,000,000 is 0x6553F100, so the first byte is
  // zero. The length 8 is therefore spelled out, or the expected string would be empty.
  EXPECT_EQ(time.at("Time"), std::string("\x00\xf1\x53\x65\0\0\0\0", 8));
  EXPECT_EQ(as("FCA", "corvane/nothing", {}), "INVALID_DATA");
}

TEST_F(CatalogueTest, MatchingPairsTwoWishesAndRecordsEachSideOnce) {
  const Fields wish{{"Type", "2"}, {"Win-Rate", "50"}, {"Combat-Power", "900"}, {"Display-Friend-Code", ""},
                    {"Expand-Search", "0"}, {"Time-Out", "30"}, {"Battle-Name", "duel"}};
  Fields a, b;
  ASSERT_EQ(as("FCA", "corvane/requestrival", wish, &a), "");
  // Registered while nobody has answered the wish yet. FCA does not poll again after the match is
  // made, so the text that matchingInfo returns below can only have been put there by FCB's
  // request.
  store.addListener(a.at("Request-Id"), "FCA");
  Fields id;
  EXPECT_EQ(as("FCA", "corvane/getmatchingid", {{"Request-Id", a.at("Request-Id")}}, &id), "");
  EXPECT_EQ(id.at("Matching-Id"), "") << "nobody yet";
  EXPECT_EQ(as("FCB", "corvane/getmatchingid", {{"Request-Id", a.at("Request-Id")}}), "INVALID_DATA")
      << "another's request";
  // FCB's wish of another type does not meet FCA's waiting one. Its cancel succeeds, which an
  // already matched wish would refuse with ALREADY_MATCHED, and it leaves FCB without an open wish
  // before the next try.
  Fields other = wish;
  other["Type"] = "1";
  Fields c;
  ASSERT_EQ(as("FCB", "corvane/requestrival", other, &c), "");
  EXPECT_EQ(as("FCB", "corvane/cancelrival", {{"Request-Id", c.at("Request-Id")}}), "") << "unmatched: cancelled";
  Fields named = wish;
  named["Battle-Name"] = "another name";
  ASSERT_EQ(as("FCB", "corvane/requestrival", named, &b), "");
  EXPECT_EQ(as("FCA", "corvane/cancelrival", {{"Request-Id", a.at("Request-Id")}}), "ALREADY_MATCHED");
  EXPECT_EQ(as("FCB", "corvane/getmatchingid", {{"Request-Id", b.at("Request-Id")}}, &id), "");
  const std::string row = id.at("Matching-Id");
  ASSERT_EQ(row.front(), '"');
  // Takes the id out of the row's first pair of quotes. For a row starting with "ab", the search
  // from index 1 finds the closing quote at 3, and 3 - 1 = 2 characters are copied from index 1.
  // The comma and the match's stamp come after it.
  const std::string matchingId = row.substr(1, row.find('"', 1) - 1);
  EXPECT_EQ(row, "\"" + matchingId + "\",1700000000\n");
  EXPECT_EQ(store.matchingInfo(a.at("Request-Id"), "FCA").value_or(""), "\"" + matchingId + "\",1700000000")
      << "the waiting side's listener hears of the match";
  Fields rival;
  EXPECT_EQ(as("FCA", "corvane/getrival", {{"Matching-Id", matchingId}}, &rival), "");
  EXPECT_EQ(rival.at("Rival-Friend-Code"), "FCB");
  // What the two send each other orders after their match, whose stamp the clients compare.
  for (const char* n : {"FCB-1", "FCB-2"}) {
    // The clock stands still here, yet the two messages are stamped 1700000001 and 1700000002,
    // each one above the last and both above the match's 1700000000. Equal stamps would leave the
    // clients no order to go by.
    ASSERT_EQ(as("FCB", "corvane/sendmessage", {{"To-Friend-Code", "FCA"}, {"Message-Id", n}, {"Message", "x"}}), "");
  }
  Fields box;
  EXPECT_EQ(as("FCA", "corvane/getmessageid", {}, &box), "");
  EXPECT_EQ(box.at("Message-Id"), "\"FCB-1\",1700000001\n\"FCB-2\",1700000002\n");
  // The receiver's document-store listener hears of each at once, as the id list names it.
  EXPECT_EQ(store.popNotice("FCA"), std::optional<std::string>("\"FCB-1\",1700000001"));
  EXPECT_EQ(store.popNotice("FCA"), std::optional<std::string>("\"FCB-2\",1700000002"));
  // Only the receiver gets notices: FCB sent both messages and was sent none.
  EXPECT_EQ(store.popNotice("FCB"), std::nullopt);
  ASSERT_TRUE(store.addUser("FCC", "credential-c"));
  EXPECT_EQ(as("FCC", "corvane/getrival", {{"Matching-Id", matchingId}}), "INVALID_DATA") << "not in the match";

  // The win waits for the other side's record, which backs it.
  Fields points, won;
  std::string wonError;
  // A ranked win holds its request until the other side records or a wait runs out, so it needs a
  // thread of its own while this one records for FCB. The pause lets the win arrive first. Both
  // outputs of the thread are read only after the join.
  std::thread winner([&] {
    wonError = as("FCA", "corvane/recordresult", {{"Matching-Id", matchingId}, {"Battle-Result", "1"}, {"AI", "2"}},
                  &won);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // A refused record does not use up FCB's turn: its loss is still taken right after, and that is
  // what releases the waiting win.
  EXPECT_EQ(as("FCB", "corvane/recordresult", {{"Matching-Id", matchingId}, {"Battle-Result", "9"}, {"AI", "2"}}),
            "INVALID_DATA");
  EXPECT_EQ(as("FCB", "corvane/recordresult", {{"Matching-Id", matchingId}, {"Battle-Result", "2"}, {"AI", "2"}},
               &points),
            "");
  winner.join();
  EXPECT_EQ(wonError, "");
  EXPECT_EQ(won.at("Stage-Point"), "0");
  EXPECT_EQ(won.at("Change-Point"), "0") << "recorded at once, and nothing at stake";
  EXPECT_EQ(points.at("Stage-Point"), "0");
  EXPECT_EQ(points.at("Change-Point"), "0") << "no points to lose";
  EXPECT_EQ(as("FCA", "corvane/recordresult", {{"Matching-Id", matchingId}, {"Battle-Result", "1"}, {"AI", "2"}}),
            "INVALID_DATA")
      << "once per side";

  // A battle against the computer has to be begun before its result is recorded. Result 3 is
  // accepted with the clock unmoved, whereas a win that early is refused in a later test.
  EXPECT_EQ(as("FCA", "corvane/recordairesult", {{"Battle-Result", "1"}}), "INVALID_DATA") << "no AI battle begun";
  EXPECT_EQ(as("FCA", "corvane/startaibattle", {}), "");
  EXPECT_EQ(as("FCA", "corvane/recordairesult", {{"Battle-Result", "3"}}, &points), "");
  EXPECT_EQ(points.at("Stage-Point"), "0");
  EXPECT_EQ(points.at("Change-Point"), "0");

  // Each wish breaks one field. A time-out has to be a whole positive number, so "12x" is refused
  // and not read as 12. Types run from 1 to 3, so 0 and 4 are the first values outside on either
  // side.
  Fields bad = wish;
  bad["Time-Out"] = "0";
  EXPECT_EQ(as("FCA", "corvane/requestrival", bad), "INVALID_DATA");
  bad["Time-Out"] = "12x";
  EXPECT_EQ(as("FCA", "corvane/requestrival", bad), "INVALID_DATA");
  for (const char* type : {"0", "4", "x"}) {
    bad = wish;
    bad["Type"] = type;
    EXPECT_EQ(as("FCA", "corvane/requestrival", bad), "INVALID_DATA") << "type " << type;
  }
  Fields config;
  EXPECT_EQ(as("FCA", "corvane/getconfig", {}, &config), "");
  EXPECT_FALSE(config.at("Config").empty());
}

TEST(MatchingTest, SearchesMeetByTypeWantedIdAndRankedPointsButNeverByName) {
  using services::Seeker;
  // The values are, in order, the player's own ID, the type of search, the ID wanted (none when
  // empty), the ranked points and whether the search is a wide one.
  const Seeker a{"100000001", 1, "", 1000, false};
  struct Case {
    const char* what;
    Seeker a;
    Seeker b;
    bool meet;
  };
  // Points matter for type 2 alone: 1000 meets 1500 under type 1. Ranked searches meet up to 200
  // points apart, so 1000 meets 1200 but not 1201, and one wide search of the two is enough to
  // lift that, as with 1000 and 1900. Under type 3 each side has to want exactly the other.
  const Case cases[] = {
      {"any opponent", a, {"100000002", 1, "", 1500, false}, true},
      {"oneself", a, a, false},
      {"another type", a, {"100000002", 2, "", 1000, false}, false},
      {"by ID, both wanted", {"100000001", 3, "100000002", 1000, false}, {"100000002", 3, "100000001", 0, false}, true},
      {"by ID, another wanted", {"100000001", 3, "100000003", 1000, false}, {"100000002", 3, "100000001", 0, false},
       false},
      {"by ID, the other wants another", {"100000001", 3, "100000002", 1000, false},
       {"100000002", 3, "100000003", 1000, false}, false},
      {"ranked, close points", {"100000001", 2, "", 1000, false}, {"100000002", 2, "", 1200, false}, true},
      {"ranked, far points", {"100000001", 2, "", 1000, false}, {"100000002", 2, "", 1201, false}, false},
      {"ranked, far points, one wide search", {"100000001", 2, "", 1000, false}, {"100000002", 2, "", 1900, true},
       true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(services::seekersMeet(c.a, c.b), c.meet) << c.what;
    // The answer may not depend on which of the two was waiting and which came later, so each pair
    // is asked both ways.
    EXPECT_EQ(services::seekersMeet(c.b, c.a), c.meet) << c.what << ", the other way";
  }
}

// A wish past its time-out meets nobody, while its owner, whose own count of the time may end
// later, still polls it and withdraws it; long after, the service forgets it.
TEST_F(CatalogueTest, AWishPastItsTimeMeetsNobodyButItsOwnerStillWithdrawsIt) {
  const Fields wish{{"Type", "1"}, {"Win-Rate", "0"}, {"Combat-Power", "0"}, {"Display-Friend-Code", ""},
                    {"Expand-Search", "0"}, {"Time-Out", "30"}, {"Battle-Name", "A"}};
  struct Case {
    const char* what;
    int64_t later;    // seconds from the first wish to the second
    bool meet;        // the second meets the first
    const char* poll;  // the first's owner polls after that
  };
  // The time-out of 30 is exclusive: a wish 29 seconds old is met, one of 30 seconds is not. From
  // there the owner can still poll and cancel it, until kExpiredWishSeconds more have gone by;
  // then its request id is unknown and answers INVALID_DATA.
  const Case cases[] = {
      {"within the time", 29, true, ""},
      {"at the time", 30, false, ""},
      {"well past it", 100, false, ""},
      {"forgotten", 30 + Catalogue::kExpiredWishSeconds, false, "INVALID_DATA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new catalogue for each case, so a wish left over from the case before cannot be met. It
    // also lets the clock go back to its start below without any catalogue seeing time run
    // backwards.
    Catalogue fresh{[this] { return clock; }};
    const auto ask = [&](const std::string& me, const std::string& path, const Fields& in, Fields* out = nullptr) {
      Fields scratch;
      services::RequestContext context{me, store};
      return fresh.handle(path, in, out ? *out : scratch, context);
    };
    clock = 1700000000;
    Fields a, b, id;
    ASSERT_EQ(ask("FCA", "corvane/requestrival", wish, &a), "");
    clock += c.later;
    ASSERT_EQ(ask("FCB", "corvane/requestrival", wish, &b), "");
    ASSERT_EQ(ask("FCB", "corvane/getmatchingid", {{"Request-Id", b.at("Request-Id")}}, &id), "");
    EXPECT_EQ(!id.at("Matching-Id").empty(), c.meet);
    // A matched wish can no longer be withdrawn, so the checks below apply only to cases without a
    // match.
    if (c.meet) continue;
    EXPECT_EQ(ask("FCA", "corvane/getmatchingid", {{"Request-Id", a.at("Request-Id")}}, &id), c.poll);
    EXPECT_EQ(ask("FCA", "corvane/cancelrival", {{"Request-Id", a.at("Request-Id")}}), c.poll);
    // The second wish's time counts from its own request, so it is still open even where the first
    // has run out.
    EXPECT_EQ(ask("FCB", "corvane/cancelrival", {{"Request-Id", b.at("Request-Id")}}), "") << "the second waits on";
  }
}

// Of the wishes that fit, the one waiting longest is met, whatever its request id.
TEST_F(CatalogueTest, TheWishWaitingLongestIsMetFirst) {
  const Fields wish{{"Type", "1"}, {"Win-Rate", "0"}, {"Combat-Power", "0"}, {"Display-Friend-Code", ""},
                    {"Expand-Search", "0"}, {"Time-Out", "30"}, {"Battle-Name", "A"}};
  ASSERT_TRUE(store.addUser("FCC", "credential-c"));
  // Request ids differ from one catalogue to the next. If the choice went by id and not by age,
  // the older wish would win a round about half the time; eight rounds in a row would then pass
  // about once in 256 runs.
  for (int round = 0; round < 8; ++round) {
    Catalogue fresh{[this] { return clock; }};
    const auto ask = [&](const std::string& me, const std::string& path, const Fields& in, Fields* out) {
      services::RequestContext context{me, store};
      return fresh.handle(path, in, *out, context);
    };
    Fields first, second, late, id;
    // The first two each want B's player ID, so they never meet each other.
    Fields wantB = wish;
    // Both early wishes name FCB, so FCB's open wish fits either of them and the catalogue has to
    // choose. A wanted ID is respected under type 1 too, which keeps FCA and FCC from meeting each
    // other.
    wantB["Display-Friend-Code"] = Catalogue::displayCodeOf(store, "FCB");
    ASSERT_EQ(ask("FCA", "corvane/requestrival", wantB, &first), "");
    ASSERT_EQ(ask("FCC", "corvane/requestrival", wantB, &second), "");
    ASSERT_EQ(ask("FCB", "corvane/requestrival", wish, &late), "");
    ASSERT_EQ(ask("FCA", "corvane/getmatchingid", {{"Request-Id", first.at("Request-Id")}}, &id), "");
    EXPECT_FALSE(id.at("Matching-Id").empty()) << "round " << round;
    ASSERT_EQ(ask("FCC", "corvane/getmatchingid", {{"Request-Id", second.at("Request-Id")}}, &id), "");
    EXPECT_TRUE(id.at("Matching-Id").empty()) << "round " << round;
  }
}

TEST_F(CatalogueTest, OnlyRankedMatchesMovePoints) {
  Fields a, b, id, points;
  const Fields wish{{"Type", "1"}, {"Win-Rate", "0"}, {"Combat-Power", "0"}, {"Display-Friend-Code", ""},
                    {"Expand-Search", "0"}, {"Time-Out", "30"}, {"Battle-Name", "A"}};
  ASSERT_EQ(as("FCA", "corvane/requestrival", wish, &a), "");
  Fields other = wish;
  other["Battle-Name"] = "B";
  ASSERT_EQ(as("FCB", "corvane/requestrival", other, &b), "");
  // FCA was the waiting side: it learns of the match by polling the id of its own earlier request,
  // after FCB's request has made the match.
  ASSERT_EQ(as("FCA", "corvane/getmatchingid", {{"Request-Id", a.at("Request-Id")}}, &id), "");
  const std::string row = id.at("Matching-Id");
  ASSERT_FALSE(row.empty()) << "two names, one match";
  const std::string matchingId = row.substr(1, row.find('"', 1) - 1);
  EXPECT_EQ(as("FCA", "corvane/recordresult", {{"Matching-Id", matchingId}, {"Battle-Result", "1"}, {"AI", "2"}},
               &points),
            "");
  EXPECT_EQ(points.at("Stage-Point"), "0");
  EXPECT_EQ(points.at("Change-Point"), "0");
}

// The same two meet again while a message of their last match is still in a box: the new
// match is stamped at or above it, so the clients take it as old.
TEST_F(CatalogueTest, AMatchIsStampedAboveTheMessagesBeforeIt) {
  const Fields wish{{"Type", "1"}, {"Win-Rate", "0"}, {"Combat-Power", "0"}, {"Display-Friend-Code", ""},
                    {"Expand-Search", "0"}, {"Time-Out", "30"}, {"Battle-Name", "A"}};
  // Each call makes one match of the same two and returns its stamp, the number after the comma;
  // stoull stops at the newline behind it. A second call works while the first match is still
  // unrecorded.
  const auto meet = [&]() {
    Fields a, b, id;
    EXPECT_EQ(as("FCA", "corvane/requestrival", wish, &a), "");
    EXPECT_EQ(as("FCB", "corvane/requestrival", wish, &b), "");
    EXPECT_EQ(as("FCB", "corvane/getmatchingid", {{"Request-Id", b.at("Request-Id")}}, &id), "");
    const std::string row = id.at("Matching-Id");
    return std::stoull(row.substr(row.find(',') + 1));
  };
  EXPECT_EQ(meet(), 1700000000u);
  for (const char* n : {"FCB-1", "FCB-2", "FCB-3"}) {
    ASSERT_EQ(as("FCB", "corvane/sendmessage", {{"To-Friend-Code", "FCA"}, {"Message-Id", n}, {"Message", "x"}}), "");
  }
  Fields box;
  EXPECT_EQ(as("FCA", "corvane/getmessageid", {}, &box), "");
  EXPECT_EQ(box.at("Message-Id"), "\"FCB-1\",1700000001\n\"FCB-2\",1700000002\n\"FCB-3\",1700000003\n")
      << "the stamps ran ahead of the clock";
  // The clock still reads 1700000000, but the last message was stamped 1700000003, and the new
  // match takes the higher of the two. The message after it gets 1700000004, so a client comparing
  // stamps can tell the left messages from the new one.
  EXPECT_EQ(meet(), 1700000003u) << "the left messages are not newer than the new match";
  ASSERT_EQ(as("FCB", "corvane/sendmessage", {{"To-Friend-Code", "FCA"}, {"Message-Id", "FCB-4"}, {"Message", "x"}}), "");
  EXPECT_EQ(as("FCA", "corvane/getmessageid", {}, &box), "");
  EXPECT_NE(box.at("Message-Id").find("\"FCB-4\",1700000004\n"), std::string::npos) << "a new one is newer";
}

// Neither a claimed win nor a flood of one's messages comes at another player's cost.
TEST_F(CatalogueTest, AnInventedWinEarnsNothingAndAFullBoxTakesTheOpponent) {
  Fields points;
  ASSERT_EQ(as("FCA", "corvane/startaibattle", {}), "");
  // The refusal does not end the battle: the same win is accepted once the clock has moved on by
  // the shortest duel, without a second startaibattle.
  EXPECT_EQ(as("FCA", "corvane/recordairesult", {{"Battle-Result", "1"}}), "INVALID_DATA") << "won at once";
  clock += services::RankedRule::kShortestDuelSeconds;
  EXPECT_EQ(as("FCA", "corvane/recordairesult", {{"Battle-Result", "1"}}, &points), "");
  EXPECT_EQ(points.at("Change-Point"), "30");

  const Fields wish{{"Type", "1"},           {"Display-Friend-Code", ""}, {"Expand-Search", "0"},
                    {"Time-Out", "30"},       {"Battle-Name", "duel"}};
  Fields a, b;
  ASSERT_EQ(as("FCA", "corvane/requestrival", wish, &a), "");
  ASSERT_EQ(as("FCB", "corvane/requestrival", wish, &b), "");
  // A request id is all another player would need to listen in its owner's place.
  EXPECT_EQ(a.at("Request-Id").size(), 33u);
  EXPECT_NE(a.at("Request-Id"), b.at("Request-Id"));
  const auto send = [&](const std::string& from, int n) {
    return as(from, "corvane/sendmessage",
              {{"To-Friend-Code", "FCA"}, {"Message-Id", from + "-" + std::to_string(n)}, {"Message", "m"}});
  };
  for (const char* stranger : {"FS1", "FS2", "FS3", "FS4", "FS5"}) ASSERT_TRUE(store.addUser(stranger, stranger));
  // Four strangers with a full share each fill FCA's box exactly: all their messages are accepted,
  // and the first message of a fifth is refused. They send in turns, so FS1-0 is the oldest
  // message in the box.
  for (int n = 0; n < static_cast<int>(Catalogue::kMaxMessagesPerSender); ++n) {
    for (const char* stranger : {"FS1", "FS2", "FS3", "FS4"}) ASSERT_EQ(send(stranger, n), "");
  }
  EXPECT_EQ(send("FS1", 999), "INVALID_DATA") << "past the sender's share";
  EXPECT_EQ(send("FS5", 0), "INVALID_DATA") << "a full box, no match";
  // A sender matched with the receiver gets into a full box, and the oldest stranger's message
  // makes room for it: FCB-0 is then in the list and FS1-0 is gone.
  EXPECT_EQ(send("FCB", 0), "") << "the opponent's message";
  Fields ids;
  ASSERT_EQ(as("FCA", "corvane/getmessageid", {}, &ids), "");
  EXPECT_NE(ids.at("Message-Id").find("\"FCB-0\""), std::string::npos);
  EXPECT_EQ(ids.at("Message-Id").find("\"FS1-0\""), std::string::npos) << "the oldest stranger's went";
}

// A ranked match of a and b on the catalogue: its matching id.
std::string rankedMatch(Catalogue& catalogue, services::Store& store, const std::string& a, const std::string& b,
                        const char* type = "2") {
  // Here a waits, b meets it, and the id is read from b's side. The checks are EXPECTs because an
  // ASSERT cannot be used in a function that returns a value; an empty id tells the caller that no
  // match was made. Under type 2 the two accounts have to stand within 200 points of each other.
  const Fields wish{{"Type", type},     {"Display-Friend-Code", ""}, {"Expand-Search", "0"},
                    {"Time-Out", "30"}, {"Battle-Name", "ranked"}};
  Fields wa, wb, id;
  services::RequestContext ca{a, store}, cb{b, store};
  EXPECT_EQ(catalogue.handle("corvane/requestrival", wish, wa, ca), "");
  EXPECT_EQ(catalogue.handle("corvane/requestrival", wish, wb, cb), "");
  EXPECT_EQ(catalogue.handle("corvane/getmatchingid", {{"Request-Id", wb.at("Request-Id")}}, id, cb), "");
  const std::string row = id.at("Matching-Id");
  return row.empty() ? std::string() : row.substr(1, row.find('"', 1) - 1);
}

// Each side's points of a ranked match move only as both records settle them: a claimed win
// the other does not back never earns, and a side that records nothing claims no gain.
TEST_F(CatalogueTest, RankedResultsCountAsBothRecordsSettleThem) {
  // One match and its settlement. The answered changes and the final points are held apart because
  // a late record can still move the points of a side that has already had its answer.
  struct Case {
    const char* what;
    int32_t startA, startB;
    const char* claimA;  // "Battle-Result": 1 a win, 2 a loss, 3 no contest
    const char* claimB;  // nullptr: b records nothing
    bool bLate;          // b records once a was answered
    int32_t changeA, changeB;  // as answered
    int32_t pointA, pointB;    // afterwards
    int64_t later = services::RankedRule::kShortestDuelSeconds;  // from the match to the records
    bool newA = false;   // a first held points just now
    const char* type = "2";
  };
  constexpr int64_t kShortest = services::RankedRule::kShortestDuelSeconds;
  // An honest pair at 100 and 120 moves 30 points, to 130 and 90. Two wins contradict each other
  // and cost both 30. A loser at 10 can lose only 10, while the winner still gets 30. A lone win
  // is answered with 0; if the other's loss arrives later, the winner's stored points still rise
  // to 130, but if a second win arrives, they fall to 70.
  const Case cases[] = {
      {"an honest pair", 100, 120, "1", "2", false, 30, -30, 130, 90},
      {"an honest pair, the other way", 100, 120, "2", "1", false, -30, 30, 70, 150},
      {"both claim the win", 100, 120, "1", "1", false, -30, -30, 70, 90},
      {"both claim the loss", 100, 120, "2", "2", false, -30, -30, 70, 90},
      {"both no contest", 100, 120, "3", "3", false, 0, 0, 100, 120},
      {"no contest against a win", 100, 120, "3", "1", false, -30, 0, 70, 120},
      {"an account at 0 feeds nothing", 0, 40, "2", "1", false, 0, 0, 0, 40},
      {"an account at 0 takes nothing", 0, 40, "1", "1", false, 0, 0, 0, 40},
      {"no contest from an account at 0 against a win", 0, 40, "3", "1", false, 0, 0, 0, 40},
      {"an account too new neither feeds nor takes", 100, 120, "2", "1", false, 0, 0, 100, 120, kShortest, true},
      {"records sooner than the shortest duel", 100, 120, "1", "2", false, 0, 0, 100, 120, kShortest - 1},
      {"a lone win sooner than the shortest duel", 100, 120, "1", nullptr, false, 0, 0, 100, 120, kShortest - 1},
      {"a match against any opponent", 100, 120, "1", "2", false, 0, 0, 100, 120, kShortest, false, "1"},
      {"a loss takes what is left", 10, 40, "2", "1", false, -10, 30, 0, 70},
      {"a lone win earns nothing, the silent side loses", 100, 120, "1", nullptr, false, 0, 0, 100, 90},
      {"a lone win, the silent side at 0", 100, 0, "1", nullptr, false, 0, 0, 100, 0},
      {"a lone loss", 100, 120, "2", nullptr, false, -30, 0, 70, 120},
      {"a lone no contest", 100, 120, "3", nullptr, false, 0, 0, 100, 120},
      {"a late loss backs the lone win", 100, 120, "1", "2", true, 0, -30, 130, 90},
      {"a late win against the lone win", 100, 120, "1", "1", true, 0, -30, 70, 90},
      {"a late win against a lone loss", 100, 120, "2", "1", true, -30, 30, 70, 150},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The store is shared by all cases, so each case needs new account names. The number is raised
    // only in the second name: both players of a case carry the same one.
    const std::string a = "RA" + std::to_string(n), b = "RB" + std::to_string(n++);
    ASSERT_TRUE(store.addUser(a, a));
    ASSERT_TRUE(store.addUser(b, b));
    store.moveStagePoint(a, c.startA, 0);
    store.moveStagePoint(b, c.startB, 0);
    // An account counts as at stake once it has held points for a day, so both are marked a day
    // back. With newA set, the first is marked at the current clock instead, and then neither
    // side's points move.
    store.markStakeSince(a, c.newA ? clock : clock - services::RankedRule::kDay);
    store.markStakeSince(b, clock - services::RankedRule::kDay);
    // A pair that records together never meets the wait; one side alone meets a short one.
    const bool together = c.claimB != nullptr && !c.bLate;
    // The last argument is how long a lone record waits in real time. Twenty seconds for a pair
    // keeps a slow machine from ending the wait before the second record comes; 50 ms for one side
    // alone keeps the test short.
    Catalogue ranked{[this] { return clock; }, Catalogue::Seeds(),
                     together ? std::chrono::milliseconds(20000) : std::chrono::milliseconds(50)};
    const std::string id = rankedMatch(ranked, store, a, b, c.type);
    ASSERT_FALSE(id.empty());
    // Moved after the match was made and before either record, since the length of the battle is
    // the clock's distance between the two.
    clock += c.later;
    const auto record = [&](const std::string& me, const char* claim, Fields& out) {
      services::RequestContext context{me, store};
      return ranked.handle("corvane/recordresult", {{"Matching-Id", id}, {"Battle-Result", claim}, {"AI", "2"}}, out,
                           context);
    };
    Fields outA, outB;
    std::string errorA, errorB;
    // Three orders come out of the lines below. A pair that records together has the first waiting
    // while the second records; a late second starts only after the first was answered and joined;
    // a lone first is joined with no second at all. The first's outputs are read after the join in
    // each of them.
    std::thread first([&] { errorA = record(a, c.claimA, outA); });
    if (c.bLate) first.join();
    // a's record comes first: one that waits is waiting when b's comes.
    if (together) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (c.claimB != nullptr) errorB = record(b, c.claimB, outB);
    if (first.joinable()) first.join();
    EXPECT_EQ(errorA, "");
    // Stage-Point is the figure before the change: a winner starting at 100 is answered 100 and
    // 30, while the store then holds 130.
    EXPECT_EQ(outA.at("Stage-Point"), std::to_string(c.startA));
    EXPECT_EQ(outA.at("Change-Point"), std::to_string(c.changeA));
    if (c.claimB != nullptr) {
      EXPECT_EQ(errorB, "");
      EXPECT_EQ(outB.at("Stage-Point"), std::to_string(c.startB));
      EXPECT_EQ(outB.at("Change-Point"), std::to_string(c.changeB));
    }
    EXPECT_EQ(store.stagePoint(a).value_or(-1), c.pointA);
    EXPECT_EQ(store.stagePoint(b).value_or(-1), c.pointB);
    Fields again;
    EXPECT_EQ(record(a, "1", again), "INVALID_DATA") << "once per side";
  }
}



// The sanitizers keep freed memory in quarantine: there a growth of memory is only reported.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryReportOnly = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature and GCC through the macro above. The test is
// nested because a preprocessor without __has_feature could not parse its call inside the same
// condition as the defined check.
constexpr bool kMemoryReportOnly = true;
#else
constexpr bool kMemoryReportOnly = false;
#endif
#else
constexpr bool kMemoryReportOnly = false;
#endif

// Seconds a measuring run lasts: short in the suite, longer when asked for.
double runSeconds(const char* variable, double suite) {
  // Without the variable, or with a text that atof reads as zero or less, the suite's own duration
  // is used.
  const char* asked = std::getenv(variable);
  return asked != nullptr && std::atof(asked) > 0 ? std::atof(asked) : suite;
}

// The process's resident bytes now.
int64_t residentBytes() {
  // The second number of statm is the resident size in pages, hence the multiplication by the page
  // size. If the file cannot be read, the result is 0.
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// Pairs each playing one match after another (oneMatch(pair), false when it failed) while the
// process's resident memory is read after a warm-up and after the run: the growth a match.
void growthOfMatches(const char* where, int pairs, double seconds, std::chrono::milliseconds warmUp, int64_t least,
                     const std::function<bool(int)>& oneMatch) {
  // Shared by the workers and this thread. Workers look at it between matches, so after 2 is set
  // each finishes the match it is in and stops. A match counts as measured when it ends during
  // phase 1, even if it began in the warm-up.
  std::atomic<int> phase{0};  // 0 warming up, 1 measured, 2 done
  std::atomic<int64_t> measured{0}, failed{0};
  std::vector<std::thread> threads;
  for (int p = 0; p < pairs; ++p) {
    threads.emplace_back([&, p] {
      while (phase != 2) {
        // Called from all the pair threads at once, each with its own number, so a callback may
        // share between pairs only what can be used from several threads.
        if (!oneMatch(p)) ++failed;
        if (phase == 1) ++measured;
      }
    });
  }
  std::this_thread::sleep_for(warmUp);
  const int64_t before = residentBytes();
  phase = 1;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const int64_t after = residentBytes();
  const int64_t matches = measured.load();
  phase = 2;
  // All threads are joined before the first check that can return: they hold references to the
  // locals here, and destroying a thread that was not joined ends the process.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failed.load(), 0);
  // The strict comparison also keeps the division below from dividing by zero, as long as least is
  // not negative.
  ASSERT_GT(matches, least) << "too few matches to tell";
  const double perMatch = static_cast<double>(after - before) / static_cast<double>(matches);
  std::printf("%lld matches of %d pairs%s in %.1f s: resident memory %+lld bytes, %.2f bytes a match\n",
              static_cast<long long>(matches), pairs, where, seconds, static_cast<long long>(after - before), perMatch);
  if (!kMemoryReportOnly) {
    // Growth is spread over the matches: 40,000 bytes over 1,000 matches would be 40.0 each and
    // fail, 39,000 bytes would pass. Growth that does not depend on the matches therefore weighs
    // less the longer the run lasts.
    EXPECT_LT(perMatch, 40.0);
  }
}

// A wish for any opponent. Threads that use it side by side on one catalogue could be matched
// across pairs, so the growth tests override its type and wanted ID.
const Fields kWish{{"Type", "1"}, {"Display-Friend-Code", ""}, {"Expand-Search", "0"}, {"Time-Out", "30"},
                   {"Battle-Name", "duel"}};

// A match of a and b (a waits, b meets it): its matching id, empty when none was made.
std::string meet(Catalogue& catalogue, services::Store& store, const std::string& a, const std::string& b,
                 const Fields& wishA = kWish, const Fields& wishB = kWish) {
  // Unlike rankedMatch, this reports nothing to the test framework and answers a refused step with
  // an empty id. That lets worker threads and timed loops call it and judge the result themselves.
  Fields wa, wb, id;
  services::RequestContext ca{a, store}, cb{b, store};
  if (!catalogue.handle("corvane/requestrival", wishA, wa, ca).empty()) return std::string();
  if (!catalogue.handle("corvane/requestrival", wishB, wb, cb).empty()) return std::string();
  if (!catalogue.handle("corvane/getmatchingid", {{"Request-Id", wb.at("Request-Id")}}, id, cb).empty()) {
    return std::string();
  }
  const std::string row = id.at("Matching-Id");
  return row.empty() ? std::string() : row.substr(1, row.find('"', 1) - 1);
}

// A ranked match let go before both recorded is forgotten by the results: nothing of it is
// held for a record that can come no more, and a record of that id starts afresh.
TEST_F(CatalogueTest, ResultsForgetAMatchLetGoBeforeBothRecorded) {
  ASSERT_TRUE(store.addUser("FR1", "r1"));
  ASSERT_TRUE(store.addUser("FR2", "r2"));
  store.moveStagePoint("FR1", 100, 0);
  store.moveStagePoint("FR2", 100, 0);
  store.markStakeSince("FR1", 0);
  store.markStakeSince("FR2", 0);
  // Both at stake and the battle long enough, so only the forgetting keeps the win from counting.
  services::RankedRule rule;
  // With no waiting time for new accounts and both marked from 0, the two are at stake at once.
  // Each holds 100 points, so a loss has something to take.
  rule.newAccountSeconds = 0;
  services::Results results{std::chrono::milliseconds(20), rule};
  const std::string players[2] = {"FR1", "FR2"};
  Fields lost, won;
  const int64_t made = 1000, now = made + rule.shortestDuelSeconds;
  // Side 0 records a loss alone and is answered -30. If the results still held it, side 1's win on
  // the same id would be backed by it and earn 30; after forget the win stands alone, waits its 20
  // ms, gets 0, and FR2 stays at 100.
  results.record(store, "m7", players, 0, services::Claim::Loss, made, now, 0, 30, lost);
  EXPECT_EQ(lost.at("Change-Point"), "-30");
  results.forget("m7");
  results.record(store, "m7", players, 1, services::Claim::Win, made, now, 0, 30, won);
  EXPECT_EQ(won.at("Change-Point"), "0") << "the loss it would settle against is forgotten";
  EXPECT_EQ(store.stagePoint("FR2").value_or(-1), 100);
}

// A match is held while a side may still record: until both did, or until its time is past.
TEST_F(CatalogueTest, AMatchIsLetGoOnceBothSidesRecordOrItsTimeIsPast) {
  struct Case {
    const char* what;
    bool aRecords, bRecords;
    int64_t later;           // seconds until b looks again
    const char* rival;       // b's getrival then
    const char* lateRecord;  // b's record then, when it had not recorded
  };
  // A match lives kMatchSeconds from the time it was made: one second less and it still answers,
  // at the full time it is gone, whether one side recorded or none did. Once both have recorded it
  // goes at once, without any time passing.
  const Case cases[] = {
      {"both recorded", true, true, 0, "INVALID_DATA", nullptr},
      {"one recorded, the other late", true, false, 3600, "", ""},
      {"none recorded, just within its time", false, false, Catalogue::kMatchSeconds - 1, "", ""},
      {"none recorded, past its time", false, false, Catalogue::kMatchSeconds, "INVALID_DATA", "INVALID_DATA"},
      {"one recorded, past its time", true, false, Catalogue::kMatchSeconds, "INVALID_DATA", "INVALID_DATA"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share the fixture's catalogue and its clock, which only moves forward, so new
    // accounts keep one case's matches out of the next.
    const std::string a = "LA" + std::to_string(n), b = "LB" + std::to_string(n++);
    ASSERT_TRUE(store.addUser(a, a));
    ASSERT_TRUE(store.addUser(b, b));
    const std::string id = meet(catalogue, store, a, b);
    ASSERT_FALSE(id.empty());
    // Result 3, no contest, in a match of type 1: nothing is at stake in it.
    const Fields record{{"Matching-Id", id}, {"Battle-Result", "3"}, {"AI", "2"}};
    if (c.aRecords) {
      EXPECT_EQ(as(a, "corvane/recordresult", record), "");
    }
    if (c.bRecords) {
      EXPECT_EQ(as(b, "corvane/recordresult", record), "");
    }
    clock += c.later;
    Fields rival;
    EXPECT_EQ(as(b, "corvane/getrival", {{"Matching-Id", id}}, &rival), c.rival);
    if (*c.rival == '\0') {
      EXPECT_EQ(rival.at("Rival-Friend-Code"), a);
    }
    if (c.lateRecord != nullptr) {
      EXPECT_EQ(as(b, "corvane/recordresult", record), c.lateRecord);
    }
  }
}

// An account plays one battle at a time: past its share of matches its oldest goes (and with
// it the opponent's place in its full mailbox), the others stay; no other pair's is touched.
TEST_F(CatalogueTest, AnAccountKeepsItsNewestMatchesAndTheirPlaceInItsMailbox) {
  std::vector<std::string> rivals, ids;
  // The loop runs once more than an account's share of matches. With the share of 4 that a later
  // test asserts, FCA plays KR0 to KR4, and the fifth match pushes out the one with KR0.
  for (std::size_t n = 0; n <= Catalogue::kMatchesPerAccount; ++n) {
    rivals.push_back("KR" + std::to_string(n));
    ASSERT_TRUE(store.addUser(rivals.back(), rivals.back()));
    ids.push_back(meet(catalogue, store, "FCA", rivals.back()));
    ASSERT_FALSE(ids.back().empty());
  }
  // KR0 gets a new match, but with FCB. It is checked in two ways: it lives on although FCA's
  // oldest was let go, and it gives KR0 no place in FCA's mailbox at the end.
  const std::string other = meet(catalogue, store, "FCB", rivals.front());
  for (std::size_t n = 0; n < ids.size(); ++n) {
    EXPECT_EQ(as(rivals[n], "corvane/getrival", {{"Matching-Id", ids[n]}}), n == 0 ? "INVALID_DATA" : "") << n;
  }
  EXPECT_EQ(as("FCB", "corvane/getrival", {{"Matching-Id", other}}), "") << "another pair's";
  // A full box of strangers' messages: the opponents of live matches still find room.
  for (const char* stranger : {"KS1", "KS2", "KS3", "KS4"}) {
    ASSERT_TRUE(store.addUser(stranger, stranger));
    for (std::size_t n = 0; n < Catalogue::kMaxMessagesPerSender; ++n) {
      ASSERT_EQ(as(stranger, "corvane/sendmessage",
                   {{"To-Friend-Code", "FCA"}, {"Message-Id", std::string(stranger) + "-" + std::to_string(n)},
                    {"Message", "m"}}),
                "");
    }
  }
  const auto send = [&](const std::string& from) {
    return as(from, "corvane/sendmessage", {{"To-Friend-Code", "FCA"}, {"Message-Id", from + "-1"}, {"Message", "m"}});
  };
  // Room in a full box depends on a live match with the receiver. KR4 and KR1 still have one with
  // FCA and get in; KR0's was let go, so it is treated like any stranger although it is matched
  // elsewhere.
  EXPECT_EQ(send(rivals.back()), "") << "the newest opponent";
  EXPECT_EQ(send(rivals[1]), "") << "an older opponent still matched";
  EXPECT_EQ(send(rivals.front()), "INVALID_DATA") << "the opponent of the match let go";
}

// Many matches held and a crowd sending to a full mailbox hold up no honest pair: whether a
// sender has a match with the receiver is found without a look at every match.
TEST_F(CatalogueTest, AnHonestPairsSearchStaysQuickBesideManyMatchesAndAFullBoxFlood) {
  // The receiver's box full of strangers' messages.
  for (int s = 0; s < 4; ++s) {
    // Four strangers with a full share each fill the box, so each later send to FCB has to find
    // out whether its sender is matched with FCB. That lookup is the work whose cost this test
    // watches.
    const std::string stranger = "FILL" + std::to_string(s);
    ASSERT_TRUE(store.addUser(stranger, stranger));
    for (std::size_t n = 0; n < Catalogue::kMaxMessagesPerSender; ++n) {
      ASSERT_EQ(as(stranger, "corvane/sendmessage",
                   {{"To-Friend-Code", "FCB"}, {"Message-Id", stranger + "-" + std::to_string(n)}, {"Message", "m"}}),
                "");
    }
  }
  for (int s = 0; s < 16; ++s) ASSERT_TRUE(store.addUser("FLOOD" + std::to_string(s), "flood" + std::to_string(s)));
  ASSERT_TRUE(store.addUser("HONEST1", "h1"));
  ASSERT_TRUE(store.addUser("HONEST2", "h2"));
  // An honest pair's search, search and poll while 16 more strangers send on: the milliseconds
  // of each, sorted, and how many sends the flood made.
  int round = 0;
  // Runs one round: starts the flood, times 100 meetings of the honest pair, stops the flood and
  // returns the sorted times. It is called once before and once after the many matches are made,
  // so the two rounds can be compared on the same machine.
  const auto measure = [&](int64_t& sent) {
    std::atomic<bool> stop{false};
    std::atomic<int64_t> sends{0};
    std::vector<std::thread> senders;
    for (int s = 0; s < 16; ++s) {
      senders.emplace_back([&, s] {
        const std::string sender = "FLOOD" + std::to_string(s);
        for (int n = 0; !stop; ++n) {
          // The answer is ignored, because a refused send does the lookup as well. The round is
          // part of the id, so the second round does not repeat ids of the first.
          as(sender, "corvane/sendmessage",
             {{"To-Friend-Code", "FCB"}, {"Message-Id", sender + "-" + std::to_string(round) + "-" + std::to_string(n)},
              {"Message", "m"}});
          ++sends;
        }
      });
    }
    // Measured while the flood is in full swing, a little apart.
    while (sends < 200) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::vector<double> millis;
    for (int n = 0; n < 100; ++n) {
      // A short pause between samples, outside the measured span, so they are spread over the
      // flood and do not follow each other directly.
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      const auto began = std::chrono::steady_clock::now();
      const std::string id = meet(catalogue, store, "HONEST1", "HONEST2");
      millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
      // An ASSERT would not compile in a lambda that returns a value, and leaving here would also
      // skip the joins below.
      EXPECT_FALSE(id.empty());
    }
    // The senders are joined before the round is raised and the count is copied: they read the
    // round and write the count, and after the join both belong to this thread alone.
    stop = true;
    for (std::thread& t : senders) t.join();
    ++round;
    sent = sends;
    std::sort(millis.begin(), millis.end());
    return millis;
  };
  int64_t sentAlone = 0;
  const std::vector<double> alone = measure(sentAlone);

  // Groups of five, each two of a group matched once: every account at its share of matches.
  constexpr int kGroup = 5, kMatches = 50000;
  // Five accounts give 5 * 4 / 2 = 10 matches a group, and each account plays 4 of them, exactly
  // its share. With a smaller share older matches would be pushed out and fewer than 50,000 held.
  // The total takes 5,000 groups and 25,000 accounts.
  static_assert(kGroup - 1 == static_cast<int>(Catalogue::kMatchesPerAccount));
  int made = 0;
  for (int g = 0; made < kMatches; ++g) {
    std::string names[kGroup];
    for (int i = 0; i < kGroup; ++i) {
      names[i] = "G" + std::to_string(g) + "-" + std::to_string(i);
      ASSERT_TRUE(store.addUser(names[i], names[i]));
    }
    for (int i = 0; i < kGroup; ++i) {
      for (int j = i + 1; j < kGroup; ++j) {
        ASSERT_FALSE(meet(catalogue, store, names[i], names[j]).empty());
        ++made;
      }
    }
  }
  int64_t sent = 0;
  const std::vector<double> beside = measure(sent);
  // The times are sorted, so index 50 of the 100 is the median and the last one the worst. Only
  // the median is checked; the worst is just printed.
  const double p50 = beside[beside.size() / 2], p50Alone = alone[alone.size() / 2];
  std::printf("an honest pair's search, search and poll beside %d matches and %lld sends to a full box: p50 %.3f ms, "
              "worst %.3f ms (with no matches held and %lld sends: p50 %.3f ms)\n",
              made, static_cast<long long>(sent), p50, beside.back(), static_cast<long long>(sentAlone), p50Alone);
  // Within 5 ms; on a machine so loaded that the same flood alone takes longer, within a few
  // times what it takes there.
  EXPECT_LT(p50, std::max(5.0, 3 * p50Alone));
}

// Pairs that meet by player ID and both record, match after match: the catalogue holds no
// more memory for it (the figure a match of the growth over a run after a warm-up).
TEST_F(CatalogueTest, MatchesOfPairsThatBothRecordHoldNoMemory) {
  constexpr int kPairs = 8;
  const double seconds = runSeconds("CORVANE_MATCH_GROWTH_SECONDS", 3.0);
  std::vector<std::string> players;
  for (int n = 0; n < 2 * kPairs; ++n) {
    players.push_back("PG" + std::to_string(n));
    ASSERT_TRUE(store.addUser(players.back(), players.back()));
  }
  // The fixture's clock stands still during the run, so no match is let go by age: what is freed
  // is freed by the two records. Eight pairs warm up for 700 ms and have to finish more than 1,000
  // measured matches.
  growthOfMatches("", kPairs, seconds, std::chrono::milliseconds(700), 1000, [&](int p) {
    // Pair p owns the players 2p and 2p + 1, for example PG6 and PG7 for pair 3, so no account is
    // used by two threads.
    const std::string& a = players[2 * static_cast<std::size_t>(p)];
    const std::string& b = players[2 * static_cast<std::size_t>(p) + 1];
    Fields wishA = kWish, wishB = kWish;
    // By player ID, each wants the other. With wishes for any opponent, the eight threads would be
    // matched across pairs and the two records would not belong to the match the thread expects.
    wishA["Type"] = wishB["Type"] = "3";
    wishA["Display-Friend-Code"] = Catalogue::displayCodeOf(store, b);
    wishB["Display-Friend-Code"] = Catalogue::displayCodeOf(store, a);
    const std::string id = meet(catalogue, store, a, b, wishA, wishB);
    Fields out;
    const Fields record{{"Matching-Id", id}, {"Battle-Result", "3"}, {"AI", "2"}};
    services::RequestContext ca{a, store}, cb{b, store};
    // Both records are needed for the match to be let go. A refused one returns false, which
    // growthOfMatches counts as failed and reports at the end.
    return !id.empty() && catalogue.handle("corvane/recordresult", record, out, ca).empty() &&
           catalogue.handle("corvane/recordresult", record, out, cb).empty();
  });
}

// The same through the service, as players' clients meet: each pair on addresses of its own,
// each player on a kept connection.
TEST(CatalogueServiceTest, MatchesThroughTheServiceOfPairsThatBothRecordHoldNoMemory) {
  constexpr int kPairs = 8;
  const double seconds = runSeconds("CORVANE_SERVICE_MATCH_GROWTH_SECONDS", 3.0);
  servicefixture::RunningService service;
  // The service's time is fixed, so here too no match runs out by age during the measurement.
  services::addCatalogue(*service, [] { return int64_t{1700000000}; });
  struct Player {
    std::unique_ptr<servicefixture::Client> client;
    std::string code, token, display;
  };
  std::vector<Player> players(2 * kPairs);
  for (int n = 0; n < 2 * kPairs; ++n) {
    Player& p = players[static_cast<std::size_t>(n)];
    p.client = std::make_unique<servicefixture::Client>(service->port(), service->certificatePath(),
                                                        "127.0.1." + std::to_string(1 + n));
    std::tie(p.code, p.token) = p.client->account("uuid-growth-" + std::to_string(n));
    ASSERT_FALSE(p.token.empty());
    // Over the service a path starts with "custom/", and the session comes from the token and not
    // from a context built by the test. If the answer lacks the field, the lookup makes an empty
    // text, which the length check then catches.
    p.display = p.client->post("custom/corvane/getuserinfo", {{"Friend-Code", p.code}}, p.token)
                    .fields["Display-Friend-Code"];
    ASSERT_EQ(p.display.size(), 9u);
  }
  const auto wish = [](const Player& wanted) {
    Fields w = kWish;
    w["Type"] = "3";
    w["Display-Friend-Code"] = wanted.display;
    return w;
  };
  // Fewer matches are asked for than in process, 500 for 1,000, since each match here is five
  // requests over connections. The warm-up is longer as well.
  growthOfMatches(" through the service", kPairs, seconds, std::chrono::milliseconds(1000), 500, [&](int n) {
    Player& a = players[2 * static_cast<std::size_t>(n)];
    Player& b = players[2 * static_cast<std::size_t>(n) + 1];
    // The answer to the first request is not looked at. If it failed, b would find nobody, its row
    // would be empty and the match would count as failed by the empty id.
    a.client->post("custom/corvane/requestrival", wish(b), a.token);
    const std::string request = b.client->post("custom/corvane/requestrival", wish(a), b.token).fields["Request-Id"];
    const std::string row =
        b.client->post("custom/corvane/getmatchingid", {{"Request-Id", request}}, b.token).fields["Matching-Id"];
    const std::string id = row.empty() ? std::string() : row.substr(1, row.find('"', 1) - 1);
    const Fields record{{"Matching-Id", id}, {"Battle-Result", "3"}, {"AI", "2"}};
    return !id.empty() && a.client->post("custom/corvane/recordresult", record, a.token).status == 200 &&
           b.client->post("custom/corvane/recordresult", record, b.token).status == 200;
  });
}

// A message taken takes its notice, heard or not: pairs that send and take messages without
// ever listening leave next to no notices behind.
TEST_F(CatalogueTest, TakingAMessageTakesItsNotice) {
  ASSERT_EQ(as("FCA", "corvane/sendmessage", {{"To-Friend-Code", "FCB"}, {"Message-Id", "FCA-1"}, {"Message", "x"}}), "");
  ASSERT_EQ(as("FCA", "corvane/sendmessage", {{"To-Friend-Code", "FCB"}, {"Message-Id", "FCA-2"}, {"Message", "y"}}), "");
  // The second message is taken while the first still waits. What is left has to be the first
  // one's notice, so a notice is removed by its message's id and not simply from the front of the
  // queue.
  ASSERT_EQ(as("FCB", "corvane/receivemessage", {{"Message-Id", "FCA-2"}}), "");
  EXPECT_EQ(store.popNotice("FCB"), std::optional<std::string>("\"FCA-1\",1700000001")) << "the one still waiting";
  EXPECT_EQ(store.popNotice("FCB"), std::nullopt) << "the taken one's went with it";

  constexpr int kPairs = 8;
  const double seconds = runSeconds("CORVANE_NOTICE_SECONDS", 2.0);
  std::vector<std::string> players;
  for (int n = 0; n < 2 * kPairs; ++n) {
    players.push_back("PN" + std::to_string(n));
    ASSERT_TRUE(store.addUser(players.back(), players.back()));
  }
  std::atomic<int64_t> taken{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> pairs;
  for (int p = 0; p < kPairs; ++p) {
    pairs.emplace_back([&, p] {
      const std::string pair[2] = {players[2 * static_cast<std::size_t>(p)], players[2 * static_cast<std::size_t>(p) + 1]};
      // One turn sends a message each way. The receiver lists its box and takes whatever is there
      // before the roles change, so neither box fills up during the run.
      for (int n = 0; !stop; ++n) {
        for (int side = 0; side < 2; ++side) {
          const std::string& me = pair[side];
          const std::string& to = pair[1 - side];
          as(me, "corvane/sendmessage",
             {{"To-Friend-Code", to}, {"Message-Id", me + "-" + std::to_string(n)}, {"Message", "packet"}});
          Fields list;
          as(to, "corvane/getmessageid", {}, &list);
          const std::string& rows = list["Message-Id"];
          // Walks over rows such as "PN0-7",1700000001 where at stands on the opening quote. With
          // that row at 0, the closing quote is found at 6 and the 5 characters from index 1 are
          // the id. The search for the newline then moves on to the next row's opening quote. An
          // empty list skips the loop.
          for (std::size_t at = 0; at + 1 < rows.size();) {
            const std::size_t end = rows.find('"', at + 1);
            if (as(to, "corvane/receivemessage", {{"Message-Id", rows.substr(at + 1, end - at - 1)}}).empty()) ++taken;
            at = rows.find('\n', end) + 1;
          }
        }
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  stop = true;
  for (std::thread& t : pairs) t.join();
  // Counted by popping until nothing is left, which empties the queues. It runs after the joins,
  // so no late message can add a notice.
  int64_t left = 0;
  for (const std::string& player : players) {
    while (store.popNotice(player)) ++left;
  }
  std::printf("%lld messages taken by %d pairs in %.1f s, %lld notices left\n", static_cast<long long>(taken.load()),
              kPairs, seconds, static_cast<long long>(left));
  ASSERT_GT(taken.load(), 100);
  // At most one notice for a hundred messages taken: with 5,000 taken, 50 may be left.
  EXPECT_LE(left * 100, taken.load());
}

// Two accounts at stake meet for points once a day; a pair that met for nothing spends none.
TEST_F(CatalogueTest, TheSameTwoMoveEachOthersPointsOnceADay) {
  for (const char* who : {"FCA", "FCB", "FCC"}) {
    if (std::string(who) == "FCC") {
      ASSERT_TRUE(store.addUser(who, who));
    }
    // All three start at 300, so after gains and losses of 30 they are still within the 200 points
    // a ranked search allows, and no loss is cut short at 0. The stake is marked a day back so
    // that it counts at once.
    store.moveStagePoint(who, 300, 0);
    store.markStakeSince(who, clock - services::RankedRule::kDay);
  }
  struct Case {
    const char* what;
    const char* winner;
    const char* loser;
    int64_t later;  // on the clock since the last
    int32_t change;
  };
  // The limit belongs to the pair, whoever wins: FCA and FCB move nothing at the second and third
  // match, while FCC and FCA still move 30. The waits before the last case, 60 + 3600 + 60 = 3720,
  // are taken off its day, so the fifth match is made a full day after the first, plus the four
  // duels played in between.
  const Case cases[] = {
      {"the first match", "FCA", "FCB", 0, 30},
      {"again at once", "FCB", "FCA", 60, 0},
      {"the other way round, within the day", "FCA", "FCB", 3600, 0},
      {"another pair meanwhile", "FCC", "FCA", 60, 30},
      {"a day after the first", "FCB", "FCA", services::RankedRule::kDay - 3720, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clock += c.later;
    const std::string id = rankedMatch(catalogue, store, c.winner, c.loser);
    ASSERT_FALSE(id.empty());
    clock += services::RankedRule::kShortestDuelSeconds;
    Fields won, lost;
    // The winner's request waits for the loser's record, so it runs beside this thread with a head
    // start of 20 ms. Its answer is read only after the join.
    std::thread winner([&] {
      EXPECT_EQ(as(c.winner, "corvane/recordresult", {{"Matching-Id", id}, {"Battle-Result", "1"}, {"AI", "2"}}, &won),
                "");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(as(c.loser, "corvane/recordresult", {{"Matching-Id", id}, {"Battle-Result", "2"}, {"AI", "2"}}, &lost), "");
    winner.join();
    EXPECT_EQ(won.at("Change-Point"), std::to_string(c.change));
    // What one side gains the other loses. For a change of 0 the negated number is still printed
    // as "0", so the same line serves the cases without points.
    EXPECT_EQ(lost.at("Change-Point"), std::to_string(-c.change));
  }
}

// The computer backs no claim: no win sooner than the shortest battle, and wins earn an account
// at most the day's figure; losses count as ever. An account first holds points with its first win.
TEST_F(CatalogueTest, BattlesAgainstTheComputerEarnAtMostTheDaysFigure) {
  // Plays one whole battle: begins it, lets exactly the shortest duel pass, records the result and
  // returns the change in points. Each call moves the clock, so the times checked below depend on
  // how many battles came before.
  const auto battle = [&](const char* result) {
    Fields out;
    EXPECT_EQ(as("FCA", "corvane/startaibattle", {}), "");
    clock += services::RankedRule::kShortestDuelSeconds;
    EXPECT_EQ(as("FCA", "corvane/recordairesult", {{"Battle-Result", result}}, &out), "");
    return std::stoi(out.at("Change-Point"));
  };
  clock = 1700006400;  // the day's start: 1,700,006,400 is a multiple of 86,400
  // One second short of the shortest duel the win is refused, and it leaves no trace in the
  // account: the time since which it holds points stays unset.
  ASSERT_EQ(as("FCA", "corvane/startaibattle", {}), "");
  clock += services::RankedRule::kShortestDuelSeconds - 1;
  EXPECT_EQ(as("FCA", "corvane/recordairesult", {{"Battle-Result", "1"}}), "INVALID_DATA") << "won too soon";
  EXPECT_EQ(store.stakeSince("FCA"), std::nullopt) << "no points yet";
  int32_t gained = 0;
  // A win against the computer brings 30, so ten could bring 300. The sum has to stop at the day's
  // figure.
  for (int n = 0; n < 10; ++n) gained += battle("1");
  EXPECT_EQ(gained, services::RankedRule().computerGainPerDay);
  // The refused try moved the clock by the shortest duel less one second, and the first battle
  // after it by the whole duel: together twice the duel less 1.
  EXPECT_EQ(store.stakeSince("FCA"), std::optional<int64_t>(1700006400 + 2 * services::RankedRule::kShortestDuelSeconds - 1))
      << "since the first win";
  EXPECT_EQ(battle("2"), -30) << "a loss past the day's gain";
  // The loss before it does not give any of the day's gain back: a win still brings 0 after 30
  // points were lost.
  EXPECT_EQ(battle("1"), 0) << "the day's gain is spent";
  EXPECT_EQ(store.stagePoint("FCB"), std::nullopt) << "another account's own";
  // Set to the start of the next day. The win comes kDay - kShortestDuelSeconds + 1 seconds after
  // the first one, so the gain is counted by the clock's days and not from the first win.
  clock = 1700006400 + services::RankedRule::kDay;
  EXPECT_EQ(battle("1"), 30) << "the next day";
  // The day's figure, less the loss of 30, plus 0 for the win that no longer counted, plus 30 on
  // the next day.
  EXPECT_EQ(store.stagePoint("FCA").value_or(-1), services::RankedRule().computerGainPerDay - 30 + 30);
}

// A lone win waits about three seconds for the other's record: long enough for an honest
// pair, and well within the client's request time, which would otherwise give up on it.
TEST_F(CatalogueTest, ALoneRankedWinWaitsThreeSecondsWithinTheClientsRequestTime) {
  const std::string id = rankedMatch(catalogue, store, "FCA", "FCB");
  ASSERT_FALSE(id.empty());
  clock += services::RankedRule::kShortestDuelSeconds;
  // The wait runs on real time and not on the fixture's clock, so it is measured with the steady
  // clock. This catalogue was built without a wait of its own, so the one measured is the default.
  const auto begun = std::chrono::steady_clock::now();
  EXPECT_EQ(as("FCA", "corvane/recordresult", {{"Matching-Id", id}, {"Battle-Result", "1"}, {"AI", "2"}}), "");
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun);
  // 100 ms below three seconds leaves room for rounding in the measurement. The upper limit keeps
  // at least a second of the request time free for the rest of the exchange.
  EXPECT_GE(waited.count(), 2900);
  EXPECT_LT(waited.count(), services::ServiceSettings().requestMillis - 1000);
}

// A request id is all another player needs to listen in its owner's place: two services that
// start alike (a process and its fork, each with a fresh catalogue) draw different ones.
TEST_F(CatalogueTest, RequestIdsDifferBetweenServicesThatStartAlike) {
  // Each call starts from nothing, with a new store, a new catalogue and the same clock value. Ids
  // derived from the time, the account or a counter alone would come out equal.
  const auto firstId = [&] {
    services::Store fresh{":memory:"};
    Catalogue other{[this] { return clock; }};
    Fields out;
    services::RequestContext context{"FCA", fresh};
    other.handle("corvane/requestrival",
                 {{"Type", "1"}, {"Display-Friend-Code", ""}, {"Expand-Search", "0"}, {"Time-Out", "30"},
                  {"Battle-Name", "A"}},
                 out, context);
    return out["Request-Id"];
  };
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  // The child starts as a copy of this process, including the state of any random generator
  // already set up, which is the case where two services would most easily draw the same id.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string id = firstId();
    const ssize_t written = write(pipeEnds[1], id.data(), id.size());
    // _exit leaves without running exit handlers or flushing the copied output buffers, so the
    // child does not print or finish the parent's test run a second time.
    _exit(written == static_cast<ssize_t>(id.size()) ? 0 : 1);
  }
  // With its own copy of the writing end closed, the parent's read returns 0 if the child ends
  // without writing. While that copy stayed open, the read would block for good.
  close(pipeEnds[1]);
  const std::string mine = firstId();
  char theirs[64] = {};
  // The 33 bytes fit the buffer, and a write this small goes into a pipe in one piece, so a single
  // read receives the whole id.
  const ssize_t got = read(pipeEnds[0], theirs, sizeof theirs);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(mine.size(), 33u);
  ASSERT_EQ(got, 33);
  EXPECT_NE(mine, std::string(theirs, 33));
  EXPECT_NE(mine, firstId()) << "nor two catalogues of one process";
}

// Player IDs: every one of the nine digits as likely in each place; an account keeps its ID,
// and one that another account holds is never taken over.
TEST_F(CatalogueTest, PlayerIdsAreDrawnEvenlyKeptAndNeverTakenOver) {
  // With 40,000 draws, each digit is expected 4,000 times in a place, with a standard deviation of
  // about 60. The tolerance of 0.007 is 280 draws, so counts from 3,720 to 4,280 pass. The inputs
  // are fixed codes and the candidate follows from them, so the result does not change between
  // runs.
  constexpr int kDraws = 40000;
  std::array<std::array<int, 10>, 9> counts{};
  for (int i = 0; i < kDraws; ++i) {
    const std::string id = Catalogue::displayCandidate("FC" + std::to_string(i), 0);
    ASSERT_EQ(id.size(), 9u);
    ASSERT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
    for (std::size_t at = 0; at < 9; ++at) ++counts[at][static_cast<std::size_t>(id[at] - '0')];
  }
  for (std::size_t at = 0; at < 9; ++at) {
    for (std::size_t digit = 0; digit < 10; ++digit) {
      EXPECT_NEAR(counts[at][digit] / double{kDraws}, 0.1, 0.007) << "digit " << digit << " in place " << at;
    }
  }

  // FCB's first draw is another's already: FCB draws its next, the other keeps its own.
  const std::string taken = Catalogue::displayCandidate("FCB", 0);
  ASSERT_TRUE(store.addUser("FCX", "credential-x"));
  ASSERT_TRUE(store.addDisplayCode(taken, "FCX"));
  Fields info;
  ASSERT_EQ(as("FCB", "corvane/getuserinfo", {{"Friend-Code", "FCB"}}, &info), "");
  const std::string mine = info.at("Display-Friend-Code");
  EXPECT_EQ(mine, Catalogue::displayCandidate("FCB", 1));
  EXPECT_EQ(store.ownerOfDisplay(taken), std::optional<std::string>("FCX")) << "never taken over";
  EXPECT_EQ(store.ownerOfDisplay(mine), std::optional<std::string>("FCB"));
  ASSERT_EQ(as("FCB", "corvane/getuserinfo", {{"Friend-Code", "FCB"}}, &info), "");
  EXPECT_EQ(info.at("Display-Friend-Code"), mine) << "kept";
  Fields row;
  ASSERT_EQ(as("FCB", "corvane/getmyranking", {}, &row), "");
  EXPECT_NE(row.at("Ranking-Result").find("\"" + mine + "\""), std::string::npos) << "the same ID everywhere";
  EXPECT_FALSE(store.addDisplayCode(Catalogue::displayCandidate("FCB", 2), "FCB")) << "one ID an account";
  // The error tells who owns the ID: FILE_NOT_EXIST means an account was found and has no master,
  // while an ID without an owner would answer USER_NOT_EXIST.
  EXPECT_EQ(as("FCA", "corvane/downloadmaster", {{"Display-Friend-Code", taken}}), "FILE_NOT_EXIST")
      << "the ID names its holder, who has no master";
}

TEST_F(CatalogueTest, EveryOtherListIsAnsweredEmptyInItsForm) {
  struct Case {
    const char* path;
    Fields in;
    const char* error;
    const char* field;
    std::string body;
  };
  // Without seeds an empty list still keeps its form: a binary list is a count of zero in four
  // bytes, a text list has no rows, and the ranking's time is the same eight bytes that
  // time/getepoch returns. Asking with another account's code is refused. A null field marks a
  // case where only the error is checked.
  const Case cases[] = {
      {"corvane/getmaster", {{"Friend-Code", "FCA"}, {"Party-Rank", "\"1\",\"2\",\"3\"\n"}}, "", "Player-Data",
       std::string(4, '\0')},
      {"corvane/getmaster", {{"Friend-Code", "FCB"}}, "INVALID_DATA", nullptr, ""},
      {"corvane/getnpcmaster", {}, "", "Npc-Data", std::string(4, '\0')},
      {"corvane/getshop", {}, "", "Shop-Data", ""},
      {"corvane/getnotice", {}, "", "Notice", ""},
      {"corvane/getmarriagemeeting", {}, "", "Marriage-Meeting-Data", ""},
      {"corvane/getmyranking", {}, "", "Ranking-Time", std::string("\x00\xf1\x53\x65\0\0\0\0", 8)},
      {"corvane/getpresentcond", {{"Friend-Code", "FCA"}}, "", "Present-Condition", ""},
      {"corvane/getpresentinfo", {{"Friend-Code", "FCA"}, {"Present-Id", "p"}}, "PRESENT_NOT_EXIST", nullptr, ""},
      {"corvane/receivepresent", {{"Friend-Code", "FCA"}, {"Present-Id", "p,"}}, "PRESENT_NOT_EXIST", nullptr, ""},
  };
  for (const Case& c : cases) {
    Fields out;
    EXPECT_EQ(as("FCA", c.path, c.in, &out), c.error) << c.path;
    if (c.field != nullptr) {
      EXPECT_EQ(out.at(c.field), c.body) << c.path;
    }
  }
}

}  // namespace

namespace {

// Takes over the store and the two accounts. The tests build their own seeded catalogue from a
// folder and send their requests to it, not to the inherited one.
class CatalogueSeedsTest : public CatalogueTest {};

// Real players rank among the seeded ones and among each other by their points: each reads
// its own place, and the board's pages hold them there under their player IDs.
TEST_F(CatalogueSeedsTest, PlayersRankAmongTheSeededAndEachOtherByTheirPoints) {
  seedfixture::Folder folder("board", seedfixture::files());
  Catalogue seeded{[] { return int64_t{1700000000}; }, Catalogue::loadSeeds(folder.string())};
  const auto ask = [&](const std::string& me, const std::string& path, const Fields& in) {
    Fields out;
    services::RequestContext context{me, store};
    EXPECT_EQ(seeded.handle(path, in, out, context), "") << me << " " << path;
    return out["Ranking-Result"];
  };
  ASSERT_TRUE(store.addUser("FCC", "credential-c"));
  const std::string a = Catalogue::displayCandidate("FCA", 0), b = Catalogue::displayCandidate("FCB", 0),
                    c = Catalogue::displayCandidate("FCC", 0);
  // A real player's row carries its player ID twice, where a seeded row has two different texts,
  // followed by the points.
  const auto row = [](int rank, const std::string& id, int point) {
    return std::to_string(rank) + ",\"" + id + "\",\"" + id + "\"," + std::to_string(point) + "\n";
  };
  struct Case {
    const char* what;
    int pointA, pointB, pointC;  // none below 0: the account has no points yet
    int rankA, rankB, rankC;
    std::string board;  // ranks 1 to 6
  };
  // The seeded players hold 1480, 1325 and 900. A player with 900 comes before the seeded one with
  // 900, and of two players with 60 the lower account code comes first. FCC has no points until
  // the last case, where it has to appear on the board for the first time; points once given are
  // not taken back to none, so that case stays last.
  const Case cases[] = {
      {"30 points apart below every seeded player", 30, 0, -1, 4, 5, 0,
       "1,\"moon\",\"Tarrow\",1480\n2,\"\",\"Ilsebet\",1325\n3,\"slow\",\"Corm\",900\n" + row(4, a, 30) + row(5, b, 0)},
      {"one between the seeded players", 30, 1000, -1, 5, 3, 0,
       "1,\"moon\",\"Tarrow\",1480\n2,\"\",\"Ilsebet\",1325\n" + row(3, b, 1000) + "4,\"slow\",\"Corm\",900\n" + row(5, a, 30)},
      {"before a seeded player of the same points", 900, 1500, -1, 4, 1, 0,
       row(1, b, 1500) + "2,\"moon\",\"Tarrow\",1480\n3,\"\",\"Ilsebet\",1325\n" + row(4, a, 900) + "5,\"slow\",\"Corm\",900\n"},
      {"three players, two of the same points", 60, 60, 90, 5, 6, 4,
       "1,\"moon\",\"Tarrow\",1480\n2,\"\",\"Ilsebet\",1325\n3,\"slow\",\"Corm\",900\n" + row(4, c, 90) +
           (std::string("FCA") < "FCB" ? row(5, a, 60) + row(6, b, 60) : row(5, b, 60) + row(6, a, 60))},
  };
  for (const Case& k : cases) {
    for (const auto& [owner, point] : {std::pair<std::string, int>{"FCA", k.pointA}, {"FCB", k.pointB}, {"FCC", k.pointC}}) {
      const int now = store.stagePoint(owner).value_or(-1);
      // The store moves points by a difference. Going from 30 to 900 adds 870, and an account
      // without points, read as -1, is counted from 0 so that its first move adds the full figure.
      if (point >= 0) store.moveStagePoint(owner, point - std::max(now, 0), 0);
    }
    EXPECT_EQ(ask("FCA", "corvane/getmyranking", {}), row(k.rankA, a, k.pointA)) << k.what;
    EXPECT_EQ(ask("FCB", "corvane/getmyranking", {}), row(k.rankB, b, k.pointB)) << k.what;
    if (k.rankC > 0) {
      EXPECT_EQ(ask("FCC", "corvane/getmyranking", {}), row(k.rankC, c, k.pointC)) << k.what;
    }
    // Two pages of four ranks are joined, so the break after rank 4 is covered too. The second
    // page may hold fewer rows or more than one player.
    std::string board = ask("FCA", "corvane/getranking", {{"Page", "1"}, {"Size", "4"}});
    board += ask("FCB", "corvane/getranking", {{"Page", "2"}, {"Size", "4"}});
    EXPECT_EQ(board, k.board) << k.what;
  }
}

TEST_F(CatalogueSeedsTest, EachListIsAnsweredFromItsSeed) {
  seedfixture::Folder folder("answers", seedfixture::files());
  Catalogue seeded{[] { return int64_t{1700000000}; }, Catalogue::loadSeeds(folder.string())};
  const auto ask = [&](const std::string& me, const std::string& path, const Fields& in, Fields& out) {
    out.clear();
    services::RequestContext context{me, store};
    return seeded.handle(path, in, out, context);
  };
  Fields out;
  struct Plain {
    const char* path;
    const char* field;
    std::string body;
  };
  const std::map<std::string, std::string> files = seedfixture::files();
  const Plain plain[] = {{"corvane/getconfig", "Config", files.at("config.csv")},
                         {"corvane/getmarriagemeeting", "Marriage-Meeting-Data", files.at("marriage_meeting.csv")},
                         {"corvane/getshop", "Shop-Data", "3\n42\n"},
                         {"corvane/getnotice", "Notice", files.at("notice.csv")}};
  for (const Plain& p : plain) {
    EXPECT_EQ(ask("FCA", p.path, {}, out), "") << p.path;
    EXPECT_EQ(out[p.field], p.body) << p.path;
  }

  struct Page {
    const char* page;
    const char* size;
    const char* error;
    std::string rows;
  };
  // With three seeded players, pages of two hold two rows, one row and none; a page past the end
  // is empty and not an error. Sizes 0 and 101 and page 0 are refused.
  const Page pages[] = {
      {"1", "2", "", "1,\"moon\",\"Tarrow\",1480\n2,\"\",\"Ilsebet\",1325\n"},
      {"2", "2", "", "3,\"slow\",\"Corm\",900\n"},
      {"3", "2", "", ""},
      {"1", "0", "INVALID_DATA", ""},
      {"0", "2", "INVALID_DATA", ""},
      {"1", "101", "INVALID_DATA", ""},
  };
  for (const Page& p : pages) {
    EXPECT_EQ(ask("FCA", "corvane/getranking", {{"Page", p.page}, {"Size", p.size}}, out), p.error)
        << p.page << "/" << p.size;
    if (*p.error == '\0') {
      EXPECT_EQ(out["Ranking-Result"], p.rows) << p.page << "/" << p.size;
    }
  }
  const std::string idA = Catalogue::displayCandidate("FCA", 0);
  // An account without points still gets a place of its own here, the fourth with 0 points,
  // although the board's second page above listed the last seeded player alone.
  EXPECT_EQ(ask("FCA", "corvane/getmyranking", {}, out), "");
  EXPECT_EQ(out["Ranking-Result"], "4,\"" + idA + "\",\"" + idA + "\",0\n")
      << "a new account's points, behind every seeded player";
  // 1000 lies between 1325 and 900, which makes it third. The points are taken off again
  // afterwards.
  store.moveStagePoint("FCA", 1000, 0);
  EXPECT_EQ(ask("FCA", "corvane/getmyranking", {}, out), "");
  EXPECT_EQ(out["Ranking-Result"], "3,\"" + idA + "\",\"" + idA + "\",1000\n")
      << "behind the two seeded players of more points";
  store.moveStagePoint("FCA", -1000, 0);

  EXPECT_EQ(ask("FCA", "corvane/getpresentinfo", {{"Friend-Code", "FCA"}, {"Present-Id", "gift-2"}}, out), "");
  EXPECT_EQ(out["Item-Id"], "17\n");
  EXPECT_EQ(out["Count"], "1\n");
  EXPECT_EQ(out["Title"], "Arena");
  EXPECT_EQ(out["Body"], "Ten wins.");
  EXPECT_EQ(ask("FCA", "corvane/getpresentinfo", {{"Friend-Code", "FCA"}, {"Present-Id", "gift-9"}}, out),
            "PRESENT_NOT_EXIST");

  struct Receive {
    const char* ids;
    const char* error;
  };
  // The rows run in order on one account, and each depends on what the earlier ones took. An id in
  // the list has to be followed by a comma, so a bare "gift-2" is refused. Once gift-1 is taken, a
  // list that names it fails wherever it stands in the list.
  const Receive receives[] = {
      {"", ""},
      {"gift-1,", ""},
      {"gift-1,", "PRESENT_ALREADY_RECEIVED"},
      // All or nothing: a list holding one taken refuses the new one with it.
      {"gift-2,gift-1,", "PRESENT_ALREADY_RECEIVED"},
      {"gift-1,gift-2,", "PRESENT_ALREADY_RECEIVED"},
      {"gift-2,gift-9,", "PRESENT_NOT_EXIST"},
      {"gift-9,", "PRESENT_NOT_EXIST"},
      {"gift-2", "INVALID_DATA"},
  };
  for (const Receive& r : receives) {
    EXPECT_EQ(ask("FCA", "corvane/receivepresent", {{"Friend-Code", "FCA"}, {"Present-Id", r.ids}}, out), r.error)
        << r.ids;
  }
  // gift-2 is still offered, so the refused lists that named it took nothing.
  EXPECT_EQ(ask("FCA", "corvane/getpresentcond", {{"Friend-Code", "FCA"}}, out), "");
  EXPECT_EQ(out["Present-Condition"], "\"gift-2\",1,2,10\n") << "a present taken is offered no more";
  EXPECT_EQ(ask("FCB", "corvane/getpresentcond", {{"Friend-Code", "FCB"}}, out), "");
  EXPECT_EQ(out["Present-Condition"], files.at("present_condition.csv")) << "another account still has both";
}

TEST_F(CatalogueSeedsTest, AMissingOrDamagedSeedIsOneErrorNamingTheFile) {
  struct Case {
    const char* file;
    const char* content;  // nullptr: the file is missing
    const char* why;
  };
  // Each case damages one file of an otherwise complete set, so the error can name only that file.
  // Rows and cells are counted from 0: "4x" in the second line of shop.csv is reported as row 1,
  // cell 0.
  const Case cases[] = {
      {"shop.csv", nullptr, "shop.csv: missing or not readable"},
      {"master.bin", nullptr, "master.bin: missing or not readable"},
      {"config.csv", "\"pro\",1,3,0,4,0,1,0,1", "config.csv: the last row has no newline"},
      {"config.csv", "", "config.csv: not exactly one row"},
      {"config.csv", "\"pro\",1,3,0,4,0,1,0\n", "config.csv: row 0: 8 cells where 9 belong"},
      {"ranking.csv", "1,\"Tarrow,\"moon\",1480\n",
       "ranking.csv: row 0: cell 1 has a quote inside or no closing quote"},
      {"ranking.csv", "1,\"Tarrow\",\"moon\",\"high\"\n", "ranking.csv: a point is not a number"},
      {"shop.csv", "3\n4x\n", "shop.csv: row 1: cell 0 is neither a quoted text nor a number"},
      {"notice.csv", "1,2,\"a\tb\",\"c\",\"11\"\n", "notice.csv: row 0: cell 2 holds a control character"},
      {"present.csv", "\"g\",1,1,\"a\",\"b\"\n\"g\",2,1,\"c\",\"d\"\n", "present.csv: present \"g\" twice"},
      {"present.csv", "\"\",1,1,\"a\",\"b\"\n", "present.csv: a present id is empty"},
  };
  // Loads a folder with the damaged set and compares the whole message, which is the folder's
  // path, a slash, the file name and the reason. A load that succeeds is a failure too; an
  // exception of another type is not caught here.
  const auto refused = [](const std::map<std::string, std::string>& files, const char* why) {
    seedfixture::Folder folder("damaged", files);
    try {
      Catalogue::loadSeeds(folder.string());
      ADD_FAILURE() << why << ": loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), folder.string() + "/" + why);
    }
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> files = seedfixture::files();
    if (c.content == nullptr) {
      files.erase(c.file);
    } else {
      files[c.file] = c.content;
    }
    refused(files, c.why);
  }
  // The record files: their sizes, counts and ranks.
  struct Bytes {
    const char* file;
    std::function<void(std::string&)> damage;
    const char* why;
  };
  // A master's party rank is its first byte, and master 1 begins at byte 3496, the length of one
  // record. In npc_master.bin byte 8 belongs to the count of officials: raised to 2 it asks for
  // more than the file holds, and with one byte cut off the end not even one whole record fits.
  const Bytes records[] = {
      {"master.bin", [](std::string& b) { b.resize(b.size() - 1); }, "master.bin: a master cut short"},
      {"master.bin", [](std::string& b) { b[0] = 9; }, "master.bin: master 0: party rank 9 outside 1-8"},
      {"master.bin", [](std::string& b) { b[3496] = 0; }, "master.bin: master 1: party rank 0 outside 1-8"},
      {"npc_master.bin", [](std::string& b) { b.resize(11); }, "npc_master.bin: shorter than its counts"},
      {"npc_master.bin", [](std::string& b) { b[8] = 2; }, "npc_master.bin: 2 official masters where 1 fit"},
      {"npc_master.bin", [](std::string& b) { b.resize(b.size() - 1); },
       "npc_master.bin: 1 official masters where 0 fit"},
  };
  for (const Bytes& c : records) {
    std::map<std::string, std::string> files = seedfixture::files();
    c.damage(files[c.file]);
    refused(files, c.why);
  }
  std::map<std::string, std::string> big = seedfixture::files();
  // One byte over the limit on a seed file's size. Only the throw is checked here, not its text.
  big["notice.csv"] = std::string(Catalogue::kMaxSeedBytes + 1, '\n');
  seedfixture::Folder folder("big", big);
  EXPECT_THROW(Catalogue::loadSeeds(folder.string()), std::runtime_error);
}

}  // namespace

namespace {

// The names of a served "Player-Data" list, in order.
std::vector<std::string> names(const std::string& list) {
  // A list is a count in four bytes, the lowest first, followed by records of a fixed size that
  // begin with a name ended by a zero byte. Two bytes of the count are read, which covers up to
  // 65,535 records. If the size does not fit, a text in brackets is returned instead, so the
  // comparison fails with a readable reason.
  std::vector<std::string> out;
  if (list.size() < 4) return {"(no count)"};
  const std::size_t count = static_cast<unsigned char>(list[0]) | static_cast<unsigned char>(list[1]) << 8;
  if (list.size() != 4 + count * Catalogue::kProfileBytes) return {"(count does not match)"};
  for (std::size_t i = 0; i < count; ++i) out.emplace_back(list.c_str() + 4 + i * Catalogue::kProfileBytes);
  return out;
}

TEST_F(CatalogueSeedsTest, MastersAreServedByRankBandEachOnceAndOfficialsWithTheirEntryCount) {
  seedfixture::Folder folder("masters", seedfixture::files());
  Catalogue seeded{[] { return int64_t{1700000000}; }, Catalogue::loadSeeds(folder.string())};
  const auto ask = [&](const std::string& path, const Fields& in, Fields& out) {
    out.clear();
    services::RequestContext context{"FCA", store};
    return seeded.handle(path, in, out, context);
  };
  struct Case {
    const char* lines;
    const char* error;
    std::vector<std::string> names;
  };
  // Seeded: Ada 1, Bo 1, Cy 1, Di 3, Ed 8, Fay 2.
  const Case cases[] = {
      {"\"1\",\"2\",\"2\"\n\"1\",\"8\",\"10\"\n", "", {"Ada", "Bo", "Cy", "Di", "Ed", "Fay"}},
      {"\"2\",\"3\",\"4\"\n\"1\",\"2\",\"1\"\n", "", {"Di", "Fay", "Ada"}},
      {"\"3\",\"3\",\"1\"\n\"3\",\"3\",\"1\"\n", "", {"Di"}},
      {"\"4\",\"7\",\"6\"\n", "", {}},
      {"\"1\",\"8\",\"0\"\n", "", {}},
      {"\n", "INVALID_DATA", {}},
      {"\"0\",\"2\",\"2\"\n", "INVALID_DATA", {}},
      {"\"3\",\"2\",\"2\"\n", "INVALID_DATA", {}},
      {"\"1\",\"9\",\"2\"\n", "INVALID_DATA", {}},
      {"\"1\",\"2\",\"11\"\n", "INVALID_DATA", {}},
      {"\"1\",\"2\",\"2\"", "INVALID_DATA", {}},
      {"\"1\",\"2\"\n", "INVALID_DATA", {}},
      {"\"1\",\"x\",\"2\"\n", "INVALID_DATA", {}},
  };
  Fields out;
  for (const Case& c : cases) {
    EXPECT_EQ(ask("corvane/getmaster", {{"Friend-Code", "FCA"}, {"Party-Rank", c.lines}}, out), c.error) << c.lines;
    if (*c.error == '\0') {
      EXPECT_EQ(names(out["Player-Data"]), c.names) << c.lines;
    }
  }
  EXPECT_EQ(ask("corvane/getmaster", {{"Friend-Code", "FCA"}}, out), "INVALID_DATA") << "no bands";

  EXPECT_EQ(ask("corvane/getnpcmaster", {}, out), "");
  const std::string& officials = out["Npc-Data"];
  // One official: a count of 1 in four bytes and then a single record, whose name starts 16 bytes
  // in.
  ASSERT_EQ(officials.size(), 4 + Catalogue::kOfficialBytes);
  EXPECT_EQ(officials.substr(0, 4), std::string("\x01\0\0\0", 4));
  EXPECT_STREQ(officials.c_str() + 4 + 16, "Warden");
  // Eight bytes, the lowest first: 70,000 is 0x11170, which gives 70, 11 and 01 and then zeros.
  EXPECT_EQ(out["Entry-Count"], std::string("\x70\x11\x01\0\0\0\0\0", 8)) << "70,000";
}

}  // namespace
