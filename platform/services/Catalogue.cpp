#include "services/Catalogue.h"

#include <algorithm>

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
      "corvane/sendmessage", "corvane/getmessageid",   "corvane/receivemessage"};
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
  return ErrorName::kInvalidData;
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
