// "save/<name>/savedata" from each data/sample/save/<name>.json: sample saves that the host
// (--save) and the tests load, such as the farm's ten favourite parties.
#include <array>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "romgen/Builders.h"
#include "romgen/JsonSource.h"
#include "romgen/MessageCompiler.h"
#include "romgen/SaveDataWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

// An absent key counts as empty text, while a value of another type is reported with the file and
// place given in where.
std::string text(const rapidjson::Value& o, const char* key, const std::string& where) {
  if (!o.HasMember(key)) return "";
  if (!o[key].IsString()) json::fail(where, std::string("\"") + key + "\" is not a text");
  return o[key].GetString();
}

// An absent key counts as false. Only JSON true and false are accepted, so 0 or 1 is reported as
// an error.
bool flag(const rapidjson::Value& o, const char* key, const std::string& where) {
  if (!o.HasMember(key)) return false;
  if (!o[key].IsBool()) json::fail(where, std::string("\"") + key + "\" is not true or false");
  return o[key].GetBool();
}

// A text in message code; empty stays empty (an empty favourite).
std::vector<unsigned char> message(const std::string& utf8) {
  return utf8.empty() ? std::vector<unsigned char>() : compileMessage(utf8);
}

// Fills out from the front and leaves the places beyond the list, or all four when the key is
// absent, as the caller had them. The caller therefore has to pass an array already holding its
// defaults.
void uids(const rapidjson::Value& o, const char* key, const std::string& where, std::array<uint32_t, 4>& out) {
  if (!o.HasMember(key)) return;
  const rapidjson::Value& list = json::list(o, key, where);
  if (list.Size() > 4) json::fail(where, std::string("\"") + key + "\" holds more than four uids");
  for (rapidjson::SizeType k = 0; k < list.Size(); ++k) {
    // Uids use the whole unsigned 32-bit range, so the upper limit has to be a 64-bit constant.
    out[k] = static_cast<uint32_t>(json::integer(list[k], where + " " + key, 0, 0xFFFFFFFFLL));
  }
}

// "field": {"map_id", "pos": [x, y, z], "dir", "time" (0-21600)}; without it the game goes on
// at the start of map 0 at midnight.
void fieldBlock(const rapidjson::Value& doc, const std::string& name, SaveDataWriter& save) {
  // Without the block setField is not called, and the writer keeps the defaults of its own field
  // data.
  if (!doc.HasMember("field")) return;
  const rapidjson::Value& f = doc["field"];
  const std::string where = name + " field";
  if (!f.IsObject()) json::fail(where, "not an object");
  SaveDataWriter::Field out;
  // The upper limit is the largest int16_t, so the cast cannot change the value.
  out.mapId = static_cast<int16_t>(json::field(f, "map_id", where, 0, 32767, 0));
  if (f.HasMember("pos")) {
    const rapidjson::Value& pos = json::list(f, "pos", where);
    // A position is taken whole or not at all; two coordinates are an error, not a position with a
    // default third.
    if (pos.Size() != 3) json::fail(where, "\"pos\" does not hold three numbers");
    for (rapidjson::SizeType k = 0; k < 3; ++k) out.pos[k] = json::real(pos[k], where + " pos");
  }
  if (f.HasMember("dir")) out.dir = json::real(f["dir"], where + " dir");
  if (f.HasMember("time")) {
    out.time = json::real(f["time"], where + " time");
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too. The
    // upper end is exclusive: 21599.5 passes and 21600 does not.
    if (!(out.time >= 0.0f && out.time < 21600.0f)) json::fail(where, "\"time\" is not 0-21600");
  }
  save.setField(out);
}

// The giant monster of AWA01: "giant": {"appear" 0-3, "point" 0-255}.
void giantBlock(const rapidjson::Value& doc, const std::string& name, SaveDataWriter& save) {
  if (!doc.HasMember("giant")) return;
  const rapidjson::Value& g = doc["giant"];
  if (!g.IsObject()) json::fail(name + " giant", "not an object");
  SaveDataWriter::Giant giant;
  // The ranges given here fit a uint8_t, so neither cast loses bits.
  giant.appear = static_cast<uint8_t>(json::field(g, "appear", name + " giant", 0, 3, 0));
  giant.point = static_cast<uint8_t>(json::field(g, "point", name + " giant", 0, 255, 0));
  save.setGiant(giant);
}

// The altar egg: "egg": {"kind" 0-4 (the egg kind set), "offerings": [{"kind", "sex" 0-2,
// "flags" 0-7, "skill"}], at most ten, filled from the first}.
void eggBlock(const rapidjson::Value& doc, const std::string& name, SaveDataWriter& save) {
  if (!doc.HasMember("egg")) return;
  const rapidjson::Value& e = doc["egg"];
  const std::string where = name + " egg";
  if (!e.IsObject()) json::fail(where, "not an object");
  SaveDataWriter::Egg egg;
  // The save holds the kind one higher than the JSON does: 0 is stored as 1 and 4 as 5. Without
  // "kind" the default of storedKind stays.
  if (e.HasMember("kind")) egg.storedKind = static_cast<uint8_t>(json::integer(e["kind"], where + " kind", 0, 4) + 1);
  if (e.HasMember("offerings")) {
    const rapidjson::Value& list = json::list(e, "offerings", where);
    // The limit comes from the array itself, and checking it first keeps the index in the loop
    // below within bounds.
    if (list.Size() > egg.offerings.size()) json::fail(where, "more than ten offerings");
    for (rapidjson::SizeType k = 0; k < list.Size(); ++k) {
      const std::string at = where + " offerings " + std::to_string(k);
      if (!list[k].IsObject()) json::fail(at, "not an object");
      // A reference into egg, so the assignments below fill the offering in place; the offerings
      // past the end of the list keep their defaults.
      SaveDataWriter::EggOffering& o = egg.offerings[k];
      o.monsterKind = static_cast<int16_t>(json::field(list[k], "kind", at, 1, 32767, 1));
      o.sex = static_cast<uint8_t>(json::field(list[k], "sex", at, 0, 2, 0));
      o.flags = static_cast<uint8_t>(json::field(list[k], "flags", at, 0, 7, 1));
      o.skillSelect = static_cast<uint32_t>(json::field(list[k], "skill", at, 0, 65535, 0));
    }
  }
  save.setEgg(egg);
}

// The player's own foreign master as the hub last saved it: "master": {"name", "party": [uids]}
// (its party row copies those kept monsters).
void masterBlock(const rapidjson::Value& doc, const std::string& name, SaveDataWriter& save) {
  if (!doc.HasMember("master")) return;
  const rapidjson::Value& m = doc["master"];
  const std::string where = name + " master";
  if (!m.IsObject()) json::fail(where, "not an object");
  SaveDataWriter::Master master;
  master.name = message(text(m, "name", where));
  // The uids are not matched against the monsters here. SaveDataWriter::bytes() looks them up when
  // it copies the records, and throws when a uid other than 0 belongs to no kept monster.
  uids(m, "party", where, master.party);
  save.setMaster(master);
}

// The custom keys held: "keys": [{"first", "second" (keyword ids 1-255), "level" 1-99,
// "material" 0-255, "seed"}].
void keysBlock(const rapidjson::Value& doc, const std::string& name, SaveDataWriter& save) {
  if (!doc.HasMember("keys")) return;
  const rapidjson::Value& list = json::list(doc, "keys", name);
  // addCustomKey has the same limit, but checking the list first lets the error name the file and
  // stops before any key is added.
  if (list.Size() > SaveDataWriter::kKeyCount) json::fail(name, "more than 200 keys");
  for (rapidjson::SizeType k = 0; k < list.Size(); ++k) {
    const std::string where = name + " keys " + std::to_string(k);
    const rapidjson::Value& o = list[k];
    // The object test has to come first: rapidjson allows HasMember only on an object, and the ||
    // skips it for anything else.
    if (!o.IsObject() || !o.HasMember("first") || !o.HasMember("second"))
      json::fail(where, "wants an object with \"first\" and \"second\"");
    SaveDataWriter::CustomKey key;
    key.firstKeyword = static_cast<uint8_t>(json::integer(o["first"], where + " first", 1, 255));
    key.secondKeyword = static_cast<uint8_t>(json::integer(o["second"], where + " second", 1, 255));
    key.level = static_cast<uint8_t>(json::field(o, "level", where, 1, 99, 1));
    key.material = static_cast<uint8_t>(json::field(o, "material", where, 0, 255, 0));
    key.seed = static_cast<uint32_t>(json::field(o, "seed", where, 0, 0xFFFFFFFFLL, 0));
    // Keys are numbered by the order in which they are added, so the first entry of the list gets
    // uid 1 in the save.
    save.addCustomKey(key);
  }
}

// Turns one JSON file into the bytes of a save. Each part is range-checked and handed to a setter
// of the writer; nothing is laid out until bytes() at the end. The Value references used
// throughout point into doc, which therefore has to live for the whole function.
std::vector<unsigned char> buildOne(const fs::path& file) {
  rapidjson::Document doc;
  json::load(file, doc);
  const std::string name = file.filename().string();
  SaveDataWriter save;
  // The compiled name may be of any length here; bytes() copies at most the first 28 bytes of it.
  save.setPlayerName(message(text(doc, "player", name)));
  save.setGold(static_cast<int32_t>(json::field(doc, "gold", name, 0, 999999, 0)));
  save.setPlayTime(static_cast<uint32_t>(json::field(doc, "play_time", name, 0, 0xFFFFFFFFLL, 0)));
  // Zeroed first because uids() leaves the unlisted places alone: "party": [7, 9] ends up as 7, 9,
  // 0, 0, and all four places are then set.
  std::array<uint32_t, 4> party{};
  std::array<uint32_t, 4> standby{};
  uids(doc, "party", name, party);
  uids(doc, "standby", name, standby);
  for (int k = 0; k < 4; ++k) {
    save.setParty(k, party[static_cast<std::size_t>(k)]);
    save.setStandby(k, standby[static_cast<std::size_t>(k)]);
  }
  const rapidjson::Value& monsters = json::list(doc, "monsters", name);
  // The limit keeps the list index usable as a record number, for which setMonster has the same
  // range.
  if (monsters.Size() > SaveDataWriter::kMonsterCount) json::fail(name, "more than 1000 monsters");
  for (rapidjson::SizeType i = 0; i < monsters.Size(); ++i) {
    const std::string where = name + " monsters " + std::to_string(i);
    const rapidjson::Value& m = monsters[i];
    if (!m.IsObject()) json::fail(where, "not an object");
    SaveDataWriter::Monster row;
    if (!m.HasMember("uid")) json::fail(where, "no \"uid\"");
    // Starts at 1 because uid 0 marks an empty place: bytes() skips it in the master's party.
    row.uid = static_cast<uint32_t>(json::integer(m["uid"], where + " uid", 1, 0xFFFFFFFFLL));
    row.kind = static_cast<int16_t>(json::field(m, "kind", where, 1, 32767, 1));
    row.step = static_cast<uint8_t>(json::field(m, "step", where, 0, 255, 0));
    row.level = static_cast<uint8_t>(json::field(m, "level", where, 1, 255, 1));
    row.hpmax = static_cast<uint16_t>(json::field(m, "hp", where, 1, 65535, 1));
    row.dead = flag(m, "dead", where);
    // The JSON gives only the maximum. A living monster starts with full HP and a dead one with 0,
    // so the two fields cannot contradict each other. MP is full in both cases.
    row.hp = row.dead ? 0 : row.hpmax;
    row.mpmax = static_cast<uint16_t>(json::field(m, "mp", where, 0, 65535, 0));
    row.mp = row.mpmax;
    // The order matters: the writer stores the four values one after another, starting at the
    // attack offset, so a name moved here would put its value in another stat's place.
    const char* const fight[4] = {"attack", "defense", "agility", "wisdom"};
    for (std::size_t k = 0; k < 4; ++k) {
      row.fight[k] = static_cast<uint16_t>(json::field(m, fight[k], where, 0, 999, 0));
    }
    // "skills": [{"id", "points"}], at most six.
    if (m.HasMember("skills")) {
      const rapidjson::Value& skills = json::list(m, "skills", where);
      // Guards the index into the fixed skill array below; skills not listed keep the default of
      // the row.
      if (skills.Size() > row.skills.size()) json::fail(where, "more than six skills");
      for (rapidjson::SizeType k = 0; k < skills.Size(); ++k) {
        const std::string at = where + " skills " + std::to_string(k);
        if (!skills[k].IsObject() || !skills[k].HasMember("id")) json::fail(at, "wants an object with an \"id\"");
        // An id is required and cannot be 0, while the points may be left out.
        row.skills[k] = {static_cast<uint16_t>(json::integer(skills[k]["id"], at + " id", 1, 65535)),
                         static_cast<uint16_t>(json::field(skills[k], "points", at, 0, 65535, 0))};
      }
    }
    row.asleep = flag(m, "asleep", where);
    row.name = message(text(m, "name", where));
    // The position in the list becomes the record number, so reordering the JSON moves the
    // monsters within the save. Party lists are not affected, as they refer to uids.
    save.setMonster(static_cast<int>(i), row);
  }
  if (doc.HasMember("menu_items")) {
    const rapidjson::Value& items = json::list(doc, "menu_items", name);
    // Also keeps the list index within the slots that setMenuItem accepts.
    if (items.Size() > SaveDataWriter::kMenuItemSlots) json::fail(name, "more than twelve menu items");
    for (rapidjson::SizeType k = 0; k < items.Size(); ++k) {
      // The position in the list is the slot: [3, 0, 5] puts 3 in slot 0, 0 in slot 1 and 5 in
      // slot 2.
      save.setMenuItem(static_cast<int>(k),
                       static_cast<uint8_t>(json::integer(items[k], name + " menu_items", 0, 12)));
    }
  }
  // "items": [{"id", "count"}]: what the bag holds.
  if (doc.HasMember("items")) {
    const rapidjson::Value& items = json::list(doc, "items", name);
    for (rapidjson::SizeType k = 0; k < items.Size(); ++k) {
      const std::string where = name + " items " + std::to_string(k);
      if (!items[k].IsObject() || !items[k].HasMember("id")) json::fail(where, "wants an object with an \"id\"");
      // Ids run from 1 to kItemIds - 1, so 0 is refused here although setItemCount would take it.
      // An id listed twice keeps the later count, since the counts are stored by id and not added
      // up.
      save.setItemCount(static_cast<int>(json::integer(items[k]["id"], where + " id", 1, SaveDataWriter::kItemIds - 1)),
                        static_cast<uint16_t>(json::field(items[k], "count", where, 1, 99, 1)));
    }
  }
  // "event_flags": [n]: the story's bit flags already set (an opening already seen, say).
  if (doc.HasMember("event_flags")) {
    const rapidjson::Value& flags = json::list(doc, "event_flags", name);
    for (rapidjson::SizeType k = 0; k < flags.Size(); ++k) {
      // The list may be in any order, and a number given twice has no further effect, because
      // bytes() only sets the bit.
      save.setEventFlag(static_cast<int>(json::integer(flags[k], name + " event_flags", 0, SaveDataWriter::kEventFlags - 1)));
    }
  }
  // "event_numbers": [[index, value]]: numeric event flags, the story's stage among them.
  if (doc.HasMember("event_numbers")) {
    const rapidjson::Value& numbers = json::list(doc, "event_numbers", name);
    for (rapidjson::SizeType k = 0; k < numbers.Size(); ++k) {
      const std::string where = name + " event_numbers " + std::to_string(k);
      if (!numbers[k].IsArray() || numbers[k].Size() != 2) json::fail(where, "wants a pair [index, value]");
      // The index is checked against the writer's limit and the value has to fit one byte. A later
      // pair with the same index replaces the earlier one.
      save.setEventNumber(static_cast<int>(json::integer(numbers[k][0], where, 0, SaveDataWriter::kEventNumbers - 1)),
                          static_cast<uint8_t>(json::integer(numbers[k][1], where, 0, 255)));
    }
  }
  // These blocks can run in any order: each hands its data to the writer, which puts the parts at
  // fixed offsets only in bytes(). Even the master, whose party refers to monsters, is resolved
  // there.
  fieldBlock(doc, name, save);
  giantBlock(doc, name, save);
  eggBlock(doc, name, save);
  masterBlock(doc, name, save);
  keysBlock(doc, name, save);
  const rapidjson::Value& sets = json::list(doc, "favourites", name);
  if (sets.Size() > SaveDataWriter::kPartySetCount) json::fail(name, "more than ten favourites");
  for (rapidjson::SizeType i = 0; i < sets.Size(); ++i) {
    const std::string where = name + " favourites " + std::to_string(i);
    if (!sets[i].IsObject()) json::fail(where, "not an object");
    SaveDataWriter::PartySet set;
    set.name = message(text(sets[i], "name", where));
    uids(sets[i], "uids", where, set.uids);
    // The index in the list is the number of the favourite, so to leave a gap the JSON needs an
    // empty object in that place.
    save.setPartySet(static_cast<int>(i), set);
  }
  return save.bytes();
}

}  // namespace

void buildSaves(const fs::path& source, const fs::path& out) {
  const fs::path folder = source / "save";
  // A source tree without sample saves is no error; nothing is written.
  if (!fs::is_directory(folder)) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    // The file name without its extension becomes the folder: farm.json gives save/farm/savedata.
    writeFile(out / "save" / entry.path().stem() / "savedata", buildOne(entry.path()));
  }
}

}  // namespace romgen
