#include "Corvane/EndContents/ServerTime.h"

#include "Corvane/Network/Qen.h"

namespace Corvane {
namespace EndContents {

namespace {

class ServerTimeImpl final : public ServerTime {
public:
  ServerTimeImpl() : m_qen(Network::Qen::sharedOrNew()) { m_qen->initialize(); }

  bool getTime() override {
    if (!isPrepare()) return false;
    m_qen->getServerUnixTime(m_time);
    return true;
  }
  bool getResult(long& out) override {
    if (!isFinished()) return false;
    out = static_cast<long>(m_time);
    return true;
  }
  bool isPrepare() override { return isInitialized() && isFinished(); }
  bool isFinished() override { return m_qen->isIdle(); }
  bool isInitialized() override { return m_qen->isLoggedIn(); }
  std::string getErrorString() override { return m_qen->errorMessage(); }
  std::tm getCalender(long t) override {
    const std::time_t time = static_cast<std::time_t>(t);
    std::tm out{};
    localtime_r(&time, &out);
    return out;
  }

private:
  // A holder of this object's own: the time is written when the request finishes, and only
  // while the holder, and so this object, lives.
  std::shared_ptr<Network::Qen> m_qen;
  unsigned long m_time = 0;
};

}  // namespace

std::unique_ptr<ServerTime> ServerTime::create() { return std::make_unique<ServerTimeImpl>(); }

}  // namespace EndContents
}  // namespace Corvane
