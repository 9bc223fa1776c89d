/*
 * Caches ranks 1 to 100 in fixed slots, with the player's own entry beside them and profiles in a
 * separate list that slots refer to by index. Replies enter through registerMyRanking() and
 * registerPageRanking(), which compare the collection time and fill slots by way of setRanking().
 * A profile takes its name, points and rank from the slot, so the ranking has to be stored first.
 * resetData() drops slots and profiles together, since a kept index could later point at another
 * rank's profile.
 */
#include "Corvane/Network/Menu/WiFi/Ranking/Data.h"

#include <array>
#include <ctime>
#include <vector>

#include "Corvane/Network/Menu/WiFi/Ranking/Internal.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/Ui/TextField.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Ranking {

namespace {

// Has to hold before slot() is used, which does no check of its own: rank 1 is index 0 and rank
// 100 is index 99.
bool inTop(int rank) { return rank >= 1 && rank <= Data::kRankNum; }

RankInfo toInfo(const Qen::Ranking::Profile& entry) {
  return RankInfo{entry.rank, entry.text1, entry.text2, entry.point};
}

class RankingBoardDataImpl final : public Data {
public:
  struct RankingStock {
    bool registered = false;
    RankInfo entry;
    int32_t profileIndex = -1;
  };
  struct ProfileStock {
    int32_t rank = 0;
    OnlineForeignMaster::Data::Profile profile{};
  };

  void getCollectedTime(int* year, int* month, int* day) const override {
    const std::time_t t = static_cast<std::time_t>(m_collectedTime);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) local = std::tm{};
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. After a failed
    // conversion the zeroed tm gives 1900, 1 and day 0.
    if (year) *year = local.tm_year + 1900;
    if (month) *month = local.tm_mon + 1;
    if (day) *day = local.tm_mday;
  }
  const RankInfo& getRanking(int rank) const override {
    if (!inTop(rank) || !slot(rank).registered) return m_empty;
    return slot(rank).entry;
  }
  int size() const override { return kRankNum; }
  bool isRankInMyRank() const override { return inTop(m_mine.rank); }
  bool isMyRank(int rank) const override { return m_mine.rank != 0 && m_mine.rank == rank; }
  const RankInfo& getMyRanking() const override { return m_mine; }

  bool registerMyRanking(const Qen::Ranking& ranking) override {
    checkCollectedTime(ranking);
    if (ranking.profiles.empty()) {
      m_mine = m_empty;
      return true;
    }
    m_mine = toInfo(ranking.profiles.front());
    // m_mine has already been replaced here, even when false is returned. Rank 150 stays in m_mine
    // alone and counts as success; rank 40 also goes into its slot and gets the profile from the
    // save.
    if (m_mine.rank == 0) return false;
    if (!inTop(m_mine.rank)) return true;
    setRanking(m_mine.rank, ranking.profiles.front());
    return registerProfile(m_mine.rank, OnlineForeignMaster::Data::SaveAccessor::Root().profile());
  }

  bool registerPageRanking(int displayPage, const Qen::Ranking& ranking) override {
    int first = 0, end = 0;
    Internal::downloadPageToRankingRange(Internal::displayPageToDownloadPage(displayPage), first, end);
    checkCollectedTime(ranking);
    for (const Qen::Ranking::Profile& entry : ranking.profiles) {
      // The range is half open. Entries before the one that fails stay cached, but the gaps are
      // then not filled.
      if (entry.rank < first || entry.rank >= end) return false;
      setRanking(entry.rank, entry);
    }
    for (int rank = first; rank < end; ++rank) {
      // An empty entry marks the rank as downloaded but missing, so isRegisteredPageRanking() can
      // hold for a page with gaps; an entry cached earlier is kept.
      if (inTop(rank) && !slot(rank).registered) storeRanking(rank, m_empty);
    }
    return true;
  }

  bool isRegisteredPageRanking(int displayPage) const override {
    int first = 0, end = 0;
    Internal::displayPageToRankingRange(displayPage, first, end);
    for (int rank = first; rank < end; ++rank) {
      if (!inTop(rank) || !slot(rank).registered) return false;
    }
    return true;
  }

  bool isUpdatedCollectTime() const override { return m_updated; }

  void resetData() override {
    m_collectedTime = 0;
    m_updated = false;
    m_slots.fill(RankingStock{});
    m_profiles.clear();
  }

  bool registerProfile(int rank, const OnlineForeignMaster::Data::Profile& profile) override {
    if (!inTop(rank)) return false;
    RankingStock& s = slot(rank);
    ProfileStock* stock = nullptr;
    if (s.profileIndex >= 0 && static_cast<std::size_t>(s.profileIndex) < m_profiles.size() &&
        m_profiles[static_cast<std::size_t>(s.profileIndex)]) {
      stock = m_profiles[static_cast<std::size_t>(s.profileIndex)].get();
      stock->profile = profile;
    } else {
      // Taken before the push, so it is the new element's index: with three profiles stored it is
      // 3. Each profile is allocated separately, so growing the list leaves pointers from
      // getProfile() valid until resetData().
      s.profileIndex = static_cast<int32_t>(m_profiles.size());
      m_profiles.push_back(std::make_unique<ProfileStock>());
      stock = m_profiles.back().get();
      stock->rank = rank;
      stock->profile = profile;
    }
    OnlineForeignMaster::Data::Profile& p = stock->profile;
    Ui::Utils::copyUtf8(p.name, sizeof p.name, s.entry.name);
    p.stage_point = static_cast<uint32_t>(s.entry.point);
    p.ranking = static_cast<uint32_t>(s.entry.rank);
    return true;
  }

  bool isRegisteredProfile(int rank) const override { return getProfile(rank) != nullptr; }

  const OnlineForeignMaster::Data::Profile* getProfile(int rank) const override {
    if (!inTop(rank)) return nullptr;
    const int32_t index = slot(rank).profileIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= m_profiles.size() || !m_profiles[static_cast<std::size_t>(index)]) {
      return nullptr;
    }
    return &m_profiles[static_cast<std::size_t>(index)]->profile;
  }

protected:
  void storeRanking(int rank, const RankInfo& entry) override {
    RankingStock& s = slot(rank);
    s.registered = true;
    s.entry = entry;
  }

private:
  RankingStock& slot(int rank) { return m_slots[static_cast<std::size_t>(rank - 1)]; }
  const RankingStock& slot(int rank) const { return m_slots[static_cast<std::size_t>(rank - 1)]; }

  // Keeps the first nonzero time as the reference and only compares later ones. With 1000 stored,
  // a reply with 1600 sets m_updated and leaves 1000 in place, so a further reply with 1000 clears
  // it again; resetData() makes room for a new reference.
  void checkCollectedTime(const Qen::Ranking& ranking) {
    if (m_collectedTime == 0) {
      m_collectedTime = ranking.collectedTime;
      m_updated = false;
    } else {
      m_updated = ranking.collectedTime != m_collectedTime;
    }
  }

  uint64_t m_collectedTime = 0;
  bool m_updated = false;
  RankInfo m_mine;
  RankInfo m_empty;
  std::array<RankingStock, kRankNum> m_slots{};
  std::vector<std::unique_ptr<ProfileStock>> m_profiles;
};

}  // namespace

void Data::setRanking(int rank, const Qen::Ranking::Profile& entry) {
  if (!inTop(rank)) return;
  storeRanking(rank, toInfo(entry));
}

std::shared_ptr<Data> Data::create() {
  auto data = std::make_shared<RankingBoardDataImpl>();
  data->resetData();
  return data;
}

}  // namespace Ranking
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
