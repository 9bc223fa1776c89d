// What the scenario skip's rewards read, from data/sample/param/scenario_skip.json:
// {"encounters": {"MAP": [[param, kind, flag], ...]}, "item_patterns": [{"world", "group", "min",
// "max", "weights": {"symbol": w}, "contents": {"symbol": [[item, value, weight], ...]}}]}.
// Writes "Param/EncountData/Encount_MAP.xbb.gz_kiv" per map and "Param/ItemPattern.bin".
#include <string>

#include <rapidjson/document.h>

#include "romgen/Builders.h"
#include "romgen/EncountDataWriter.h"
#include "romgen/ItemPatternWriter.h"
#include "romgen/JsonSource.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

int symbolOf(const char* key, const std::string& where) {
  const std::string s = key;
  if (s.empty() || s.size() > 2 || s.find_first_not_of("0123456789") != std::string::npos || std::stoi(s) > 12) {
    json::fail(where, "symbol \"" + s + "\" is not 0-12");
  }
  return std::stoi(s);
}

int field(const json::Value& o, const char* key, const std::string& where, long long lo, long long hi, int dflt) {
  if (!o.HasMember(key)) return dflt;
  return static_cast<int>(json::integer(o[key], where + " " + key, lo, hi));
}

}  // namespace

void buildScenarioSkip(const fs::path& source, const fs::path& out) {
  rapidjson::Document doc;
  const std::string name = "scenario_skip.json";
  json::load(source / "param" / name, doc);
  if (!doc.HasMember("encounters") || !doc["encounters"].IsObject()) json::fail(name, "\"encounters\" is not an object");
  for (const auto& map : doc["encounters"].GetObject()) {
    const std::string where = name + " " + map.name.GetString();
    if (!map.value.IsArray()) json::fail(where, "is not a list");
    EncountDataWriter w;
    for (const auto& r : map.value.GetArray()) {
      if (!r.IsArray() || r.Size() != 3) json::fail(where, "wants [param, kind, flag] records");
      w.add(SingleMonsterRecord{static_cast<int>(json::integer(r[0], where, 0, 32767)),
                                static_cast<int>(json::integer(r[1], where, 0, 32767)),
                                static_cast<unsigned>(json::integer(r[2], where, 0, 65535))});
    }
    writeFile(out / "Param" / "EncountData" / ("Encount_" + std::string(map.name.GetString()) + ".xbb.gz_kiv"),
              w.bytes());
  }
  ItemPatternWriter patterns;
  for (const auto& p : json::list(doc, "item_patterns", name).GetArray()) {
    const std::string where = name + " item_patterns";
    if (!p.IsObject()) json::fail(where, "wants objects");
    ItemPatternRecord rec;
    rec.id = static_cast<int>(json::integer(p["world"], where + " world", 0, 7)) + 1;
    rec.group = field(p, "group", where, -32768, 32767, 0);
    rec.minCount = field(p, "min", where, 0, 32767, 1);
    rec.maxCount = field(p, "max", where, 0, 32767, 1);
    if (p.HasMember("weights") && p["weights"].IsObject()) {
      for (const auto& w : p["weights"].GetObject()) {
        rec.weights[static_cast<std::size_t>(symbolOf(w.name.GetString(), where))] =
            static_cast<int>(json::integer(w.value, where + " weight", 0, 100));
      }
    }
    if (p.HasMember("contents") && p["contents"].IsObject()) {
      for (const auto& c : p["contents"].GetObject()) {
        auto& entries = rec.contents[static_cast<std::size_t>(symbolOf(c.name.GetString(), where))];
        if (!c.value.IsArray()) json::fail(where, "contents want lists");
        for (const auto& e : c.value.GetArray()) {
          if (!e.IsArray() || e.Size() != 3) json::fail(where, "wants [item, value, weight] entries");
          entries.push_back({static_cast<int>(json::integer(e[0], where, 0, 1023)),
                             static_cast<int>(json::integer(e[1], where, 0, 32767)),
                             static_cast<int>(json::integer(e[2], where, 0, 100))});
        }
      }
    }
    patterns.add(rec);
  }
  writeFile(out / "Param" / "ItemPattern.bin", patterns.bytes());
}

}  // namespace romgen
