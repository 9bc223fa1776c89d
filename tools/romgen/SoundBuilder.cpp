// The sound configuration "Sound/Corvane.acf" and the cue sheets "Sound/WorkUnit_0/*.acb"
// (with their ".awb" wave banks) from data/sample/sound/sound.json. The cues of each sheet
// are the rows of the game's sound table; the source gives their category, length and loop.
#include <rapidjson/document.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "Corvane/Sound/SoundData.h"
#include "romgen/AcbWriter.h"
#include "romgen/AcfWriter.h"
#include "romgen/AwbWriter.h"
#include "romgen/Builders.h"
#include "romgen/JsonSource.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

using json::fail;
using json::integer;
using json::list;
using Value = rapidjson::Value;

// Used at two levels: as a sheet's defaults for all its cues, and as the merged settings of a
// single cue that differs.
struct CueSource {
  long long category = 0;
  long long length_ms = 0;
  bool loop = false;
};

// The object test comes first because HasMember may only be asked of an object.
long long required(const Value& o, const char* key, const std::string& where, long long lo, long long hi) {
  if (!o.IsObject() || !o.HasMember(key)) fail(where, std::string("missing \"") + key + "\"");
  return integer(o[key], where + "." + key, lo, hi);
}

// The caller chooses the fallback, which lets a cue inherit the loop setting of its sheet.
bool flag(const Value& o, const char* key, const std::string& where, bool fallback) {
  if (!o.HasMember(key)) return fallback;
  if (!o[key].IsBool()) fail(where + "." + key, "not true or false");
  return o[key].GetBool();
}

std::string text(const Value& o, const char* key, const std::string& where) {
  if (!o.IsObject() || !o.HasMember(key) || !o[key].IsString()) fail(where, std::string("missing text \"") + key + "\"");
  return o[key].GetString();
}

// "0x1000020" or 16777248.
std::uint32_t soundId(const Value& v, const std::string& where) {
  if (v.IsString()) {
    const std::string s = v.GetString();
    std::size_t used = 0;
    unsigned long id = 0;
    try {
      // Base 0 lets the prefix choose the base: "0x1000020" reads as hexadecimal, and a leading 0
      // alone means octal, so "010" is 8.
      id = std::stoul(s, &used, 0);
    } catch (const std::exception&) {
      fail(where, "\"" + s + "\" is not a number");
    }
    // stoul stops at the first character it can't use, so "12ab" leaves used at 2 of 4 and is
    // refused. The upper bound matters where unsigned long is wider than 32 bits.
    if (used != s.size() || id > 0xFFFFFFFFul) fail(where, "\"" + s + "\" is not a 32-bit number");
    return static_cast<std::uint32_t>(id);
  }
  return static_cast<std::uint32_t>(integer(v, where, 0, 0xFFFFFFFFll));
}

}  // namespace

// Reads categories, then sheets, then cue overrides, since each step is checked against the one
// before. Only then does it walk the sound table to fill the sheets, and it writes files last, so
// a faulty source stops the build before any sound file is written.
void buildSound(const fs::path& source, const fs::path& out) {
  using namespace Corvane::Sound;
  const fs::path path = source / "sound" / "sound.json";
  rapidjson::Document doc;
  json::load(path, doc);

  AcfWriter acf;
  std::set<long long> categories;
  const Value& cats = list(doc, "categories", "sound.json");
  for (rapidjson::SizeType i = 0; i < cats.Size(); ++i) {
    const std::string where = "sound.json categories entry " + std::to_string(i);
    const long long id = required(cats[i], "id", where, 0, 254);
    // An error from addCategory is reported again with the entry it came from.
    try {
      acf.addCategory(static_cast<std::uint16_t>(id), text(cats[i], "name", where));
    } catch (const std::runtime_error& e) {
      fail(where, e.what());
    }
    categories.insert(id);
  }

  std::map<std::string, CueSource> sheets;
  const Value& sheetList = list(doc, "sheets", "sound.json");
  for (rapidjson::SizeType i = 0; i < sheetList.Size(); ++i) {
    const std::string where = "sound.json sheets entry " + std::to_string(i);
    const std::string name = text(sheetList[i], "name", where);
    CueSource s;
    s.category = required(sheetList[i], "category", where, 0, 254);
    // The category set has to be complete by now, which is why the categories are read first.
    if (categories.count(s.category) == 0) fail(where, "category " + std::to_string(s.category) + " is not listed");
    s.length_ms = required(sheetList[i], "length_ms", where, 1, 3600000);
    s.loop = flag(sheetList[i], "loop", where, false);
    if (!sheets.emplace(name, s).second) fail(where, "sheet \"" + name + "\" twice");
  }
  // Every sheet of the game needs an entry, which also lets the sheets.at lookups below find their
  // names.
  for (unsigned short i = 0; i < kCueSheetCount; ++i) {
    if (sheets.count(getSoundCueSheetInfo(i).name) == 0) {
      fail("sound.json sheets", std::string("no entry for sheet \"") + getSoundCueSheetInfo(i).name + "\"");
    }
  }
  // All the game's sheets were found and map keys are unique, so a differing count can only come
  // from extra names.
  if (sheets.size() != kCueSheetCount) fail("sound.json sheets", "a sheet the game does not have");

  // Runs before the table is read through findSoundInfo and soundTableRows.
  soundDataTableInit();
  std::map<std::uint32_t, CueSource> overrides;
  if (doc.HasMember("cues")) {
    const Value& cues = list(doc, "cues", "sound.json");
    for (rapidjson::SizeType i = 0; i < cues.Size(); ++i) {
      const std::string where = "sound.json cues entry " + std::to_string(i);
      if (!cues[i].IsObject() || !cues[i].HasMember("id")) fail(where, "missing \"id\"");
      const std::uint32_t id = soundId(cues[i]["id"], where + ".id");
      const Info* row = findSoundInfo(id);
      // The row must carry exactly the id asked for; a lookup that returns some other row does not
      // count as a match.
      if (row == nullptr || row->id != id) fail(where, "sound id is not in the sound table");
      // Starts from a copy of the sheet's settings, so a cue entry gives only what differs. On an
      // unlooped 2000 ms sheet, "loop": true alone yields a looped cue of 2000 ms. The category is
      // always the sheet's.
      CueSource s = sheets.at(getSoundCueSheetInfo(row->cue_sheet).name);
      if (cues[i].HasMember("length_ms")) s.length_ms = required(cues[i], "length_ms", where, 1, 3600000);
      s.loop = flag(cues[i], "loop", where, s.loop);
      if (!overrides.emplace(id, s).second) fail(where, "sound listed twice");
    }
  }

  // One writer per sheet, indexed by cue_sheet, so a single pass over the table distributes the
  // rows whatever their order.
  AcbWriter acbs[kCueSheetCount];
  const Info* rows = soundTableRows();
  for (std::uint32_t i = 0; i < kSoundTableRows; ++i) {
    const Info& row = rows[i];
    const auto found = overrides.find(row.id);
    const CueSource& s =
        found != overrides.end() ? found->second : sheets.at(getSoundCueSheetInfo(row.cue_sheet).name);
    // The narrowing casts lose nothing: categories were limited to 254 and lengths to 3600000 when
    // they were read.
    crikit::CueRecord cue{row.cue_id, static_cast<std::uint8_t>(s.loop ? crikit::kCueLoops : 0),
                          static_cast<std::uint8_t>(s.category), static_cast<std::uint32_t>(s.length_ms)};
    acbs[row.cue_sheet].add(cue);
  }
  writeFile(out / "Sound" / "Corvane.acf", acf.bytes());
  for (unsigned short i = 0; i < kCueSheetCount; ++i) {
    const CueSheetInfo& sheet = getSoundCueSheetInfo(i);
    const fs::path folder = out / "Sound" / "WorkUnit_0";
    if (sheet.has_awb) {
      // Must be set before bytes() is called on the sheet below. The bank gets the same id,
      // derived from the sheet's name, so the two files agree.
      acbs[i].setBankId(AcbWriter::bankIdOf(sheet.name));
      AwbWriter awb(AcbWriter::bankIdOf(sheet.name));
      // The bank gets one entry for each id that the sheet reports, in the same order.
      for (std::uint16_t id : acbs[i].cueIds()) awb.add(id);
      writeFile(folder / (std::string(sheet.name) + ".awb"), awb.bytes());
    }
    writeFile(folder / (std::string(sheet.name) + ".acb"), acbs[i].bytes());
  }
}

}  // namespace romgen
