#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameData/OnlineRecords.h"

// The operators' notices kept in the game record (50 of them): the saved-copy accessors, the
// unread and force-display tests, the labels and the merge of a download into the copies.
namespace Corvane::Title::Menu::OperatorInformation {

// One downloaded notice, as the online client hands it over (its catalogue stands in here).
struct DownloadedNotice {
  uint64_t beginDateTime = 0;
  uint64_t endDateTime = 0;
  std::string title;
  std::string body;
  uint8_t category = 0;
  bool isForce = false;
};

constexpr int kSavedNum = 50;
// The bytes a record copy moves: everything but the padding.
constexpr std::size_t kRecordBytes = offsetof(OperatorInformationData, reserved_20227);

namespace Utility {

bool isEmptyData(const OperatorInformationData& record);
// Title and body as stored: the download's texts cut as a record keeps them, so that a long
// notice still matches its stored copy.
bool isSameData(const OperatorInformationData& record, const DownloadedNotice& notice);
std::vector<OperatorInformationData> getSaveDataArray();
void setSaveData(const OperatorInformationData& record, int index);
bool isUnreadData();
bool isUnreadData(const OperatorInformationData& record);
bool isUnreadData(uint8_t flag);
bool isForceDisplayData(const OperatorInformationData& record);
bool isForceDisplayData();
void setConnectedResult(bool connected);
bool getConnectedResult();
// Message 4/86/(category + 1) for 0 to 2, 4/86/4 for any other.
std::string getCategory(int category);
unsigned short categoryMessageNumber(int category);
std::string getDate(uint64_t time);
std::string getTime(uint64_t time);
std::string digitsAlign(int value);

}  // namespace Utility

// A text cut to fit a field of `capacity` bytes with its NUL, at a character boundary.
std::string cutText(const std::string& text, std::size_t capacity);
// Newest first; equal begin times by category, smaller first; empty records last.
void sortData(OperatorInformationData (&records)[kSavedNum]);
void writeData(OperatorInformationData& record, const DownloadedNotice& notice);
// Merges a download without error into the records: withdrawn ones go, kept ones keep their
// read mark, new ones fill the empty records (dropped when none is left). Answers whether the
// records changed (the save file is then written).
bool mergeNotices(OperatorInformationData (&records)[kSavedNum], std::vector<DownloadedNotice> downloads);

}  // namespace Corvane::Title::Menu::OperatorInformation
