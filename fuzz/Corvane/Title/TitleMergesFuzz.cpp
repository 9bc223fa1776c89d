/*
 * Runs two merges on arbitrary data, downloaded presents into the present box or downloaded
 * notices into the saved notice records, and aborts when the result breaks a rule. A small reader
 * hands out the input front to back, first for what is already held and then for downloads until
 * the input or a cap runs out. Both targets are game state that outlives an input, so each branch
 * zeroes its target before filling it. The checks then look at the merged state in place.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Corvane/Title/Menu/OperatorInformation/Utility.h"
#include "Corvane/Title/Menu/PresentBox/PresentRules.h"
#include "GameData/Item.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameOnline.h"

namespace {

namespace Info = Corvane::Title::Menu::OperatorInformation;
namespace Presents = Corvane::Title::Menu::Presents;

// Reads the input front to back; past its end every value is 0.
class Reader {
public:
  Reader(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  bool more() const { return m_at < m_size; }
  uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  // Most significant byte first: 00 00 01 2C reads as 300.
  uint32_t word() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | byte();
    return v;
  }
  std::string text() {
    const std::size_t length = byte();
    // A second byte divisible by 4 stretches the text 97 times, to reach lengths one byte cannot
    // give: length 10 becomes 970.
    const std::size_t n = length * (byte() % 4 == 0 ? 97 : 1);
    std::string out;
    // Stops at the end of the input, so a long length is never filled up with zeros.
    for (std::size_t i = 0; i < n && more(); ++i) out.push_back(static_cast<char>(byte()));
    return out;
  }

private:
  const uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

// Taking the array by reference gives the field's real size, so the search stays inside a field
// without a terminator.
template <std::size_t N>
bool terminated(const char (&field)[N]) {
  return std::memchr(field, '\0', N) != nullptr;
}

}  // namespace

// The first byte picks the merge; the rest is the download and what the box already holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, because the item table is set by pointer and the rows must outlive the call. Every
  // second row differs in one byte, so item ids meet both sorts.
  static std::vector<ITEMTBL_STRC> rows = [] {
    std::vector<ITEMTBL_STRC> r(64, ITEMTBL_STRC{});
    for (std::size_t i = 0; i < r.size(); i += 2) reinterpret_cast<uint8_t*>(&r[i])[34] = 1;
    return r;
  }();
  Item_SetItemTbl(rows.data(), static_cast<int>(rows.size()));
  if (size == 0) return 0;
  Reader in(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    Presents::Box& box = *SynGame_GetNetworkPresentBox();
    std::memset(static_cast<void*>(&box), 0, sizeof box);
    const int held = in.byte() % 129;
    for (int i = 0; i < held; ++i) {
      // Ids go to slots picked by the input but counts to slots in order, so a held slot may have
      // an id with count 0, or a count with no id.
      box.presents[in.byte() % 128].item_id = in.word() % 1100;
      box.presents[i % 128].num = in.word();
    }
    std::vector<Presents::Download> downloads;
    // 300 downloads are more than the 128 slots, so a full box can be reached.
    while (in.more() && downloads.size() < 300) {
      Presents::Download d{in.text(), NetworkPresent{}};
      d.present.item_id = in.word() % 2 == 0 ? in.word() % 1100 : in.word();
      d.present.num = in.word();
      const std::string header = in.text();
      const std::string body = in.text();
      // May fill the field to its last byte with no terminator; the merge has to supply one, as
      // checked below.
      std::memcpy(d.present.message_header, header.data(), std::min(header.size(), sizeof d.present.message_header));
      std::memcpy(d.present.message_body, body.data(), std::min(body.size(), sizeof d.present.message_body));
      downloads.push_back(d);
    }
    // Taken before the merge, so that only slots the merge filled are judged: those held before
    // may have a count of 0.
    bool wasEmpty[128];
    for (int i = 0; i < 128; ++i) wasEmpty[i] = box.presents[i].item_id == 0;
    const std::vector<std::string> received = Presents::mergePresents(box, downloads);
    if (received.size() > downloads.size()) std::abort();
    for (int i = 0; i < 128; ++i) {
      const NetworkPresent& slot = box.presents[i];
      // What the merge stores is terminated and counted.
      if (wasEmpty[i] && slot.item_id != 0 &&
          (!terminated(slot.message_header) || !terminated(slot.message_body) || slot.num == 0)) {
        std::abort();
      }
    }
    (void)Presents::rowType(box.presents[0]);
  } else {
    OperatorInformationData(&records)[Info::kSavedNum] = SynGame_GetGameData()->operator_information_data;
    std::memset(static_cast<void*>(records), 0, sizeof records);
    const int held = in.byte() % 51;
    for (int i = 0; i < held; ++i) {
      records[i].begin_date_time = in.word();
      records[i].category = in.byte();
      records[i].is_read = in.byte() % 2;
      const std::string title = in.text();
      // Copies at most one byte less than the field, so the zeroed record keeps its terminator.
      // That lets the check after the merge cover every record, old or new.
      std::memcpy(records[i].title, title.data(), std::min(title.size(), sizeof records[i].title - 1));
    }
    std::vector<Info::DownloadedNotice> downloads;
    while (in.more() && downloads.size() < 80) {
      Info::DownloadedNotice n;
      n.beginDateTime = in.word();
      n.endDateTime = in.word();
      n.category = in.byte();
      n.isForce = in.byte() % 2 == 1;
      n.title = in.text();
      n.body = in.text();
      downloads.push_back(n);
    }
    Info::mergeNotices(records, downloads);
    int stored = 0;
    for (const OperatorInformationData& r : records) {
      if (!terminated(r.title) || !terminated(r.body)) std::abort();
      stored += Info::Utility::isEmptyData(r) ? 0 : 1;
    }
    // Every stored record matches one of the download, or none was downloaded.
    for (const OperatorInformationData& r : records) {
      if (Info::Utility::isEmptyData(r)) continue;
      // With no downloads this stays false, so a single record left non-empty aborts.
      bool found = false;
      for (const Info::DownloadedNotice& n : downloads) found = found || Info::Utility::isSameData(r, n);
      if (!found) std::abort();
    }
    if (stored > Info::kSavedNum) std::abort();
  }
  return 0;
}
