// "Param/OnlineForeignMaster/default_NN.bin" from data/sample/param/default_masters.json: the
// masters met in the field when the online service returns too few, one file per master in
// list order.
#include <cstdio>
#include <string>

#include <rapidjson/document.h>

#include "romgen/Builders.h"
#include "romgen/JsonSource.h"
#include "romgen/MasterProfileSource.h"
#include "romgen/MasterProfileWriter.h"

namespace romgen {

namespace fs = std::filesystem;

void buildMasters(const fs::path& source, const fs::path& out) {
  const fs::path file = source / "param" / "default_masters.json";
  if (!fs::exists(file)) return;
  rapidjson::Document doc;
  json::load(file, doc);
  const std::string name = file.filename().string();
  const json::Value& masters = json::list(doc, "masters", name);
  if (masters.Size() > 100) json::fail(name, "more than 100 masters");
  for (rapidjson::SizeType i = 0; i < masters.Size(); ++i) {
    char path[64];
    std::snprintf(path, sizeof path, "Param/OnlineForeignMaster/default_%02u.bin", static_cast<unsigned>(i));
    const std::string where = name + " masters " + std::to_string(i);
    writeFile(out / path, MasterProfileWriter::bytes(masterProfileOf(masters[i], where)));
  }
}

}  // namespace romgen
