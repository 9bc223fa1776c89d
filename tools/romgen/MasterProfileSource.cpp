/*
 * Turns one master's JSON object into a MasterProfileWriter::Profile, checking shapes and bounds
 * on the way so that a failure can name its place in the source. masterProfileOf reads the fields
 * in turn and hands the two rows of four to monsters, which fills fixed slots and compiles monster
 * names to message code; the master's own texts stay UTF-8. Optional strings and fixed-length
 * number lists go through text and bytesOf. No state is kept between calls, and the result is
 * plain data for MasterProfileWriter::bytes.
 */
#include "romgen/MasterProfileSource.h"

#include <string>

#include "romgen/MessageCompiler.h"

namespace romgen {

namespace {

using Writer = MasterProfileWriter;

// A missing key reads as an empty text, which the writer pads to a field of zeros. A key holding
// null is present but not a string, so it fails.
std::string text(const json::Value& o, const char* key, const std::string& where) {
  if (!o.HasMember(key)) return "";
  if (!o[key].IsString()) json::fail(where, std::string("\"") + key + "\" is not a text");
  return o[key].GetString();
}

// N is taken from the target array, so the profile's type sets the length: "stats" needs exactly
// six numbers, "parts" exactly four. A missing key leaves the array untouched, all zero in a fresh
// profile. hi has to fit T, or the cast would drop high bits.
template <class T, std::size_t N>
void bytesOf(const json::Value& o, const char* key, const std::string& where, long long hi, std::array<T, N>& out) {
  if (!o.HasMember(key)) return;
  const json::Value& list = json::list(o, key, where);
  if (list.Size() != N) json::fail(where, std::string("\"") + key + "\" does not hold " + std::to_string(N) + " values");
  for (rapidjson::SizeType k = 0; k < list.Size(); ++k) {
    out[k] = static_cast<T>(json::integer(list[k], where + " " + key, 0, hi));
  }
}

// A row of "party" or "standby": null for an empty slot, else {"uid", "kind", "step", "sex",
// "plus", "level", "stats": six maxima, "skills": [[id, points]...], "name"}.
void monsters(const json::Value& o, const char* key, const std::string& where, std::array<Writer::Monster, 4>& out) {
  if (!o.HasMember(key)) return;
  const json::Value& list = json::list(o, key, where);
  if (list.Size() > 4) json::fail(where, std::string("\"") + key + "\" holds more than four monsters");
  for (rapidjson::SizeType k = 0; k < list.Size(); ++k) {
    const json::Value& m = list[k];
    // A null still uses up its index: [null, {...}] fills slot 1 and leaves slot 0 with uid 0,
    // which the writer takes as empty. Slots past the end of a short list stay empty the same way.
    if (m.IsNull()) continue;
    const std::string at = where + " " + key + " " + std::to_string(k);
    if (!m.IsObject()) json::fail(at, "not an object or null");
    Writer::Monster& w = out[k];
    if (!m.HasMember("uid")) json::fail(at, "no \"uid\"");
    // The lower bound is 1 because the writer treats uid 0 as an empty slot and would drop the
    // monster's other fields.
    w.uid = static_cast<uint32_t>(json::integer(m["uid"], at + " uid", 1, 0xFFFFFFFFLL));
    w.kind = static_cast<int16_t>(json::field(m, "kind", at, 1, 2047, 1));
    w.step = static_cast<uint8_t>(json::field(m, "step", at, 0, 1, 0));
    w.sex = static_cast<uint8_t>(json::field(m, "sex", at, 0, 2, 0));
    w.plus = static_cast<uint8_t>(json::field(m, "plus", at, 0, 100, 0));
    w.level = static_cast<uint8_t>(json::field(m, "level", at, 1, 100, 1));
    bytesOf(m, "stats", at, 9999, w.stats);
    if (m.HasMember("skills")) {
      const json::Value& skills = json::list(m, "skills", at);
      if (skills.Size() > 6) json::fail(at, "more than six skills");
      for (rapidjson::SizeType s = 0; s < skills.Size(); ++s) {
        if (!skills[s].IsArray() || skills[s].Size() != 2) json::fail(at, "a skill is not [id, points]");
        // Pairs keep their source order in the record. Ids start at 1, since the writer fills
        // unused places with id 0 and 0 points.
        w.skills.emplace_back(static_cast<uint16_t>(json::integer(skills[s][0], at + " skill", 1, 65535)),
                              static_cast<uint16_t>(json::integer(skills[s][1], at + " skill", 0, 65535)));
      }
    }
    const std::string name = text(m, "name", at);
    // compileMessage("") would still return the two end bytes, so it is skipped here and a
    // nameless monster gets a field of zeros.
    if (!name.empty()) w.name = compileMessage(name);
    // The limit counts compiled bytes, including the two that end the message. Characters that
    // need three bytes each fit up to eight (24 + 2 = 26); nine would take 29.
    if (w.name.size() > 28) json::fail(at, "\"name\" longer than 28 bytes of message code");
  }
}

}  // namespace

MasterProfileWriter::Profile masterProfileOf(const json::Value& m, const std::string& where) {
  if (!m.IsObject()) json::fail(where, "not an object");
  Writer::Profile p;
  p.name = text(m, "name", where);
  p.comment = text(m, "comment", where);
  p.battleComment = text(m, "battle_comment", where);
  // size() counts UTF-8 bytes, not characters: a name of 17 three-byte characters is 51 bytes and
  // fits, 18 are 54 and fail. The writer has the same limits, but its exception could not say
  // which master is at fault.
  if (p.name.size() > 52 || p.comment.size() > 92 || p.battleComment.size() > 92) {
    json::fail(where, "a text longer than its field (name 52, comments 92 bytes)");
  }
  p.famePoint = static_cast<uint32_t>(json::field(m, "fame", where, 0, 999999, 0));
  p.playSeconds = static_cast<uint32_t>(json::field(m, "play_seconds", where, 0, 0xFFFFFFFFLL, 0));
  if (m.HasMember("joined")) {
    const json::Value& joined = json::list(m, "joined", where);
    for (rapidjson::SizeType k = 0; k < joined.Size(); ++k) {
      // The upper bound matches the writer's bit set of 2,048 kinds. A kind listed twice does no
      // harm, as it sets the same bit again.
      p.joinedKinds.push_back(static_cast<int>(json::integer(joined[k], where + " joined", 0, 2047)));
    }
  }
  p.trophy = static_cast<uint8_t>(json::field(m, "trophy", where, 0, 255, 0));
  // Without "key" the uid stays 0, a value the bounds below do not accept from the source.
  if (m.HasMember("key")) {
    const json::Value& k = m["key"];
    const std::string at = where + " key";
    if (!k.IsObject()) json::fail(at, "not an object");
    p.key.uid = static_cast<uint32_t>(json::field(k, "uid", at, 1, 0xFFFFFFFFLL, 1));
    p.key.material = static_cast<uint8_t>(json::field(k, "material", at, 0, 3, 0));
    p.key.firstKeyword = static_cast<uint8_t>(json::field(k, "first", at, 1, 255, 1));
    p.key.secondKeyword = static_cast<uint8_t>(json::field(k, "second", at, 1, 255, 1));
    p.key.level = static_cast<uint8_t>(json::field(k, "level", at, 1, 100, 1));
    p.key.seed = static_cast<uint32_t>(json::field(k, "seed", at, 0, 0xFFFFFFFFLL, 0));
  }
  p.wins = static_cast<uint32_t>(json::field(m, "wins", where, 0, 0xFFFFFFFFLL, 0));
  p.stagePoint = static_cast<uint32_t>(json::field(m, "stage_point", where, 0, 0xFFFFFFFFLL, 0));
  // ranking and highestRanking are not read from the JSON, so they keep their default of 0.
  p.rankedWins = static_cast<uint32_t>(json::field(m, "ranked_wins", where, 0, 0xFFFFFFFFLL, 0));
  monsters(m, "party", where, p.party);
  monsters(m, "standby", where, p.standby);
  p.avatar = static_cast<uint8_t>(json::field(m, "avatar", where, 0, 255, 0));
  // The allowed values have a gap that a single range cannot express, so the range check above is
  // narrowed here.
  if (p.avatar > 1 && p.avatar != 255) json::fail(where, "\"avatar\" is not 0, 1 or 255");
  p.clothes = static_cast<uint8_t>(json::field(m, "clothes", where, 0, 255, 0));
  p.battleWinCount = static_cast<uint16_t>(json::field(m, "battle_wins", where, 0, 65535, 0));
  p.couplingCount = static_cast<uint16_t>(json::field(m, "breedings", where, 0, 65535, 0));
  p.keyGetCount = static_cast<uint16_t>(json::field(m, "keys", where, 0, 65535, 0));
  p.changeLooks = static_cast<uint8_t>(json::field(m, "change_looks", where, 0, 255, 0));
  p.masterWins = static_cast<uint32_t>(json::field(m, "master_wins", where, 0, 0xFFFFFFFFLL, 0));
  if (m.HasMember("custom")) {
    const json::Value& c = m["custom"];
    const std::string at = where + " custom";
    if (!c.IsObject()) json::fail(at, "not an object");
    // Each list may be left out on its own and then stays zero, but one that is given needs all
    // four values.
    bytesOf(c, "parts", at, 6, p.custom.parts);
    bytesOf(c, "colors", at, 11, p.custom.colors);
    bytesOf(c, "no_parts", at, 1, p.custom.noParts);
    p.custom.character = static_cast<uint8_t>(json::field(c, "character", at, 0, 6, 0));
    p.custom.kind = static_cast<uint8_t>(json::field(c, "kind", at, 0, 5, 0));
    p.custom.sex = static_cast<uint8_t>(json::field(c, "sex", at, 0, 2, 0));
  }
  return p;
}


}  // namespace romgen
