#include "Corvane/Title/Menu/OperatorInformation/Utility.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "Corvane/Ui/Utils.h"
#include "GameData/SaveData.h"

namespace Corvane::Title::Menu::OperatorInformation {

namespace {

bool g_connected = false;

OperatorInformationData (&saved())[kSavedNum] { return SynGame_GetGameData()->operator_information_data; }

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

std::tm local(uint64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm out{};
  if (localtime_r(&t, &out) == nullptr) out = std::tm{};
  return out;
}

}  // namespace

std::string cutText(const std::string& text, std::size_t capacity) {
  const std::string upToNul = text.substr(0, text.find('\0'));
  if (capacity == 0) return std::string();
  if (upToNul.size() < capacity) return upToNul;
  std::size_t end = capacity - 1;
  // Never half a UTF-8 character: back off over continuation bytes.
  while (end > 0 && (static_cast<unsigned char>(upToNul[end]) & 0xC0) == 0x80) --end;
  return upToNul.substr(0, end);
}

namespace Utility {

bool isEmptyData(const OperatorInformationData& r) {
  return r.begin_date_time == 0 && r.end_date_time == 0 && r.title[0] == '\0' && r.body[0] == '\0';
}

bool isSameData(const OperatorInformationData& r, const DownloadedNotice& n) {
  return fieldText(r.title) == cutText(n.title, sizeof r.title) && fieldText(r.body) == cutText(n.body, sizeof r.body);
}

std::vector<OperatorInformationData> getSaveDataArray() {
  std::vector<OperatorInformationData> out;
  for (const OperatorInformationData& r : saved()) {
    if (!isEmptyData(r)) out.push_back(r);
  }
  return out;
}

void setSaveData(const OperatorInformationData& record, int index) {
  if (index < 0 || index >= kSavedNum) return;
  std::memcpy(&saved()[index], &record, kRecordBytes);
}

bool isUnreadData() {
  for (const OperatorInformationData& r : saved()) {
    if (!isEmptyData(r) && isUnreadData(r)) return true;
  }
  return false;
}
bool isUnreadData(const OperatorInformationData& record) { return isUnreadData(record.is_read); }
bool isUnreadData(uint8_t flag) { return flag == 0; }

bool isForceDisplayData(const OperatorInformationData& r) {
  return r.is_force == 1 || (isUnreadData(r) && r.category == 0);
}

bool isForceDisplayData() {
  for (const OperatorInformationData& r : saved()) {
    if (!isEmptyData(r) && isForceDisplayData(r)) return true;
  }
  return false;
}

void setConnectedResult(bool connected) { g_connected = connected; }
bool getConnectedResult() { return g_connected; }

unsigned short categoryMessageNumber(int category) {
  return category >= 0 && category <= 2 ? static_cast<unsigned short>(category + 1) : 4;
}

std::string getCategory(int category) { return Corvane::Ui::Utils::message(4, 86, categoryMessageNumber(category)); }

std::string getDate(uint64_t time) {
  const std::tm t = local(time);
  char text[64];
  std::snprintf(text, sizeof text, "%lld/%02d/%02d", static_cast<long long>(t.tm_year) + 1900, t.tm_mon + 1, t.tm_mday);
  return text;
}

std::string getTime(uint64_t time) {
  const std::tm t = local(time);
  return digitsAlign(t.tm_hour) + ":" + digitsAlign(t.tm_min);
}

std::string digitsAlign(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace Utility

void sortData(OperatorInformationData (&records)[kSavedNum]) {
  // Sorted through indices: the records are large.
  std::vector<OperatorInformationData> copy(records, records + kSavedNum);
  std::vector<int> order(kSavedNum);
  for (int i = 0; i < kSavedNum; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&copy](int a, int b) {
    const OperatorInformationData& x = copy[a];
    const OperatorInformationData& y = copy[b];
    if (x.begin_date_time != y.begin_date_time) return x.begin_date_time > y.begin_date_time;
    return x.category < y.category;
  });
  for (int i = 0; i < kSavedNum; ++i) std::memcpy(&records[i], &copy[order[i]], kRecordBytes);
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
