/*
 * Parses JSON settings text and reads typed members out of it, giving defaults where the shape is
 * unexpected. analysisFromString parses and passes the document to the virtual analysisFromJson,
 * where a derived reader picks out its values; the base versions accept anything and store
 * nothing. The Json readers look members up through member, whose null result stands for a missing
 * key, a null key or a value that is no object.
 */
#include "Mobile/Base/SettingAnalysis.h"

#include <cfloat>
#include <climits>
#include <cstring>

namespace Vop {
namespace Mobile {
namespace Base {

SettingAnalysis::~SettingAnalysis() = default;

bool SettingAnalysis::analysisFromString(const char* text) {
  if (text == nullptr) return false;
  rapidjson::Document document;
  document.Parse(text);
  if (document.HasParseError()) return false;
  // The document lives only until this call returns, so a reader must copy what it keeps.
  return analysisFromJson(static_cast<const rapidjson::Document&>(document));
}

bool SettingAnalysis::analysisFromString(std::string& text) { return analysisFromString(text.c_str()); }

bool SettingAnalysis::analysisFromJson(const rapidjson::Document& /*document*/) { return true; }

bool SettingAnalysis::analysisFromJson(const rapidjson::Value& /*value*/) { return true; }

bool SettingAnalysis::analysisColor(SettingVector4& out, const rapidjson::Value& object, const char* key) {
  static const rapidjson::Value kNone(rapidjson::kObjectType);
  const rapidjson::Value* colour = Json::member(object, key);
  // A missing colour is read from an empty object, so all four components are overwritten with 0
  // instead of keeping their old values.
  const rapidjson::Value& c = colour != nullptr ? *colour : kNone;
  out.x = Json::number(c, "R");
  out.y = Json::number(c, "G");
  out.z = Json::number(c, "B");
  out.w = Json::number(c, "A");
  return true;
}

bool SettingAnalysis::isJsonBoolString(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* v = Json::member(object, key);
  // The length test comes first so that memcmp stays inside the string. A JSON boolean true is no
  // string and gives false.
  return v != nullptr && v->IsString() && v->GetStringLength() == 4 && std::memcmp(v->GetString(), "true", 4) == 0;
}

namespace Json {

const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
  if (!object.IsObject() || key == nullptr) return nullptr;
  const auto it = object.FindMember(key);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

int count(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* v = member(object, key);
  if (v == nullptr || !v->IsArray()) return 0;
  const rapidjson::SizeType n = v->Size();
  return n > static_cast<rapidjson::SizeType>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

const rapidjson::Value& at(const rapidjson::Value& object, const char* key, int i) {
  // Nothing is checked here: the key must name an array and i must lie in 0 to count - 1.
  return (*member(object, key))[static_cast<rapidjson::SizeType>(i)];
}

std::string string(const rapidjson::Value& object, const char* key, const std::string& fallback) {
  const rapidjson::Value* v = member(object, key);
  if (v == nullptr || !v->IsString()) return fallback;
  // Passing the length keeps characters after an embedded zero.
  return std::string(v->GetString(), v->GetStringLength());
}

bool hasString(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* v = member(object, key);
  return v != nullptr && v->IsString();
}

int integer(const rapidjson::Value& object, const char* key, int fallback) {
  const rapidjson::Value* v = member(object, key);
  if (v == nullptr || !v->IsNumber()) return fallback;
  if (v->IsInt()) return v->GetInt();
  // A number outside int or with a fraction: cut towards zero and held to the int range.
  const double d = v->GetDouble();
  // Only NaN differs from itself, and it has no int value.
  if (!(d == d)) return fallback;
  // The range is tested before the cast, as converting an out-of-range double is undefined:
  // 3000000000 gives INT_MAX, while -2.9 reaches the cast and gives -2.
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(d);
}

float number(const rapidjson::Value& object, const char* key, float fallback) {
  const rapidjson::Value* v = member(object, key);
  if (v == nullptr || !v->IsNumber()) return fallback;
  const double d = v->GetDouble();
  // Held to the finite float range, so 1e39 becomes FLT_MAX.
  if (d > static_cast<double>(FLT_MAX)) return FLT_MAX;
  if (d < -static_cast<double>(FLT_MAX)) return -FLT_MAX;
  return static_cast<float>(d);
}

SettingVector3 vector3(const rapidjson::Value& object, const char* key) {
  SettingVector3 out;
  const rapidjson::Value* v = key != nullptr ? member(object, key) : &object;
  if (v == nullptr) return out;
  out.x = number(*v, "X");
  out.y = number(*v, "Y");
  out.z = number(*v, "Z");
  return out;
}

}  // namespace Json

}  // namespace Base
}  // namespace Mobile
}  // namespace Vop
