// The engine's configuration from data/sample/configs/config.json, an object of settings
// (flags, numbers, texts). Without a source the file is still written, with no settings, so
// every data folder holds the configuration the launch reads.
#include <string>

#include "Builders.h"
#include "romgen/ConfigPlistWriter.h"
#include "romgen/JsonSource.h"

namespace romgen {

namespace fs = std::filesystem;

void buildConfig(const fs::path& source, const fs::path& out) {
  ConfigPlistWriter w;
  const fs::path path = source / "configs" / "config.json";
  if (fs::exists(path)) {
    rapidjson::Document doc;
    json::load(path, doc);
    for (const auto& m : doc.GetObject()) {
      const std::string key = m.name.GetString();
      const json::Value& v = m.value;
      if (v.IsBool()) {
        w.set(key, v.GetBool());
      } else if (v.IsInt64()) {
        w.set(key, static_cast<int64_t>(v.GetInt64()));
      } else if (v.IsNumber()) {
        w.set(key, v.GetDouble());
      } else if (v.IsString()) {
        w.set(key, std::string(v.GetString(), v.GetStringLength()));
      } else {
        json::fail("config.json: " + key, "wants a flag, a number or a text");
      }
    }
  }
  writeFile(out / "configs" / "config.plist", w.text());
}

}  // namespace romgen
