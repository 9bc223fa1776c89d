/*
 * Plain arithmetic between ranks, display pages and download pages; it keeps no state and checks
 * no input, so callers pass ranks and pages counted from 1.
 */
#include "Corvane/Network/Menu/WiFi/Ranking/Internal.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Ranking {
namespace Internal {

int displayPageToDownloadPage(int page) { return page < 3 ? 1 : page - 1; }

void displayPageToRankingRange(int page, int& first, int& end) {
  if (page == 1) {
    first = 1;
    end = 4;
  } else if (page == 2) {
    first = 4;
    end = 11;
  } else {
    // Page 3 gives 11 to 21, page 4 gives 21 to 31.
    first = 10 * page - 19;
    end = 10 * page - 9;
  }
}

void downloadPageToRankingRange(int page, int& first, int& end) {
  first = 10 * page - 9;
  end = 10 * page + 1;
}

int displayPageNum(int rankNum) {
  if (rankNum <= 3) return 1;
  if (rankNum <= 10) return 2;
  // Rank 20 gives 19 / 10 + 2 = 3, rank 21 gives 20 / 10 + 2 = 4.
  return (rankNum - 1) / 10 + 2;
}

int rankToDisplayPage(int rank) {
  if (rank <= 3) return 1;
  if (rank <= 10) return 2;
  return (rank - 1) / 10 + 2;
}

}  // namespace Internal
}  // namespace Ranking
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
