#include "services/Catalogue.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace services {

namespace {

const std::string* field(const Fields& in, const char* name) {
  auto it = in.find(name);
  return it == in.end() ? nullptr : &it->second;
}

std::string u64Bytes(uint64_t value) {
  std::string out(8, '\0');
  for (int i = 0; i < 8; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// An id the CSV list can carry as it stands.
bool plainId(const std::string& id) {
  return !id.empty() && id.size() <= Catalogue::kMaxMessageIdBytes &&
         std::none_of(id.begin(), id.end(), [](char c) { return c == '"' || c == ',' || c < 0x20 || c == 0x7F; });
}

}  // namespace

Catalogue::Catalogue(std::function<int64_t()> now) : m_now(std::move(now)) {}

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

std::string Catalogue::displayFriendCode(const std::string& friendCode) {
  const std::string digest = sha256Hex(friendCode);
  std::string digits;
  for (std::size_t i = 0; i < 9; ++i) digits += static_cast<char>('0' + static_cast<unsigned char>(digest[i]) % 10);
  return digits;
}

std::string Catalogue::handle(const std::string& path, const Fields& in, Fields& out, RequestContext& context) {
  const std::string& me = context.friendCode;
  std::lock_guard<std::mutex> lock(m_mutex);
  if (path == "corvane/getuserinfo") {
    const std::string* code = field(in, "Friend-Code");
    if (code == nullptr || *code != me) return ErrorName::kInvalidData;
    const std::string display = displayFriendCode(me);
    m_byDisplay[display] = me;
    out["Display-Friend-Code"] = display;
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
    context.store.putFile(me, "master.dat", *data);
    return std::string();
  }
  if (path == "corvane/downloadmaster") {
    const std::string* display = field(in, "Display-Friend-Code");
    if (display == nullptr) return ErrorName::kInvalidData;
    auto owner = m_byDisplay.find(*display);
    if (owner == m_byDisplay.end()) return ErrorName::kUserNotExist;
    const std::optional<std::string> data = context.store.file(owner->second, "master.dat");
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
    std::deque<Message>& box = m_boxes[*to];
    if (box.size() >= kMaxMessagesPerBox) return ErrorName::kInvalidData;
    box.push_back(Message{*id, me, *data, m_nextStamp++});
    return std::string();
  }
  if (path == "corvane/getmessageid") {
    std::string list;
    for (const Message& m : m_boxes[me]) list += "\"" + m.id + "\"," + std::to_string(m.stamp) + "\n";
    out["Message-Id"] = list;
    return std::string();
  }
  if (path == "corvane/receivemessage") {
    const std::string* id = field(in, "Message-Id");
    if (id == nullptr) return ErrorName::kInvalidData;
    std::deque<Message>& box = m_boxes[me];
    auto it = std::find_if(box.begin(), box.end(), [&](const Message& m) { return m.id == *id; });
    if (it == box.end()) return "MESSAGE_NOT_EXIST";
    out["Message"] = it->data;
    box.erase(it);
    return std::string();
  }
  // Lists the loopback holds nothing for: each answered empty in its body form.
  if (path == "corvane/getmaster" || path == "corvane/getpresentcond" || path == "corvane/getpresentinfo" ||
      path == "corvane/receivepresent") {
    const std::string* code = field(in, "Friend-Code");
    if (code == nullptr || *code != me) return ErrorName::kInvalidData;
    if (path == "corvane/getmaster") out["Player-Data"] = std::string(4, '\0');
    if (path == "corvane/getpresentcond") out["Present-Condition"] = std::string();
    if (path == "corvane/getpresentinfo") return "PRESENT_NOT_EXIST";
    return std::string();
  }
  if (path == "corvane/getnpcmaster") {
    out["Npc-Data"] = std::string(4, '\0');
    out["Entry-Count"] = std::string();
    return std::string();
  }
  if (path == "corvane/getranking" || path == "corvane/getmyranking") {
    const int64_t now = m_now();
    out["Ranking-Time"] = u64Bytes(now > 0 ? static_cast<uint64_t>(now) : 0);
    out["Ranking-Result"] = std::string();
    return std::string();
  }
  if (path == "corvane/getmarriagemeeting" || path == "corvane/getshop" || path == "corvane/getnotice") {
    const char* name = path == "corvane/getmarriagemeeting" ? "Marriage-Meeting-Data"
                       : path == "corvane/getshop"           ? "Shop-Data"
                                                             : "Notice";
    out[name] = std::string();
    return std::string();
  }
  if (path == "corvane/getconfig") {
    // Not the production service; both listeners off, polled every two seconds.
    out["Config"] = "\"loopback\",0,2,0,2,0,0,0,0\n";
    return std::string();
  }
  return matching(path, in, out, me);
}

namespace {

// A decimal field within its range.
bool number(const Fields& in, const char* name, int64_t low, int64_t high, int64_t& value) {
  const std::string* text = field(in, name);
  if (text == nullptr || text->empty() || text->size() > 12) return false;
  std::size_t used = 0;
  try {
    value = std::stoll(*text, &used, 10);
  } catch (const std::exception&) {
    return false;
  }
  return used == text->size() && value >= low && value <= high;
}

}  // namespace

std::string Catalogue::matching(const std::string& path, const Fields& in, Fields& out, const std::string& me) {
  const int64_t now = m_now();
  for (auto it = m_wishes.begin(); it != m_wishes.end();) {
    it = it->second.matchingId.empty() && it->second.expires <= now ? m_wishes.erase(it) : std::next(it);
  }
  if (path == "corvane/requestrival") {
    int64_t timeOut = 0;
    const std::string* type = field(in, "Type");
    const std::string* name = field(in, "Battle-Name");
    const std::string* wanted = field(in, "Display-Friend-Code");
    if (type == nullptr || name == nullptr || wanted == nullptr || type->size() > 8 || name->size() > 64 ||
        wanted->size() > 16 || !number(in, "Time-Out", 1, kMaxWaitSeconds, timeOut)) {
      return ErrorName::kInvalidData;
    }
    const std::string requestId = "r" + std::to_string(m_nextId++);
    Wish wish{me, *type, *name, *wanted, now + timeOut, std::string()};
    for (auto& [otherId, other] : m_wishes) {
      const bool fits = other.matchingId.empty() && other.owner != me && other.type == wish.type &&
                        other.battleName == wish.battleName &&
                        (wish.wanted.empty() || wish.wanted == displayFriendCode(other.owner)) &&
                        (other.wanted.empty() || other.wanted == displayFriendCode(me));
      if (!fits) continue;
      const std::string matchingId = "m" + std::to_string(m_nextId++);
      Match match;
      match.players[0] = other.owner;
      match.players[1] = me;
      match.timeStamp = static_cast<uint64_t>(now);
      m_matches[matchingId] = match;
      other.matchingId = wish.matchingId = matchingId;
      break;
    }
    m_wishes[requestId] = wish;
    out["Request-Id"] = requestId;
    return std::string();
  }
  if (path == "corvane/cancelrival" || path == "corvane/getmatchingid") {
    const std::string* id = field(in, "Request-Id");
    auto it = id ? m_wishes.find(*id) : m_wishes.end();
    if (it == m_wishes.end() || it->second.owner != me) return ErrorName::kInvalidData;
    if (path == "corvane/cancelrival") {
      if (!it->second.matchingId.empty()) return "ALREADY_MATCHED";
      m_wishes.erase(it);
      return std::string();
    }
    const std::string& matchingId = it->second.matchingId;
    out["Matching-Id"] =
        matchingId.empty() ? std::string()
                           : "\"" + matchingId + "\"," + std::to_string(m_matches[matchingId].timeStamp) + "\n";
    return std::string();
  }
  if (path == "corvane/getrival" || path == "corvane/recordresult") {
    const std::string* id = field(in, "Matching-Id");
    auto it = id ? m_matches.find(*id) : m_matches.end();
    if (it == m_matches.end()) return ErrorName::kInvalidData;
    Match& match = it->second;
    const int side = match.players[0] == me ? 0 : match.players[1] == me ? 1 : -1;
    if (side < 0) return ErrorName::kInvalidData;
    if (path == "corvane/getrival") {
      out["Rival-Friend-Code"] = match.players[1 - side];
      return std::string();
    }
    int64_t result = 0;
    int64_t ai = 0;
    if (match.recorded[side] || !number(in, "Battle-Result", 1, 3, result) || !number(in, "AI", 1, 2, ai)) {
      return ErrorName::kInvalidData;
    }
    match.recorded[side] = true;
    recordPoints(me, static_cast<int>(result), out);
    return std::string();
  }
  if (path == "corvane/startaibattle") {
    m_aiBattles[me] = true;
    return std::string();
  }
  if (path == "corvane/recordairesult") {
    int64_t result = 0;
    if (!m_aiBattles[me] || !number(in, "Battle-Result", 1, 3, result)) return ErrorName::kInvalidData;
    m_aiBattles.erase(me);
    recordPoints(me, static_cast<int>(result), out);
    return std::string();
  }
  return ErrorName::kInvalidData;
}

// Results as the client sends them: 1 a win, 2 a loss, 3 a draw.
void Catalogue::recordPoints(const std::string& me, int result, Fields& out) {
  auto it = m_stagePoints.emplace(me, kStartStagePoint).first;
  const int32_t before = it->second;
  const int32_t change = result == 1 ? kPointsPerResult : result == 2 ? -std::min(kPointsPerResult, before) : 0;
  it->second = before + change;
  out["Stage-Point"] = std::to_string(before);
  out["Change-Point"] = std::to_string(change);
}

void addCatalogue(Service& service, std::function<int64_t()> now) {
  auto catalogue = std::make_shared<Catalogue>(std::move(now));
  for (const std::string& path : Catalogue::paths()) {
    service.addCustomRequest(path, [catalogue, path](const Fields& in, Fields& out, RequestContext& context) {
      return catalogue->handle(path, in, out, context);
    });
  }
}

}  // namespace services
