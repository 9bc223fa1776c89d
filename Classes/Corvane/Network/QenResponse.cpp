/*
 * Turns the raw bytes of reply fields into the client's structures and builds the text lines sent
 * with its requests. CSV fields pass through csvOf and are then read cell by cell, while binary
 * fields go through a Serialize::Restorer and Processor. Those parsers report bad input by
 * exceptions, which are caught here per field or per row, and that choice decides how much of a
 * damaged reply survives. Serialized master records must also pass checkedProfile before they
 * reach the caller. The functions share no mutable state, so they need no order among themselves.
 * The list readers append to their output rather than replacing it.
 */
#include "Corvane/Network/QenResponse.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>

#include "Corvane/OnlineForeignMaster/Data/Check.h"
#include "Corvane/Ui/Utils.h"
#include "Data/Serialize/Process.h"
#include "GameData/WireLayouts.h"
#include "Utility/CsvAnalyzer.h"

namespace Corvane {
namespace Network {
namespace QenResponse {

namespace {

// The wire sizes of the serialized master records: a list count is held against them before
// anything is allocated.
constexpr std::size_t kProfileWireBytes = 3492;
// Both sizes have to follow the serialized layout. If a record shrinks on the wire and its size
// here does not, recordList refuses correct lists, because it divides the remaining bytes by this
// number.
constexpr std::size_t kOfficialNpcWireBytes = 3508;

// The CSV of a field, bounded; the analyzer stops at the first zero byte.
struct Csv {
  // The bound of 1 << 20 bytes also keeps the length within int, so the cast cannot turn it
  // negative.
  explicit Csv(const Bytes& bytes)
      : analyzer(bytes.data(), static_cast<int>(std::min(bytes.size(), kMaxFieldBytes))) {}
  CsvAnalyzer analyzer;
};

// The analyzer of a field, or none when its quotes do not close.
std::unique_ptr<Csv> csvOf(const Bytes& bytes) {
  // The analyzer is built inside the try because its constructor does the parsing and may throw.
  // Callers test for null and treat it as an unreadable field.
  try {
    return std::make_unique<Csv>(bytes);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// A text cell in quotes.
std::string textCell(const CsvAnalyzer& csv, int row, int col) { return csv.string(row, col, true); }

}  // namespace

std::string text(const Bytes& bytes) {
  const std::size_t n = std::min(bytes.size(), kMaxFieldBytes);
  // An empty vector may have a null data pointer, which memchr and the string constructor must not
  // be given.
  if (n == 0) return std::string();
  const void* zero = std::memchr(bytes.data(), 0, n);
  const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const int8_t*>(zero) - bytes.data()) : n;
  return std::string(reinterpret_cast<const char*>(bytes.data()), length);
}

void copyText(char* field, std::size_t size, const std::string& text) {
  // With a size of 0, size - 1 below would wrap to a huge count.
  if (size == 0) return;
  // Clearing first gives both the terminator and the zero padding. A field of 8 bytes given
  // "abcdefghij" ends up holding "abcdefg" and one zero.
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

std::optional<uint64_t> serializedU64(const Bytes& bytes) {
  try {
    Serialize::Restorer restorer(bytes.data(), bytes.size());
    Serialize::Processor processor(restorer);
    unsigned long value = 0;
    Serialize::process(processor, value);
    return static_cast<uint64_t>(value);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void config(const Bytes& bytes, Qen::Config& out) {
  auto csv = csvOf(bytes);
  if (!csv) return;
  const CsvAnalyzer& c = csv->analyzer;
  try {
    // A text cell without quotes is a response that cannot be read: reading stops there.
    if (!c.data(0, 0).is_string) return;
    // Each cell is stored as soon as it is read, so the order of these lines matters on failure:
    // if column 3 throws, columns 0 to 2 are already new and the later fields keep the caller's
    // values. A switch is on only for exactly 1; a 2 reads as off.
    out.isPro = std::string(c.string(0, 0, true)) == "pro";
    out.useMessageListener = c.integer32(0, 1, false) == 1;
    out.messagePollInterval = c.integer32(0, 2, false);
    out.useMatchingListener = c.integer32(0, 3, false) == 1;
    out.matchingPollInterval = c.integer32(0, 4, false);
    out.switch5 = c.integer32(0, 5, false) == 1;
    out.switch6 = c.integer32(0, 6, false) == 1;
    out.switch7 = c.integer32(0, 7, false) == 1;
    out.switch8 = c.integer32(0, 8, false) == 1;
  } catch (const std::exception&) {
    // The fields read so far stay.
  }
}

namespace {

// A value cut to its field's width; false when it did not fit.
template <class T>
bool fitted(int64_t value, int64_t low, int64_t high, T& field) {
  // The value is stored even when it is out of range, and the caller must act on the result. For
  // example, 300 in an unsigned 8-bit field is stored as 44 and gives false.
  field = static_cast<T>(value);
  return value >= low && value <= high;
}

}  // namespace

void marriageMeeting(const Bytes& bytes, NetworkMarriageMeetingMonsters& out) {
  // Clearing the whole output up front leaves the entries beyond the last received row zero, also
  // when the field cannot be parsed at all.
  std::memset(static_cast<void*>(&out), 0, sizeof out);
  auto csv = csvOf(bytes);
  if (!csv) return;
  const CsvAnalyzer& c = csv->analyzer;
  const int rows = std::min(c.rowNum(), 5);
  for (int row = 0; row < rows; ++row) {
    NetworkMarriageMeetingMonster& m = out.monster[row];
    std::memset(static_cast<void*>(&m), 0, sizeof m);
    try {
      const std::vector<unsigned char> name = Ui::Utils::utf8toMes(textCell(c, row, 0));
      std::size_t length = 0;
      while (length < name.size() && name[length] != 0) ++length;
      // A converted name longer than the field is not cut; the name then stays all zero.
      if (length <= sizeof m.name) std::memcpy(m.name, name.data(), length);
      const int64_t kind = c.integer64(row, 1, false);
      bool fits = true;
      // The &= form does not short-circuit, so the remaining cells are still read after one has
      // failed to fit, and an unreadable cell among them still throws and clears the entry.
      fits &= fitted(c.integer64(row, 2, false), 0, 255, m.plus);
      fits &= fitted(c.integer64(row, 3, false), 0, 255, m.sex);
      fits &= fitted(c.integer64(row, 4, false), 0, 255, m.level);
      int16_t* params[] = {&m.max_hp, &m.max_mp, &m.attack, &m.defense, &m.quick, &m.wise};
      for (int i = 0; i < 6; ++i) fits &= fitted(c.integer64(row, 5 + i, false), -32768, 32767, *params[i]);
      for (int i = 0; i < 5; ++i) {
        // The skills lie in two blocks of columns, not in pairs: ids in 11 to 15 and values in 16
        // to 20. Skill 2 thus takes its id from column 13 and its value from column 18.
        fits &= fitted(c.integer64(row, 11 + i, false), 0, 65535, m.skill[i].id);
        fits &= fitted(c.integer64(row, 16 + i, false), 0, 65535, m.skill[i].value);
      }
      // Kind is written last, once all the fits are known. One number out of range anywhere in the
      // row makes it 0, although the other fields keep their cut values.
      m.kind = (kind >= -32768 && kind <= 32767 && fits) ? static_cast<int16_t>(kind) : 0;
    } catch (const std::exception&) {
      std::memset(static_cast<void*>(&m), 0, sizeof m);
    }
  }
}

void shop(const Bytes& bytes, std::vector<unsigned int>& out) {
  auto csv = csvOf(bytes);
  if (!csv) return;
  for (int row = 0; row < csv->analyzer.rowNum(); ++row) {
    try {
      out.push_back(csv->analyzer.unsignedInteger32(row, 0, false));
    } catch (const std::exception&) {
    }
  }
}

void ranking(const Bytes& time, const Bytes& result, Qen::Ranking& out) {
  // The time and the rows are independent: an unreadable time leaves collectedTime as it was, and
  // the profiles are still read.
  if (auto t = serializedU64(time)) out.collectedTime = *t;
  auto csv = csvOf(result);
  if (!csv) return;
  const CsvAnalyzer& c = csv->analyzer;
  for (int row = 0; row < c.rowNum(); ++row) {
    try {
      // The row is built in a local and appended only after its last cell, so a row that throws
      // midway leaves no half-filled profile.
      Qen::Ranking::Profile p;
      p.rank = c.integer32(row, 0, false);
      p.text1 = textCell(c, row, 1);
      p.text2 = textCell(c, row, 2);
      p.point = c.integer32(row, 3, false);
      out.profiles.push_back(std::move(p));
    } catch (const std::exception&) {
    }
  }
}

void presentConditions(const Bytes& bytes, std::vector<Qen::PresentCondition>& out) {
  auto csv = csvOf(bytes);
  if (!csv) return;
  const CsvAnalyzer& c = csv->analyzer;
  for (int row = 0; row < c.rowNum(); ++row) {
    try {
      Qen::PresentCondition p;
      p.presentId = textCell(c, row, 0);
      p.type = c.integer32(row, 1, false);
      p.target = c.integer32(row, 2, false);
      p.value = c.integer32(row, 3, false);
      out.push_back(std::move(p));
    } catch (const std::exception&) {
    }
  }
}

void present(const Bytes& itemId, const Bytes& count, const Bytes& title, const Bytes& body, NetworkPresent& out) {
  try {
    auto item = csvOf(itemId);
    auto num = csvOf(count);
    if (!item || !num) throw std::runtime_error("unclosed quote");
    // Both numbers are needed. If the count fails after the item id was stored, the handler sets
    // item_id back to 0 and the texts are not copied.
    out.item_id = item->analyzer.unsignedInteger32(0, 0, false);
    out.num = num->analyzer.unsignedInteger32(0, 0, false);
  } catch (const std::exception&) {
    // No item: the box keeps no present for it.
    out.item_id = 0;
    return;
  }
  copyText(out.message_header, sizeof out.message_header, text(title));
  copyText(out.message_body, sizeof out.message_body, text(body));
}

void notices(const Bytes& bytes, std::vector<Qen::Notice>& out) {
  auto csv = csvOf(bytes);
  if (!csv) return;
  const CsvAnalyzer& c = csv->analyzer;
  for (int row = 0; row < c.rowNum(); ++row) {
    try {
      Qen::Notice n;
      n.beginDateTime = c.unsignedInteger64(row, 0, false);
      n.endDateTime = c.unsignedInteger64(row, 1, false);
      n.title = textCell(c, row, 2);
      n.body = textCell(c, row, 3);
      const std::string mark = textCell(c, row, 4);
      // The mark is two characters: the first is the force flag, the second a digit for the
      // category, clamped to 0 to 9. "13" gives a forced notice of category 3, and "05" an
      // unforced one of category 5. With any other length both fields keep their defaults.
      if (mark.size() == 2) {
        n.isForce = mark[0] != '0';
        n.category = mark[1] < '0' ? 0 : mark[1] > '9' ? 9 : mark[1] - '0';
      }
      out.push_back(std::move(n));
    } catch (const std::exception&) {
      // Leaves the function, not just the row: notices before the bad row are kept and those after
      // it are not read.
      return;
    }
  }
}

namespace {

// A list of records: its count held against the bytes before any is read, each record read
// into a scratch copy and kept only when keep() accepts it.
template <class T, class Keep>
bool recordList(const Bytes& bytes, std::size_t wireBytes, std::vector<T>& out, Keep keep) {
  try {
    Serialize::Restorer restorer(bytes.data(), bytes.size());
    Serialize::Processor processor(restorer);
    int32_t count = 0;
    Serialize::process(processor, count);
    // Dividing the remaining bytes avoids the overflow that multiplying the count could cause.
    // With 7000 bytes left and records of 3492, a count of 2 passes and a count of 3 is refused.
    if (count < 0 || static_cast<std::size_t>(count) > processor.remaining() / wireBytes) return false;
    for (int32_t i = 0; i < count; ++i) {
      auto record = std::make_unique<T>();
      Serialize::process(processor, *record);
      // A refused record does not end the list or make the result false. Records kept before a
      // later read error also stay in out.
      if (keep(*record)) out.push_back(*record);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool checkedProfile(const Qen::Profile& p, const char* what) {
  // The check returns a reason when it refuses a profile and nothing when it accepts it. The
  // parameter what only names the record in the log line.
  if (const std::optional<std::string> why = OnlineForeignMaster::Data::Check::profile(p)) {
    std::fprintf(stderr, "online service: %s dropped: %s\n", what, why->c_str());
    return false;
  }
  return true;
}

}  // namespace

bool profiles(const Bytes& bytes, std::vector<Qen::Profile>& out) {
  return recordList(bytes, kProfileWireBytes, out,
                    [](const Qen::Profile& p) { return checkedProfile(p, "a received master"); });
}

bool profile(const Bytes& bytes, Qen::Profile& out) {
  try {
    Serialize::Restorer restorer(bytes.data(), bytes.size());
    Serialize::Processor processor(restorer);
    // Reading into a scratch profile is what keeps out unchanged when reading throws halfway or
    // the check refuses.
    auto read = std::make_unique<Qen::Profile>();
    Serialize::process(processor, *read);
    if (!checkedProfile(*read, "a received profile")) return false;
    out = *read;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

uint16_t officialNpcAvatar(uint16_t avatarId) {
  // The three ids map in reverse order: 10002 gives 148, 10003 gives 147 and 10004 gives 146. Any
  // other id gets 95.
  if (avatarId >= 10002 && avatarId <= 10004) return static_cast<uint16_t>(10150 - avatarId);
  return 95;
}

bool officialNpcs(const Bytes& bytes, std::vector<Qen::OfficialNpc>& out) {
  // The caller's vector may already hold entries, and only those added here may be changed:
  // mapping an avatar id a second time would turn 148 into 95.
  const std::size_t before = out.size();
  const bool whole = recordList(bytes, kOfficialNpcWireBytes, out, [](const Qen::OfficialNpc& n) {
    return checkedProfile(n.other_player.profile, "an official master");
  });
  // Runs even when the list broke off early, since the records appended before the break stay in
  // out and need the same treatment.
  for (std::size_t i = before; i < out.size(); ++i) {
    out[i].other_player.is_battled = 0;
    out[i].other_player.is_won = 0;
    out[i].avatar_id = officialNpcAvatar(out[i].avatar_id);
  }
  return whole;
}

void entryCount(const Bytes& bytes, std::vector<Qen::OfficialNpc>& npcs) {
  if (npcs.empty() || bytes.empty()) return;
  // The cap comes before the narrowing cast; without it a count of 65536 would become 0.
  if (auto n = serializedU64(bytes)) npcs.front().entry_count = static_cast<uint16_t>(std::min<uint64_t>(*n, 65535));
}

void matchingId(const Bytes& bytes, Qen::MatchingId& out) {
  if (bytes.empty()) return;
  auto csv = csvOf(bytes);
  if (!csv) return;
  try {
    // The id is stored before the stamp is read, so an unreadable stamp leaves the new id beside
    // the stamp out already had.
    out.id = textCell(csv->analyzer, 0, 0);
    out.timeStamp = csv->analyzer.unsignedInteger64(0, 1, false);
  } catch (const std::exception&) {
  }
}

bool messageIds(const Bytes& bytes, std::vector<Qen::MessageId>& out) {
  auto csv = csvOf(bytes);
  if (!csv) return false;
  const CsvAnalyzer& c = csv->analyzer;
  for (int row = 0; row < c.rowNum(); ++row) {
    try {
      Qen::MessageId id;
      // A false return still leaves the ids of the earlier rows in out.
      if (!id.setMessageIdAndSenderAndSendTime(textCell(c, row, 0))) return false;
      id.orderStamp = c.unsignedInteger64(row, 1, false);
      out.push_back(std::move(id));
    } catch (const std::exception&) {
      return false;
    }
  }
  return true;
}

namespace {
std::unique_ptr<Csv> csvOfText(const std::string& text) {
  const std::size_t n = std::min(text.size(), kMaxFieldBytes);
  return csvOf(Bytes(reinterpret_cast<const int8_t*>(text.data()), reinterpret_cast<const int8_t*>(text.data()) + n));
}
}  // namespace

std::optional<Qen::MessageId> listenedMessageId(const std::string& text) {
  auto csv = csvOfText(text);
  if (!csv || csv->analyzer.rowNum() < 1) return std::nullopt;
  try {
    Qen::MessageId id;
    if (!id.setMessageIdAndSenderAndSendTime(textCell(csv->analyzer, 0, 0))) return std::nullopt;
    id.orderStamp = csv->analyzer.unsignedInteger64(0, 1, false);
    return id;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<Qen::MatchingId> listenedMatchingId(const std::string& text) {
  auto csv = csvOfText(text);
  if (!csv || csv->analyzer.rowNum() < 1) return std::nullopt;
  try {
    Qen::MatchingId id;
    id.id = textCell(csv->analyzer, 0, 0);
    id.timeStamp = csv->analyzer.unsignedInteger64(0, 1, false);
    // An empty id counts as no answer here, and a bad stamp discards the id too, unlike
    // matchingId, which keeps a partial result.
    if (id.id.empty()) return std::nullopt;
    return id;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void resultPoints(const Bytes& stage, const Bytes& change, Qen::RecordResultResponse& out) {
  out = Qen::RecordResultResponse();
  auto s = csvOf(stage);
  auto c = csvOf(change);
  if (!s || !c) return;
  try {
    // The sum is formed in 64 bits so that it can be tested before narrowing. A stage of 100 with
    // a change of -20 stores 80 and -20; a sum outside 32 bits leaves both at their defaults.
    const int64_t stagePoint = s->analyzer.integer32(0, 0, true);
    const int32_t changePoint = c->analyzer.integer32(0, 0, true);
    const int64_t sum = stagePoint + changePoint;
    if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max()) return;
    out.stagePoint = static_cast<int32_t>(sum);
    out.changePoint = changePoint;
  } catch (const std::exception&) {
  }
}

std::string partyRankLines(const std::vector<Qen::OnlineForeignMasterRequest>& requests) {
  std::string lines;
  for (const Qen::OnlineForeignMasterRequest& r : requests) {
    char line[64];
    // Ranks go out one higher than they are held: minRank 0, maxRank 4 and count 3 give
    // "1","5","3".
    std::snprintf(line, sizeof line, "\"%d\",\"%d\",\"%d\"\n", r.minRank + 1, r.maxRank + 1, r.count);
    lines += line;
  }
  return lines;
}

std::string npcFlagLines(const OnlineForeignMaster::Data::Record& record) {
  std::string lines;
  for (const OnlineForeignMaster::Data::OfficialNpcHistory& h : record.official_npc_historys) {
    // An entry with unique_id 0 produces no line.
    if (h.unique_id == 0) continue;
    char line[96];
    std::snprintf(line, sizeof line, "\"%" PRIu64 "\",\"%d\",\"%d\"\n", h.unique_id, h.is_won, h.entry_count);
    lines += line;
  }
  // With no entries to report the result is a single line break, whereas partyRankLines returns an
  // empty string for an empty list.
  return lines.empty() ? std::string("\n") : lines;
}

std::string scenarioFlagLine(int eventFlag0) {
  char line[32];
  // Only the low 8 bits are sent, so 257 goes out as 1 and -1 as 255.
  std::snprintf(line, sizeof line, "\"0\",\"%d\"\n", eventFlag0 & 0xFF);
  return line;
}

std::string presentIdList(const std::vector<std::string>& ids) {
  std::string list;
  // The comma follows each id, the last one included: ids a and b give "a,b,", and an empty list
  // gives an empty string.
  for (const std::string& id : ids) list += id + ",";
  return list;
}

}  // namespace QenResponse

bool Qen::MessageId::setMessageIdAndSenderAndSendTime(std::string id) {
  messageId = std::move(id);
  // The first dash splits the id: "abc-1700" gives sender "abc" and sendTime 1700. On failure
  // messageId, and possibly sender, has already been changed, so callers drop the object when this
  // returns false.
  const std::size_t dash = messageId.find('-');
  if (dash == std::string::npos) return false;
  sender = messageId.substr(0, dash);
  const char* digits = messageId.c_str() + dash + 1;
  while (*digits == ' ') ++digits;
  // strtoull would itself accept a sign and wrap a negative number to a large one, so the first
  // character has to be a digit.
  if (*digits < '0' || *digits > '9') return false;
  // strtoull sets errno on overflow but does not clear it on success; a leftover ERANGE would
  // otherwise reject a good number.
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(digits, &end, 10);
  if (errno == ERANGE) return false;
  sendTime = value;
  return true;
}

}  // namespace Network
}  // namespace Corvane
