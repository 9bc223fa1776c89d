/*
 * Adapts the Qen client to the two narrow interfaces that the present updater and the notice code
 * use. A download call remembers the caller's buffer and lets the client fill the adapter's own
 * output in its own types. When isIdle() finds the client idle, deliver() converts that output
 * into the caller's buffer and forgets the buffer. A caller therefore has to see isIdle() return
 * true before it reads what it asked for.
 */
#include "Corvane/Title/Menu/QenClients.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Corvane/Network/Qen.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace {

using Corvane::Network::Qen;

// What both adapters share: the client, through a holder of the adapter's own, so a request's
// outputs go with the adapter.
template <class Outputs>
class QenAdapter {
protected:
  QenAdapter() : m_qen(Qen::sharedOrNew()) {}

  bool idle() const { return m_qen->isIdle(); }
  // No error is reported as 0, the value the updater takes for success.
  int errorCode() const { return m_qen->lastError().value_or(0); }
  std::string message() const { return m_qen->errorMessage(); }

  std::shared_ptr<Qen> m_qen;
  // Requests write here after the download call has returned, so it must stay in place until the
  // client is idle.
  Outputs m_out{};
};

// Pairs what the client fills with the buffer it goes to; a null buffer means that nothing waits
// for delivery.
struct PresentOutputs {
  std::vector<Qen::PresentCondition> conditions;
  NetworkPresent present{};
  std::shared_ptr<std::vector<PresentCondition>> conditionsInto;
  std::shared_ptr<NetworkPresent> presentInto;
};

class QenPresentClient final : public PresentClient, QenAdapter<PresentOutputs> {
public:
  bool isIdle() const override {
    if (!idle()) return false;
    // The interface makes isIdle const, but delivery changes m_out. The cast is valid because the
    // adapters are created as non-const objects.
    const_cast<QenPresentClient*>(this)->deliver();
    return true;
  }
  void initialize() override {
    m_qen->initialize();
  }
  int lastError() const override { return errorCode(); }
  std::string errorMessage() const override { return message(); }
  void downloadPresentCondition(std::shared_ptr<std::vector<PresentCondition>> into) override {
    m_out.conditionsInto = std::move(into);
    m_out.conditions.clear();
    m_qen->downloadPresentCondition(m_out.conditions);
  }
  void downloadPresent(const std::string& id, std::shared_ptr<NetworkPresent> into) override {
    m_out.presentInto = std::move(into);
    // Reset so that a request that fills nothing cannot deliver the previous present again.
    m_out.present = NetworkPresent{};
    m_qen->downloadPresent(id, m_out.present);
  }
  void notifyReceivedPresent(const std::vector<std::string>& ids) override {
    m_qen->notifyReceivedPresent(ids);
  }

private:
  // A completed request's outputs go to the updater's buffers.
  void deliver() {
    // Does not look at the error code: after a failed request the buffer still gets whatever the
    // output holds, so the caller has to check lastError() first.
    PresentOutputs& out = m_out;
    if (out.conditionsInto) {
      out.conditionsInto->clear();
      for (const Qen::PresentCondition& c : out.conditions) {
        out.conditionsInto->push_back({c.presentId, c.type, c.target, c.value});
      }
      // Dropped after delivery, so later polls of isIdle() leave the caller's data alone.
      out.conditionsInto = nullptr;
    }
    if (out.presentInto) {
      *out.presentInto = out.present;
      out.presentInto = nullptr;
    }
  }
};

// A category outside a byte reads as one no label names (they all show 4/86/4).
uint8_t categoryByte(int32_t category) {
  // A plain cast would wrap: 256 would become 0, the category that is forced on display while
  // unread.
  return category < 0 || category > 255 ? uint8_t{255} : static_cast<uint8_t>(category);
}

struct NoticeOutputs {
  std::vector<Qen::Notice> notices;
  // A plain pointer to the caller's vector, unlike the shared buffers for presents, so that vector
  // has to live until isIdle() has returned true.
  std::vector<OperatorInformation::DownloadedNotice>* into = nullptr;
};

class QenNoticeClient final : public OperatorInformation::NoticeClient, QenAdapter<NoticeOutputs> {
public:
  bool isIdle() const override {
    if (!idle()) return false;
    const_cast<QenNoticeClient*>(this)->deliver();
    return true;
  }
  void initialize() override {
    m_qen->initialize();
  }
  bool isLoggedIn() const override { return m_qen->isLoggedIn(); }
  bool hasError() const override { return errorCode() != 0; }
  std::string errorMessage() const override { return message(); }
  void downloadNotice(std::vector<OperatorInformation::DownloadedNotice>& into) override {
    m_out.into = &into;
    m_out.notices.clear();
    m_qen->downloadNotice(m_out.notices);
  }

private:
  void deliver() {
    NoticeOutputs& out = m_out;
    // With no download pending, an idle poll changes nothing.
    if (out.into == nullptr) return;
    out.into->clear();
    for (const Qen::Notice& n : out.notices) {
      // The field order has to match DownloadedNotice, as the braces fill it by position.
      out.into->push_back({n.beginDateTime, n.endDateTime, n.title, n.body, categoryByte(n.category), n.isForce});
    }
    out.into = nullptr;
  }
};

}  // namespace

std::unique_ptr<PresentClient> createQenPresentClient() { return std::make_unique<QenPresentClient>(); }
std::unique_ptr<OperatorInformation::NoticeClient> createQenNoticeClient() {
  return std::make_unique<QenNoticeClient>();
}

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
