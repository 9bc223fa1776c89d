/*
 * Drives the battle transport frame by frame against a fake service and checks how matching,
 * sending, receiving and the end of a battle behave over time. A test puts its input into the
 * service (settings, messages, a scripted opponent) or into the fake client (a failed or stalled
 * call), then runs frames. The outcome is read from the transport's state and from the packet
 * lists the service recorded as sent. The clock runs on across the cases of one test, so times are
 * compared as differences. Two tests at the end use no fixture and check the packet list format
 * and the listener texts.
 */
#include "Corvane/Network/QenBattle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Corvane/Network/QenResponse.h"
#include "FakeQen.h"

namespace {

using Corvane::Network::QenBattle;
using Packet = QenBattle::Packet;

std::vector<int8_t> bytesOf(const std::string& text) { return std::vector<int8_t>(text.begin(), text.end()); }
std::string textOf(const std::vector<int8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// One transport against a scripted opponent "peer".
class QenBattleTest : public ::testing::Test {
protected:
  // One-second polls keep the waits short. A test that assigns a new Service loses these settings
  // and the scripted opponent, so it has to set what it needs again and build a new client.
  void SetUp() override {
    service.config.messagePollInterval = 1;
    service.config.matchingPollInterval = 1;
    service.scriptedOpponent = "peer";
    client = std::make_shared<FakeQen::Client>(service, "self");
  }

  // Kept out of SetUp so that a test can change the service or put in another client first.
  // Calling it again replaces the previous transport.
  void make() { transport = QenBattle::create(client); }

  // The clock has to move before the update, so that the transport sees the new time in the same
  // frame.
  void frame() {
    clock.step();
    transport->update();
  }

  // Runs frames until the condition holds; false after the given seconds.
  template <class F>
  bool runUntil(F&& done, double seconds) {
    // The limit counts frames, 60 to a second, so 0.5 gives 30 of them. The condition is tested
    // before the first frame and once more after the last, and never again once it was true, which
    // conditions that take a packet with receiveData() rely on. A condition that is constantly
    // false simply lets the time pass.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  // Needs "peer" as the scripted opponent, since that is the id it checks. The ASSERT inside is
  // why it returns void.
  void connect() {
    make();
    transport->startMatching("self", Corvane::Network::Qen::MATCHING_TYPE_ANY, 50, 1000, "", false, 30);
    ASSERT_TRUE(runUntil([&] { return transport->isConnected(); }, 10)) << "the scripted match connects";
    EXPECT_EQ(transport->opponentId(), "peer");
    EXPECT_EQ(transport->matchingId().id, "match-1");
  }

  // Members are destroyed in reverse order, so the transport goes first, then the fixture's hold
  // on the client, and the service and clock they work with last.
  FakeQen::FrameClock clock;
  FakeQen::Service service;
  std::shared_ptr<FakeQen::Client> client;
  std::unique_ptr<QenBattle> transport;
};

TEST_F(QenBattleTest, SilenceEndsTheBattleAfterTheTimeOutAsLostOpponentOrLostSelfWhenOwnSendsStalled) {
  struct Case {
    int pollInterval;
    bool stallSends;
    double timeOut;
    int reason;
  };
  // Polling every 1 s or every 6 s leaves the time-out at 20 s, while 7 s raises it to 23 s, so
  // the two middle values sit on either side of the point where it starts to grow.
  const Case cases[] = {
      {6, false, 20.0, QenBattle::LostOpponent},
      {7, false, 23.0, QenBattle::LostOpponent},
      {1, false, 20.0, QenBattle::LostOpponent},
      {6, true, 20.0, QenBattle::LostSelf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("poll " + std::to_string(c.pollInterval) + (c.stallSends ? ", sends stalled" : ""));
    // Each case starts from an empty service, so that lists sent and leaves counted in the case
    // before do not add to its numbers.
    service = FakeQen::Service();
    service.config.messagePollInterval = c.pollInterval;
    service.config.matchingPollInterval = 1;
    service.scriptedOpponent = "peer";
    client = std::make_shared<FakeQen::Client>(service, "self");
    connect();
    client->stallSends = c.stallSends;
    // The silence is measured from here because the opponent never writes in this test.
    const double connected = clock.now();
    ASSERT_TRUE(runUntil([&] { return transport->hasFinished(); }, c.timeOut + 2));
    const double silent = clock.now() - connected;
    EXPECT_GT(silent, c.timeOut - 0.05);
    EXPECT_LT(silent, c.timeOut + 0.1);
    EXPECT_EQ(transport->finishReason().reason, c.reason);
    EXPECT_FALSE(transport->isConnected());
    // With stalled sends nothing reaches the service, so the lists are checked only in the other
    // cases.
    if (!c.stallSends) {
      // The greeting and the keep-alives at about 5, 10 and 15 s already make four lists within
      // the shortest time-out of 20 s.
      EXPECT_GE(service.sent["peer"].size(), 4u) << "a keep-alive every 5 s of silence";
      // The transport is updated for another second after its end, which gives the leave time to
      // go out and a repeated one time to show.
      runUntil([] { return false; }, 1);
      EXPECT_EQ(service.leavesTo("peer"), 1) << "the opponent is told once";
    }
  }
}

TEST_F(QenBattleTest, ASilentConnectionSendsAKeepAliveEveryFiveSeconds) {
  connect();
  const double connected = clock.now();
  std::vector<double> keepAlives;
  // Carries on from frame to frame, so each recorded list is looked at once and gets the time of
  // the frame in which it appeared.
  std::size_t seen = 0;
  runUntil(
      [&] {
        const auto& lists = service.sent["peer"];
        for (; seen < lists.size(); ++seen) {
          // The greeting is in the same lists, so the kind has to be checked before a time is
          // noted.
          if (lists[seen].size() == 1 && lists[seen][0].kind == QenBattle::KeepAlive) {
            keepAlives.push_back(clock.now() - connected);
          }
        }
        // 6 s lies between the first keep-alive at about 5 s and the second at about 10 s, so the
        // run stops at the second one.
        return !keepAlives.empty() && keepAlives.back() > 6.0;
      },
      12);
  ASSERT_GE(keepAlives.size(), 2u);
  EXPECT_NEAR(keepAlives.front(), 5.0, 0.1);
  EXPECT_NEAR(keepAlives.back(), 10.0, 0.15) << "five seconds after the last send";
}

TEST_F(QenBattleTest, OwnSendsStalledForTheTimeOutLessFiveSecondsMakeTheLossOwn) {
  // Poll interval 1: a time-out of 20 s. The last own send at 4.5 s leaves 15.5 s of stalled
  // sends before the time-out, at 5.5 s only 14.5 s.
  struct Case {
    double lastSend;
    int reason;
  };
  for (const Case& c : {Case{4.5, QenBattle::LostSelf}, Case{5.5, QenBattle::LostOpponent}}) {
    SCOPED_TRACE(c.lastSend);
    service = FakeQen::Service();
    service.config.messagePollInterval = 1;
    service.config.matchingPollInterval = 1;
    service.scriptedOpponent = "peer";
    client = std::make_shared<FakeQen::Client>(service, "self");
    connect();
    const double connected = clock.now();
    runUntil([&] { return clock.now() - connected >= c.lastSend; }, 10);
    // The greeting, and in the 5.5 s case a keep-alive too, were sent earlier. Only a list beyond
    // this count shows that the move itself got out.
    const std::size_t before = service.sent["peer"].size();
    ASSERT_TRUE(transport->sendData(bytesOf("move")));
    ASSERT_TRUE(runUntil([&] { return service.sent["peer"].size() > before; }, 1));
    // Stalled only once the move has arrived. Stalling earlier would hold the move back as well,
    // and the stall would count from an older send instead of from 4.5 or 5.5 s.
    client->stallSends = true;
    ASSERT_TRUE(runUntil([&] { return transport->hasFinished(); }, 20));
    EXPECT_EQ(transport->finishReason().reason, c.reason);
  }
}

TEST_F(QenBattleTest, ACancelThatFindsTheMatchAlreadyMadeConnectsAnyway) {
  struct Case {
    std::string opponent;
    bool connects;
  };
  for (const Case& c : {Case{"peer", true}, Case{"", false}}) {
    SCOPED_TRACE(c.opponent);
    service = FakeQen::Service();
    service.config.messagePollInterval = 1;
    service.config.matchingPollInterval = 1;
    service.scriptedOpponent = c.opponent;
    client = std::make_shared<FakeQen::Client>(service, "self");
    make();
    transport->startMatching("self", Corvane::Network::Qen::MATCHING_TYPE_ANY, 50, 1000, "", false, 30);
    // Three frames are about 0.05 s, well before the first match poll at 1 s. The service has
    // already paired the players in the first case, but the transport does not know it yet.
    for (int i = 0; i < 3; ++i) frame();  // the configuration, the match request, then waiting
    ASSERT_TRUE(transport->isMatching());
    transport->close();
    // close() during a search does not settle the outcome at once: the answer to the cancel
    // decides between a connection and NoOpponent, so both are waited for.
    ASSERT_TRUE(runUntil([&] { return transport->isConnected() || transport->hasFinished(); }, 5));
    EXPECT_EQ(transport->isConnected(), c.connects);
    EXPECT_EQ(transport->opponentId(), c.opponent);
    if (!c.connects) {
      EXPECT_EQ(transport->finishReason().reason, QenBattle::NoOpponent);
    }
  }
}

// A search whose time is up withdraws its request: a later search meets nobody instead of a
// player who stopped looking; one matched at the service meanwhile is taken up.
TEST_F(QenBattleTest, ASearchWhoseTimeIsUpWithdrawsItsRequestOrTakesUpTheMatchMadeMeanwhile) {
  struct Case {
    const char* what;
    bool matchedMeanwhile;
  };
  for (const Case& c : {Case{"nobody came", false}, Case{"matched as the time ran out", true}}) {
    SCOPED_TRACE(c.what);
    service = FakeQen::Service();
    service.config.matchingPollInterval = 2;
    client = std::make_shared<FakeQen::Client>(service, "self");
    // A second player on the same service and clock. Its transport searches only in the case where
    // nobody came; in the other case the hook below uses its client directly.
    auto late = std::make_shared<FakeQen::Client>(service, "late");
    std::unique_ptr<QenBattle> other = QenBattle::create(late);
    std::string lateRequest;
    if (c.matchedMeanwhile) {
      // Runs inside the service just before the cancel takes effect, so the pairing happens at the
      // last possible moment. It refers to locals of this pass of the loop and may only be called
      // during it.
      service.beforeCancel = [&] {
        late->matching(lateRequest, "late", Corvane::Network::Qen::MATCHING_TYPE_ANY, 0, 0, "", false, 30);
      };
    }
    make();
    const double start = clock.now();
    transport->startMatching("self", Corvane::Network::Qen::MATCHING_TYPE_ANY, 50, 1000, "", false, 30);
    // The search is given 30 s, so 35 s leave room for the cancel and its answer.
    ASSERT_TRUE(runUntil([&] { return transport->isConnected() || transport->hasFinished(); }, 35));
    EXPECT_EQ(client->cancels, 1) << "withdrawn once its time was up";
    EXPECT_GE(clock.now() - start, 30.0);
    if (c.matchedMeanwhile) {
      EXPECT_TRUE(transport->isConnected());
      EXPECT_EQ(transport->opponentId(), "late");
      continue;
    }
    EXPECT_EQ(transport->finishReason().reason, QenBattle::NoOpponent);
    // The next player's search, after the first gave up, finds nobody.
    other->startMatching("late", Corvane::Network::Qen::MATCHING_TYPE_ANY, 50, 1000, "", false, 30);
    // frame() updates only the fixture's transport, so this loop steps the clock and updates the
    // other one itself, for at most 35 s against its search time of 30 s.
    for (int i = 0; i < 35 * 60 && !other->isConnected() && !other->hasFinished(); ++i) {
      clock.step();
      other->update();
    }
    EXPECT_FALSE(other->isConnected()) << "met " << other->opponentId();
    EXPECT_EQ(other->finishReason().reason, QenBattle::NoOpponent);
    EXPECT_TRUE(transport->isMatchingFailed());
    // The failure shown above stays until a new search is asked for, and has to be gone right
    // after this call, before any frame.
    transport->startMatching("self", Corvane::Network::Qen::MATCHING_TYPE_ANY, 50, 1000, "", false, 30);
    EXPECT_FALSE(transport->isMatchingFailed()) << "a new search asked for has not failed";
    EXPECT_TRUE(transport->isMatching());
  }
}

TEST_F(QenBattleTest, WhileSearchingNoMessageIsListedSoNobodyIsToldToLeave) {
  service.scriptedOpponent.clear();
  make();
  transport->startMatching("self", Corvane::Network::Qen::MATCHING_TYPE_ANY, 50, 1000, "", false, 30);
  service.post("stranger", "self", 50, {Packet{QenBattle::Data, bytesOf("hi")}});
  // Messages are polled every second here, so 5 s would be enough for several fetches if the
  // search allowed them, and the search with its 30 s is still running afterwards.
  runUntil([] { return false; }, 5);
  ASSERT_TRUE(transport->isMatching());
  EXPECT_EQ(service.leavesTo("stranger"), 0);
}

// The first message fetch fails: the receive machine stops for good, even once the client's
// error went, and the silence ends the battle.
class FailingFetchClient : public FakeQen::Client {
public:
  using FakeQen::Client::Client;
  void receiveMessage(ReceiveMessageResult& result, const std::string& messageId) override {
    // Set before the base call, so that this very fetch fails. The flag limits it to the first
    // one; later fetches would succeed if they were made.
    if (!failed) failNext = -20000;
    failed = true;
    FakeQen::Client::receiveMessage(result, messageId);
  }
  bool failed = false;
};

TEST_F(QenBattleTest, AFailedMessageFetchStopsReceivingAndTheSilenceEndsTheBattle) {
  auto failing = std::make_shared<FailingFetchClient>(service, "self");
  // The fixture's pointer has the base type, so this one is kept to read the flag.
  client = failing;
  connect();
  service.post("peer", "self", 5000, {Packet{QenBattle::Data, bytesOf("five")}});
  ASSERT_TRUE(runUntil([&] { return failing->failed; }, 3));
  // One frame with the error still set lets the transport see the failure before it is cleared.
  frame();
  client->clearError();
  // Three poll intervals with a healthy client: the posted message would come out now if receiving
  // had resumed.
  runUntil([] { return false; }, 3);
  EXPECT_FALSE(transport->receiveData().has_value());
  ASSERT_TRUE(runUntil([&] { return transport->hasFinished(); }, 25));
  EXPECT_EQ(transport->finishReason().reason, QenBattle::LostOpponent);
  EXPECT_FALSE(transport->receiveData().has_value());
}

// The service is asked for the match every matching poll interval and for the messages every
// message poll interval.
TEST_F(QenBattleTest, TheMatchAndTheMessagesArePolledAtTheConfiguredIntervals) {
  struct Case {
    int matchingInterval;
    int messageInterval;
  };
  for (const Case& c : {Case{3, 2}, Case{2, 4}}) {
    SCOPED_TRACE("matching " + std::to_string(c.matchingInterval) + " s, messages " +
                 std::to_string(c.messageInterval) + " s");
    service = FakeQen::Service();
    service.config.messagePollInterval = c.messageInterval;
    service.config.matchingPollInterval = c.matchingInterval;
    service.scriptedOpponent = "peer";
    client = std::make_shared<FakeQen::Client>(service, "self");
    make();
    const double start = clock.now();
    transport->startMatching("self", Corvane::Network::Qen::MATCHING_TYPE_ANY, 50, 1000, "", false, 30);
    ASSERT_TRUE(runUntil([&] { return transport->isConnected(); }, 10));
    // A matching interval of 3 s therefore connects at about 3 s, not at the moment of the
    // request.
    EXPECT_NEAR(clock.now() - start, c.matchingInterval, 0.2) << "matched at once, seen at the first poll";

    service.post("peer", "self", 5000, {Packet{QenBattle::Data, bytesOf("first")}});
    ASSERT_TRUE(runUntil([&] { return transport->receiveData().has_value(); }, c.messageInterval + 0.2));
    const double first = clock.now();
    // Posted right after a fetch, so it has to wait one full interval for the next. The first
    // message could be posted at any point of an interval, so for that one only an upper limit is
    // checked.
    service.post("peer", "self", 5001, {Packet{QenBattle::Data, bytesOf("second")}});
    ASSERT_TRUE(runUntil([&] { return transport->receiveData().has_value(); }, c.messageInterval + 1));
    EXPECT_NEAR(clock.now() - first, c.messageInterval, 0.2);
  }
}

TEST_F(QenBattleTest, MessagesAreFetchedOldestFirstAndNeverTwice) {
  connect();
  service.post("peer", "self", 5000, {Packet{QenBattle::Data, bytesOf("five")}});
  // Posted second but with the lower stamp, so it has to come out first. The keep-alive in it is
  // not handed to the caller.
  service.post("peer", "self", 3000, {Packet{QenBattle::Data, bytesOf("three")}, Packet{QenBattle::KeepAlive, {}}});
  std::vector<std::string> got;
  runUntil(
      [&] {
        while (auto data = transport->receiveData()) got.push_back(textOf(*data));
        return got.size() >= 2;
      },
      5);
  EXPECT_EQ(got, (std::vector<std::string>{"three", "five"}));

  // The stamp-3 and the newest stamp-5 message listed again, and one older than the match: none comes out.
  service.post("peer", "self", 3000, {Packet{QenBattle::Data, bytesOf("three again")}});
  service.post("peer", "self", 5000, {Packet{QenBattle::Data, bytesOf("five again")}});
  service.post("peer", "self", 1, {Packet{QenBattle::Data, bytesOf("before the match")}});
  // None of the three may end the battle either, unlike an unseen message with a stamp between the
  // match and the newest one taken, such as 4000 after 5000.
  runUntil([] { return false; }, 3);
  EXPECT_FALSE(transport->receiveData().has_value());
  EXPECT_TRUE(transport->isConnected());
}

TEST_F(QenBattleTest, AMessageListedAfterANewerOneWasTakenEndsTheBattleInsteadOfGoingMissing) {
  connect();
  service.post("peer", "self", 5000, {Packet{QenBattle::Data, bytesOf("five")}});
  std::vector<std::string> got;
  runUntil(
      [&] {
        while (auto data = transport->receiveData()) got.push_back(textOf(*data));
        return !got.empty();
      },
      5);
  ASSERT_EQ(got, (std::vector<std::string>{"five"}));
  // 4000 is newer than the match, was never taken, and lies below the 5000 already delivered.
  // Delivering it now would break the order and skipping it would lose a move, so the battle ends.
  service.post("peer", "self", 4000, {Packet{QenBattle::Data, bytesOf("four, late")}});
  ASSERT_TRUE(runUntil([&] { return transport->hasFinished(); }, 5)) << "refused, not dropped";
  EXPECT_EQ(transport->finishReason().reason, QenBattle::LostOpponent);
  EXPECT_FALSE(transport->receiveData().has_value());
}

TEST_F(QenBattleTest, StrangersGetOneLeaveEachAndTheThirtyThirdPushesTheFirstOut) {
  connect();
  // Three different stamps, so these are three messages and not one listed again.
  for (int round = 0; round < 3; ++round) {
    service.post("stranger0", "self", 9000 + round, {Packet{QenBattle::Data, bytesOf("hi")}});
  }
  runUntil([] { return false; }, 3);
  EXPECT_EQ(service.leavesTo("stranger0"), 1) << "however often it writes";
  EXPECT_FALSE(transport->receiveData().has_value());

  // Strangers' messages are listed until they go; here they go once seen.
  service.boxes["self"].clear();
  // With stranger0 these make 33 senders for a memory of 32, so stranger0, the oldest, drops out.
  // The lists can be empty because the sender alone decides.
  for (int i = 1; i <= 32; ++i) service.post("stranger" + std::to_string(i), "self", 9100 + i, {});
  runUntil([] { return false; }, 3);
  service.boxes["self"].clear();
  // This second leave takes a place in the list again, but stranger32 is among the newest and is
  // not told twice.
  service.post("stranger0", "self", 9500, {});
  runUntil([] { return false; }, 3);
  EXPECT_EQ(service.leavesTo("stranger0"), 2) << "pushed out of the list, it is told again";
  EXPECT_EQ(service.leavesTo("stranger32"), 1);
  EXPECT_TRUE(transport->isConnected());
}

TEST_F(QenBattleTest, ABatchCountsAtMost10240BytesSo200PacketsOf20BytesLeaveAs170And30) {
  connect();
  // Lets the greeting leave before the record is cleared, so that index 0 below is the first batch
  // of data.
  runUntil([] { return false; }, 1);
  service.sent.clear();
  // All 200 are queued without a frame in between, so the first batch is chosen from the full
  // queue. Each packet counts 40 bytes more than its content: 170 of 60 make 10200, and one more
  // would make 10260, over the limit.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(transport->sendData(std::vector<int8_t>(20, static_cast<int8_t>(i))));
  runUntil([&] { return service.sent["peer"].size() >= 2; }, 3);
  ASSERT_GE(service.sent["peer"].size(), 2u);
  EXPECT_EQ(service.sent["peer"][0].size(), 170u);
  EXPECT_EQ(service.sent["peer"][1].size(), 30u);
  // The last packet queued is also the last to leave, so the split neither loses nor reorders any.
  EXPECT_EQ(service.sent["peer"][1].back().bytes, std::vector<int8_t>(20, static_cast<int8_t>(199)));

  // 160 packets of 24 bytes count exactly 10240: they still go together.
  service.sent.clear();
  // Each counts 24 + 40 = 64, and 160 times 64 is exactly 10240, so only packet 161 has to wait
  // for the second batch.
  for (int i = 0; i < 161; ++i) ASSERT_TRUE(transport->sendData(std::vector<int8_t>(24, static_cast<int8_t>(i))));
  runUntil([&] { return service.sent["peer"].size() >= 2; }, 3);
  ASSERT_GE(service.sent["peer"].size(), 2u);
  EXPECT_EQ(service.sent["peer"][0].size(), 160u);
  EXPECT_EQ(service.sent["peer"][1].size(), 1u);
}

TEST_F(QenBattleTest, ALeaveFromTheOpponentEndsAsLostOpponentAndADamagedBodyDeliversNothing) {
  connect();
  // Put straight into the box, because post() takes packets and could not produce a cut body. Its
  // stamp is below that of the next message, so it is read first.
  service.boxes["self"].push_back(FakeQen::Message{"peer-1", "peer", 7000, {1, 0, 0, 0, 3, 0, 0}});
  service.post("peer", "self", 7001, {Packet{QenBattle::Leave, {}}, Packet{QenBattle::Data, bytesOf("late")}});
  ASSERT_TRUE(runUntil([&] { return transport->hasFinished(); }, 5));
  EXPECT_EQ(transport->finishReason().reason, QenBattle::LostOpponent);
  EXPECT_FALSE(transport->receiveData().has_value()) << "nothing of a cut body, nothing after the leave";
  EXPECT_FALSE(transport->sendData(bytesOf("x")));
}

TEST_F(QenBattleTest, StartingWhileAMatchRunsOnlyClearsTheBattlesMatchingId) {
  connect();
  // The call does not start a search while connected, and the running battle goes on without its
  // matching id.
  transport->startMatching("again", Corvane::Network::Qen::MATCHING_TYPE_ANY, 0, 0, "", false, 30);
  EXPECT_TRUE(transport->matchingId().id.empty());
  EXPECT_FALSE(transport->isMatching());
  EXPECT_TRUE(transport->isConnected());
}

TEST_F(QenBattleTest, ClosingWhileConnectedEndsAsClosedByOwnerAndTellsTheOpponent) {
  connect();
  transport->close();
  EXPECT_FALSE(transport->isConnected()) << "closed at once, before the next frame";
  EXPECT_FALSE(transport->sendData(bytesOf("after the close")));
  // The state is closed at once, but the end is reported only after the transport has been
  // updated.
  ASSERT_TRUE(runUntil([&] { return transport->hasFinished(); }, 1));
  EXPECT_EQ(transport->finishReason().reason, QenBattle::ClosedByOwner);
  runUntil([] { return false; }, 1);
  EXPECT_EQ(service.leavesTo("peer"), 1);
}

TEST_F(QenBattleTest, TheOpponentIsGreetedOnceAndMessagesOlderThanTheMatchNeverComeOut) {
  connect();
  runUntil([] { return false; }, 1);
  ASSERT_FALSE(service.sent["peer"].empty());
  ASSERT_EQ(service.sent["peer"][0].size(), 1u);
  EXPECT_EQ(service.sent["peer"][0][0].kind, QenBattle::Hello);
  int hellos = 0;
  for (const auto& list : service.sent["peer"]) {
    for (const Packet& p : list) hellos += p.kind == QenBattle::Hello;
  }
  EXPECT_EQ(hellos, 1);

  // The first message listed after connecting, but stamped before the match was made.
  service.post("peer", "self", 50, {Packet{QenBattle::Data, bytesOf("an earlier battle's")}});
  // No newer message was taken before this one, so only the time of the match can be the reason
  // for holding it back.
  runUntil([] { return false; }, 3);
  EXPECT_FALSE(transport->receiveData().has_value());
  EXPECT_TRUE(transport->isConnected());
}

// A sender refused before the match (as a stranger) that becomes the opponent is still told
// when the battle ends.
TEST_F(QenBattleTest, ARefusedSenderThatBecomesTheOpponentIsToldOfTheEndAgain) {
  make();
  // An idle transport does fetch messages and turns their senders away, which a searching one does
  // not. This puts "peer" among the senders already told.
  service.post("peer", "self", 50, {Packet{QenBattle::Data, bytesOf("hi")}});
  runUntil([] { return false; }, 3);
  ASSERT_EQ(service.leavesTo("peer"), 1) << "a stranger while nothing is matched";
  transport->startMatching("self", Corvane::Network::Qen::MATCHING_TYPE_ANY, 50, 1000, "", false, 30);
  ASSERT_TRUE(runUntil([&] { return transport->isConnected(); }, 10));
  transport->close();
  runUntil([] { return false; }, 1);
  EXPECT_EQ(transport->finishReason().reason, QenBattle::ClosedByOwner);
  // One leave as a stranger and one as the opponent. If the earlier refusal still counted after
  // the match, the second would be left out.
  EXPECT_EQ(service.leavesTo("peer"), 2);
}

// The greeting is the first send after the match: it fails here.
class FailingGreetingClient : public FakeQen::Client {
public:
  using FakeQen::Client::Client;
  void getOpponent(std::string& friendCode, const MatchingId& id) override {
    // The base call goes first so that the opponent is still found. The failure set after it then
    // hits the next call, the greeting.
    FakeQen::Client::getOpponent(friendCode, id);
    failNext = -20000;
  }
};

TEST_F(QenBattleTest, AFailedGreetingStaysQueuedAndNothingIsSentUntilTheClientsErrorGoes) {
  // Replaced before make(), since the transport is created with the client it is to use.
  client = std::make_shared<FailingGreetingClient>(service, "self");
  make();
  transport->startMatching("self", Corvane::Network::Qen::MATCHING_TYPE_ANY, 50, 1000, "", false, 30);
  ASSERT_TRUE(runUntil([&] { return transport->isMatchingFinished(); }, 10));
  runUntil([] { return false; }, 1);
  ASSERT_TRUE(client->lastError().has_value());
  EXPECT_TRUE(service.sent["peer"].empty()) << "the send machine stands while the error holds";
  // A failed send does not end the battle by itself.
  EXPECT_FALSE(transport->hasFinished());

  client->clearError();
  ASSERT_TRUE(runUntil([&] { return !service.sent["peer"].empty(); }, 1));
  ASSERT_EQ(service.sent["peer"][0].size(), 1u);
  EXPECT_EQ(service.sent["peer"][0][0].kind, QenBattle::Hello) << "the failed greeting, kept";
  EXPECT_TRUE(transport->isConnected());
}

// Own sends stalled past the time-out less five seconds make a loss own, until a message of the
// opponent is read again.
TEST_F(QenBattleTest, AMessageReadAfterOwnSendsStalledMakesALaterSilenceTheOpponents) {
  enum Read { Nothing, Whole, Damaged };
  struct Case {
    Read read;
    int reason;
  };
  // Nothing read and a damaged body both leave the blame with the own side, although sends work
  // again after the long frame. Only a message that could be read moves it to the opponent.
  for (const Case& c : {Case{Nothing, QenBattle::LostSelf}, Case{Whole, QenBattle::LostOpponent},
                        Case{Damaged, QenBattle::LostSelf}}) {
    SCOPED_TRACE(c.read == Whole ? "a message read after the stall"
                                 : c.read == Damaged ? "a damaged body after the stall" : "nothing after the stall");
    service = FakeQen::Service();
    service.config.messagePollInterval = 1;
    service.config.matchingPollInterval = 1;
    service.scriptedOpponent = "peer";
    client = std::make_shared<FakeQen::Client>(service, "self");
    connect();
    // The greeting goes out in this half second, so the long frame starts from a recent send.
    runUntil([] { return false; }, 0.5);
    // One frame of 16 s: nothing was sent for more than 20 - 5 s.
    clock.step(16.0);
    transport->update();
    // About 16.5 s of silence is past the 15 s that mark the own sends as stalled, but short of
    // the 20 s that end the battle.
    ASSERT_FALSE(transport->hasFinished());
    if (c.read == Whole) {
      service.post("peer", "self", 8000, {Packet{QenBattle::Data, bytesOf("move")}});
      // Reading it starts the silence anew, so the end comes about 20 s later, which the 25 s
      // below allow for.
      ASSERT_TRUE(runUntil([&] { return transport->receiveData().has_value(); }, 3));
    } else if (c.read == Damaged) {
      service.boxes["self"].push_back(FakeQen::Message{"peer-8000", "peer", 8000, {1, 0, 0, 0, 3, 0, 0}});
      ASSERT_TRUE(runUntil([&] { return service.boxes["self"].empty(); }, 3)) << "fetched";
    }
    ASSERT_TRUE(runUntil([&] { return transport->hasFinished(); }, 25));
    EXPECT_EQ(transport->finishReason().reason, c.reason);
  }
}

TEST_F(QenBattleTest, AFailedConfigurationDownloadEndsAsResetAndShowsTheError) {
  make();
  runUntil([] { return false; }, 0.5);
  // A transport that was never started already reports the end with the reason Reset, so the same
  // reason after a failure is told apart by getError().
  EXPECT_TRUE(transport->hasFinished()) << "made and idle";
  EXPECT_EQ(transport->finishReason().reason, QenBattle::Reset);
  EXPECT_FALSE(transport->getError());

  // The first call of a search is the download of the configuration, so that is the one that
  // fails.
  client->failNext = -20000;
  transport->startMatching("self", Corvane::Network::Qen::MATCHING_TYPE_ANY, 0, 0, "", false, 30);
  EXPECT_TRUE(transport->isMatching());
  ASSERT_TRUE(runUntil([&] { return transport->hasFinished(); }, 2));
  EXPECT_EQ(transport->finishReason().reason, QenBattle::Reset);
  ASSERT_TRUE(transport->getError().has_value());
  EXPECT_EQ(transport->getError()->first, -20000);
  EXPECT_FALSE(transport->isMatchingFailed()) << "an error, not a search without an opponent";
}

TEST(QenBattlePackets, TheListReadsBackAndRefusesWhatIsNotExactlyOneList) {
  const std::vector<Packet> packets = {Packet{QenBattle::Hello, {}}, Packet{QenBattle::Data, {1, -2, 3}}};
  const std::vector<int8_t> bytes = Corvane::Network::writePacketList(packets);
  std::vector<Packet> back;
  ASSERT_TRUE(Corvane::Network::readPacketList(bytes, back));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].kind, QenBattle::Data);
  EXPECT_EQ(back[1].bytes, (std::vector<int8_t>{1, -2, 3}));

  struct Case {
    const char* what;
    std::vector<int8_t> bytes;
  };
  // One byte too many and, below, one too few, both made from a list that reads back correctly.
  std::vector<int8_t> trailing = bytes;
  trailing.push_back(0);
  std::vector<int8_t> cut(bytes.begin(), bytes.end() - 1);
  const Case refused[] = {
      {"empty", {}},
      {"a hostile count", {-1, -1, -1, 0x7f, 0, 0, 0, 0}},
      {"a negative count", {-1, -1, -1, -1}},
      {"a byte count past the end", {1, 0, 0, 0, 3, 0, 0, 0, -1, -1, -1, 0x7f}},
      {"cut", cut},
      {"trailing bytes", trailing},
  };
  for (const Case& c : refused) {
    // Filled beforehand so that a refused read can be seen to leave the caller's list as it was.
    std::vector<Packet> out = {Packet{QenBattle::KeepAlive, {9}}};
    EXPECT_FALSE(Corvane::Network::readPacketList(c.bytes, out)) << c.what;
    ASSERT_EQ(out.size(), 1u) << c.what << ": the output stays";
  }
}

TEST(QenBattlePackets, ListenerTextsAreCheckedAsCsv) {
  namespace R = Corvane::Network::QenResponse;
  // The sender is the part of the first field before the '-', and the stamp is the second field:
  // ABC and 77 here.
  auto id = R::listenedMessageId("\"ABC-12\",\"77\"");
  ASSERT_TRUE(id.has_value());
  EXPECT_EQ(id->sender, "ABC");
  EXPECT_EQ(id->orderStamp, 77u);
  EXPECT_FALSE(R::listenedMessageId("\"ABC\",\"77\"")) << "no '-'";
  EXPECT_FALSE(R::listenedMessageId("\"ABC-12\",\"x\"")) << "no stamp";
  EXPECT_FALSE(R::listenedMessageId("\"ABC-12,77")) << "an unclosed quote";
  EXPECT_FALSE(R::listenedMessageId(""));
  // The matching text needs both fields too, so the id alone is refused below.
  auto match = R::listenedMatchingId("\"m-9\",\"123\"");
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(match->timeStamp, 123u);
  EXPECT_FALSE(R::listenedMatchingId("\"m-9\""));
}

}  // namespace
