// "Param/WorldMonsterList/NAME.xbb.gz_kiv", one per scenario world, from
// data/sample/param/world_monsters.json: {"worlds": {"NAME": [kind, ...], ...}}.
#include <set>
#include <string>

#include <rapidjson/document.h>

#include "romgen/Builders.h"
#include "romgen/JsonSource.h"
#include "romgen/WorldMonsterListWriter.h"

namespace romgen {

namespace fs = std::filesystem;

// Each world is checked and written before the next is looked at, so files of earlier worlds are
// already written when a later entry is rejected. A world absent from the JSON gets no file here.
void buildWorldMonsters(const fs::path& source, const fs::path& out) {
  rapidjson::Document doc;
  json::load(source / "param" / "world_monsters.json", doc);
  const std::string name = "world_monsters.json";
  // The order matters: rapidjson allows HasMember only on an object, and indexing by name needs
  // the member to exist.
  if (!doc.IsObject() || !doc.HasMember("worlds") || !doc["worlds"].IsObject()) {
    json::fail(name, "\"worlds\" is not an object");
  }
  // The worlds the game reads, in world order; a name outside them would never be read.
  static const std::set<std::string> kWorlds = {"Maruta", "Desert", "Water", "Snow_Ice",
                                                "Sky",    "Gap",    "Mistletoe", "Last"};
  for (const auto& world : doc["worlds"].GetObject()) {
    const std::string world_name = world.name.GetString();
    const std::string where = name + " " + world_name;
    if (kWorlds.count(world_name) == 0) json::fail(where, "is no scenario world");
    if (!world.value.IsArray()) json::fail(where, "is not a list");
    WorldMonsterListWriter w(world_name);
    for (const auto& kind : world.value.GetArray()) {
      // IsInt has to come before GetInt, and the range keeps the cast to 16 bits lossless; 65536
      // would otherwise become 0.
      if (!kind.IsInt() || kind.GetInt() < 0 || kind.GetInt() > 0xFFFF) json::fail(where, "wants monster kinds 0-65535");
      w.add(static_cast<uint16_t>(kind.GetInt()));
    }
    writeFile(out / "Param" / "WorldMonsterList" / (world_name + ".xbb.gz_kiv"), w.bytes());
  }
}

}  // namespace romgen
