#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace romgen {

// The look of the sample scenes: data/sample/scene_looks.json names, by node-name patterns
// ("*" any run of characters), which nodes a player sees as framed windows, plates, buttons
// and gauge bars. A matching node with a size gets a sliced sprite of the look's frame behind
// its children, filling it; a matching sprite shows the look's frame, sliced. The frames live
// in a resident sprite sheet, so every menu finds them.
struct SceneLook {
  std::string frame;
  int inset = 8;                        // the frame's edge width kept unstretched, in pixels
  int frameWidth = 0, frameHeight = 0;  // the frame's size in its sheet
  std::vector<std::string> nodes;       // name patterns of plain nodes
  std::vector<std::string> sprites;     // name patterns of sprites
  // Patterns of the scenes ("area/name", as under data/sample/scene) the look is for; none for
  // every scene. A name that is a button in one scene can be a plain line in another.
  std::vector<std::string> scenes;
  // Leaves out nodes without children in the file: slots that the code fills with a widget
  // of its own (which brings its own look) and whose children it counts.
  bool filledOnly = false;
};

std::vector<SceneLook> loadSceneLooks(const std::filesystem::path& file);
bool matchesPattern(const std::string& pattern, const std::string& name);
// The looks that are for the scene "area/name", in their order.
std::vector<SceneLook> looksForScene(const std::vector<SceneLook>& looks, const std::string& scene);

// The scene's readable text (as SceneFileWriter reads it) dressed with the looks, as strict
// JSON; the text unchanged when no look applies. Throws std::runtime_error naming `where`.
std::string applySceneLooks(const std::string& text, const std::vector<SceneLook>& looks, const std::string& where);

}  // namespace romgen
