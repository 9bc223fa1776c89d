/*
 * Plays the online service for menu tests without a thread or a network: each call logs a name and
 * queues its effect, and the test decides when it ends. Requests go in through begin() and come
 * out through finish(), oldest first, so a menu can be looked at while its request still runs.
 * Queued work holds the caller's outputs by reference, so these must live until the request ends.
 * Calls whose queued work is empty only keep the client busy and leave their outputs as they were.
 */
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Corvane/Network/Qen.h"

// A client whose requests run until the test finishes them: each request is recorded by name
// and keeps the client busy; finish() ends the oldest, writing its outputs as the worker would.
class StepQen : public Corvane::Network::Qen {
public:
  // What the service answers.
  std::vector<unsigned int> shop;
  // Read when the request ends, not when it starts, so a test can still change it while the
  // request runs. The same goes for the shop and both rankings.
  unsigned long serverTime = 0;
  // The default gives an empty page, because calling an empty std::function would throw.
  std::function<Ranking(int page, int size)> rankingPage = [](int, int) { return Ranking(); };
  Ranking myRanking;
  // Unlike failNext this stays set for every later login. When both are set failNext wins, since
  // the login's own work is then skipped.
  bool loginFails = false;
  // The next request to end fails with this code.
  std::optional<int> failNext;

  // A full log in starting order: finish() takes nothing out. Ranking entries carry their
  // arguments, so page 2 of size 10 reads "ranking 2/10".
  std::vector<std::string> requests;
  bool loggedIn = false;
  std::string account = "account-1";
  bool registered = true;

  // Ends the oldest running request; false when none runs.
  bool finish() {
    if (m_pending.empty()) return false;
    // Taken out of the queue before it runs, so work that starts a new request would not disturb
    // the entry being run.
    std::function<void()> done = std::move(m_pending.front());
    m_pending.erase(m_pending.begin());
    // Set before done() runs, so that a failing login can still put its own code here. With
    // failNext at -5 the work is skipped, the outputs stay as the call left them, and the next
    // request succeeds again.
    m_error = failNext;
    failNext.reset();
    if (!m_error) done();
    return true;
  }
  void finishAll() {
    while (finish()) {
    }
  }
  // Puts an error in place without any request; the next begin() or finish() replaces it.
  void setError(std::optional<int> error) { m_error = error; }

  void initialize() override {
    // A call after login logs nothing and leaves the client idle, while a second call during a
    // running login queues another one.
    if (loggedIn) return;
    begin("login", [this] {
      if (loginFails) {
        m_error = -300;
        return;
      }
      loggedIn = true;
    });
  }
  bool isLoggedIn() const override { return loggedIn; }
  bool isIdle() const override { return m_pending.empty(); }
  const std::optional<int>& lastError() const override { return m_error; }
  void clearError() override { m_error.reset(); }
  // Codes are held as negative numbers and shown without the sign: -300 reads "code 300" after two
  // line breaks.
  std::string errorMessage() const override { return m_error ? "\n\ncode " + std::to_string(-*m_error) : ""; }
  std::string displayFriendCode() const override { return "123456789"; }
  const std::string& friendCode() const override { return account; }
  const std::string& uuid() const override { return account; }
  std::string supportCode() const override { return {}; }
  void getServerUnixTime(unsigned long& time) override {
    begin("time", [this, &time] { time = serverTime; });
  }
  void downloadUserInfo() override { begin("userinfo", [] {}); }
  void downloadConfig(Config&) override { begin("config", [] {}); }
  void uploadOnlineForeignMasterProfile(const Profile& profile) override {
    // Kept at the call, so a test can read the profile while the upload runs or after it failed;
    // registered changes only on success.
    uploaded = profile;
    begin("upload", [this] { registered = true; });
  }
  void downloadOnlineForeignMasterProfileById(const std::string&, Profile&) override { begin("master", [] {}); }
  void downloadOnlineForeignMaster(const std::vector<OnlineForeignMasterRequest>&, std::vector<Profile>&,
                                   std::vector<Profile>&, std::vector<OfficialNpc>&) override {
    begin("masters", [] {});
  }
  void deleteAccount() override {
    begin("delete", [this] {
      account.clear();
      registered = false;
    });
  }
  bool isRegistered() const override { return registered; }
  void downloadMarriageMeeting(NetworkMarriageMeetingMonsters&) override { begin("marriage", [] {}); }
  void downloadShop(std::vector<unsigned int>& items) override {
    // Emptied at the start, so a failed request leaves an empty list and not the old one. The
    // rankings do the same.
    items.clear();
    begin("shop", [this, &items] { items = shop; });
  }
  void downloadRanking(Ranking& ranking, int page, int size) override {
    ranking = Ranking();
    begin("ranking " + std::to_string(page) + "/" + std::to_string(size),
          [this, &ranking, page, size] { ranking = rankingPage(page, size); });
  }
  void downloadMyRanking(Ranking& ranking) override {
    ranking = Ranking();
    begin("myranking", [this, &ranking] { ranking = myRanking; });
  }
  void downloadPresentCondition(std::vector<PresentCondition>&) override { begin("presentcond", [] {}); }
  void downloadPresent(const std::string&, NetworkPresent&) override { begin("present", [] {}); }
  void notifyReceivedPresent(const std::vector<std::string>&) override { begin("received", [] {}); }
  void downloadNotice(std::vector<Notice>&) override { begin("notice", [] {}); }
  void matching(std::string&, std::string, eMatchingType, int, int, std::string, bool, int) override {
    begin("matching", [] {});
  }
  void cancelMatching(bool&, std::string) override { begin("cancel", [] {}); }
  void getMatchingId(MatchingId&, const std::string&) override { begin("matchingid", [] {}); }
  void getOpponent(std::string&, const MatchingId&) override { begin("opponent", [] {}); }
  void getMessageId(std::vector<MessageId>&) override { begin("messageid", [] {}); }
  void receiveMessage(ReceiveMessageResult&, const std::string&) override { begin("receive", [] {}); }
  std::string sendMessage(std::string, std::vector<int8_t>, unsigned long) override {
    begin("send", [] {});
    return {};
  }
  void recordResult(RecordResultResponse&, const MatchingId&, eBattleResult, bool) override { begin("record", [] {}); }
  void startAIBattle() override { begin("aibattle", [] {}); }
  void recordAIResult(RecordResultResponse&, eBattleResult) override { begin("airecord", [] {}); }

  Profile uploaded{};

private:
  // A request starts: the last one's error goes.
  void begin(const std::string& name, std::function<void()> done) {
    requests.push_back(name);
    m_error.reset();
    m_pending.push_back(std::move(done));
  }

  std::vector<std::function<void()>> m_pending;
  std::optional<int> m_error;
};
