/*
 * Runs ranking downloads on a Qen client without waiting for them. A start method answers false
 * while the client is busy; otherwise the caller polls isFinished(), then asks isError(), and only
 * then reads getDownloadRanking(). Both kinds of download share one result record, so a new
 * request replaces what the returned reference shows.
 */
#include "Corvane/Network/Menu/WiFi/Ranking/Downloader.h"

#include "Corvane/Network/Menu/WiFi/Ranking/Internal.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Ranking {

namespace {

// Ranks per download page.
constexpr int kPageSize = 10;

class RankingDownloaderImpl final : public Downloader {
public:
  explicit RankingDownloaderImpl(const std::shared_ptr<Qen>& client) : m_client(Qen::holderOf(client)) {}

  bool startConnect() override {
    if (!m_client->isIdle()) return false;
    m_client->initialize();
    return true;
  }
  bool finishConnect() const override { return m_client->isIdle(); }
  bool isConnected() const override { return m_client->isLoggedIn(); }
  bool downloadMyRanking() override {
    if (!m_client->isIdle()) return false;
    m_client->downloadMyRanking(m_ranking);
    return true;
  }
  bool downloadPageRanking(int displayPage) override {
    if (!m_client->isIdle()) return false;
    // Data::registerPageRanking() makes the same page conversion, so both are to be given the same
    // displayPage.
    m_client->downloadRanking(m_ranking, Internal::displayPageToDownloadPage(displayPage), kPageSize);
    return true;
  }
  // Idle says nothing about success; that is what isError() is for.
  bool isFinished() const override { return m_client->isIdle(); }
  bool isError() const override { return m_client->lastError().has_value(); }
  std::string getErrorString() const override { return m_client->errorMessage(); }
  void dangerousClearError() override { m_client->clearError(); }
  const Qen::Ranking& getDownloadRanking() const override { return m_ranking; }
  // The record being filled is a member, so this object has to outlive a running download.
  bool canDispose() const override { return m_client->isIdle(); }

private:
  std::shared_ptr<Qen> m_client;
  Qen::Ranking m_ranking;
};

}  // namespace

std::unique_ptr<Downloader> Downloader::create() { return create(Qen::sharedOrNew()); }
std::unique_ptr<Downloader> Downloader::create(std::shared_ptr<Qen> client) {
  return std::make_unique<RankingDownloaderImpl>(std::move(client));
}

}  // namespace Ranking
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
