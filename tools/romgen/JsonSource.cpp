/*
 * Loads JSON sources and reads checked values from them, reporting errors as std::runtime_error.
 * Callers load a document, take arrays with list and read numbers with field, integer or real.
 * They pass the place as where, to which field adds the key.
 */
#include "romgen/JsonSource.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <rapidjson/error/en.h>

namespace romgen {
namespace json {

void fail(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

void load(const std::filesystem::path& path, rapidjson::Document& doc) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  doc.Parse(s.c_str(), s.size());
  const std::string name = path.filename().string();
  if (doc.HasParseError()) {
    fail(name, std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at byte " +
                   std::to_string(doc.GetErrorOffset()));
  }
  if (!doc.IsObject()) fail(name, "not an object");
}

const Value& list(const Value& o, const char* key, const std::string& where) {
  // The order matters: HasMember needs an object and operator[] an existing member. The returned
  // reference points into o and is valid no longer than its document.
  if (!o.IsObject() || !o.HasMember(key) || !o[key].IsArray()) {
    fail(where, std::string("wants a list \"") + key + "\"");
  }
  return o[key];
}

long long integer(const Value& v, const std::string& where, long long lo, long long hi) {
  // A number written as 3.0 is held as a double, so it is refused too.
  if (!v.IsInt64()) fail(where, "not an integer");
  const long long x = v.GetInt64();
  if (x < lo || x > hi) fail(where, std::to_string(x) + " outside " + std::to_string(lo) + ".." + std::to_string(hi));
  return x;
}

long long field(const Value& o, const char* key, const std::string& where, long long lo, long long hi, long long dflt) {
  if (!o.IsObject()) fail(where, "not an object");
  // dflt is returned without a range check; a key that is present with null still fails.
  return o.HasMember(key) ? integer(o[key], where + " " + key, lo, hi) : dflt;
}

float real(const Value& v, const std::string& where) {
  if (!v.IsNumber()) fail(where, "is not a number");
  return static_cast<float>(v.GetDouble());
}

}  // namespace json
}  // namespace romgen
