/*
 * Dresses scene JSON with frame sprites chosen by name patterns. The looks are loaded from a file
 * and narrowed to one scene; applySceneLooks then turns the scene into strict JSON, lets Dresser
 * change the tree from the root down, and lists the frames of the looks it used. The first
 * matching look wins, so their order in the file matters. A scene that no look touches comes back
 * as its original text.
 */
#include "SceneLooks.h"

#include <flatbuffers/idl.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <stdexcept>

#include "JsonSource.h"
#include "Tovix2dEx/creator/SceneFile_bfbs_generated.h"

namespace romgen {

namespace {

// The smallest width and height at which a plain node takes a look. Sprites are not held to it.
constexpr float kMinSide = 8.0f;
constexpr const char* kLookName = "look";

using Allocator = rapidjson::Document::AllocatorType;

// A missing key gives an empty list. For nodes and sprites that matches nothing, but looksForScene
// takes an empty scenes list as every scene.
std::vector<std::string> names(const json::Value& o, const char* key, const std::string& where) {
  std::vector<std::string> out;
  if (!o.HasMember(key)) return out;
  const json::Value& list = json::list(o, key, where);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    if (!list[i].IsString()) json::fail(where + "." + key, "wants name patterns (strings)");
    out.emplace_back(list[i].GetString());
  }
  return out;
}

// Falls back to dflt for a missing value as well as a wrong type, which is needed because the
// scene text leaves out scalars at their schema default.
float member(const json::Value& o, const char* key, float dflt) {
  return o.IsObject() && o.HasMember(key) && o[key].IsNumber() ? o[key].GetFloat() : dflt;
}

// Returns the first look with a matching pattern, so a narrow pattern has to come before a broad
// one. The pointer leads into the looks vector, which must stay unchanged while it is in use.
const SceneLook* lookOf(const std::vector<SceneLook>& looks, const std::string& name, bool sprite) {
  for (const SceneLook& look : looks) {
    for (const std::string& p : sprite ? look.sprites : look.nodes) {
      if (matchesPattern(p, name)) return &look;
    }
  }
  return nullptr;
}

rapidjson::Value point(float x, float y, Allocator& a) {
  rapidjson::Value v(rapidjson::kObjectType);
  v.AddMember("x", x, a);
  v.AddMember("y", y, a);
  return v;
}

// The node table of a tree entry (a plain node is its object, the others hold it under "node").
json::Value* nodeTable(json::Value& tree, std::string* type) {
  // On this return the type is not set, so callers have to test the pointer before trusting it.
  if (!tree.HasMember("object") || !tree["object"].IsObject()) return nullptr;
  *type = tree.HasMember("object_type") && tree["object_type"].IsString() ? tree["object_type"].GetString() : "Node";
  json::Value& object = tree["object"];
  if (*type == "Node") return &object;
  return object.HasMember("node") && object["node"].IsObject() ? &object["node"] : nullptr;
}

bool hasChildren(const json::Value& tree) {
  return tree.HasMember("children") && tree["children"].IsArray() && !tree["children"].Empty();
}

// Tells whether a direct child sprite will take a look of its own, in which case the parent takes
// none and the frame is not drawn twice. Deeper descendants are not examined.
bool hasLookedSprite(const json::Value& tree, const std::vector<SceneLook>& looks) {
  if (!tree.HasMember("children") || !tree["children"].IsArray()) return false;
  for (const json::Value& child : tree["children"].GetArray()) {
    if (!child.HasMember("object_type") || std::string(child["object_type"].GetString()) != "Sprite") continue;
    const json::Value& node = child["object"]["node"];
    if (node.HasMember("name") && node["name"].IsString() && lookOf(looks, node["name"].GetString(), true) != nullptr) {
      return true;
    }
  }
  return false;
}

// Walks the tree and changes it in place, noting in used each look it applied so that
// applySceneLooks can declare the frames.
struct Dresser {
  const std::vector<SceneLook>& looks;
  Allocator& a;
  std::vector<const SceneLook*> used;

  // Comparing addresses is enough, since all the pointers lead into the one looks vector. Each
  // look is kept once, however many nodes take it.
  void use(const SceneLook* look) {
    for (const SceneLook* u : used) {
      if (u == look) return;
    }
    used.push_back(look);
  }

  // True when the node itself took a look behind its children.
  bool visit(json::Value& tree, bool covered = false) {
    bool added = false;
    std::string type;
    json::Value* node = nodeTable(tree, &type);
    if (node != nullptr && node->HasMember("name") && (*node)["name"].IsString()) {
      const std::string name = (*node)["name"].GetString();
      // A node without contentSize counts as 0 by 0 and so fails the kMinSide test.
      const json::Value* size = node->HasMember("contentSize") ? &(*node)["contentSize"] : nullptr;
      const float w = size != nullptr ? member(*size, "width", 0.0f) : 0.0f;
      const float h = size != nullptr ? member(*size, "height", 0.0f) : 0.0f;
      if (type == "Sprite") {
        if (const SceneLook* look = lookOf(looks, name, true)) {
          json::Value& object = tree["object"];
          // AddMember does not replace an existing key, so the old values are removed first;
          // otherwise the object would hold each key twice.
          object.RemoveMember("spriteFrameName");
          object.RemoveMember("spriteType");
          object.AddMember("spriteFrameName", rapidjson::Value(look->frame.c_str(), a), a);
          object.AddMember("spriteType", 1, a);
          use(look);
        }
      } else if (type == "Node" && !covered && w >= kMinSide && h >= kMinSide && !hasLookedSprite(tree, looks)) {
        const SceneLook* look = lookOf(looks, name, false);
        // A filled-only look that matches a childless node ends the search: the node stays bare
        // even if a later look would match too.
        if (look != nullptr && look->filledOnly && !hasChildren(tree)) look = nullptr;
        if (look != nullptr) {
          addLook(tree, *node, *look, w, h);
          use(look);
          added = true;
        }
      }
    }
    // A sprite just inserted by addLook is now the first child and is walked as well, so the
    // sprite patterns are also tried on its name.
    if (tree.HasMember("children") && tree["children"].IsArray()) {
      // Siblings that cover one rectangle (a window and its frame node) take one look: the
      // later one would hide what the earlier one holds. Siblings hidden in the file are
      // alternatives the code shows one at a time (the buttons of a box), so each keeps its own.
      std::vector<std::string> covered;
      for (json::Value& child : tree["children"].GetArray()) {
        const std::string rect = hiddenInFile(child) ? std::string() : rectangleOf(child);
        const bool seen = !rect.empty() && std::find(covered.begin(), covered.end(), rect) != covered.end();
        // A rectangle is recorded only when the child really took a look. If two siblings both lie
        // at 0,0 with 300 by 200, the second is covered only when the first was dressed; its own
        // children are visited either way.
        if (visit(child, seen) && !rect.empty()) covered.push_back(rect);
      }
    }
    return added;
  }

  // A node without "visible" counts as shown.
  static bool hiddenInFile(json::Value& tree) {
    std::string type;
    const json::Value* node = nodeTable(tree, &type);
    return node != nullptr && node->HasMember("visible") && (*node)["visible"].IsBool() && !(*node)["visible"].GetBool();
  }

  // Makes a text key from position and size, to be compared among siblings only, as positions are
  // relative to the parent. An empty key means the entry takes no part in the comparison.
  static std::string rectangleOf(json::Value& tree) {
    std::string type;
    json::Value* node = nodeTable(tree, &type);
    if (node == nullptr || type != "Node" || !node->HasMember("contentSize")) return "";
    const json::Value* pos = node->HasMember("position") ? &(*node)["position"] : nullptr;
    const json::Value& size = (*node)["contentSize"];
    return std::to_string(pos != nullptr ? member(*pos, "x", 0.0f) : 0.0f) + "," +
           std::to_string(pos != nullptr ? member(*pos, "y", 0.0f) : 0.0f) + "," + std::to_string(member(size, "width", 0.0f)) +
           "," + std::to_string(member(size, "height", 0.0f));
  }

  // A sliced sprite filling the node, drawn first (behind the node's own children).
  void addLook(json::Value& tree, const json::Value& node, const SceneLook& look, float w, float h) {
    const json::Value* anchor = node.HasMember("anchorPoint") ? &node["anchorPoint"] : nullptr;
    const float ax = anchor != nullptr ? member(*anchor, "x", 0.0f) : 0.0f;
    const float ay = anchor != nullptr ? member(*anchor, "y", 0.0f) : 0.0f;
    rapidjson::Value table(rapidjson::kObjectType);
    table.AddMember("name", rapidjson::Value(kLookName, a), a);
    // The offset runs from the node's anchor to its centre. A 200 by 100 node gives (100, 50) with
    // anchor (0, 0), and (0, 0) with anchor (0.5, 0.5).
    table.AddMember("position", point((0.5f - ax) * w, (0.5f - ay) * h, a), a);
    rapidjson::Value extent(rapidjson::kObjectType);
    extent.AddMember("width", w, a);
    extent.AddMember("height", h, a);
    table.AddMember("contentSize", extent, a);
    table.AddMember("anchorPoint", point(0.5f, 0.5f, a), a);
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("node", table, a);
    object.AddMember("spriteFrameName", rapidjson::Value(look.frame.c_str(), a), a);
    object.AddMember("spriteType", 1, a);
    rapidjson::Value sprite(rapidjson::kObjectType);
    sprite.AddMember("object_type", "Sprite", a);
    sprite.AddMember("object", object, a);
    sprite.AddMember("children", rapidjson::Value(rapidjson::kArrayType), a);
    if (!tree.HasMember("children") || !tree["children"].IsArray()) {
      tree.RemoveMember("children");
      // For a plain node, the node parameter is itself a member of tree, and adding a member can
      // move the others in memory. It must not be read after this point.
      tree.AddMember("children", rapidjson::Value(rapidjson::kArrayType), a);
    }
    json::Value& children = tree["children"];
    // An empty place is pushed at the end and swapped step by step to the front: [A, B, _] becomes
    // [A, _, B], then [_, A, B]. The existing children keep their order.
    children.PushBack(rapidjson::Value(rapidjson::kObjectType), a);
    for (rapidjson::SizeType i = children.Size() - 1; i > 0; --i) children[i].Swap(children[i - 1]);
    children[0].Swap(sprite);
  }
};

}  // namespace

// Matches the whole name, with * standing for any run of characters, even none. Only the latest
// star is remembered for going back.
bool matchesPattern(const std::string& pattern, const std::string& name) {
  std::size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (star != std::string::npos) {
      // After a mismatch the latest star takes in one more character and matching resumes behind
      // it. With "a*bc" on "abbc", the star first takes nothing, fails at the second b, then takes
      // the first b and succeeds.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<SceneLook> looksForScene(const std::vector<SceneLook>& looks, const std::string& scene) {
  std::vector<SceneLook> out;
  for (const SceneLook& look : looks) {
    const bool here = look.scenes.empty() || std::any_of(look.scenes.begin(), look.scenes.end(),
                                                         [&](const std::string& p) { return matchesPattern(p, scene); });
    if (here) out.push_back(look);
  }
  return out;
}

std::vector<SceneLook> loadSceneLooks(const std::filesystem::path& file) {
  std::vector<SceneLook> looks;
  // Without the file there are no looks, and applySceneLooks then hands every scene back
  // unchanged.
  if (!std::filesystem::exists(file)) return looks;
  rapidjson::Document doc;
  json::load(file, doc);
  const std::string where = file.string();
  const json::Value& list = json::list(doc, "looks", where);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const std::string at = where + " look " + std::to_string(i);
    const json::Value& o = list[i];
    if (!o.IsObject() || !o.HasMember("frame") || !o["frame"].IsString()) json::fail(at, "wants an object with a \"frame\"");
    SceneLook look;
    look.frame = o["frame"].GetString();
    look.frameWidth = static_cast<int>(json::field(o, "frame_width", at, 1, 4096, 32));
    look.frameHeight = static_cast<int>(json::field(o, "frame_height", at, 1, 4096, 32));
    // The limit leaves at least one pixel between the insets, so the frame's size has to be read
    // first. A side of 32 allows 15, leaving 2; a side of 33 allows 16, leaving 1.
    look.inset = static_cast<int>(json::field(o, "inset", at, 0, (std::min(look.frameWidth, look.frameHeight) - 1) / 2, 8));
    look.nodes = names(o, "nodes", at);
    look.sprites = names(o, "sprites", at);
    look.scenes = names(o, "scenes", at);
    if (o.HasMember("filled_only")) {
      if (!o["filled_only"].IsBool()) json::fail(at, "\"filled_only\" wants true or false");
      look.filledOnly = o["filled_only"].GetBool();
    }
    looks.push_back(std::move(look));
  }
  return looks;
}

std::string applySceneLooks(const std::string& text, const std::vector<SceneLook>& looks, const std::string& where) {
  if (looks.empty()) return text;
  flatbuffers::Parser parser;
  if (!parser.Deserialize(creator::buffers::SceneFileBinarySchema::data(),
                          creator::buffers::SceneFileBinarySchema::size())) {
    throw std::runtime_error("scene-file schema: " + parser.error_);
  }
  // The source may have unquoted keys and comments, which RapidJSON refuses by default, so it goes
  // through the schema parser and back to text first.
  if (!parser.ParseJson(text.c_str(), where.c_str())) throw std::runtime_error(where + ": " + parser.error_);
  // Set only after parsing, because strict mode would also refuse unquoted keys in the input.
  parser.opts.strict_json = true;
  parser.opts.output_default_scalars_in_json = false;
  std::string strict;
  if (!flatbuffers::GenerateText(parser, parser.builder_.GetBufferPointer(), &strict)) {
    throw std::runtime_error(where + ": the scene cannot be written back as text");
  }
  rapidjson::Document doc;
  doc.Parse(strict.c_str());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("root")) {
    throw std::runtime_error(where + ": the scene's text form does not read back");
  }
  Dresser dresser{looks, doc.GetAllocator(), {}};
  dresser.visit(doc["root"]);
  if (dresser.used.empty()) return text;
  Allocator& a = doc.GetAllocator();
  // A list already in the scene is kept, and the new entries go behind it.
  if (!doc.HasMember("spriteFrames")) doc.AddMember("spriteFrames", rapidjson::Value(rapidjson::kArrayType), a);
  for (const SceneLook* look : dresser.used) {
    rapidjson::Value entry(rapidjson::kObjectType);
    entry.AddMember("frameName", rapidjson::Value(look->frame.c_str(), a), a);
    rapidjson::Value rect(rapidjson::kObjectType);
    // The centre is what remains inside the inset on all four sides: a 32 by 32 frame with inset 8
    // gives x 8, y 8, width 16 and height 16.
    rect.AddMember("x", look->inset, a);
    rect.AddMember("y", look->inset, a);
    rect.AddMember("width", look->frameWidth - 2 * look->inset, a);
    rect.AddMember("height", look->frameHeight - 2 * look->inset, a);
    entry.AddMember("centerRect", rect, a);
    doc["spriteFrames"].PushBack(entry, a);
  }
  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> writer(out);
  doc.Accept(writer);
  return out.GetString();
}

}  // namespace romgen
