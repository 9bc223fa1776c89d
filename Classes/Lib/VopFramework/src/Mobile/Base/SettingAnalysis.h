#pragma once

#include <string>

#include <rapidjson/document.h>

namespace Vop {
namespace Mobile {
namespace Base {

// Three and four floats as the settings files give them (x, y, z and r, g, b, a in x, y, z, w).
struct SettingVector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};
struct SettingVector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;
};

// The base of every reader of a JSON settings file: parses the text and hands the document to
// the reader's analysisFromJson. Readers are filled once and then only read.
class SettingAnalysis {
public:
  SettingAnalysis() = default;
  virtual ~SettingAnalysis();
  SettingAnalysis(const SettingAnalysis&) = delete;
  SettingAnalysis& operator=(const SettingAnalysis&) = delete;

  // False for text that is no JSON document, without calling analysisFromJson.
  virtual bool analysisFromString(const char* text);
  virtual bool analysisFromString(std::string& text);
  virtual bool analysisFromJson(const rapidjson::Document& document);
  virtual bool analysisFromJson(const rapidjson::Value& value);

  // The members "R", "G", "B", "A" of the sub-object key, each 0 when absent.
  static bool analysisColor(SettingVector4& out, const rapidjson::Value& object, const char* key);
  // True only for a string member that reads exactly "true".
  static bool isJsonBoolString(const rapidjson::Value& object, const char* key);

  const std::string& getFolderName() const { return folderName; }
  void setFolderName(const std::string& folder) { folderName = folder; }

  // Up to and including the last '/', empty without one.
  std::string folderName;
};

// Member access that tolerates any shape of document: a value that is not an object, a missing
// key or a member of another type gives the default.
namespace Json {
const rapidjson::Value* member(const rapidjson::Value& object, const char* key);
// The elements of an array member; 0 when it is missing or no array.
int count(const rapidjson::Value& object, const char* key);
// Element i of an array member (the caller keeps i below count).
const rapidjson::Value& at(const rapidjson::Value& object, const char* key, int i);
std::string string(const rapidjson::Value& object, const char* key, const std::string& fallback = std::string());
bool hasString(const rapidjson::Value& object, const char* key);
int integer(const rapidjson::Value& object, const char* key, int fallback = 0);
float number(const rapidjson::Value& object, const char* key, float fallback = 0.0f);
// "X", "Y", "Z" of the sub-object key, or of object itself when key is null.
SettingVector3 vector3(const rapidjson::Value& object, const char* key);
}  // namespace Json

}  // namespace Base
}  // namespace Mobile
}  // namespace Vop
