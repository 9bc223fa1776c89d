#include "Corvane/Network/Qen.h"

#include "Corvane/Ui/Utils.h"
#include "tovix2d/base/Clock.h"

namespace Corvane {
namespace Network {

namespace {

std::optional<int> g_serviceError;
std::weak_ptr<Qen> g_shared;

class QenImpl final : public Qen {
public:
  void initialize() override {
    m_lastError.reset();
    if (g_serviceError) {
      m_lastError = g_serviceError;
      return;
    }
    m_loggedIn = true;
  }
  bool isLoggedIn() const override { return m_loggedIn; }
  bool isIdle() const override { return true; }
  const std::optional<int>& lastError() const override { return m_lastError; }
  void clearError() override { m_lastError.reset(); }

  std::string errorMessage() const override {
    if (!m_lastError) return std::string();
    std::string text = "\n\n";
    switch (*m_lastError) {
      case -20000: return text + Ui::Utils::message(4, 77, 2);
      case -300: return text + Ui::Utils::message(4, 77, 1);
      default:
        // The code without its sign, as the service's help pages list them.
        return text + Ui::Utils::message(4, 77, 0) + std::to_string(-static_cast<long long>(*m_lastError));
    }
  }

  void getServerUnixTime(unsigned long& time) override {
    time = 0;
    initialize();
    if (m_lastError) return;
    const std::time_t now = tovix2d::Clock::nowSeconds();
    time = now > 0 ? static_cast<unsigned long>(now) : 0;
  }

private:
  bool m_loggedIn = false;
  std::optional<int> m_lastError;
};

}  // namespace

std::shared_ptr<Qen> Qen::sharedOrNew() {
  std::shared_ptr<Qen> live = g_shared.lock();
  if (live) return live;
  live = std::make_shared<QenImpl>();
  g_shared = live;
  return live;
}

void Qen::setServiceErrorForTesting(std::optional<int> error) { g_serviceError = error; }

}  // namespace Network
}  // namespace Corvane
