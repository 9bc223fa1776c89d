/*
 * Answers each transport call from a Script that the test and the transport share, so a test can
 * change the connection, the error or the arriving data between calls and read the counters
 * afterwards. Bytes sent while connected are kept in the script and, if it names a peer script,
 * also queue up there as arriving data, which links two transports without a network.
 */
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Corvane/Network/QenBattle.h"

// A transport whose state the test sets: connected or ended with a reason, an error, and what
// arrives. What is sent is kept.
class ScriptedTransport : public Corvane::Network::QenBattle {
public:
  // What a search asked for.
  struct Asked {
    Corvane::Network::Qen::eMatchingType type;
    int winRate;
    int combatPower;
    std::string target;
    bool expand;
    int timeOut;
    bool operator==(const Asked& o) const {
      return type == o.type && winRate == o.winRate && combatPower == o.combatPower && target == o.target &&
             expand == o.expand && timeOut == o.timeOut;
    }
  };
  struct Script {
    bool connected = false;
    bool matchingFailed = false;
    std::optional<std::pair<int, std::string>> error;
    FinishReason finish{};
    std::deque<std::vector<int8_t>> arriving;
    std::vector<std::vector<int8_t>> sent;
    int closes = 0;
    // Closing ends the transport at once (else the test ends it).
    bool closeEnds = true;
    int updates = 0;
    // A search or connection request still pending.
    bool busy = false;
    // One entry for each startMatching call, in call order; the first string argument is not kept.
    std::vector<Asked> asked;
    // A peer on the other side: what this one sends arrives there.
    std::shared_ptr<Script> peer;
  };

  explicit ScriptedTransport(std::shared_ptr<Script> script) : m_script(std::move(script)) {}

  std::optional<std::pair<int, std::string>> getError() const override { return m_script->error; }
  void update() override { ++m_script->updates; }
  void startMatching(std::string, Corvane::Network::Qen::eMatchingType type, int winRate, int combatPower,
                     std::string target, bool expand, int timeOut) override {
    // A new search takes back only the end flag. connected, matchingFailed and error stay as the
    // test set them, so isMatchingFinished can be true straight away.
    m_script->finish.hasFinished = false;
    m_script->asked.push_back({type, winRate, combatPower, std::move(target), expand, timeOut});
  }
  bool isMatching() const override { return m_script->busy; }
  bool isMatchingFinished() const override { return m_script->connected || m_script->matchingFailed; }
  // An error counts as a lost connection even while connected is still true, and sendData then
  // refuses as well.
  bool isConnected() const override { return m_script->connected && !m_script->error; }
  bool isMatchingFailed() const override { return m_script->matchingFailed; }
  const std::string& opponentId() const override { return m_opponent; }
  const Corvane::Network::Qen::MatchingId& matchingId() const override { return m_matching; }
  bool sendData(std::vector<int8_t> bytes) override {
    if (!isConnected()) return false;
    // The peer gets its copy first, because the next line moves the bytes away.
    if (m_script->peer) m_script->peer->arriving.push_back(bytes);
    m_script->sent.push_back(std::move(bytes));
    return true;
  }
  std::optional<std::vector<int8_t>> receiveData() override {
    // The connection is not looked at here: data already queued is still handed out after a close
    // or an error.
    if (m_script->arriving.empty()) return std::nullopt;
    std::vector<int8_t> b = std::move(m_script->arriving.front());
    m_script->arriving.pop_front();
    return b;
  }
  void close() override {
    ++m_script->closes;
    m_script->connected = false;
    // The first end wins: a reason the test has set is not replaced by ClosedByOwner. With
    // closeEnds false, hasFinished stays false after a close until the test sets finish.
    if (!m_script->finish.hasFinished && m_script->closeEnds) m_script->finish = FinishReason{ClosedByOwner, true};
  }
  bool hasFinished() const override { return m_script->finish.hasFinished; }
  const FinishReason& finishReason() const override { return m_script->finish; }

private:
  std::shared_ptr<Script> m_script;
  std::string m_opponent = "peer";
  Corvane::Network::Qen::MatchingId m_matching{"match-1", 1};
};
