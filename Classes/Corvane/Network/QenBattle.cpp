/*
 * Carries a battle's messages between two players over the client's polled requests, moved forward
 * by each update(). Three state machines share the client and start a request only when it is
 * idle: one sends, one receives, and the main one loads the config, drives a nested matching
 * machine and watches the connection. Data from sendData() waits in a queue and leaves in batches;
 * incoming ids are listed, ordered by stamp, fetched one by one and unpacked for receiveData().
 * close() only raises a flag and empties the queues; the main machine then says farewell to the
 * opponent and becomes ready for the next search.
 */
#include "Corvane/Network/QenBattle.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>

#include "Base/Exception.h"
#include "Corvane/Network/QenResponse.h"
#include "Qen/Firebase/Firestore.h"
#include "android/JniGlue.h"
#include "tovix2d/base/Clock.h"
#include "tovix2d/base/SteadyClock.h"

namespace Corvane {
namespace Network {

namespace {

using Packet = QenBattle::Packet;
using Bytes = std::vector<int8_t>;

// The counted size of a packet in a batch, and the most one message may count.
constexpr std::size_t kPacketOverhead = 40;
constexpr std::size_t kBatchBytes = 10240;
// Well below the shortest time-out of 20 seconds, so a player with nothing to send still shows
// signs of life in time.
constexpr float kKeepAliveSeconds = 5.0f;
// Own sends count as late this long before the time-out: with a time-out of 20 seconds, after 15
// seconds without a finished batch.
constexpr float kLateMarginSeconds = 5.0f;
constexpr std::size_t kRejectedMax = 32;
// The ids of the opponent's messages kept to tell a late listing from one seen before.
constexpr std::size_t kAcceptedMax = 64;
// The wire's least packet: its kind and its byte count.
constexpr std::size_t kPacketWireMin = 8;

// Lowest byte first, whatever the machine's own order: 258 becomes the bytes 2, 1, 0, 0. The
// shifts run on an unsigned copy, so negative values keep their bit pattern.
void putInt(Bytes& out, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<int8_t>((v >> (8 * i)) & 0xFF));
}

// Needs at <= in.size(), since the unsigned subtraction would wrap round otherwise. On failure
// neither the position nor the value is changed.
bool getInt(const Bytes& in, std::size_t& at, int32_t& value) {
  if (in.size() - at < 4) return false;
  uint32_t v = 0;
  // The step through uint8_t stops sign extension: a byte of -128 must add 0x80, not 0xFFFFFF80,
  // which would overwrite the higher bytes.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
  at += 4;
  value = static_cast<int32_t>(v);
  return true;
}

// A frame-driven state: the handler of the current state runs; a change it asks for takes
// effect after it, and the new state's handler runs at once in the same frame.
template <class E>
struct State {
  E current = static_cast<E>(0);
  E previous = static_cast<E>(0);
  E next = static_cast<E>(0);
  int steps = 0;
  int frames = 0;

  // True in the handler's first pass after a change of state, which is where the states start
  // their request; later passes wait for its result.
  bool first() const { return frames == 0; }
  void reset(E state) {
    current = previous = next = state;
    steps = 0;
    frames = 0;
  }
  // Loops until a pass asks for no change, so states that keep passing on to each other without
  // waiting would never return. A handler must not call run() on its own machine. Asking for the
  // current state again is no change: first() stays false.
  template <class F>
  void run(F&& handler) {
    for (;;) {
      handler();
      ++steps;
      if (next == current) {
        ++frames;
        return;
      }
      previous = current;
      current = next;
      frames = 0;
    }
  }
};

enum class ReceiveState { Idle = 0, GetMessageId = 1, ReceiveMessage = 2, Error = 3 };
enum class SendState { Idle = 0, SendAddressed = 1, SendBatch = 2 };
// Init leads to a first config download even when no search is waiting. After that a search goes
// from Idle through DownloadConfig and Matching, then to Connected, or back to Idle without an
// opponent.
enum class MainState { Init = 0, Idle = 1, DownloadConfig = 2, Matching = 3, Connected = 4 };
// Wait and GetMatchingId alternate until a match is known, then GetOpponent leads to End. Cancel
// is entered when the owner closes or the time is up, and may still lead to a match.
enum class MatchState { Request = 0, Wait = 1, GetMatchingId = 2, GetOpponent = 3, Cancel = 4, End = 5 };

// A message to a named player, which needs no connection: a greeting to the new opponent or a
// farewell to anyone who is not, or no longer, the opponent.
struct Addressed {
  std::string peer;
  int32_t kind = QenBattle::Leave;
  Bytes bytes;
};

class QenBattleImpl : public QenBattle {
public:
  // A null client means the shared instance, see handle(). The send clock also starts here, from a
  // wall time taken once.
  explicit QenBattleImpl(std::shared_ptr<Qen> client)
      : m_injected(client),
        m_createdSteady(tovix2d::SteadyClock::now()),
        m_createdMs(static_cast<uint64_t>(tovix2d::Clock::nowSeconds()) * 1000),
        m_previousUpdate(m_createdSteady),
        m_client(handle()) {
    m_matching.client = handle();
    createFirestore();
  }

  ~QenBattleImpl() override { m_matching.start = nullptr; }

  std::optional<std::pair<int, std::string>> getError() const override {
    const std::optional<int>& error = m_client->lastError();
    if (!error) return std::nullopt;
    return std::make_pair(*error, m_client->errorMessage());
  }

  void update() override;

  // Only stores the search: the request goes out from MatchState::Request once the config is
  // loaded. While the previous session has not posted a finish reason, the new search is ignored.
  void startMatching(std::string battleName, Qen::eMatchingType type, int winRate, int combatPower,
                     std::string displayFriendCode, bool expandSearch, int timeOut) override {
    m_battleMatchingId = Qen::MatchingId();
    if (!hasFinished()) return;
    m_finish.hasFinished = false;
    m_matching.start = [this, battleName = std::move(battleName), type, winRate, combatPower,
                        displayFriendCode = std::move(displayFriendCode), expandSearch, timeOut] {
      m_matching.timeLimit = static_cast<float>(timeOut);
      m_matching.client->matching(m_matching.requestId, battleName, type, winRate, combatPower, displayFriendCode,
                                  expandSearch, timeOut);
    };
  }

  bool isMatching() const override {
    if (hasFinished()) return false;
    return m_main.current == MainState::DownloadConfig || m_main.current == MainState::Matching ||
           static_cast<bool>(m_matching.start);
  }
  bool isMatchingFinished() const override { return m_matching.state.current == MatchState::End; }
  // A client error counts as not connected, so sendData() refuses packets and no batch starts
  // while the error is kept.
  bool isConnected() const override {
    return !m_closed && m_matching.state.current == MatchState::End && !getError() && !m_matching.opponent.empty();
  }
  bool isMatchingFailed() const override {
    return m_matching.state.current == MatchState::End && !getError() && !m_matching.start &&
           m_matching.opponent.empty();
  }
  const std::string& opponentId() const override { return m_matching.opponent; }
  const Qen::MatchingId& matchingId() const override { return m_battleMatchingId; }

  // True means queued, not delivered: the packet leaves with a batch in an update(), and close()
  // drops what is still waiting.
  bool sendData(std::vector<int8_t> bytes) override {
    if (!isConnected()) return false;
    m_matching.outgoing.push_back(Packet{Data, std::move(bytes)});
    return true;
  }

  std::optional<std::vector<int8_t>> receiveData() override {
    if (m_matching.received.empty()) return std::nullopt;
    Bytes front = std::move(m_matching.received.front());
    m_matching.received.pop_front();
    return front;
  }

  // Raises the flag and drops the queues, received data included, but sends nothing itself:
  // runMain() sees the flag, posts the reason and queues the farewell. Calling it again before
  // then changes nothing.
  void close() override {
    if (m_closed) return;
    m_matching.start = nullptr;
    m_closed = true;
    m_matching.outgoing.clear();
    m_matching.received.clear();
    m_matching.pending.clear();
  }

  bool hasFinished() const override { return m_finish.hasFinished; }
  const FinishReason& finishReason() const override { return m_finish; }

private:
  struct Matching {
    State<MatchState> state;
    std::function<void()> start;
    float timeLimit = 0.0f;
    float elapsed = 0.0f;
    float pollTimer = 0.0f;
    // Seconds of connection since the opponent was last heard from, by a newly listed id or a
    // packet read.
    float silence = 0.0f;
    // Seconds of connection since a batch was last finished. Addressed messages do not reset it.
    float sendGap = 0.0f;
    std::string requestId;
    Qen::MatchingId matchingId;
    std::string opponent;
    std::deque<Packet> outgoing;
    std::deque<Bytes> received;
    std::deque<Qen::MessageId> pending;
    // Filled as the alreadyMatched output of cancelMatching(): true means a match was made before
    // the request could be withdrawn, so its id is still to be fetched.
    bool cancelled = false;
    // Set when the own sends have stalled, so that a lost battle is put down to this side
    // (LostSelf) and not to the opponent. Reading an undamaged message without a farewell clears
    // it.
    bool late = false;
    Qen::Config config;
    std::shared_ptr<Qen> client;
  };

  // What the client's requests write into; the transport's own holders guard them.
  struct Outputs {
    std::vector<Qen::MessageId> ids;
    Qen::ReceiveMessageResult fetched;
    Qen::Config config;
    Matching matching;
  };

  // Holders of the transport's own: its outputs go with it.
  std::shared_ptr<Qen> handle() const { return m_injected ? Qen::holderOf(m_injected) : Qen::sharedOrNew(); }
  bool clientIdle() const { return m_client->isIdle(); }
  bool clientFailed() const { return m_client->lastError().has_value(); }
  Qen& mclient() { return *m_matching.client; }

  // Does nothing before the login, as the friend code is needed. It is therefore called again
  // after each config download that leads to a search, and users of m_firestore must expect null.
  void createFirestore() {
    if (!m_client->isLoggedIn()) return;
    JavaVM& vm = VOP_REF_OF_THROW(tovix2d::JniGlue::getJavaVM());
    m_firestore = ::Qen::Firebase::Firestore::sharedOrNew(vm, 0x10004, m_client->friendCode());
  }

  // Wall time at creation plus steady time since, so the stamps never run backwards when the
  // device's clock is changed during a battle.
  uint64_t sendTime() const {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(tovix2d::SteadyClock::now() - m_createdSteady).count();
    return m_createdMs + static_cast<uint64_t>(std::max<int64_t>(ms, 0));
  }

  // The first reason wins until startMatching() clears the flag. After a silence, LostOpponent is
  // posted first, and the ClosedByOwner that follows from close() does not replace it.
  void post(int32_t reason) {
    if (!m_finish.hasFinished) m_finish.reason = reason;
    m_finish.hasFinished = true;
  }

  void sendList(const std::string& peer, const std::vector<Packet>& packets) {
    m_client->sendMessage(peer, writePacketList(packets), static_cast<unsigned long>(sendTime()));
  }

  // Tells a sender once that nobody is playing with them here. The list is bounded, so after 32
  // further senders the oldest is forgotten and would be told again.
  void reject(const std::string& sender) {
    if (std::find(m_rejected.begin(), m_rejected.end(), sender) != m_rejected.end()) return;
    if (m_rejected.size() >= kRejectedMax) m_rejected.erase(m_rejected.begin());
    m_rejected.push_back(sender);
    m_addressed.push_back(Addressed{sender, Leave, {}});
  }

  // Ids newer than the newest accepted one are fetched oldest first. An older id not seen
  // before was listed late: it still goes in order while everything after it waits to be
  // fetched; once a newer message was taken the peer's stream has a hole, so the battle ends
  // as with a lost opponent rather than play on without that message.
  void processIds() {
    std::vector<Qen::MessageId> kept;
    // Ids are compared with the stamp from before this listing and the new maximum is stored only
    // after the loop. Otherwise, with stamps 5, 3, 4 in one list, the 5 would make the 3 and the 4
    // look late.
    uint64_t newest = m_newestStamp;
    for (Qen::MessageId& id : m_ids) {
      if (isConnected() && id.sender == m_matching.opponent) {
        if (id.orderStamp > m_newestStamp) {
          m_matching.silence = 0.0f;
          newest = std::max(newest, id.orderStamp);
          // Ids stamped at or before the matching itself are not from this battle and are passed
          // over without an answer.
          kept.push_back(std::move(id));
        } else if (id.orderStamp > m_battleMatchingId.timeStamp && !accepted(id.messageId)) {
          lateId(std::move(id));
        }
      } else {
        reject(id.sender);
      }
    }
    m_newestStamp = newest;
    m_ids.clear();
    // Sorted newest first because the loop below takes from the back: 5, 4, 3 enters the pending
    // queue as 3, 4, 5.
    std::sort(kept.begin(), kept.end(),
              [](const Qen::MessageId& a, const Qen::MessageId& b) { return a.orderStamp > b.orderStamp; });
    while (!kept.empty()) {
      remember(kept.back().messageId);
      m_matching.pending.push_back(std::move(kept.back()));
      kept.pop_back();
    }
  }

  bool accepted(const std::string& id) const {
    return std::find(m_accepted.begin(), m_accepted.end(), id) != m_accepted.end();
  }
  void remember(const std::string& id) {
    if (m_accepted.size() >= kAcceptedMax) m_accepted.pop_front();
    m_accepted.push_back(id);
  }
  // The last taken stamp decides. With 10 taken and 20 and 40 pending, an id of 30 is put between
  // the two, while one of 8 can no longer be placed and ends the battle.
  void lateId(Qen::MessageId id) {
    auto& pending = m_matching.pending;
    if (id.orderStamp > m_takenStamp) {
      // Before the pending one in front of it when that one is not being fetched now.
      auto at = std::find_if(pending.begin(), pending.end(),
                             [&](const Qen::MessageId& p) { return p.orderStamp > id.orderStamp; });
      const bool fetching = m_receive.current == ReceiveState::ReceiveMessage && at == pending.begin();
      if (!fetching) {
        m_matching.silence = 0.0f;
        remember(id.messageId);
        pending.insert(at, std::move(id));
        return;
      }
    }
    std::fprintf(stderr, "online battle: message %s listed after a newer one was taken: the opponent is lost\n",
                 id.messageId.c_str());
    post(LostOpponent);
    close();
  }

  void runSend();
  void listen();
  void runReceive();
  void runMain(float dt);
  void runMatching();
  void takeMessage();

  // Declared before m_client so that it is destroyed after it: the holder must be gone before the
  // memory its requests write into. For the same reason client is the last member of Matching.
  Outputs m_out;
  std::shared_ptr<Qen> m_injected;
  tovix2d::SteadyClock::TimePoint m_createdSteady;
  uint64_t m_createdMs = 0;
  State<ReceiveState> m_receive;
  State<SendState> m_send;
  uint64_t m_newestStamp = 0;
  uint64_t m_takenStamp = 0;  // the stamp of the last message taken
  std::deque<std::string> m_accepted;
  std::vector<Qen::MessageId>& m_ids = m_out.ids;
  Qen::ReceiveMessageResult& m_fetched = m_out.fetched;
  float m_pollTimer = 0.0f;
  State<MainState> m_main;
  Qen::Config& m_config = m_out.config;
  int m_timeOut = 20;
  tovix2d::SteadyClock::TimePoint m_previousUpdate;
  Matching& m_matching = m_out.matching;
  Qen::MatchingId m_battleMatchingId;
  // Kept outside Matching, which is replaced after a close: the farewell queued at the end of a
  // battle must outlive it.
  std::deque<Addressed> m_addressed;
  std::vector<std::string> m_rejected;
  std::shared_ptr<Qen> m_client;
  std::shared_ptr<::Qen::Firebase::Firestore> m_firestore;
  FinishReason m_finish;
  bool m_closed = false;
  bool m_addressedFailed = false;  // the addressed send in flight ended with an error
  float m_dt = 0.0f;
};

void QenBattleImpl::update() {
  const tovix2d::SteadyClock::TimePoint now = tovix2d::SteadyClock::now();
  // The whole time between two calls counts, however long the game did not update.
  m_dt = std::max(0.0f, std::chrono::duration<float>(now - m_previousUpdate).count());
  m_previousUpdate = now;
  // Checked before the machines run: after a pause of 30 seconds the silence limit can be passed
  // in this same update, and the loss must then be posted as LostSelf.
  if (!m_matching.late && m_matching.sendGap + m_dt >= static_cast<float>(m_timeOut) - kLateMarginSeconds) {
    m_matching.late = true;
  }
  runSend();
  listen();
  m_pollTimer += m_dt;
  runReceive();
  runMain(m_dt);
}

void QenBattleImpl::runSend() {
  if (clientFailed()) {
    // The machine stands while the error holds; the error is this send's when it ended with it,
    // and a later success of another request must not count as this one's.
    if (m_send.current == SendState::SendAddressed && !m_send.first() && clientIdle()) m_addressedFailed = true;
    return;
  }
  m_send.run([this] {
    switch (m_send.current) {
      case SendState::Idle:
        if (!clientIdle()) break;
        // Addressed messages go first, so the greeting leaves ahead of the battle's data.
        if (!m_addressed.empty()) {
          m_send.next = SendState::SendAddressed;
        } else if (!m_matching.outgoing.empty() && isConnected()) {
          m_send.next = SendState::SendBatch;
        }
        break;
      case SendState::SendAddressed:
        if (m_send.first()) {
          // The record stays at the front until its send has succeeded; popping it here would lose
          // the message on a failure.
          const Addressed& a = m_addressed.front();
          sendList(a.peer, {Packet{a.kind, a.bytes}});
          break;
        }
        if (!clientIdle()) break;
        // A failed send keeps its record for the next try.
        if (!clientFailed() && !m_addressedFailed && !m_addressed.empty()) m_addressed.pop_front();
        m_addressedFailed = false;
        m_send.next = SendState::Idle;
        break;
      case SendState::SendBatch:
        if (m_send.first()) {
          std::vector<Packet> batch;
          std::size_t total = 0;
          while (!m_matching.outgoing.empty()) {
            const std::size_t counted = m_matching.outgoing.front().bytes.size() + kPacketOverhead;
            // Packets of 216 bytes count 256 each, so exactly 40 fit; a single one above 10200
            // bytes does not fit even an empty batch. The counted size is larger than the real
            // one, as the wire adds 8 bytes for each packet.
            if (total + counted > kBatchBytes) break;
            total += counted;
            batch.push_back(std::move(m_matching.outgoing.front()));
            m_matching.outgoing.pop_front();
          }
          // A packet too big for any message would block the queue for ever: it goes alone.
          if (batch.empty() && !m_matching.outgoing.empty()) {
            batch.push_back(std::move(m_matching.outgoing.front()));
            m_matching.outgoing.pop_front();
          }
          sendList(m_matching.opponent, batch);
          break;
        }
        if (!clientIdle()) break;
        m_matching.sendGap = 0.0f;
        m_send.next = SendState::Idle;
        break;
    }
  });
}

// Notices are left in the queue while ids are being listed: one that arrives then may speak of an
// id the running list does not hold, so it must cause another listing.
void QenBattleImpl::listen() {
  if (!m_config.useMessageListener || !m_firestore || m_receive.current == ReceiveState::GetMessageId || isMatching()) {
    return;
  }
  // A notice only tells that something came: a lost one would let a later id overtake it. The
  // list of ids, complete and in order, is read at once instead of at the next poll.
  bool heard = false;
  while (std::optional<std::string> text = m_firestore->popReceiveData()) {
    heard = QenResponse::listenedMessageId(*text).has_value() || heard;
  }
  if (heard) m_pollTimer = std::max(m_pollTimer, static_cast<float>(m_config.messagePollInterval));
}

void QenBattleImpl::takeMessage() {
  if (m_fetched.received && isConnected()) {
    std::vector<Packet> packets;
    // A damaged body leaves the packet list empty, so none of its packets takes effect, not even
    // those before the damage.
    const bool whole = readPacketList(m_fetched.data, packets);
    bool left = false;
    for (Packet& p : packets) {
      // Any kind of packet proves the opponent is there; Hello and KeepAlive have no other effect
      // here.
      m_matching.silence = 0.0f;
      if (p.kind == Data) {
        m_matching.received.push_back(std::move(p.bytes));
      } else if (p.kind == Leave) {
        post(m_matching.late ? LostSelf : LostOpponent);
        // This empties the received and pending queues, so packets after the farewell are dropped
        // and the pending check below is needed.
        close();
        left = true;
        break;
      }
    }
    // A damaged body was not read: it says nothing of whether the own sends get through.
    if (whole && !left) m_matching.late = false;
  }
  if (!m_matching.pending.empty()) {
    m_takenStamp = std::max(m_takenStamp, m_matching.pending.front().orderStamp);
    m_matching.pending.pop_front();
  }
}

void QenBattleImpl::runReceive() {
  m_receive.run([this] {
    switch (m_receive.current) {
      case ReceiveState::Idle:
        if (m_receive.first()) {
          m_pollTimer = 0.0f;
          break;
        }
        // Battle messages are not fetched during a search, when no opponent is known yet and every
        // sender would be turned away.
        if (!clientIdle() || clientFailed() || isMatching() || m_matching.start) break;
        if (!m_matching.pending.empty()) {
          m_receive.next = ReceiveState::ReceiveMessage;
        } else if (m_pollTimer >= static_cast<float>(m_config.messagePollInterval)) {
          m_receive.next = ReceiveState::GetMessageId;
        }
        break;
      case ReceiveState::GetMessageId:
        if (m_receive.first()) {
          m_client->getMessageId(m_ids);
          break;
        }
        if (!clientIdle()) break;
        if (clientFailed()) {
          m_receive.next = ReceiveState::Idle;
          break;
        }
        processIds();
        m_receive.next = m_matching.pending.empty() ? ReceiveState::Idle : ReceiveState::ReceiveMessage;
        break;
      case ReceiveState::ReceiveMessage:
        if (m_receive.first()) {
          if (m_matching.pending.empty()) {
            m_receive.next = ReceiveState::Idle;
            break;
          }
          m_client->receiveMessage(m_fetched, m_matching.pending.front().messageId);
          break;
        }
        if (!clientIdle()) break;
        if (clientFailed()) {
          m_receive.next = ReceiveState::Error;
          break;
        }
        takeMessage();
        // Staying in this state does not make first() true again, so the next fetch has to be
        // started here and not by a change of state.
        if (isConnected() && !m_matching.pending.empty()) {
          // The next message at once, polled from the next frame on.
          m_client->receiveMessage(m_fetched, m_matching.pending.front().messageId);
          break;
        }
        m_receive.next = ReceiveState::Idle;
        break;
      // Nothing leads out of this state. The message that failed stays in front of the queue, and
      // no later one is taken past it, which would leave a hole in the stream.
      case ReceiveState::Error:
        break;
    }
  });
}

void QenBattleImpl::runMatching() {
  Matching& m = m_matching;
  m.state.run([this, &m] {
    switch (m.state.current) {
      case MatchState::Request:
        if (m.state.first()) {
          m.requestId.clear();
          m.matchingId = Qen::MatchingId();
          m.opponent.clear();
          m.cancelled = false;
          m.elapsed = 0.0f;
          m.pollTimer = 0.0f;
          if (m.start) {
            std::function<void()> start = std::move(m.start);
            // A moved-from std::function may still hold something, so it is emptied by hand;
            // isMatching() and isMatchingFailed() read it as a waiting search.
            m.start = nullptr;
            start();
          }
          break;
        }
        if (!mclient().isIdle()) break;
        if (mclient().lastError()) {
          m.state.next = MatchState::End;
        } else if (m_closed) {
          // The service already has the request, so a close during it must withdraw it and not
          // merely stop waiting.
          m.state.next = MatchState::Cancel;
        } else {
          if (m.config.useMatchingListener && m_firestore) {
            m_firestore->addMatchingListener(m.requestId);
            m.elapsed = 0.0f;
          }
          m.state.next = MatchState::Wait;
        }
        break;
      case MatchState::Wait:
        if (m_closed) {
          if (mclient().isIdle()) m.state.next = MatchState::Cancel;
          break;
        }
        // The listener is a shortcut beside the polling, not in place of it: the time limit is
        // only tested after a poll in GetMatchingId.
        if (m.config.useMatchingListener && m_firestore && mclient().isIdle()) {
          if (std::optional<std::string> text = m_firestore->getMatchingInfo()) {
            if (std::optional<Qen::MatchingId> id = QenResponse::listenedMatchingId(*text)) {
              m.matchingId = *id;
              m.state.next = MatchState::GetOpponent;
              break;
            }
          }
        }
        if (m.state.first()) {
          m.pollTimer = 0.0f;
        } else if (mclient().isIdle() && m.pollTimer >= static_cast<float>(m.config.matchingPollInterval)) {
          m.state.next = MatchState::GetMatchingId;
        }
        break;
      case MatchState::GetMatchingId:
        if (m.state.first()) {
          mclient().getMatchingId(m.matchingId, m.requestId);
          break;
        }
        if (!mclient().isIdle()) break;
        if (mclient().lastError()) {
          // A stamp of 0 means no match yet. With a limit of 30 seconds, an empty answer at 29
          // waits on and one at 31 withdraws the request; as the limit is tested after the answer,
          // a match found late still counts.
          m.state.next = MatchState::End;
        } else if (m.matchingId.timeStamp != 0) {
          m.state.next = MatchState::GetOpponent;
        } else if (m.elapsed < m.timeLimit) {
          m.state.next = MatchState::Wait;
        } else {
          // The service may still hold the request once its time is up here: withdrawn, no
          // later search meets a player who stopped looking; one matched meanwhile is taken up.
          m.state.next = m.cancelled ? MatchState::End : MatchState::Cancel;
        }
        break;
      case MatchState::GetOpponent:
        if (m.state.first()) {
          mclient().getOpponent(m.opponent, m.matchingId);
          break;
        }
        // An error ends here too; runMain() tells success by whether the opponent's name was
        // filled.
        if (mclient().isIdle()) m.state.next = MatchState::End;
        break;
      case MatchState::Cancel:
        if (m.state.first()) {
          mclient().cancelMatching(m.cancelled, m.requestId);
          break;
        }
        if (!mclient().isIdle()) break;
        m.state.next = m.cancelled ? MatchState::GetMatchingId : MatchState::End;
        break;
      case MatchState::End:
        break;
    }
  });
}

void QenBattleImpl::runMain(float dt) {
  // These ask for another round after run() has returned, because m_main must not be run from
  // inside its own handler.
  bool again = false;
  bool whole = false;
  m_main.run([&] {
    switch (m_main.current) {
      case MainState::Init:
        if (clientIdle()) m_main.next = MainState::DownloadConfig;
        break;
      case MainState::Idle:
        if (m_closed) {
          post(Reset);
          // Drops the old holder, so requests still under way through it no longer write into the
          // fresh record, which gets a holder of its own.
          m_matching = Matching();
          m_matching.client = handle();
          m_closed = false;
        }
        // Waits for the receiver too, so a fetch left from the last battle has ended before the
        // next search begins.
        if (m_matching.start && clientIdle() && m_receive.current == ReceiveState::Idle) {
          m_main.next = MainState::DownloadConfig;
        }
        break;
      case MainState::DownloadConfig:
        if (m_main.first()) {
          m_client->downloadConfig(m_config);
          break;
        }
        if (!clientIdle()) break;
        // The first download, when no search was asked for, also ends here: Idle then posts Reset
        // and clears the closed flag.
        if (clientFailed() || m_closed || !m_matching.start) {
          close();
          m_main.next = MainState::Idle;
          break;
        }
        m_timeOut = transportTimeOutSeconds(m_config.messagePollInterval);
        createFirestore();
        m_main.next = MainState::Matching;
        break;
      case MainState::Matching:
        if (m_main.first()) {
          std::function<void()> start = std::move(m_matching.start);
          // The last search left this machine at End, which would otherwise finish the new one at
          // once.
          m_matching.state.reset(MatchState::Request);
          m_matching.start = std::move(start);
          m_matching.config = m_config;
        }
        m_matching.elapsed += dt;
        m_matching.pollTimer += dt;
        runMatching();
        if (m_matching.state.current != MatchState::End) break;
        if (!m_matching.opponent.empty()) {
          // A request closed too late to be withdrawn becomes a battle; with the flag still up,
          // Connected would leave it at once.
          m_closed = false;
          m_main.next = MainState::Connected;
        } else {
          post(NoOpponent);
          m_main.next = MainState::Idle;
        }
        break;
      case MainState::Connected:
        if (m_main.first()) {
          m_battleMatchingId = m_matching.matchingId;
          // Only messages stamped after the match belong to this battle, so its stamp is the
          // starting point for both marks.
          m_newestStamp = m_matching.matchingId.timeStamp;
          m_takenStamp = m_newestStamp;
          m_accepted.clear();
          // The opponent may have been turned away before this match. Left in the list, reject()
          // would skip them at the end and no farewell would be sent.
          m_rejected.erase(std::remove(m_rejected.begin(), m_rejected.end(), m_matching.opponent), m_rejected.end());
          m_addressed.push_back(Addressed{m_matching.opponent, Hello, {}});
          runSend();
        }
        if (m_closed) {
          post(ClosedByOwner);
          reject(m_matching.opponent);
          m_main.next = MainState::Idle;
          whole = true;
          break;
        }
        m_matching.silence += dt;
        if (m_matching.silence > static_cast<float>(m_timeOut)) {
          post(m_matching.late ? LostSelf : LostOpponent);
          close();
          // The closed branch above runs in a second round of the same frame, so the farewell does
          // not wait for the next update.
          again = true;
          break;
        }
        m_matching.sendGap += dt;
        // The empty-queue check keeps a second keep-alive from piling up while one waits, and real
        // data makes it needless.
        if (m_matching.outgoing.empty() && m_matching.sendGap >= kKeepAliveSeconds) {
          m_matching.outgoing.push_back(Packet{KeepAlive, {}});
        }
        break;
    }
  });
  if (again) {
    runMain(0.0f);
  } else if (whole) {
    // The rest of the frame runs again with the closed transport, without more time passing.
    runSend();
    listen();
    runReceive();
    runMain(0.0f);
  }
}

}  // namespace

std::unique_ptr<QenBattle> QenBattle::create(std::shared_ptr<Qen> client) {
  return std::make_unique<QenBattleImpl>(std::move(client));
}

// Three polls may pass without a sign, with a floor of 18 seconds, plus 2: an interval of 5 gives
// 20 and one of 10 gives 32.
int transportTimeOutSeconds(int messagePollInterval) {
  return std::max(3 * messagePollInterval, 18) + 2;
}

// The count of packets, then for each its kind, its byte count and its bytes. One packet of 3
// bytes takes 4 + 8 + 3 = 15 bytes. readPacketList() must be changed together with this.
Bytes writePacketList(const std::vector<Packet>& packets) {
  Bytes out;
  putInt(out, static_cast<int32_t>(packets.size()));
  for (const Packet& p : packets) {
    putInt(out, p.kind);
    putInt(out, static_cast<int32_t>(p.bytes.size()));
    out.insert(out.end(), p.bytes.begin(), p.bytes.end());
  }
  return out;
}

// All or nothing: out is only replaced when the whole body was read, and is left as it was on
// failure.
bool readPacketList(const Bytes& bytes, std::vector<Packet>& out) {
  std::size_t at = 0;
  int32_t count = 0;
  if (!getInt(bytes, at, count) || count < 0) return false;
  // Each packet takes at least its kind and its count: a larger count is refused unread.
  if (static_cast<std::size_t>(count) > (bytes.size() - at) / kPacketWireMin) return false;
  std::vector<Packet> packets;
  packets.reserve(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    Packet p;
    int32_t size = 0;
    if (!getInt(bytes, at, p.kind) || !getInt(bytes, at, size) || size < 0) return false;
    // Compared with the bytes left and not by adding to the position, so a huge size cannot
    // overflow the sum.
    if (static_cast<std::size_t>(size) > bytes.size() - at) return false;
    p.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(size)));
    at += static_cast<std::size_t>(size);
    packets.push_back(std::move(p));
  }
  // Bytes left over mean the counts do not describe the body, so it is refused as damaged.
  if (at != bytes.size()) return false;
  out = std::move(packets);
  return true;
}

}  // namespace Network
}  // namespace Corvane
