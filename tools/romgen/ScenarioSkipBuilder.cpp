// What the scenario skip's rewards read, from data/sample/param/scenario_skip.json:
// {"encounters": {"MAP": [[param, kind, flag], ...]}, "item_patterns": [{"world", "group", "min",
// "max", "weights": {"symbol": w}, "contents": {"symbol": [[item, value, weight], ...]}}]}.
// The monster placements of a map come from the optional "placements": {"MAP": {"rows": [{"id",
// "route", "group", "rate", "flag", "event", "fine", "bad", "reincarnation": [kind, max],
// "schedule": [[appear, degrees, main fine, main bad] x 6]}], "groups": [{"id", "wait", "move",
// "speed", "radius", "members": [[single, scale]], "hostile": [[kind, behaviour]]}], "singles": [{"id",
// "param", "kind", "join", "escape", "large", "move", "caution", "search" (the caution's sight,
// 1-13), "sp", "link", "react": [dance, shock, whistle], "companions": [[enemy, kind, chance]],
// "drop": [kind, item, count, chance]}]}}.
// Writes "Param/EncountData/Encount_MAP.xbb.gz_kiv" per map and "Param/ItemPattern.bin".
#include <map>
#include <string>

#include <rapidjson/document.h>

#include "romgen/Builders.h"
#include "romgen/EncountDataWriter.h"
#include "romgen/ItemPatternSource.h"
#include "romgen/ItemPatternWriter.h"
#include "romgen/JsonSource.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

// Adds rows, singles and groups to the writers that buildScenarioSkip has begun. After each
// json::fail the code goes on as if the check had passed, so it relies on that call not returning.
void addPlacements(const json::Value& maps, std::map<std::string, EncountDataWriter>* writers) {
  const std::string name = "scenario_skip.json placements";
  if (!maps.IsObject()) json::fail(name, "is not an object");
  for (const auto& map : maps.GetObject()) {
    const std::string where = name + " " + map.name.GetString();
    // The index operator gives back the writer already holding this map's encounters, or makes an
    // empty one. Placements therefore add to the encounters, and a map named only here still gets
    // its own file.
    EncountDataWriter& w = (*writers)[map.name.GetString()];
    for (const auto& r : json::list(map.value, "rows", where).GetArray()) {
      if (!r.IsObject()) json::fail(where, "rows want objects");
      EncountRecord rec;
      rec.id = json::field(r, "id", where, 0, 32767, 0);
      rec.route = json::field(r, "route", where, 0, 32767, 0);
      rec.group = json::field(r, "group", where, 0, 32767, 0);
      // The last argument stands in for a key left out: a row without rate, fine and bad gets 100,
      // true and true.
      rec.appearRate = json::field(r, "rate", where, 0, 100, 100);
      rec.encountFlag = json::field(r, "flag", where, 0, 32767, 0);
      rec.eventFlag = json::field(r, "event", where, 0, 32767, 0);
      rec.fine = json::field(r, "fine", where, 0, 1, 1) == 1;
      rec.bad = json::field(r, "bad", where, 0, 1, 1) == 1;
      // Kind and maximum come as one pair, so a row sets both or leaves both at the record's own
      // defaults.
      if (r.HasMember("reincarnation")) {
        const auto& k = r["reincarnation"];
        if (!k.IsArray() || k.Size() != 2) json::fail(where, "reincarnation wants [kind, max]");
        rec.reincarnationKind = static_cast<int>(json::integer(k[0], where, 0, 32767));
        rec.reincarnationMax = static_cast<int>(json::integer(k[1], where, 0, 32767));
      }
      const auto& sched = json::list(r, "schedule", where);
      // The loop below always reads points 0 to 5, so a list of another length has to be refused
      // before it.
      if (sched.Size() != 6) json::fail(where, "schedule wants six points");
      for (rapidjson::SizeType p = 0; p < 6; ++p) {
        const auto& b = sched[p];
        if (!b.IsArray() || b.Size() != 4) json::fail(where, "a schedule point wants [appear, degrees, fine, bad]");
        // The braces fill the schedule element by position, in the order of the JSON list. Only
        // the degrees may have a fraction; the other three are whole numbers from 0 to 65535.
        rec.schedule[p] = {static_cast<int>(json::integer(b[0], where, 0, 65535)), json::real(b[1], where),
                           static_cast<int>(json::integer(b[2], where, 0, 65535)),
                           static_cast<int>(json::integer(b[3], where, 0, 65535))};
      }
      w.add(rec);
    }
    // These singles join the ones made from "encounters", which are numbered from 1. On a map with
    // three encounters ids 1 to 3 are taken, so a placement single needs 4 or more to have an id
    // of its own.
    if (map.value.HasMember("singles")) {
      for (const auto& o : json::list(map.value, "singles", where).GetArray()) {
        if (!o.IsObject()) json::fail(where, "singles want objects");
        SingleMonsterRecord rec;
        rec.id = json::field(o, "id", where, 1, 32767, 0);
        rec.param = json::field(o, "param", where, 0, 32767, 0);
        rec.kind = json::field(o, "kind", where, 0, 32767, 0);
        // Only 0 or 1 is accepted here, while an encounter record may give the whole flag value up
        // to 65535.
        rec.flag = static_cast<unsigned>(json::field(o, "join", where, 0, 1, 0));
        rec.escapeAI = json::field(o, "escape", where, 100, 65535, 100);
        rec.largeAI = json::field(o, "large", where, 400, 65535, 400);
        rec.moveType = json::field(o, "move", where, 0, 13, 0);
        rec.caution = json::field(o, "caution", where, 0, 32767, 0);
        rec.cautSearch = json::field(o, "search", where, 0, 13, 0);
        rec.spMotion = json::field(o, "sp", where, 0, 32767, 0);
        rec.link = json::field(o, "link", where, 0, 32767, 0);
        if (o.HasMember("react")) {
          const auto& r = o["react"];
          if (!r.IsArray() || r.Size() != 3) json::fail(where, "react wants [dance, shock, whistle]");
          // The list fills elements 1 to 3 and leaves element 0 as the record starts it: [1, 0, 1]
          // sets react[1] and react[3] to true and react[2] to false.
          for (rapidjson::SizeType i = 0; i < 3; ++i) rec.react[i + 1] = json::integer(r[i], where, 0, 1) != 0;
        }
        if (o.HasMember("companions")) {
          const auto& c = o["companions"];
          // The size limit keeps the index below within the three companion places. A shorter list
          // leaves the remaining places at their defaults.
          if (!c.IsArray() || c.Size() > 3) json::fail(where, "companions want up to three [enemy, kind, chance]");
          for (rapidjson::SizeType i = 0; i < c.Size(); ++i) {
            if (!c[i].IsArray() || c[i].Size() != 3) json::fail(where, "a companion wants [enemy, kind, chance]");
            rec.companion[i] = {static_cast<int>(json::integer(c[i][0], where, 0, 32767)),
                                static_cast<int>(json::integer(c[i][1], where, 0, 32767)),
                                static_cast<int>(json::integer(c[i][2], where, 0, 100))};
          }
        }
        if (o.HasMember("drop")) {
          const auto& d = o["drop"];
          if (!d.IsArray() || d.Size() != 4) json::fail(where, "drop wants [kind, item, count, chance]");
          rec.dropKind = static_cast<int>(json::integer(d[0], where, 0, 2));
          rec.dropItem = static_cast<int>(json::integer(d[1], where, 0, 32767));
          rec.dropAmount = static_cast<int>(json::integer(d[2], where, 0, 32767));
          rec.dropChance = static_cast<int>(json::integer(d[3], where, 0, 100));
        }
        // The record is added only once all its keys have been read and checked, so a bad entry is
        // never added half filled.
        w.add(rec);
      }
    }
    // Groups are the last section of a map, so this can go straight on to the next map. A section
    // added below the groups loop would be skipped for maps without groups.
    if (!map.value.HasMember("groups")) continue;
    for (const auto& g : json::list(map.value, "groups", where).GetArray()) {
      if (!g.IsObject()) json::fail(where, "groups want objects");
      GroupRecord rec;
      rec.id = json::field(g, "id", where, 0, 32767, 0);
      rec.waitFormation = json::field(g, "wait", where, 0, 32767, 0);
      rec.moveFormation = json::field(g, "move", where, 0, 32767, 0);
      rec.moveRadius = json::field(g, "radius", where, 0, 32767, 0);
      // Speed may have a fraction, so it is read with json::real under its own test; without the
      // key the record's default stays.
      if (g.HasMember("speed")) rec.speed = json::real(g["speed"], where);
      const auto& members = json::list(g, "members", where);
      // Checked before the loop because m also indexes the record's member places.
      if (members.Size() > 10) json::fail(where, "a group has at most ten members");
      for (rapidjson::SizeType m = 0; m < members.Size(); ++m) {
        if (!members[m].IsArray() || members[m].Size() != 2) json::fail(where, "a member wants [single, scale]");
        // Only the range of the single's number is checked here. That it names a single of this
        // map is up to the source data.
        rec.member[m] = {static_cast<int>(json::integer(members[m][0], where, 0, 32767)), json::real(members[m][1], where)};
      }
      if (g.HasMember("hostile")) {
        const auto& h = g["hostile"];
        // Kind and behaviour go to two parallel arrays under the same index, and both have to hold
        // every entry this limit lets through.
        if (!h.IsArray() || h.Size() > 2) json::fail(where, "hostile wants up to two [kind, behaviour]");
        for (rapidjson::SizeType i = 0; i < h.Size(); ++i) {
          if (!h[i].IsArray() || h[i].Size() != 2) json::fail(where, "hostile wants [kind, behaviour]");
          rec.hostileKind[i] = static_cast<int>(json::integer(h[i][0], where, 0, 32767));
          rec.hostileAI[i] = static_cast<int>(json::integer(h[i][1], where, 200, 65535));
        }
      }
      w.add(rec);
    }
  }
}

}  // namespace

// Gathers all monster records in memory before writing, so a fault in the encounters or placements
// stops the build with no encounter file written. The item patterns are read afterwards, when
// those files are already out.
void buildScenarioSkip(const fs::path& source, const fs::path& out) {
  rapidjson::Document doc;
  const std::string name = "scenario_skip.json";
  json::load(source / "param" / name, doc);
  if (!doc.HasMember("encounters") || !doc["encounters"].IsObject()) json::fail(name, "\"encounters\" is not an object");
  // Keyed by map name, so both sections of the source meet in one writer, and the files are
  // written in name order whatever the order in the JSON.
  std::map<std::string, EncountDataWriter> writers;
  for (const auto& map : doc["encounters"].GetObject()) {
    const std::string where = name + " " + map.name.GetString();
    if (!map.value.IsArray()) json::fail(where, "is not a list");
    EncountDataWriter& w = writers[map.name.GetString()];
    // Starts again for each map, so ids are unique only within one map.
    int id = 0;
    for (const auto& r : map.value.GetArray()) {
      if (!r.IsArray() || r.Size() != 3) json::fail(where, "wants [param, kind, flag] records");
      SingleMonsterRecord rec;
      rec.param = static_cast<int>(json::integer(r[0], where, 0, 32767));
      rec.kind = static_cast<int>(json::integer(r[1], where, 0, 32767));
      rec.flag = static_cast<unsigned>(json::integer(r[2], where, 0, 65535));
      rec.id = ++id;  // singles are named from 1 in list order
      w.add(rec);
    }
  }
  // Has to stand between the encounters loop and the writing: the encounter singles go in first,
  // and the placements must be in before bytes() is taken.
  if (doc.HasMember("placements")) addPlacements(doc["placements"], &writers);
  for (const auto& [map, w] : writers)
    writeFile(out / "Param" / "EncountData" / ("Encount_" + map + ".xbb.gz_kiv"), w.bytes());
  ItemPatternWriter patterns;
  for (const auto& p : json::list(doc, "item_patterns", name).GetArray()) {
    const std::string where = name + " item_patterns";
    // The presence of "world" is tested here because indexing a missing member is an error in
    // RapidJSON.
    if (!p.IsObject() || !p.HasMember("world")) json::fail(where, "an item pattern wants an object with \"world\"");
    ItemPatternRecord rec;
    readItemPatternBody(p, where, &rec);
    // Set after the body is read, so the world alone decides the id. Worlds 0 to 7 become ids 1 to
    // 8.
    rec.id = static_cast<int>(json::integer(p["world"], where + " world", 0, 7)) + 1;
    patterns.add(rec);
  }
  writeFile(out / "Param" / "ItemPattern.bin", patterns.bytes());
}

}  // namespace romgen
