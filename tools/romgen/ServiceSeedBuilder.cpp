// "service/*.csv" and "service/*.bin" from data/sample/service/catalogue.json: the lists the
// loopback service answers (configuration, marriage meeting, shop, rankings, presents, notices,
// the masters and the official masters), one seed file each, the service's "seeds" setting
// naming their folder.
#include <stdexcept>
#include <string>

#include <rapidjson/document.h>

#include "romgen/Builders.h"
#include "romgen/JsonSource.h"
#include "romgen/MasterProfileSource.h"
#include "romgen/MasterProfileWriter.h"
#include "romgen/ServiceSeedWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

using Writer = ServiceSeedWriter;
using Rows = std::vector<Writer::Row>;

// An empty string passes; a missing key or a value of another JSON type goes to json::fail with
// the place in the catalogue.
std::string text(const json::Value& o, const char* key, const std::string& where) {
  if (!o.HasMember(key) || !o[key].IsString()) json::fail(where, std::string("\"") + key + "\" is not a text");
  return o[key].GetString();
}

// Bounds and fallback go straight to json::field, so each caller states a column's range at the
// spot where it builds the row. The result is a bare cell, without quotes.
Writer::Cell num(const json::Value& o, const char* key, const std::string& where, long long lo, long long hi,
                 long long dflt = 0) {
  return Writer::number(json::field(o, key, where, lo, hi, dflt));
}

// Hands back the reference it was given, so a list element can be checked and bound in one
// expression. Callers need this before HasMember, which rapidjson allows only on an object.
const json::Value& object(const json::Value& v, const std::string& where) {
  if (!v.IsObject()) json::fail(where, "not an object");
  return v;
}

// Writer::csv knows nothing of the catalogue, so its std::invalid_argument is caught here and
// reported with the place the rows came from. The text is built as an argument, before writeFile
// runs: a rejected cell leaves this file untouched, while files from earlier calls stay written.
void write(const fs::path& out, const char* name, const Rows& rows, const std::string& where) {
  try {
    writeFile(out / "service" / name, Writer::csv(rows));
  } catch (const std::invalid_argument& e) {
    json::fail(where, e.what());
  }
}

// The masters the service offers by party rank: {"party_rank": 0-7, and the profile's fields}.
void writeMasters(const json::Value& doc, const std::string& name, const fs::path& out) {
  std::vector<Writer::RankedMaster> masters;
  const json::Value& list = json::list(doc, "masters", name);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const std::string where = name + " masters " + std::to_string(i);
    const json::Value& m = object(list[i], where);
    // The rank has no fallback: 0 is a valid rank, so a forgotten key must not pass for it.
    if (!m.HasMember("party_rank")) json::fail(where, "no \"party_rank\"");
    const auto rank = static_cast<uint32_t>(json::integer(m["party_rank"], where + " party_rank", 0, 7));
    try {
      // The catalogue counts ranks from 0 and the seed file from 1: 0 becomes 1 and 7 becomes 8,
      // which is the 1-8 range Writer::masters insists on.
      masters.emplace_back(rank + 1, MasterProfileWriter::bytes(masterProfileOf(m, where)));
    } catch (const std::invalid_argument& e) {
      json::fail(where, e.what());
    }
  }
  writeFile(out / "service" / "master.bin", Writer::masters(masters));
}

// {"entry_count", "masters": [{"unique_id", "avatar_id", "reward_kind", and the profile's fields}]}.
void writeOfficialMasters(const json::Value& doc, const std::string& name, const fs::path& out) {
  if (!doc.HasMember("official_masters")) json::fail(name, "no \"official_masters\"");
  const std::string at = name + " official_masters";
  const json::Value& o = object(doc["official_masters"], at);
  // The entry count is a figure of its own, not the length of the list below;
  // Writer::officialMasters takes that length from the records themselves.
  const auto entries = static_cast<uint64_t>(json::field(o, "entry_count", at, 0, 0x7FFFFFFFFFFFLL, 0));
  std::vector<std::vector<unsigned char>> officials;
  const json::Value& list = json::list(o, "masters", at);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const std::string where = at + " " + std::to_string(i);
    const json::Value& m = object(list[i], where);
    MasterProfileWriter::Official official;
    // The id must be given and starts at 1, whereas the avatar and the reward kind may be left
    // out.
    if (!m.HasMember("unique_id")) json::fail(where, "no \"unique_id\"");
    official.uniqueId = static_cast<uint64_t>(json::integer(m["unique_id"], where + " unique_id", 1, 0x7FFFFFFFFFFFLL));
    official.avatarId = static_cast<uint32_t>(json::field(m, "avatar_id", where, 0, 65535, 0));
    official.rewardKind = static_cast<uint32_t>(json::field(m, "reward_kind", where, 0, 2047, 0));
    official.profile = masterProfileOf(m, where);
    try {
      officials.push_back(MasterProfileWriter::bytes(official));
    } catch (const std::invalid_argument& e) {
      json::fail(where, e.what());
    }
  }
  writeFile(out / "service" / "npc_master.bin", Writer::officialMasters(entries, officials));
}

}  // namespace

// Reads the catalogue once and writes the seed files one after another. Without a catalogue
// nothing is written and it is no error. A failure part way stops the run, with the files of the
// earlier sections already in place, so a new section's position decides what exists when it
// fails.
void buildServiceSeeds(const fs::path& source, const fs::path& out) {
  const fs::path file = source / "service" / "catalogue.json";
  if (!fs::exists(file)) return;
  rapidjson::Document doc;
  json::load(file, doc);
  const std::string name = file.filename().string();

  if (!doc.HasMember("config")) json::fail(name, "no \"config\"");
  const json::Value& c = object(doc["config"], name + " config");
  const std::string at = name + " config";
  // Cells are positional, without a header line, so this order is the file's format: the service
  // text, then a listener flag and its poll interval for messages, and the same pair for matching.
  Writer::Row config = {Writer::text(text(c, "service", at)), num(c, "message_listener", at, 0, 1),
                        num(c, "message_poll_seconds", at, 1, 3600, 2), num(c, "matching_listener", at, 0, 1),
                        num(c, "matching_poll_seconds", at, 1, 3600, 2)};
  // The switches follow as the sixth to ninth cells, in the order of this list.
  for (const char* s : {"switch5", "switch6", "switch7", "switch8"}) config.push_back(num(c, s, at, 0, 1));
  write(out, "config.csv", {config}, at);

  Rows marriage;
  const json::Value& meeting = json::list(doc, "marriage_meeting", name);
  for (rapidjson::SizeType i = 0; i < meeting.Size(); ++i) {
    const std::string where = name + " marriage_meeting " + std::to_string(i);
    const json::Value& m = object(meeting[i], where);
    // Each row ends up with 21 cells: these five, six stats, five skill ids and five skill values.
    Writer::Row row = {Writer::text(text(m, "name", where)), num(m, "kind", where, 1, 2047),
                       num(m, "plus", where, 0, 255), num(m, "sex", where, 0, 2), num(m, "level", where, 1, 255, 1)};
    const json::Value& stats = json::list(m, "stats", where);
    // Exactly six are required because a shorter or longer list would shift all the skill columns
    // after it.
    if (stats.Size() != 6) json::fail(where, "\"stats\" does not hold six values");
    for (const json::Value& v : stats.GetArray()) row.push_back(Writer::number(json::integer(v, where, 0, 32767)));
    // The catalogue pairs each skill with its points, but the row holds all ids first and then all
    // points, so the pairs are split into two lists. Skills [[7, 100], [9, 50]] become
    // 7,9,0,0,0,100,50,0,0,0.
    Writer::Row ids, values;
    const json::Value& skills = json::list(m, "skills", where);
    if (skills.Size() > 5) json::fail(where, "more than five skills");
    for (const json::Value& s : skills.GetArray()) {
      // IsArray has to be tested first, since rapidjson allows Size and indexing by position only
      // on an array.
      if (!s.IsArray() || s.Size() != 2) json::fail(where, "a skill is not [id, points]");
      ids.push_back(Writer::number(json::integer(s[0], where, 1, 65535)));
      values.push_back(Writer::number(json::integer(s[1], where, 0, 65535)));
    }
    // Unused places are filled with zeros to keep the column count fixed. The limit of five above
    // means that resize only adds cells here and cuts none off.
    ids.resize(5, Writer::number(0));
    values.resize(5, Writer::number(0));
    row.insert(row.end(), ids.begin(), ids.end());
    row.insert(row.end(), values.begin(), values.end());
    marriage.push_back(row);
  }
  write(out, "marriage_meeting.csv", marriage, name + " marriage_meeting");

  Rows shop;
  for (const json::Value& v : json::list(doc, "shop", name).GetArray()) {
    // One cell a row puts one number on each line. The upper bound is the largest unsigned 32-bit
    // value, which the long long cell holds without loss.
    shop.push_back({Writer::number(json::integer(v, name + " shop", 1, 0xFFFFFFFFLL))});
  }
  write(out, "shop.csv", shop, name + " shop");

  // Best first: the rank is the place in the list.
  Rows ranking;
  const json::Value& ranked = json::list(doc, "ranking", name);
  // Ranks follow the list alone; the points are not looked at, so moving an entry changes its rank
  // and equal points still get different ranks.
  for (rapidjson::SizeType i = 0; i < ranked.Size(); ++i) {
    const std::string where = name + " ranking " + std::to_string(i);
    const json::Value& r = object(ranked[i], where);
    // Rank, the text the rankings keep unshown, the name, the points.
    ranking.push_back({Writer::number(i + 1), Writer::text(text(r, "comment", where)),
                       Writer::text(text(r, "name", where)), num(r, "point", where, 0, 999999)});
  }
  write(out, "ranking.csv", ranking, name + " ranking");

  // Both files are filled in the same pass: row n of each belongs to the same present, and the id
  // in the first cell ties them together.
  Rows presents, conditions;
  const json::Value& given = json::list(doc, "presents", name);
  for (rapidjson::SizeType i = 0; i < given.Size(); ++i) {
    const std::string where = name + " presents " + std::to_string(i);
    const json::Value& p = object(given[i], where);
    const std::string id = text(p, "id", where);
    // The size is counted in bytes, not characters: an id of three-byte UTF-8 characters holds ten
    // at most.
    if (id.empty() || id.size() > 32) json::fail(where, "\"id\" is empty or longer than 32 bytes");
    presents.push_back({Writer::text(id), num(p, "item", where, 0, 0x7FFFFFFF), num(p, "count", where, 1, 999, 1),
                        Writer::text(text(p, "title", where)), Writer::text(text(p, "body", where))});
    // A present without a condition is refused, which keeps the two files at the same number of
    // rows.
    if (!p.HasMember("condition")) json::fail(where, "no \"condition\"");
    const json::Value& k = object(p["condition"], where + " condition");
    conditions.push_back({Writer::text(id), num(k, "type", where, 0, 0x7FFFFFFF),
                          num(k, "target", where, 0, 0x7FFFFFFF), num(k, "value", where, 0, 0x7FFFFFFF)});
  }
  write(out, "present.csv", presents, name + " presents");
  write(out, "present_condition.csv", conditions, name + " presents");

  // Column 4: '0' or '1' for forced, then the category digit.
  Rows notices;
  const json::Value& told = json::list(doc, "notices", name);
  for (rapidjson::SizeType i = 0; i < told.Size(); ++i) {
    const std::string where = name + " notices " + std::to_string(i);
    const json::Value& n = object(told[i], where);
    // The 0-9 bound matters below, where the category is added to '0' and has to stay a single
    // digit.
    const long long category = json::field(n, "category", where, 0, 9, 0);
    // A missing "force", or one that is not a boolean, counts as not forced.
    const bool force = n.HasMember("force") && n["force"].IsBool() && n["force"].GetBool();
    // Counting cells from 0, the last one is column 4. It is a text cell, so the leading digit
    // survives: a forced notice of category 3 gives "13", an unforced one "03".
    notices.push_back({num(n, "begin", where, 0, 0x7FFFFFFFFFFFLL), num(n, "end", where, 0, 0x7FFFFFFFFFFFLL),
                       Writer::text(text(n, "title", where)), Writer::text(text(n, "body", where)),
                       Writer::text(std::string(force ? "1" : "0") + static_cast<char>('0' + category))});
  }
  write(out, "notice.csv", notices, name + " notices");

  writeMasters(doc, name, out);
  writeOfficialMasters(doc, name, out);
}

}  // namespace romgen
