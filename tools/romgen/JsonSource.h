#pragma once

// Reading the JSON sources of data/sample with errors that name the file, row and field.
#include <filesystem>
#include <string>

#include <rapidjson/document.h>

namespace romgen {
namespace json {

using Value = rapidjson::Value;

[[noreturn]] void fail(const std::string& where, const std::string& what);

// Parses the whole file; it must hold one object.
void load(const std::filesystem::path& path, rapidjson::Document& doc);

// The array under key of an object.
const Value& list(const Value& o, const char* key, const std::string& where);

// An integer within [lo, hi].
long long integer(const Value& v, const std::string& where, long long lo, long long hi);

// The integer within [lo, hi] under key of an object; dflt where the key is missing.
long long field(const Value& o, const char* key, const std::string& where, long long lo, long long hi, long long dflt);

// A number, as a float.
float real(const Value& v, const std::string& where);

}  // namespace json
}  // namespace romgen
