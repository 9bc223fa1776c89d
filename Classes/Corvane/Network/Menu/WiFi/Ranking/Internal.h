#pragma once

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Ranking {
namespace Internal {

// Display pages: 1 holds ranks 1-3, 2 ranks 4-10, p from 3 ranks 10p-19 to 10p-10. Download
// pages of ten ranks: 1 serves display pages 1 and 2, d the display page d + 1.
int displayPageToDownloadPage(int page);
// Ranks first to end, end excluded.
void displayPageToRankingRange(int page, int& first, int& end);
void downloadPageToRankingRange(int page, int& first, int& end);
int displayPageNum(int rankNum);
int rankToDisplayPage(int rank);

}  // namespace Internal
}  // namespace Ranking
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
