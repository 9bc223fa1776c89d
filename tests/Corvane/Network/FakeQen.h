/*
 * Lets the online code run against plain shared data instead of a network. Clients hold a
 * reference to one Service, so what one client sends or queues is what another finds on its next
 * call. Requests pass through the private begin(), which uses up a planned failure, and a request
 * that fails leaves the service's data as it was. A test sets the answers on the Service and the
 * failures on the Client beforehand, then reads the counters and recorded lists. FrameClock
 * overrides the process-wide steady clock while it lives, so time-outs can be reached by stepping.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Corvane/Network/Qen.h"
#include "Corvane/Network/QenBattle.h"
#include "tovix2d/base/SteadyClock.h"

// A service in memory and clients of it that finish each request at once: the transport sees
// the client idle again in the next frame. Matching pairs the first two clients that ask.
namespace FakeQen {

// One letter in a receiver's box: id is what a client hands back to fetch it, and stamp is what
// getMessageId reports as its order.
struct Message {
  std::string id;
  std::string sender;
  uint64_t stamp = 0;
  std::vector<int8_t> bytes;
};

struct Service {
  Corvane::Network::Qen::Config config;
  // Letters not fetched yet, by the receiver's friend code. receiveMessage takes a letter out,
  // while the log in sent keeps its packets.
  std::map<std::string, std::vector<Message>> boxes;
  // Everything sent, by receiver, as the packet lists it held.
  std::map<std::string, std::vector<std::vector<Corvane::Network::QenBattle::Packet>>> sent;
  // Friend codes that asked for a match, in the order they asked; matching() looks before it adds,
  // so a repeated ask is not queued twice.
  std::vector<std::string> waiting;
  // A timeStamp other than 0 means matched; cancelMatching decides by it.
  Corvane::Network::Qen::MatchingId matched;
  // Raised before use, so the first stamp given out is 101. Matches and sent messages share it;
  // post() takes its stamp from the test instead.
  uint64_t stamps = 100;
  // A client that answers matching alone gets this opponent.
  std::string scriptedOpponent;
  // What the master download answers, and what each download asked for.
  std::vector<Corvane::Network::Qen::Profile> masters;
  std::vector<Corvane::Network::Qen::Profile> furtherMasters;
  std::vector<std::vector<Corvane::Network::Qen::OnlineForeignMasterRequest>> masterRequests;
  // What a recorded result answers.
  Corvane::Network::Qen::RecordResultResponse recordAnswer;
  int aiBattles = 0;
  // What happens at the service as a match request is withdrawn, before the answer.
  std::function<void()> beforeCancel;

  // Puts a letter straight into a box under a stamp the test picks, so order and repeats can be
  // staged. The id joins sender and stamp: from A at stamp 5 it is A-5. The log in sent is not
  // touched, so leavesTo does not count these packets.
  void post(const std::string& from, const std::string& to, uint64_t stamp,
            const std::vector<Corvane::Network::QenBattle::Packet>& packets) {
    boxes[to].push_back(Message{from + "-" + std::to_string(stamp), from, stamp,
                                Corvane::Network::writePacketList(packets)});
  }
  // Counts the Leave packets over all lists sent to one receiver. It looks up with find, which
  // adds no entry, so a receiver without mail gives 0.
  int leavesTo(const std::string& to) const {
    auto it = sent.find(to);
    if (it == sent.end()) return 0;
    int n = 0;
    for (const auto& list : it->second) {
      for (const auto& p : list) n += p.kind == Corvane::Network::QenBattle::Leave;
    }
    return n;
  }
};

class Client : public Corvane::Network::Qen {
public:
  // The service is kept by reference and must outlive the client. The friend code also serves as
  // uuid and as the key of the box, so clients of one service need different codes.
  Client(Service& service, std::string friendCode) : m_service(service), m_friendCode(std::move(friendCode)) {}

  // Sends start and never end: the client stays busy.
  bool stallSends = false;
  // The next request fails with this code.
  std::optional<int> failNext;
  bool loggedIn = false;

  void initialize() override {}
  bool isLoggedIn() const override { return loggedIn; }
  bool isIdle() const override { return !m_busy; }
  const std::optional<int>& lastError() const override { return m_error; }
  void clearError() override { m_error.reset(); }
  std::string errorMessage() const override { return m_error ? "\n\nerror " + std::to_string(*m_error) : ""; }
  std::string displayFriendCode() const override { return m_friendCode; }
  const std::string& friendCode() const override { return m_friendCode; }
  const std::string& uuid() const override { return m_friendCode; }
  std::string supportCode() const override { return {}; }
  // Requests without an answer here still call begin(), so failNext can hit them too; their output
  // arguments stay as the caller had them.
  void getServerUnixTime(unsigned long&) override { begin(); }
  void downloadUserInfo() override { begin(); }
  void downloadConfig(Config& config) override {
    ++configs;
    if (begin()) config = m_service.config;
  }
  void uploadOnlineForeignMasterProfile(const Profile&) override { begin(); }
  void downloadOnlineForeignMasterProfileById(const std::string&, Profile&) override { begin(); }
  void downloadOnlineForeignMaster(const std::vector<OnlineForeignMasterRequest>& requests,
                                   std::vector<Profile>& masters, std::vector<Profile>& further,
                                   std::vector<OfficialNpc>&) override {
    if (!begin()) return;
    m_service.masterRequests.push_back(requests);
    masters = m_service.masters;
    further = m_service.furtherMasters;
  }
  void deleteAccount() override { begin(); }
  bool isRegistered() const override { return true; }
  void downloadMarriageMeeting(NetworkMarriageMeetingMonsters&) override { begin(); }
  void downloadShop(std::vector<unsigned int>&) override { begin(); }
  void downloadRanking(Ranking&, int, int) override { begin(); }
  void downloadMyRanking(Ranking&) override { begin(); }
  void downloadPresentCondition(std::vector<PresentCondition>&) override { begin(); }
  void downloadPresent(const std::string&, NetworkPresent&) override { begin(); }
  void notifyReceivedPresent(const std::vector<std::string>&) override { begin(); }
  void downloadNotice(std::vector<Notice>&) override { begin(); }
  void matching(std::string& requestId, std::string, eMatchingType, int, int, std::string, bool, int) override {
    if (!begin()) return;
    requestId = "request-" + m_friendCode;
    if (std::find(m_service.waiting.begin(), m_service.waiting.end(), m_friendCode) == m_service.waiting.end()) {
      m_service.waiting.push_back(m_friendCode);
    }
    // With a scripted opponent one waiting client is enough. Each ask that meets the condition
    // stamps the match anew under the same id.
    if (m_service.waiting.size() >= 2 || !m_service.scriptedOpponent.empty()) {
      m_service.matched = MatchingId{"match-1", ++m_service.stamps};
    }
  }
  void cancelMatching(bool& alreadyMatched, std::string) override {
    if (!begin()) return;
    ++cancels;
    // Runs before matched is read, so a hook that sets matched makes the withdrawal answer that it
    // came too late, and the client stays in the queue.
    if (m_service.beforeCancel) m_service.beforeCancel();
    alreadyMatched = m_service.matched.timeStamp != 0;
    // Withdrawn: a later search no longer meets this one.
    if (!alreadyMatched) m_service.waiting.erase(std::remove(m_service.waiting.begin(), m_service.waiting.end(), m_friendCode),
                                                 m_service.waiting.end());
  }
  void getMatchingId(MatchingId& matchingId, const std::string&) override {
    if (begin()) matchingId = m_service.matched;
  }
  void getOpponent(std::string& friendCode, const MatchingId&) override {
    if (!begin()) return;
    // The scripted opponent is the default; a waiting client other than this one overrides it, and
    // with several the last in the queue wins.
    friendCode = m_service.scriptedOpponent;
    for (const std::string& w : m_service.waiting) {
      if (w != m_friendCode) friendCode = w;
    }
  }
  void getMessageId(std::vector<MessageId>& ids) override {
    // Emptied before the request can fail, so ids of an earlier call never pass for new ones.
    // Listing leaves the letters in the box.
    ids.clear();
    if (!begin()) return;
    for (const Message& m : m_service.boxes[m_friendCode]) {
      MessageId id;
      id.setMessageIdAndSenderAndSendTime(m.id);
      id.orderStamp = m.stamp;
      ids.push_back(id);
    }
  }
  void receiveMessage(ReceiveMessageResult& result, const std::string& messageId) override {
    result = ReceiveMessageResult();
    if (!begin()) return;
    // Counted before the lookup, so asking for an unknown id counts as well, although the result
    // then stays at its defaults.
    ++received;
    auto& box = m_service.boxes[m_friendCode];
    auto it = std::find_if(box.begin(), box.end(), [&](const Message& m) { return m.id == messageId; });
    if (it == box.end()) return;
    result.data = it->bytes;
    result.received = true;
    box.erase(it);
  }
  std::string sendMessage(std::string to, std::vector<int8_t> message, unsigned long sendTime) override {
    // Built from the caller's sendTime and returned on failure and on a stall too, so the id alone
    // does not tell that the message went out. The order stamp comes from the service's counter.
    const std::string id = m_friendCode + "-" + std::to_string(sendTime);
    if (!begin()) return id;
    // A stalled send is neither logged nor delivered; the client just stops being idle.
    if (stallSends) {
      m_busy = true;
      return id;
    }
    std::vector<Corvane::Network::QenBattle::Packet> packets;
    // Decoded for the log before the raw bytes are moved into the box below; after the move there
    // would be nothing left to read.
    Corvane::Network::readPacketList(message, packets);
    m_service.sent[to].push_back(packets);
    m_service.boxes[to].push_back(Message{id, m_friendCode, ++m_service.stamps, std::move(message)});
    return id;
  }
  void recordResult(RecordResultResponse& response, const MatchingId&, eBattleResult result, bool) override {
    if (!begin()) return;
    recorded.push_back(result);
    response = m_service.recordAnswer;
  }
  void startAIBattle() override {
    if (begin()) ++m_service.aiBattles;
  }
  void recordAIResult(RecordResultResponse&, eBattleResult result) override {
    if (begin()) aiRecorded.push_back(result);
  }

  int received = 0;
  int cancels = 0;
  std::vector<eBattleResult> recorded;
  std::vector<eBattleResult> aiRecorded;
  int configs = 0;

private:
  // A request starts: the error of the last one goes; false when this one fails.
  bool begin() {
    m_error = failNext;
    // Without this reset every later request would fail with the same code.
    failNext.reset();
    return !m_error;
  }

  Service& m_service;
  std::string m_friendCode;
  std::optional<int> m_error;
  bool m_busy = false;
};

// Steady time that a test moves by frames.
class FrameClock {
public:
  FrameClock() { set(); }
  // Drops the override; otherwise the last time set here would hold for later tests in the same
  // process.
  ~FrameClock() { tovix2d::SteadyClock::setNowForTesting(std::nullopt); }
  void step(double seconds = 1.0 / 60.0) {
    m_now += seconds;
    set();
  }
  double now() const { return m_now; }

private:
  void set() {
    tovix2d::SteadyClock::setNowForTesting(tovix2d::SteadyClock::TimePoint(
        std::chrono::duration_cast<tovix2d::SteadyClock::TimePoint::duration>(std::chrono::duration<double>(m_now))));
  }
  // Seconds since the clock's epoch; 60 default steps bring it to about 1001.
  double m_now = 1000.0;
};

}  // namespace FakeQen
