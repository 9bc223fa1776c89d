// Scene files of the menus: data/sample/scene/<area>/<name>.json (the JSON form of
// SceneFileWriter) becomes 2D/scene/<area>/kz_<name>.ccreator. The navigation maps (area
// "map") are looked up by their navigation name and keep it: 2D/scene/map/<name>.ccreator, as
// does the giant monster's map icon. Each scene is dressed with the looks of
// data/sample/scene_looks.json (SceneLooks.h).
#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Builders.h"
#include "SceneFileWriter.h"
#include "SceneLooks.h"

namespace romgen {

namespace fs = std::filesystem;

void buildScenes(const fs::path& source, const fs::path& out) {
  const fs::path root = source / "scene";
  if (!fs::exists(root)) return;
  std::vector<fs::path> sources;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file() && e.path().extension() == ".json") sources.push_back(e.path());
  }
  std::sort(sources.begin(), sources.end());
  const std::vector<SceneLook> looks = loadSceneLooks(source / "scene_looks.json");
  for (const fs::path& json : sources) {
    std::ifstream f(json, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + json.string());
    std::ostringstream text;
    text << f.rdbuf();
    const fs::path area = fs::relative(json.parent_path(), root);
    const std::string prefix = area == "map" || area == "dedazaduzi_map_icon" ? "" : "kz_";
    const fs::path target = out / "2D" / "scene" / area / (prefix + json.stem().string() + ".ccreator");
    const std::string scene = (area / json.stem()).generic_string();
    writeFile(target, SceneFileWriter::fromJson(applySceneLooks(text.str(), looksForScene(looks, scene), json.string()),
                                                json.string()));
  }
}

}  // namespace romgen
