#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Corvane/Network/Qen.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Ranking {

// One ranking entry as the cache keeps it.
struct RankInfo {
  int32_t rank = 0;  // 0: no rank
  std::string text;  // kept, never shown
  std::string name;
  int32_t point = 0;
};

// The top 100 of the online ranking as far as it has been downloaded, the player's own entry
// and the time the server collected the ranking. Shared by the ranked search window and every
// board it opens, so pages fetched once are shown again without a request.
class Data {
public:
  static constexpr int kRankNum = 100;

  // A new, empty cache.
  static std::shared_ptr<Data> create();
  virtual ~Data() = default;

  virtual void getCollectedTime(int* year, int* month, int* day) const = 0;
  // The empty entry for a rank that is not cached.
  virtual const RankInfo& getRanking(int rank) const = 0;
  virtual int size() const = 0;
  virtual bool isRankInMyRank() const = 0;
  virtual bool isMyRank(int rank) const = 0;
  virtual const RankInfo& getMyRanking() const = 0;
  // False when the own entry has rank 0.
  virtual bool registerMyRanking(const Qen::Ranking& ranking) = 0;
  // False when an entry lies outside the page's download range; ranks the reply leaves out
  // are cached empty.
  virtual bool registerPageRanking(int displayPage, const Qen::Ranking& ranking) = 0;
  virtual bool isRegisteredPageRanking(int displayPage) const = 0;
  virtual bool isUpdatedCollectTime() const = 0;
  // Forgets everything but the own entry.
  virtual void resetData() = 0;
  virtual bool registerProfile(int rank, const OnlineForeignMaster::Data::Profile& profile) = 0;
  virtual bool isRegisteredProfile(int rank) const = 0;
  virtual const OnlineForeignMaster::Data::Profile* getProfile(int rank) const = 0;

  // Ranks outside 1-100 are ignored.
  void setRanking(int rank, const Qen::Ranking::Profile& entry);

protected:
  Data() = default;
  virtual void storeRanking(int rank, const RankInfo& entry) = 0;
};

}  // namespace Ranking
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
