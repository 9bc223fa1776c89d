// The battle view's tables: the position tables of the stage, the motion parameter archives
// of the sample monsters and the camera files of the camera sets, from data/sample/battleview.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "romgen/BattleCameraWriter.h"
#include "romgen/Builders.h"
#include "romgen/BtlPosGTblWriter.h"
#include "romgen/BtlPosTblWriter.h"
#include "romgen/JsonSource.h"
#include "romgen/MotionParamWriter.h"

namespace fs = std::filesystem;

namespace romgen {

namespace {

// The object test must come first, because rapidjson does not allow a member lookup on any other
// type.
std::string text(const json::Value& o, const char* key, const std::string& where) {
  if (!o.IsObject() || !o.HasMember(key) || !o[key].IsString()) json::fail(where, std::string("\"") + key + "\" must be a text");
  return o[key].GetString();
}

// Returns long long so that one helper can serve signed 16-bit fields as well as unsigned 32-bit
// ones; the caller's range is what makes its narrowing cast lossless.
long long number(const json::Value& o, const char* key, const std::string& where, long long lo, long long hi) {
  if (!o.IsObject() || !o.HasMember(key)) json::fail(where, std::string("\"") + key + "\" is missing");
  return json::integer(o[key], where + "." + key, lo, hi);
}

int16_t s16(const json::Value& o, const char* key, const std::string& where) {
  return static_cast<int16_t>(number(o, key, where, -32768, 32767));
}

void buildPositions(const fs::path& source, const fs::path& out) {
  rapidjson::Document doc;
  const fs::path path = source / "battleview" / "positions.json";
  json::load(path, doc);
  const std::string where = path.string();
  const json::Value& points = json::list(doc, "stand_points", where);
  // The exact count matters: with fewer points the writer would fill the rest with zeros, and with
  // more its set() would throw without naming the source file.
  if (points.Size() != BtlPosTblWriter::kNum) json::fail(where, "\"stand_points\" must hold 10 points");
  BtlPosTblWriter stand;
  for (rapidjson::SizeType i = 0; i < points.Size(); ++i) {
    const std::string at = where + " stand point " + std::to_string(i);
    stand.set(static_cast<int>(i), {s16(points[i], "x", at), s16(points[i], "z", at), s16(points[i], "dir", at)});
  }
  writeFile(out / "Param" / "BtlPosTbl.bin", stand.bytes());
  BtlPosGTblWriter arrangements;
  const json::Value& rows = json::list(doc, "arrangements", where);
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
    const std::string at = where + " arrangement " + std::to_string(i);
    BtlPosGTblWriter::Arrangement a;
    a.name = text(rows[i], "name", at);
    // 21 characters plus a closing zero fill the 22-byte name field. An empty name is refused
    // because readers take it as the end of the table and would miss the rows after it.
    if (a.name.empty() || a.name.size() > 21) json::fail(at, "the name must have 1 to 21 characters");
    a.largeA = s16(rows[i], "large_a", at);
    a.largeB = s16(rows[i], "large_b", at);
    a.pairA = s16(rows[i], "pair_a", at);
    a.pairB = s16(rows[i], "pair_b", at);
    a.tamerZ = s16(rows[i], "tamer_z", at);
    arrangements.add(a);
  }
  writeFile(out / "Param" / "BtlPosGTbl.bin", arrangements.bytes());
}

// Each entry of the list becomes its own archive file, holding one record per motion with that
// motion's commands in source order.
void buildMotions(const fs::path& source, const fs::path& out) {
  rapidjson::Document doc;
  const fs::path path = source / "battleview" / "motions.json";
  json::load(path, doc);
  const std::string where = path.string();
  const json::Value& archives = json::list(doc, "archives", where);
  for (rapidjson::SizeType a = 0; a < archives.Size(); ++a) {
    const std::string at = where + " archive " + std::to_string(a);
    const std::string base = text(archives[a], "base", at);
    // The base becomes a file name below, so separators and dots are refused; this keeps the
    // output directly in the MotionParam folder and leaves the extension to this code.
    if (base.empty() || base.find_first_of("/\\.") != std::string::npos) json::fail(at, "bad archive base \"" + base + "\"");
    MotionParamWriter w;
    const json::Value& motions = json::list(archives[a], "motions", at);
    for (rapidjson::SizeType m = 0; m < motions.Size(); ++m) {
      const std::string mat = at + " motion " + std::to_string(m);
      MotionParamWriter::Record r;
      // The flag is set only by a literal true; a missing key, false or a value of another type
      // leaves the record's default flags.
      if (motions[m].HasMember("loop") && motions[m]["loop"].IsBool() && motions[m]["loop"].GetBool()) r.flags = 1;
      const json::Value& commands = json::list(motions[m], "commands", mat);
      if (commands.Size() > 16) json::fail(mat, "at most 16 commands");
      for (rapidjson::SizeType c = 0; c < commands.Size(); ++c) {
        const std::string cat = mat + " command " + std::to_string(c);
        MotionParamWriter::Command cmd;
        cmd.frame = static_cast<uint16_t>(number(commands[c], "frame", cat, 0, 65534));
        // Kinds 1 to 3 are accepted; 0 is an error, not an empty command.
        cmd.kind = static_cast<uint16_t>(number(commands[c], "kind", cat, 1, 3));
        // The value is optional and keeps the command's default when left out. The ll suffix keeps
        // the limit in the signed 64-bit type that number() takes.
        if (commands[c].HasMember("value")) cmd.value = static_cast<uint32_t>(number(commands[c], "value", cat, 0, 0xFFFFFFFFll));
        r.commands.push_back(cmd);
      }
      // The source gives the bare animation name; the member's suffix is added here.
      w.add(text(motions[m], "animation", mat) + ".mp", r);
    }
    writeFile(out / "Param" / "MotionParam" / (base + ".xbb"), w.bytes());
  }
}

BattleCameraWriter::Point point(const json::Value& o, const char* key, const std::string& where) {
  const json::Value& v = json::list(o, key, where);
  if (v.Size() != 3) json::fail(where, std::string("\"") + key + "\" wants three numbers");
  BattleCameraWriter::Point p{};
  for (rapidjson::SizeType i = 0; i < 3; ++i) {
    // Integers pass this test too, so a coordinate may be written as 6 or 6.0; GetFloat converts
    // both.
    if (!v[i].IsNumber()) json::fail(where, std::string("\"") + key + "\" wants three numbers");
    p[i] = v[i].GetFloat();
  }
  return p;
}

// Each listed animation of a set swings its eye about the vertical axis by its number's step,
// so the files of one set differ.
void buildCameras(const fs::path& source, const fs::path& out) {
  rapidjson::Document doc;
  const fs::path path = source / "battleview" / "cameras.json";
  json::load(path, doc);
  const std::string where = path.string();
  const json::Value& sets = json::list(doc, "sets", where);
  for (rapidjson::SizeType i = 0; i < sets.Size(); ++i) {
    const std::string at = where + " set " + std::to_string(i);
    const std::string set = text(sets[i], "set", at);
    // The set name is used both as a folder and as the start of each file name, so it must be a
    // single path part.
    if (set.empty() || set.find_first_of("/\\.") != std::string::npos) json::fail(at, "bad set name \"" + set + "\"");
    const BattleCameraWriter::Point eyeFrom = point(sets[i], "eye_from", at);
    const BattleCameraWriter::Point eyeTo = point(sets[i], "eye_to", at);
    const BattleCameraWriter::Point target = point(sets[i], "target", at);
    const int frames = static_cast<int>(number(sets[i], "frames", at, 1, 600));
    // Degrees are turned into radians here, once per set, since the sine and cosine below expect
    // radians.
    const float step = static_cast<float>(number(sets[i], "swing_degrees", at, 0, 90)) * 3.14159265f / 180.0f;
    const json::Value& numbers = json::list(sets[i], "numbers", at);
    for (rapidjson::SizeType k = 0; k < numbers.Size(); ++k) {
      // The upper limit of 39 keeps the number within the two digits of the file name.
      const int n = static_cast<int>(json::integer(numbers[k], at + " number", 0, 39));
      // Number 0 leaves the eye where the source put it; with a step of 10 degrees, number 9 turns
      // it by 90.
      const float a = step * static_cast<float>(n);
      // Turns a point about the Y axis through the origin, keeping its height and its distance
      // from that axis. A quarter turn takes (0, 6, 18) to (18, 6, 0).
      const auto swing = [a](const BattleCameraWriter::Point& p) {
        return BattleCameraWriter::Point{p[0] * std::cos(a) + p[2] * std::sin(a), p[1], -p[0] * std::sin(a) + p[2] * std::cos(a)};
      };
      char name[64];
      // Zero padding gives set "cam" and number 7 the name "cam_07", which serves as both the
      // camera name inside the file and the file name.
      std::snprintf(name, sizeof name, "%s_%02d", set.c_str(), n);
      BattleCameraWriter::Move m;
      m.name = name;
      // Both ends of the eye's path turn by the same angle, so the shape of the move is the same
      // in every file of the set.
      m.eyeFrom = swing(eyeFrom);
      m.eyeTo = swing(eyeTo);
      // The target is not swung and has equal ends, so its curves are constant.
      m.targetFrom = m.targetTo = target;
      m.frames = frames;
      writeFile(out / "Battle" / "Camera" / set / (std::string(name) + ".json"), BattleCameraWriter::text(m));
    }
  }
}

}  // namespace

// The three steps read separate source files and share no state. A failure in one stops those
// after it, while files already written stay in place.
void buildBattleView(const fs::path& source, const fs::path& out) {
  buildPositions(source, out);
  buildMotions(source, out);
  buildCameras(source, out);
}

}  // namespace romgen
