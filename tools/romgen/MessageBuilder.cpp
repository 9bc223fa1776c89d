// The message files "Message/<group>.binJ", one per message group. The texts come from
// data/sample/message/<group>.txt ("[S]" starts section S, "N: text" is message N of it, "#"
// starts a comment line; numbers left out are empty messages) and, for the names, from the
// parameter sources: kind, item, action, trait and skill names and the key words.
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "romgen/Builders.h"
#include "romgen/JsonSource.h"
#include "romgen/MessageCompiler.h"
#include "romgen/MessageFileWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

const char* const kGroups[] = {
    "msg_common",   "msg_battle",      "msg_monstername", "msg_itemname", "msg_menu",       "msg_actionname",
    "msg_skillname", "msg_taiseiname", "msg_tokusei",     "msg_actionhelp", "msg_itemhelp", "msg_cross",
    "msg_field",    "msg_wifi",        "msg_countryname", "msg_playerjob", "msg_eggname",   "msg_traveler",
    "msg_library",  "msg_suddennet",   "msg_event",       "msg_key",      "msg_monhelp",    "msg_createcustom",
    "msg_staffroll"};

// Section -> message number -> text.
using Sections = std::map<unsigned, std::map<unsigned, std::string>>;

unsigned parseNumber(const std::string& s, const std::string& where, unsigned hi) {
  std::size_t used = 0;
  unsigned long v = 0;
  try {
    v = std::stoul(s, &used, 10);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != s.size() || v > hi) throw std::runtime_error(where + ": \"" + s + "\" is not a number up to " + std::to_string(hi));
  return static_cast<unsigned>(v);
}

void readText(const fs::path& path, Sections& sections) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::string line;
  long current = -1;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = path.filename().string() + " line " + std::to_string(number);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      const std::size_t close = line.find(']');
      if (close == std::string::npos || close + 1 != line.size()) throw std::runtime_error(where + ": \"[\" without \"]\"");
      current = parseNumber(line.substr(1, close - 1), where, 255);
      if (sections.count(static_cast<unsigned>(current)) != 0) throw std::runtime_error(where + ": section given twice");
      sections[static_cast<unsigned>(current)];
      continue;
    }
    if (current < 0) throw std::runtime_error(where + ": a message before the first \"[section]\"");
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) throw std::runtime_error(where + ": expected \"number: text\"");
    const unsigned id = parseNumber(line.substr(0, colon), where, 0xFFFF);
    std::string text = line.substr(colon + 1);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    auto& messages = sections[static_cast<unsigned>(current)];
    if (!messages.emplace(id, text).second) throw std::runtime_error(where + ": message " + std::to_string(id) + " given twice");
  }
}

// Names of a parameter source: each row's id field and its name. A text file may add names the
// source does not carry (outfit items beyond the item table), never the same id.
void readNames(const fs::path& path, const char* list, const char* idKey, unsigned section, Sections& sections,
               const char* suffix = "") {
  rapidjson::Document doc;
  json::load(path, doc);
  auto& messages = sections[section];
  const std::string file = path.filename().string();
  for (const json::Value& row : json::list(doc, list, file).GetArray()) {
    if (!row.HasMember("name")) continue;
    const std::string where = file + " " + list;
    const unsigned id = static_cast<unsigned>(json::integer(row[idKey], where + " " + idKey, 0, 0xFFFF));
    if (!row["name"].IsString()) json::fail(where, "name is not text");
    if (!messages.emplace(id, std::string(row["name"].GetString()) + suffix).second) {
      json::fail(where, "name " + std::to_string(id) + " is also in a text file");
    }
  }
}

std::vector<unsigned char> compileGroup(const std::string& group, const Sections& sections) {
  MessageFileWriter writer;
  const unsigned count = sections.empty() ? 0 : sections.rbegin()->first + 1;
  for (unsigned s = 0; s < count; ++s) {
    std::vector<MessageFileWriter::Message> messages;
    auto found = sections.find(s);
    if (found != sections.end() && !found->second.empty()) {
      messages.resize(found->second.rbegin()->first + 1, compileMessage(""));
      for (const auto& [id, text] : found->second) {
        try {
          messages[id] = compileMessage(text);
        } catch (const std::exception& e) {
          throw std::runtime_error(group + " [" + std::to_string(s) + "] " + std::to_string(id) + ": " + e.what());
        }
      }
    }
    writer.addSection(std::move(messages));
  }
  return writer.bytes();
}

}  // namespace

void buildMessages(const fs::path& source, const fs::path& out) {
  std::map<std::string, Sections> groups;
  for (const char* g : kGroups) {
    const fs::path text = source / "message" / (std::string(g) + ".txt");
    if (fs::exists(text)) readText(text, groups[g]);
  }
  const fs::path param = source / "param";
  readNames(param / "monsters.json", "kinds", "kind", 0, groups["msg_monstername"]);
  readNames(param / "items.json", "items", "id", 0, groups["msg_itemname"]);
  // The blacksmith names the equipment effects from the item names' second section.
  readNames(param / "equip_effects.json", "effects", "id", 1, groups["msg_itemname"]);
  readNames(param / "actions.json", "actions", "id", 0, groups["msg_actionname"]);
  readNames(param / "traits.json", "traits", "id", 0, groups["msg_tokusei"]);
  readNames(param / "skills.json", "skills", "id", 0, groups["msg_skillname"]);
  // A first keyword always stands before the second in a key's name: the space between them.
  readNames(param / "keys.json", "first_keywords", "id", 6, groups["msg_key"], " ");
  readNames(param / "keys.json", "second_keywords", "id", 7, groups["msg_key"]);
  for (const char* g : kGroups) writeFile(out / "Message" / (std::string(g) + ".binJ"), compileGroup(g, groups[g]));
}

}  // namespace romgen
