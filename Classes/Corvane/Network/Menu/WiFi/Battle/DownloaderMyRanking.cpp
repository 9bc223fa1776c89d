#include "Corvane/Network/Menu/WiFi/Battle/DownloaderMyRanking.h"

#include "App/MainQenBattle.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Qen.h"
#include "Script/State.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

namespace {

class DownloaderMyRankingImpl final : public DownloaderMyRanking {
public:
  bool canStart() const override {
    const QenBattleBasic* c = Main::qenBattleBasic();
    return c != nullptr && c->getState() == ErrorInterface::ErrorNone && c->getMatchState() == QenBattleBasic::Idle &&
           !c->isCheckActive() && m_state.Current() == Idle;
  }
  void start() override { m_state.SetNext(Requested); }
  bool isFinished() const override { return m_state.Current() == Finished; }
  MyRankingResult result() const override { return m_result; }

  void update() override {
    m_state.Update();
    QenBattleBasic* c = Main::qenBattleBasic();
    if (c == nullptr || c->getTransportErrorCode() != 0) {
      finish();
      return;
    }
    switch (m_state.Current()) {
      case Requested:
        if (c->isClientIdle()) {
          m_client = Qen::holderOf(c->getClient());
          if (!m_client) {
            finish();
            return;
          }
          m_client->downloadMyRanking(m_ranking);
          m_state.SetNext(Downloading);
        }
        break;
      case Downloading:
        if (m_client->isIdle()) {
          // A refused or failed request leaves the record empty: that is no rank of 0, and the
          // caller keeps the rank it has.
          if (!m_client->lastError()) {
            m_result.rank = m_ranking.profiles.empty() ? 0 : m_ranking.profiles.front().rank;
            m_result.valid = true;
          }
          finish();
        }
        break;
      default: break;
    }
  }

private:
  void finish() {
    m_state.state = Finished;
    m_state.prevState = Finished;
    m_state.nextState = Finished;
    m_state.sameStateCount = 0;
  }

  MyRankingResult m_result;
  Qen::Ranking m_ranking;
  Vop::State<eState, Idle> m_state;
  // This downloader's own holder: the request writes into m_ranking only while it lives.
  std::shared_ptr<Qen> m_client;
};

}  // namespace

std::unique_ptr<DownloaderMyRanking> DownloaderMyRanking::create() { return std::make_unique<DownloaderMyRankingImpl>(); }

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
