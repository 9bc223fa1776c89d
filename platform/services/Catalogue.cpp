/*
 * Answers the game's online requests by path: player IDs, saved files, messages, rankings,
 * presents, rival matching and match results. Seeds are checked once at loading and then only
 * read, so handlers share them without a lock; accounts, messages and points live in the Store
 * that comes with the request. Searches, matches and battles against the computer are kept in
 * memory under m_mutex. A search becomes a match when a second one fits, both players' records end
 * it, and Results settles the points of ranked ones. Handlers answer an empty text for success and
 * an error's name otherwise.
 */
#include "services/Catalogue.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace services {

namespace {

const std::string* field(const Fields& in, const char* name) {
  auto it = in.find(name);
  return it == in.end() ? nullptr : &it->second;
}

// Least significant byte first whatever the machine's order: 258 becomes 02 01 and six zero bytes.
// getmaster cuts this to the first four bytes for its 32-bit count.
std::string u64Bytes(uint64_t value) {
  std::string out(8, '\0');
  for (int i = 0; i < 8; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// A decimal field within its range.
bool number(const Fields& in, const char* name, int64_t low, int64_t high, int64_t& value) {
  const std::string* text = field(in, name);
  // Twelve characters cannot overflow stoll. It stops at the first character that is no digit, so
  // the later test of used against the size is what refuses a text such as 12x.
  if (text == nullptr || text->empty() || text->size() > 12) return false;
  std::size_t used = 0;
  try {
    value = std::stoll(*text, &used, 10);
  } catch (const std::exception&) {
    return false;
  }
  return used == text->size() && value >= low && value <= high;
}

// An id the CSV list can carry as it stands.
bool plainId(const std::string& id) {
  // A quote or comma inside an id would break the rows getmessageid writes, and receivepresent
  // splits its list at commas.
  return !id.empty() && id.size() <= Catalogue::kMaxMessageIdBytes &&
         std::none_of(id.begin(), id.end(), [](char c) { return c == '"' || c == ',' || c < 0x20 || c == 0x7F; });
}

// One CSV row of exactly `columns` cells, each a quoted text (no quote or comma inside) or a
// decimal number; the cells come back without their quotes. Empty: the row is sound.
std::string seedRow(const std::string& line, std::size_t columns, std::vector<std::string>& cells) {
  cells.clear();
  std::size_t at = 0;
  while (true) {
    // The split looks at commas alone, so a comma inside quotes cuts the text in two: "a,b" gives
    // a first cell with no closing quote, and the row is refused.
    const std::size_t comma = line.find(',', at);
    const std::string cell = line.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    if (!cell.empty() && cell[0] == '"') {
      if (cell.size() < 2 || cell.back() != '"' || cell.find('"', 1) != cell.size() - 1) {
        return "cell " + std::to_string(cells.size()) + " has a quote inside or no closing quote";
      }
      if (std::any_of(cell.begin(), cell.end(), [](char c) { return c >= 0 && c < 0x20; })) {
        return "cell " + std::to_string(cells.size()) + " holds a control character";
      }
      cells.push_back(cell.substr(1, cell.size() - 2));
    } else {
      const std::size_t digits = !cell.empty() && cell[0] == '-' ? 1 : 0;
      // digits counts a leading minus, so a bare minus and an empty cell both fail here. Eighteen
      // digits at most keep the number within 64 bits.
      if (cell.size() == digits || cell.size() > digits + 18 ||
          cell.find_first_not_of("0123456789", digits) != std::string::npos) {
        return "cell " + std::to_string(cells.size()) + " is neither a quoted text nor a number";
      }
      cells.push_back(cell);
    }
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  if (cells.size() != columns) {
    return std::to_string(cells.size()) + " cells where " + std::to_string(columns) + " belong";
  }
  return std::string();
}

// The rows of one seed file, each checked; raises naming the file, the row and why.
std::vector<std::pair<std::string, std::vector<std::string>>> seedRows(const std::string& path, std::size_t columns) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": missing or not readable");
  // One byte more than the limit is asked for, so a file that is too large shows itself without
  // being read whole.
  std::string text(Catalogue::kMaxSeedBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > Catalogue::kMaxSeedBytes) {
    throw std::runtime_error(path + ": larger than " + std::to_string(Catalogue::kMaxSeedBytes) + " bytes");
  }
  // The loop below counts on a newline ending every row: without one, end would be npos, at would
  // wrap round to 0 and the loop would start over for ever.
  if (!text.empty() && text.back() != '\n') throw std::runtime_error(path + ": the last row has no newline");
  std::vector<std::pair<std::string, std::vector<std::string>>> rows;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    std::vector<std::string> cells;
    const std::string why = seedRow(line, columns, cells);
    if (!why.empty()) throw std::runtime_error(path + ": row " + std::to_string(rows.size()) + ": " + why);
    rows.emplace_back(line + "\n", std::move(cells));
    at = end + 1;
  }
  return rows;
}

// A whole seed file of records, bounded by the record count it may hold.
std::string seedBytes(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": missing or not readable");
  std::string bytes(limit + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > limit) throw std::runtime_error(path + ": larger than " + std::to_string(limit) + " bytes");
  return bytes;
}

// Least significant byte first, the inverse of u64Bytes. The caller makes sure that at + count
// lies within bytes; the unsigned char cast stops a byte from 0x80 up from filling the higher bits
// with ones.
uint64_t little(const std::string& bytes, std::size_t at, int count) {
  uint64_t v = 0;
  for (int i = 0; i < count; ++i) {
    v |= uint64_t{static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)])} << (8 * i);
  }
  return v;
}

// The "Party-Rank" lines: "\"low\",\"high\",\"count\"\n" each, ranks 1-8.
struct Band {
  int64_t low = 0, high = 0, count = 0;
};
// An empty text is sound and asks for nothing. Cells may be quoted or bare, but have one to three
// digits and no sign: "1","3","5" reads as low 1, high 3, count 5. On false, out may already hold
// the bands before the bad line.
bool bands(const std::string& text, std::vector<Band>& out) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos || out.size() >= 8) return false;
    std::vector<std::string> cells;
    if (!seedRow(text.substr(at, end - at), 3, cells).empty()) return false;
    int64_t v[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      const std::string& c = cells[static_cast<std::size_t>(i)];
      if (c.empty() || c.size() > 3 || c.find_first_not_of("0123456789") != std::string::npos) return false;
      v[i] = std::stoll(c);
    }
    if (v[0] < 1 || v[1] > 8 || v[0] > v[1] || v[2] > Catalogue::kMaxMastersAsked) return false;
    out.push_back(Band{v[0], v[1], v[2]});
    at = end + 1;
  }
  return true;
}

}  // namespace

// All or nothing: the first file that is missing or unsound throws with its path, and no
// half-filled Seeds reaches the caller.
Catalogue::Seeds Catalogue::loadSeeds(const std::string& folder) {
  const auto file = [&](const char* name) { return folder + "/" + name; };
  const auto body = [](const std::vector<std::pair<std::string, std::vector<std::string>>>& rows) {
    std::string out;
    for (const auto& row : rows) out += row.first;
    return out;
  };
  Seeds seeds;
  const auto config = seedRows(file("config.csv"), 9);
  if (config.size() != 1) throw std::runtime_error(file("config.csv") + ": not exactly one row");
  seeds.config = config[0].first;
  seeds.marriageMeeting = body(seedRows(file("marriage_meeting.csv"), 21));
  seeds.shop = body(seedRows(file("shop.csv"), 1));
  for (const auto& row : seedRows(file("ranking.csv"), 4)) {
    const std::string& point = row.second[3];
    const std::size_t sign = !point.empty() && point[0] == '-' ? 1 : 0;
    // seedRow also lets a quoted text through, so the cell is checked as a number here; otherwise
    // stoll could throw without naming the file.
    if (point.size() == sign || point.size() > 12 || point.find_first_not_of("0123456789", sign) != std::string::npos) {
      throw std::runtime_error(file("ranking.csv") + ": a point is not a number");
    }
    seeds.rankings.push_back(Seeds::Ranked{row.first, std::stoll(point)});
  }
  for (const auto& row : seedRows(file("present_condition.csv"), 4)) {
    // The id is kept beside the row so that getpresentcond can leave out taken presents without
    // parsing the row again.
    seeds.presentConditions.emplace_back(row.second[0], row.first);
  }
  for (const auto& row : seedRows(file("present.csv"), 5)) {
    const std::vector<std::string>& c = row.second;
    if (c[0].empty() || !plainId(c[0])) throw std::runtime_error(file("present.csv") + ": a present id is empty");
    if (!seeds.presents.emplace(c[0], Present{c[1], c[2], c[3], c[4]}).second) {
      throw std::runtime_error(file("present.csv") + ": present \"" + c[0] + "\" twice");
    }
  }
  seeds.notices = body(seedRows(file("notice.csv"), 5));

  const std::size_t ranked = 4 + kProfileBytes;
  const std::string masters = seedBytes(file("master.bin"), kMaxSeedMasters * ranked);
  if (masters.size() % ranked != 0) throw std::runtime_error(file("master.bin") + ": a master cut short");
  for (std::size_t at = 0; at < masters.size(); at += ranked) {
    const auto rank = static_cast<int64_t>(little(masters, at, 4));
    if (rank < 1 || rank > 8) {
      throw std::runtime_error(file("master.bin") + ": master " + std::to_string(at / ranked) + ": party rank " +
                               std::to_string(rank) + " outside 1-8");
    }
    seeds.masters.push_back(Seeds::Master{rank, masters.substr(at + 4, kProfileBytes)});
  }
  // The file starts with eight bytes of entry count and four bytes of master count, then the
  // records, so even a file of no masters has 12 bytes.
  const std::string officials = seedBytes(file("npc_master.bin"), 12 + kMaxSeedMasters * kOfficialBytes);
  if (officials.size() < 12) throw std::runtime_error(file("npc_master.bin") + ": shorter than its counts");
  const uint64_t count = little(officials, 8, 4);
  if (officials.size() != 12 + count * kOfficialBytes) {
    throw std::runtime_error(file("npc_master.bin") + ": " + std::to_string(count) + " official masters where " +
                             std::to_string((officials.size() - 12) / kOfficialBytes) + " fit");
  }
  // Dropping the first eight bytes leaves the count in front of its records, the form getnpcmaster
  // sends. With no masters the entry count is left as it was in a new Seeds.
  seeds.officialMasters = officials.substr(8);
  if (count > 0) seeds.entryCount = officials.substr(0, 8);
  return seeds;
}

Catalogue::Catalogue(std::function<int64_t()> now) : Catalogue(std::move(now), Seeds()) {}

Catalogue::Catalogue(std::function<int64_t()> now, Seeds seeds, std::chrono::milliseconds resultWait,
                     RankedRule rule)
    : m_now(std::move(now)), m_seeds(std::move(seeds)), m_results(resultWait, rule) {}

// addCatalogue registers these paths, so a new path has to be added here as well as in handle or
// matching. One listed here alone would end in matching's last refusal.
const std::vector<std::string>& Catalogue::paths() {
  static const std::vector<std::string> kPaths = {
      "corvane/getuserinfo", "corvane/downloadmaster", "corvane/uploadmaster",     "time/getepoch",
      "corvane/sendmessage", "corvane/getmessageid",   "corvane/receivemessage",  "corvane/getconfig",
      "corvane/requestrival", "corvane/cancelrival",   "corvane/getmatchingid",   "corvane/getrival",
      "corvane/recordresult", "corvane/startaibattle", "corvane/recordairesult", "corvane/getmaster",
      "corvane/getnpcmaster", "corvane/getmarriagemeeting", "corvane/getshop",   "corvane/getranking",
      "corvane/getmyranking", "corvane/getpresentcond", "corvane/getpresentinfo", "corvane/receivepresent",
      "corvane/getnotice"};
  return kPaths;
}

std::string Catalogue::displayCandidate(const std::string& friendCode, uint32_t attempt) {
  // 32-bit words of a digest, each below the largest multiple of 10^9 that fits or drawn again:
  // every ID of the nine digits is as likely.
  constexpr uint64_t kIds = 1000000000;
  // 2^32 / 10^9 is 4 in whole numbers, so kFair is 4000000000. If the 294967296 words from there
  // up were kept, they would favour the low IDs.
  constexpr uint64_t kFair = (uint64_t{1} << 32) / kIds * kIds;
  // A SHA-256 digest of 64 hex digits holds eight words; the first fair one wins, and a new round
  // hashes again should none be. The word 3000000042 gives 42, padded to 000000042. No randomness
  // enters, so the same account and attempt give the same ID.
  for (uint32_t round = 0;; ++round) {
    const std::string digest = sha256Hex(friendCode + ":" + std::to_string(attempt) + ":" + std::to_string(round));
    for (std::size_t at = 0; at + 8 <= digest.size(); at += 8) {
      const uint64_t word = std::stoull(digest.substr(at, 8), nullptr, 16);
      if (word >= kFair) continue;
      std::string digits = std::to_string(word % kIds);
      return std::string(9 - digits.size(), '0') + digits;
    }
  }
}

// Returns the kept player ID or draws one on first need. It throws when every draw is refused;
// requestrival calls it before storing any search or match, so nothing is left half made.
std::string Catalogue::displayCodeOf(Store& store, const std::string& friendCode) {
  if (std::optional<std::string> kept = store.displayOf(friendCode)) return *kept;
  // The same account draws the same IDs in turn (a replayed run shows the same one); an ID
  // another holds is never taken over, the next one is drawn.
  for (uint32_t attempt = 0; attempt < kDisplayAttempts; ++attempt) {
    const std::string candidate = displayCandidate(friendCode, attempt);
    if (store.addDisplayCode(candidate, friendCode)) return candidate;
    // Or another request of the account gave it one meanwhile.
    if (std::optional<std::string> kept = store.displayOf(friendCode)) return *kept;
  }
  throw std::runtime_error("no free player ID for an account after " + std::to_string(kDisplayAttempts) + " draws");
}

// An account's row: the service keeps no names, so its player ID stands for one.
std::string Catalogue::accountRow(Store& store, const std::string& friendCode, std::size_t rank, int64_t point) {
  const std::string display = displayCodeOf(store, friendCode);
  return std::to_string(rank) + ",\"" + display + "\",\"" + display + "\"," + std::to_string(point) + "\n";
}

// Tests the paths one after another; what none of them takes goes to matching, which refuses
// unknown paths. An error can come after a field of out has been set, as in getranking, so out
// counts only on success.
std::string Catalogue::handle(const std::string& path, const Fields& in, Fields& out, RequestContext& context) {
  const std::string& me = context.friendCode;
  if (path == "corvane/getuserinfo") {
    const std::string* code = field(in, "Friend-Code");
    if (code == nullptr || *code != me) return ErrorName::kInvalidData;
    const std::string display = displayCodeOf(context.store, me);
    out["Display-Friend-Code"] = display;
    // Derived, not stored: the same account gives the same code, S and ten hex digits. The
    // support: prefix keeps this digest apart from those of the player ID draws.
    out["Support-Code"] = "S" + sha256Hex("support:" + me).substr(0, 10);
    return std::string();
  }
  if (path == "corvane/uploadmaster") {
    const std::string* data = field(in, "Data");
    const std::string* name = field(in, "File-Name");
    const std::string* code = field(in, "Friend-Code");
    if (data == nullptr || name == nullptr || code == nullptr || *code != me || *name != "master.dat" ||
        data->size() > kMaxMasterBytes) {
      return ErrorName::kInvalidData;
    }
    if (context.diskFull) return ErrorName::kMaintenanceMode;
    context.store.putFile(me, "master.dat", *data);
    return std::string();
  }
  if (path == "corvane/downloadmaster") {
    const std::string* display = field(in, "Display-Friend-Code");
    if (display == nullptr) return ErrorName::kInvalidData;
    const std::optional<std::string> owner = context.store.ownerOfDisplay(*display);
    if (!owner) return ErrorName::kUserNotExist;
    const std::optional<std::string> data = context.store.file(*owner, "master.dat");
    if (!data) return ErrorName::kFileNotExist;
    out["Data"] = *data;
    return std::string();
  }
  if (path == "time/getepoch") {
    const int64_t now = m_now();
    out["Time"] = u64Bytes(now > 0 ? static_cast<uint64_t>(now) : 0);
    return std::string();
  }
  if (path == "corvane/sendmessage") {
    const std::string* to = field(in, "To-Friend-Code");
    const std::string* id = field(in, "Message-Id");
    const std::string* data = field(in, "Message");
    if (to == nullptr || id == nullptr || data == nullptr || !plainId(*id) || data->size() > kMaxMessageBytes) {
      return ErrorName::kInvalidData;
    }
    // The sender is the session's account: an id naming another sender is refused.
    if (id->compare(0, me.size(), me) != 0 || id->size() <= me.size() || (*id)[me.size()] != '-') {
      return ErrorName::kInvalidData;
    }
    if (!context.store.hasFriendCode(*to)) return ErrorName::kUserNotExist;
    if (context.diskFull) return ErrorName::kMaintenanceMode;
    {
      // Each sender has a share of the box, and an opponent's message always finds room: it
      // pushes out the oldest one of a sender the receiver has no match with.
      const std::vector<Store::Message> box = context.store.messageSenders(*to);
      const auto fromMe = std::count_if(box.begin(), box.end(), [&](const Store::Message& m) { return m.sender == me; });
      // The sender's own share is tested before room is made, so a sender at the limit cannot push
      // out another's message.
      if (static_cast<std::size_t>(fromMe) >= kMaxMessagesPerSender) return ErrorName::kInvalidData;
      if (box.size() >= kMaxMessagesPerBox) {
        // matched reads the match lists, which m_mutex guards. The lock is needed only for a full
        // box.
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto stranger =
            std::find_if(box.begin(), box.end(), [&](const Store::Message& m) { return !matched(m.sender, *to); });
        if (!matched(me, *to) || stranger == box.end()) return ErrorName::kInvalidData;
        context.store.takeMessage(*to, stranger->id);
      }
    }
    // Stamps order messages after the match they belong to (a match carries the clock as its
    // stamp): a client drops what is not newer than its match.
    const uint64_t notBefore = static_cast<uint64_t>(std::max<int64_t>(m_now(), 0)) + 1;
    // With the clock at 1000, notBefore is 1001, above the 1000 a match made in that second
    // carries if stamps have not run ahead. The box limit is passed again because other requests
    // may fill the box after the check above, and 0 is treated as a refusal.
    const uint64_t stamp = context.store.addMessage(*to, Store::Message{*id, me, *data, 0}, kMaxMessagesPerBox, notBefore);
    if (stamp == 0) return ErrorName::kInvalidData;
    return std::string();
  }
  if (path == "corvane/getmessageid") {
    std::string list;
    for (const Store::Message& m : context.store.messages(me)) list += "\"" + m.id + "\"," + std::to_string(m.stamp) + "\n";
    out["Message-Id"] = list;
    return std::string();
  }
  if (path == "corvane/receivemessage") {
    const std::string* id = field(in, "Message-Id");
    if (id == nullptr) return ErrorName::kInvalidData;
    std::optional<std::string> message = context.store.takeMessage(me, *id);
    if (!message) return "MESSAGE_NOT_EXIST";
    out["Message"] = std::move(*message);
    return std::string();
  }
  if (path == "corvane/getmaster" || path == "corvane/getpresentcond" || path == "corvane/getpresentinfo" ||
      path == "corvane/receivepresent") {
    const std::string* code = field(in, "Friend-Code");
    if (code == nullptr || *code != me) return ErrorName::kInvalidData;
    if (path == "corvane/getmaster") {
      // Each band takes the seeded masters of its ranks in order, each master served once.
      const std::string* lines = field(in, "Party-Rank");
      std::vector<Band> asked;
      if (lines == nullptr || !bands(*lines, asked)) return ErrorName::kInvalidData;
      // The marks outlive one band: with bands 1-3 and 2-4, a master of rank 2 given to the first
      // is passed over by the second. A band short of masters is not an error, it just yields
      // fewer.
      std::vector<bool> served(m_seeds.masters.size(), false);
      std::string list;
      uint32_t count = 0;
      for (const Band& band : asked) {
        int64_t left = band.count;
        for (std::size_t i = 0; i < m_seeds.masters.size() && left > 0; ++i) {
          const Seeds::Master& m = m_seeds.masters[i];
          if (served[i] || m.rank < band.low || m.rank > band.high) continue;
          served[i] = true;
          list += m.profile;
          ++count;
          --left;
        }
      }
      // Four bytes of count, least significant first, then the profiles back to back; the count is
      // what was found, not what was asked.
      out["Player-Data"] = u64Bytes(count).substr(0, 4) + list;
    }
    if (path == "corvane/getpresentcond") {
      // A present taken is offered no more.
      const std::vector<std::string> taken = context.store.presentsTaken(me);
      std::string list;
      for (const auto& [id, row] : m_seeds.presentConditions) {
        if (std::find(taken.begin(), taken.end(), id) == taken.end()) list += row;
      }
      out["Present-Condition"] = list;
    }
    if (path == "corvane/getpresentinfo") {
      const std::string* id = field(in, "Present-Id");
      auto it = id ? m_seeds.presents.find(*id) : m_seeds.presents.end();
      if (it == m_seeds.presents.end()) return "PRESENT_NOT_EXIST";
      out["Item-Id"] = it->second.itemId + "\n";
      out["Count"] = it->second.count + "\n";
      out["Title"] = it->second.title;
      out["Body"] = it->second.body;
    }
    if (path == "corvane/receivepresent") {
      const std::string* ids = field(in, "Present-Id");
      if (ids == nullptr) return ErrorName::kInvalidData;
      std::vector<std::string> list;
      // The text a,b, gives a and b, while a,b without the last comma is refused. An empty text
      // gives an empty list.
      for (std::size_t at = 0; at < ids->size();) {
        const std::size_t comma = ids->find(',', at);
        if (comma == std::string::npos) return ErrorName::kInvalidData;  // every id ends in a comma
        list.push_back(ids->substr(at, comma - at));
        at = comma + 1;
      }
      // Every id is looked up before takePresents is called, so one unknown id means none of the
      // list is taken.
      for (const std::string& id : list) {
        if (m_seeds.presents.count(id) == 0) return "PRESENT_NOT_EXIST";
      }
      if (!context.store.takePresents(me, list)) return "PRESENT_ALREADY_RECEIVED";
    }
    return std::string();
  }
  if (path == "corvane/getnpcmaster") {
    out["Npc-Data"] = m_seeds.officialMasters;
    out["Entry-Count"] = m_seeds.entryCount;
    return std::string();
  }
  if (path == "corvane/getranking" || path == "corvane/getmyranking") {
    const int64_t now = m_now();
    out["Ranking-Time"] = u64Bytes(now > 0 ? static_cast<uint64_t>(now) : 0);
    std::string rows;
    // One board of the seeded players and the accounts with points, best first; an account
    // stands before a seeded player of the same points.
    std::vector<const Seeds::Ranked*> seeds;
    // The sort works on pointers, leaving m_seeds untouched for requests running at the same time.
    // Being stable, it keeps equal points in file order.
    for (const Seeds::Ranked& r : m_seeds.rankings) seeds.push_back(&r);
    std::stable_sort(seeds.begin(), seeds.end(), [](const Seeds::Ranked* a, const Seeds::Ranked* b) { return a->point > b->point; });
    if (path == "corvane/getranking") {
      // Pages count from 1: page 1 holds ranks 1 to Size.
      int64_t page = 0;
      int64_t size = 0;
      if (!number(in, "Page", 1, 1000000, page) || !number(in, "Size", 1, kMaxRankingPage, size)) {
        return ErrorName::kInvalidData;
      }
      // Page 2 of size 10 gives first 10 and end 20, hence ranks 11 to 20.
      const auto first = static_cast<std::size_t>((page - 1) * size);
      const auto end = static_cast<std::size_t>(page * size);
      // No more than end accounts can stand within the first end ranks, so the best end are
      // enough.
      const std::vector<Store::Ranked> accounts = context.store.bestStagePoints(end);
      std::size_t s = 0, a = 0;
      // Merges two lists, each best first. Later pages are walked from rank 1 too, since only the
      // merge tells how many of each list come before.
      for (std::size_t rank = 1; rank <= end && (s < seeds.size() || a < accounts.size()); ++rank) {
        const bool account = a < accounts.size() && (s == seeds.size() || accounts[a].point >= seeds[s]->point);
        if (rank > first) {
          if (account) {
            rows += accountRow(context.store, accounts[a].owner, rank, accounts[a].point);
          } else {
            // The seeded row with its place on this board in front of its own.
            const std::string& row = seeds[s]->row;
            // The first cell is replaced by the board's rank: 3,"x","y",900 at rank 5 goes out as
            // 5,"x","y",900. The row brings its own newline.
            rows += std::to_string(rank) + row.substr(std::min(row.find(','), row.size()));
          }
        }
        if (account) {
          ++a;
        } else {
          ++s;
        }
      }
    } else {
      const int32_t mine = context.store.stagePoint(me).value_or(kStartStagePoint);
      // Strictly greater, to match the >= of the merge in getranking: a seeded player of equal
      // points stands behind. With three seeded players above and two accounts before, the rank is
      // 3 + 2 + 1 = 6.
      const auto above = std::count_if(seeds.begin(), seeds.end(), [&](const Seeds::Ranked* r) { return r->point > mine; });
      const std::size_t rank = static_cast<std::size_t>(above) + context.store.stagePointsBefore(me, mine) + 1;
      rows = accountRow(context.store, me, rank, mine);
    }
    out["Ranking-Result"] = rows;
    return std::string();
  }
  if (path == "corvane/getmarriagemeeting") {
    out["Marriage-Meeting-Data"] = m_seeds.marriageMeeting;
    return std::string();
  }
  if (path == "corvane/getshop") {
    out["Shop-Data"] = m_seeds.shop;
    return std::string();
  }
  if (path == "corvane/getnotice") {
    out["Notice"] = m_seeds.notices;
    return std::string();
  }
  if (path == "corvane/getconfig") {
    out["Config"] = m_seeds.config;
    return std::string();
  }
  // Called before the lock below because recordResult locks m_mutex itself, and std::mutex cannot
  // be locked twice by one thread.
  if (path == "corvane/recordresult") return recordResult(in, out, context);
  // Only the wishes and matches live here; each change of the store is whole on its own.
  std::lock_guard<std::mutex> lock(m_mutex);
  return matching(path, in, out, context);
}

// Works in two steps: under the lock it checks the match and marks this side as recorded, then,
// with the lock released, it lets the store and m_results do the points. Other players' requests
// need not wait for that.
std::string Catalogue::recordResult(const Fields& in, Fields& out, RequestContext& context) {
  const std::string& me = context.friendCode;
  int64_t result = 0;
  int64_t ai = 0;
  const std::string* id = field(in, "Matching-Id");
  if (id == nullptr || !number(in, "Battle-Result", 1, 3, result) || !number(in, "AI", 1, 2, ai)) {
    return ErrorName::kInvalidData;
  }
  std::string players[2];
  int side = -1;
  bool ranked = false;
  int64_t made = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    expireMatches(m_now());
    auto it = findMatch(*id);
    if (it == m_matches.end()) return ErrorName::kInvalidData;
    Match& match = it->second;
    side = match.players[0] == me ? 0 : match.players[1] == me ? 1 : -1;
    if (side < 0 || match.recorded[side]) return ErrorName::kInvalidData;
    // Marked before the points are settled, so a repeated request is refused even while the first
    // is still under way.
    match.recorded[side] = true;
    // Copied out, since letGo erases the match and leaves the reference to it dangling, and
    // m_results needs the players after the lock is gone.
    players[0] = match.players[0];
    players[1] = match.players[1];
    ranked = match.type == 2;
    made = match.made;
    // Both sides recorded: nothing more comes for it (the results hold what they still settle).
    if (match.recorded[1 - side]) letGo(it, false);
  }
  // Only ranked matches move points, and only as both sides' records settle them.
  if (!ranked) {
    recordPoints(context.store, me, out);
    return std::string();
  }
  m_results.record(context.store, *id, players, side, static_cast<Claim>(result), made, m_now(), kStartStagePoint,
                   kPointsPerResult, out);
  return std::string();
}


// The caller holds m_mutex throughout, which lets the steps below change searches, matches and
// player lists as one.
std::string Catalogue::matching(const std::string& path, const Fields& in, Fields& out, RequestContext& context) {
  const std::string& me = context.friendCode;
  Store& store = context.store;
  const int64_t now = m_now();
  // A search past its time meets nobody, yet its owner's last poll and withdrawal still find it.
  m_searches.sweep(now);
  expireMatches(now);
  if (path == "corvane/requestrival") {
    int64_t timeOut = 0;
    int64_t type = 0;
    int64_t expand = 0;
    const std::string* name = field(in, "Battle-Name");
    const std::string* wanted = field(in, "Display-Friend-Code");
    if (name == nullptr || wanted == nullptr || name->size() > 64 || wanted->size() > 16 ||
        !number(in, "Type", 1, 3, type) || !number(in, "Expand-Search", 0, 1, expand) ||
        !number(in, "Time-Out", 1, kMaxWaitSeconds, timeOut)) {
      return ErrorName::kInvalidData;
    }
    // Unguessable: the id is all another player would need to listen in its owner's place.
    const std::string requestId = "r" + randomHex(16);
    Searches::Search wish{me,
                          Seeker{displayCodeOf(store, me), type, *wanted,
                                 store.stagePoint(me).value_or(kStartStagePoint), expand == 1},
                          now + timeOut, std::string()};
    // The one waiting longest of those that fit.
    if (const std::optional<std::string> chosen = m_searches.meet(me, wish.seeker)) {
      const std::string otherId = *chosen;
      const Searches::Search& other = *m_searches.find(otherId);
      const std::string owner = other.owner;
      // Room is made before the new match goes in, so the new one cannot itself be let go. other
      // is still a reference into m_searches here, which letGo does not touch.
      makeRoom(owner, me);
      // Numbers only rise, so the map's order is the order of making: expireMatches and makeRoom
      // take the first entry as the oldest, and the insert below can hint at the end.
      const uint64_t number = m_nextId++;
      const std::string matchingId = "m" + std::to_string(number);
      Match match;
      match.players[0] = owner;
      match.players[1] = me;
      match.type = type;
      // made is the plain clock and serves expiry, while timeStamp may run ahead of it to compare
      // with messages. At clock 1000 with 1005 as the next message stamp, timeStamp is 1004, so
      // messages already sent are not newer than the match.
      match.made = now;
      // Message stamps run ahead of the clock while two play: a match stamped with the clock
      // alone would count a message left from the same two's last match as one of its own.
      match.timeStamp = std::max(static_cast<uint64_t>(std::max<int64_t>(now, 0)), store.nextMessageStamp() - 1);
      m_matches.emplace_hint(m_matches.end(), number, match);
      m_byPlayer[owner].push_back(number);
      m_byPlayer[me].push_back(number);
      wish.matchingId = matchingId;
      // The waiting side's listener hears of the match; the new side asks for it.
      context.store.setMatchingInfo(otherId, other.owner, "\"" + matchingId + "\"," + std::to_string(match.timeStamp));
      m_searches.setMatched(otherId, matchingId);
    }
    // The account's last search, if any, ends here.
    m_searches.add(requestId, std::move(wish));
    out["Request-Id"] = requestId;
    return std::string();
  }
  if (path == "corvane/cancelrival" || path == "corvane/getmatchingid") {
    const std::string* id = field(in, "Request-Id");
    const Searches::Search* search = id ? m_searches.find(*id) : nullptr;
    if (search == nullptr || search->owner != me) return ErrorName::kInvalidData;
    if (path == "corvane/cancelrival") {
      if (!search->matchingId.empty()) return "ALREADY_MATCHED";
      m_searches.erase(*id);
      return std::string();
    }
    const std::string& matchingId = search->matchingId;
    if (matchingId.empty()) {
      out["Matching-Id"] = std::string();
      return std::string();
    }
    // A match let go is over: both sides recorded, or it is past its time.
    const auto match = findMatch(matchingId);
    if (match == m_matches.end()) return ErrorName::kInvalidData;
    out["Matching-Id"] = "\"" + matchingId + "\"," + std::to_string(match->second.timeStamp) + "\n";
    return std::string();
  }
  if (path == "corvane/getrival") {
    const std::string* id = field(in, "Matching-Id");
    auto it = id ? findMatch(*id) : m_matches.end();
    if (it == m_matches.end()) return ErrorName::kInvalidData;
    Match& match = it->second;
    const int side = match.players[0] == me ? 0 : match.players[1] == me ? 1 : -1;
    if (side < 0) return ErrorName::kInvalidData;
    // This is the friend code sendmessage wants in To-Friend-Code, so the players can write to
    // each other from here on.
    out["Rival-Friend-Code"] = match.players[1 - side];
    return std::string();
  }
  if (path == "corvane/startaibattle") {
    m_aiBattles[me] = now;
    return std::string();
  }
  if (path == "corvane/recordairesult") {
    int64_t result = 0;
    const auto begun = m_aiBattles.find(me);
    if (begun == m_aiBattles.end() || !number(in, "Battle-Result", 1, 3, result)) return ErrorName::kInvalidData;
    // When the record is turned down, the begun battle stays and can be recorded later. Once
    // accepted it is erased, so a start is good for one record.
    if (!m_results.recordComputer(store, me, static_cast<Claim>(result), begun->second, now, kStartStagePoint,
                                  kPointsPerResult, out)) {
      return ErrorName::kInvalidData;
    }
    m_aiBattles.erase(me);
    return std::string();
  }
  return ErrorName::kInvalidData;
}

bool Catalogue::matched(const std::string& a, const std::string& b) const {
  const auto mine = m_byPlayer.find(a);
  if (mine == m_byPlayer.end()) return false;
  return std::any_of(mine->second.begin(), mine->second.end(), [&](uint64_t number) {
    const auto it = m_matches.find(number);
    return it != m_matches.end() && (it->second.players[0] == b || it->second.players[1] == b);
  });
}

// Answers end for any malformed id. At most 19 digits fit 64 bits, and a leading zero is refused
// so that m7 has no second spelling m07: m_results is given the client's text, while letGo builds
// the id from the number, and the two must be equal.
Catalogue::Matches::iterator Catalogue::findMatch(const std::string& matchingId) {
  // "m" and the number it was made with, as requestrival gave it.
  if (matchingId.size() < 2 || matchingId.size() > 20 || matchingId[0] != 'm' || matchingId[1] == '0' ||
      matchingId.find_first_not_of("0123456789", 1) != std::string::npos) {
    return m_matches.end();
  }
  return m_matches.find(std::stoull(matchingId.substr(1)));
}

// Takes the match out of both players' lists and then out of m_matches, so a listed number has a
// match behind it. The iterator passed in is dead afterwards, and so may be iterators into
// m_byPlayer.
void Catalogue::letGo(Matches::iterator match, bool unsettled) {
  // A ranked match let go before both recorded: a record of it can come no more.
  if (unsettled && match->second.type == 2) m_results.forget("m" + std::to_string(match->first));
  for (const std::string& player : match->second.players) {
    auto list = m_byPlayer.find(player);
    if (list == m_byPlayer.end()) continue;
    auto& numbers = list->second;
    numbers.erase(std::remove(numbers.begin(), numbers.end(), match->first), numbers.end());
    if (numbers.empty()) m_byPlayer.erase(list);
  }
  m_matches.erase(match);
}

// A match made at 1000 is gone from 1000 + kMatchSeconds on. The loop ends at the first one still
// in time.
void Catalogue::expireMatches(int64_t now) {
  // Numbers grow with the clock: the oldest come first.
  while (!m_matches.empty() && m_matches.begin()->second.made + kMatchSeconds <= now) {
    letGo(m_matches.begin(), true);
  }
}

// Lets old matches go until one more fits under both bounds. With a bound of three per account and
// three held, one goes and the new match makes three again. The oldest go first even if they are
// still being played.
void Catalogue::makeRoom(const std::string& a, const std::string& b) {
  while (m_matches.size() >= kMaxMatches) letGo(m_matches.begin(), true);
  for (const std::string* player : {&a, &b}) {
    auto list = m_byPlayer.find(*player);
    while (list != m_byPlayer.end() && list->second.size() >= kMatchesPerAccount) {
      // The number in the list is sure to have a match, as letGo removes both together; passing
      // end to it would be undefined.
      letGo(m_matches.find(list->second.front()), true);
      // letGo may have erased the whole list, so the iterator is looked up afresh.
      list = m_byPlayer.find(*player);
    }
  }
}

// The answer to a record that moves no points: the account's points as they stand.
void Catalogue::recordPoints(Store& store, const std::string& me, Fields& out) {
  const auto [before, after] = store.moveStagePoint(me, 0, kStartStagePoint);
  out["Stage-Point"] = std::to_string(before);
  out["Change-Point"] = std::to_string(after - before);
}

// Loads the seeds before anything is registered, so a bad seed folder throws with the service
// unchanged. An empty folder name gives a catalogue without seeds.
void addCatalogue(Service& service, std::function<int64_t()> now, const std::string& seedFolder, RankedRule rule) {
  Catalogue::Seeds seeds = seedFolder.empty() ? Catalogue::Seeds() : Catalogue::loadSeeds(seedFolder);
  auto catalogue = std::make_shared<Catalogue>(std::move(now), std::move(seeds), Results::kWait, rule);
  for (const std::string& path : Catalogue::paths()) {
    // The lambdas share one catalogue through the shared_ptr, so the paths see the same searches
    // and matches, and it lives as long as the last handler kept.
    service.addCustomRequest(path, [catalogue, path](const Fields& in, Fields& out, RequestContext& context) {
      return catalogue->handle(path, in, out, context);
    });
  }
}

}  // namespace services
