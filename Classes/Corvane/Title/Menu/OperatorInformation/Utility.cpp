/*
 * Works straight on the notice records held in the game record, which saved() returns by
 * reference, so a write shows in the next test. The tests without a record argument scan the
 * slots, skip empty ones and apply the test for a single record. The label functions turn a
 * category or a time into display text. The connected result is a separate flag in memory and
 * starts as false.
 */
#include "Corvane/Title/Menu/OperatorInformation/Utility.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "Corvane/Ui/Utils.h"
#include "GameData/SaveData.h"

namespace Corvane::Title::Menu::OperatorInformation {

namespace {

bool g_connected = false;

OperatorInformationData (&saved())[kSavedNum] { return SynGame_GetGameData()->operator_information_data; }

std::tm local(uint64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm out{};
  // A time that cannot be converted becomes an all-zero tm, which getDate prints as 1900/01/00 and
  // getTime as 00:00.
  if (localtime_r(&t, &out) == nullptr) out = std::tm{};
  return out;
}

}  // namespace

namespace Utility {

std::vector<OperatorInformationData> getSaveDataArray() {
  std::vector<OperatorInformationData> out;
  // Empty records are skipped, so a position in the result equals the slot index setSaveData takes
  // only while no empty record comes before a filled one.
  for (const OperatorInformationData& r : saved()) {
    if (!isEmptyData(r)) out.push_back(r);
  }
  return out;
}

// Changes the record in memory only; an index outside 0 to 49 is ignored.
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
  // Category 0 is forced until it is read, while is_force holds even for a read notice until it is
  // cleared.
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
  // tm_year counts from 1900 and tm_mon from 0, so 124, 0 and 5 print as 2024/01/05.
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

}  // namespace Corvane::Title::Menu::OperatorInformation
