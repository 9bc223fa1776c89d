// The merge of a download into the saved notices: the game record's side alone.
#include "Corvane/Title/Menu/OperatorInformation/Utility.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "Corvane/Ui/TextField.h"

namespace Corvane::Title::Menu::OperatorInformation {

namespace {

// The stored text of a field: up to its first NUL, never past the field.
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

template <std::size_t N>
void putText(char (&field)[N], const std::string& text) {
  const std::string cut = cutText(text, N);
  std::memset(field, 0, N);
  std::memcpy(field, cut.data(), cut.size());
}

}  // namespace

std::string cutText(const std::string& text, std::size_t capacity) { return Ui::Utils::cutUtf8(text, capacity); }

namespace Utility {

bool isEmptyData(const OperatorInformationData& r) {
  return r.begin_date_time == 0 && r.end_date_time == 0 && r.title[0] == '\0' && r.body[0] == '\0';
}

bool isSameData(const OperatorInformationData& r, const DownloadedNotice& n) {
  return fieldText(r.title) == cutText(n.title, sizeof r.title) && fieldText(r.body) == cutText(n.body, sizeof r.body);
}

}  // namespace Utility

void sortData(OperatorInformationData (&records)[kSavedNum]) {
  // Sorted through indices, and moved along each cycle of the order through one spare record:
  // the records are large (a copy of all of them was a megabyte a sort).
  std::vector<int> order(kSavedNum);
  for (int i = 0; i < kSavedNum; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&records](int a, int b) {
    const OperatorInformationData& x = records[a];
    const OperatorInformationData& y = records[b];
    // Empty records always last, also behind a notice of time 0: the screens take a notice's
    // place among the stored ones for its saved slot.
    const bool xEmpty = Utility::isEmptyData(x);
    if (xEmpty != Utility::isEmptyData(y)) return !xEmpty;
    if (x.begin_date_time != y.begin_date_time) return x.begin_date_time > y.begin_date_time;
    return x.category < y.category;
  });
  std::unique_ptr<OperatorInformationData> spare;
  std::vector<bool> placed(kSavedNum, false);
  for (int start = 0; start < kSavedNum; ++start) {
    if (placed[start] || order[start] == start) continue;
    if (!spare) spare = std::make_unique<OperatorInformationData>();
    std::memcpy(spare.get(), &records[start], kRecordBytes);
    int at = start;
    for (;;) {
      placed[at] = true;
      const int from = order[at];
      if (from == start) {
        std::memcpy(&records[at], spare.get(), kRecordBytes);
        break;
      }
      std::memcpy(&records[at], &records[from], kRecordBytes);
      at = from;
    }
  }
}

void writeData(OperatorInformationData& record, const DownloadedNotice& notice) {
  putText(record.title, notice.title);
  putText(record.body, notice.body);
  record.begin_date_time = notice.beginDateTime;
  record.end_date_time = notice.endDateTime;
  record.category = notice.category;
  record.is_force = notice.isForce ? 1 : 0;
}

bool mergeNotices(OperatorInformationData (&records)[kSavedNum], std::vector<DownloadedNotice> downloads) {
  sortData(records);
  bool cleared = false;
  for (OperatorInformationData& r : records) {
    auto match = Utility::isEmptyData(r) ? downloads.end()
                                         : std::find_if(downloads.begin(), downloads.end(),
                                                        [&r](const DownloadedNotice& n) { return Utility::isSameData(r, n); });
    if (match == downloads.end()) {
      std::memset(&r, 0, kRecordBytes);
      cleared = true;
    } else {
      downloads.erase(match);
    }
  }
  if (cleared) sortData(records);
  bool written = false;
  for (const DownloadedNotice& n : downloads) {
    auto empty = std::find_if(std::begin(records), std::end(records),
                              [](const OperatorInformationData& r) { return Utility::isEmptyData(r); });
    if (empty == std::end(records)) break;  // no room: the rest are dropped
    writeData(*empty, n);
    written = true;
  }
  return cleared || written;
}

}  // namespace Corvane::Title::Menu::OperatorInformation
