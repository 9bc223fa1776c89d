#include "tovix2d/base/Configuration.h"

#include <memory>

#include "tovix2d/base/Data.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/platform/PlistParser.h"

namespace tovix2d {

namespace {

std::unique_ptr<Configuration>& instance() {
  static std::unique_ptr<Configuration> one;
  return one;
}

bool fail(std::string* error, const std::string& filename, const std::string& why) {
  if (error != nullptr) *error = "\"" + filename + "\" " + why;
  return false;
}

}  // namespace

Configuration* Configuration::getInstance() {
  if (!instance()) instance().reset(new Configuration());
  return instance().get();
}

void Configuration::destroyInstance() { instance().reset(); }

bool Configuration::loadConfigFile(const std::string& filename, std::string* error) {
  FileUtils* files = FileUtils::getInstance();
  if (!files->isFileExist(filename)) return fail(error, filename, "not found");
  const Data data = files->getDataFromFile(filename);
  if (data.isNull()) return fail(error, filename, "cannot be read");
  Value root;
  std::string why;
  if (!PlistParser::parse(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), root, &why)) {
    return fail(error, filename, "is no readable property list" + (why.empty() ? std::string() : ": " + why));
  }
  if (root.getType() != Value::Type::MAP) return fail(error, filename, "has no dictionary at its root");
  const ValueMap& top = root.asValueMap();
  const auto metadata = top.find("metadata");
  if (metadata != top.end()) {
    const ValueMap& m = metadata->second.asValueMap();
    const auto format = m.find("format");
    if (format != m.end() && format->second.asInt() != 1) {
      return fail(error, filename, "has format " + format->second.asString() + ", not 1");
    }
  }
  const auto values = top.find("data");
  if (values == top.end() || values->second.getType() != Value::Type::MAP) {
    return fail(error, filename, "has no \"data\" dictionary");
  }
  for (const auto& [key, value] : values->second.asValueMap()) m_values[key] = value;
  return true;
}

const Value& Configuration::getValue(const std::string& key, const Value& defaultValue) const {
  const auto it = m_values.find(key);
  return it != m_values.end() ? it->second : defaultValue;
}

void Configuration::setValue(const std::string& key, const Value& value) { m_values[key] = value; }

}  // namespace tovix2d
