// Model files from data/sample/model/<name>.json: boxes on an optional skeleton, their
// materials (with a flat-colour texture written beside the model) and bone animations.
// Keys: "file" (the model's path in the data folder), "skeleton" (a bone tree: "id",
// "translate", "children"), "parts" (boxes: "id", "center", "size", "bone"), "nodes"
// ("id", "translate", "rotate_y" in degrees, "scale", "parts" of {"part", "material"}, none for
// a locator, "children"),
// "materials" ("id", "texture", "color" as "RRGGBB"), "animations" ("id", "duration" in
// seconds, "curves" of {"bone", "translate": [[t, x, y, z]...], "rotate": [[t, x, y, z, w]...],
// "scale": ...}). A box whose width is negative is turned inside out: its faces look inward,
// as a sky box around the camera needs (the engine draws no back faces). The custom monsters'
// parts that no source gives are laid out by CustomPartBuilder.cpp.
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "romgen/Builders.h"
#include "romgen/JsonSource.h"
#include "romgen/ModelFileWriter.h"
#include "romgen/PngWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

using W = ModelFileWriter;

std::string text(const json::Value& o, const char* key, const std::string& where) {
  if (!o.IsObject() || !o.HasMember(key) || !o[key].IsString()) json::fail(where, std::string("wants a text \"") + key + "\"");
  return o[key].GetString();
}

std::array<float, 3> triple(const json::Value& o, const char* key, const std::string& where,
                            std::array<float, 3> fallback) {
  if (!o.HasMember(key)) return fallback;
  const json::Value& v = o[key];
  if (!v.IsArray() || v.Size() != 3) json::fail(where, std::string("\"") + key + "\" wants three numbers");
  return {json::real(v[0], where), json::real(v[1], where), json::real(v[2], where)};
}

struct BoneInfo {
  std::string name;
  std::array<float, 3> world;  // bind position: bones carry translations only
};

W::Node readBone(const json::Value& o, const std::array<float, 3>& parentWorld, std::vector<BoneInfo>& bones,
                 const std::string& where) {
  W::Node n;
  n.id = text(o, "id", where);
  n.skeleton = true;
  const auto t = triple(o, "translate", where + " bone " + n.id, {0, 0, 0});
  n.transform = W::translation(t[0], t[1], t[2]);
  const std::array<float, 3> world{parentWorld[0] + t[0], parentWorld[1] + t[1], parentWorld[2] + t[2]};
  bones.push_back({n.id, world});
  if (o.HasMember("children")) {
    for (const auto& c : json::list(o, "children", where).GetArray()) n.children.push_back(readBone(c, world, bones, where));
  }
  return n;
}

W::Node readNode(const json::Value& o, const std::vector<BoneInfo>& bones, const std::string& where);

W::Node& readChildren(const json::Value& o, W::Node& n, const std::string& where) {
  if (o.HasMember("children")) {
    for (const auto& c : json::list(o, "children", where).GetArray()) n.children.push_back(readNode(c, {}, where));
  }
  return n;
}

W::Node readNode(const json::Value& o, const std::vector<BoneInfo>& bones, const std::string& where) {
  W::Node n;
  n.id = text(o, "id", where);
  const auto t = triple(o, "translate", where + " node " + n.id, {0, 0, 0});
  n.transform = W::translation(t[0], t[1], t[2]);
  // A locator may face a direction (degrees about the vertical axis) and carry a size in its
  // axis lengths: translation, then the turn, then the scale.
  const auto sc = triple(o, "scale", where + " node " + n.id, {1, 1, 1});
  float turn = 0.0f;
  if (o.HasMember("rotate_y")) turn = json::real(o["rotate_y"], where + " node " + n.id) * 3.14159265f / 180.0f;
  const float c = std::cos(turn), s = std::sin(turn);
  n.transform[0] = sc[0] * c;
  n.transform[2] = -sc[0] * s;
  n.transform[5] = sc[1];
  n.transform[8] = sc[2] * s;
  n.transform[10] = sc[2] * c;
  // Locators carry no parts.
  if (!o.HasMember("parts")) return readChildren(o, n, where);
  for (const auto& p : json::list(o, "parts", where + " node " + n.id).GetArray()) {
    W::ModelPart part;
    part.partId = text(p, "part", where + " node " + n.id);
    part.materialId = text(p, "material", where + " node " + n.id);
    // A skinned part is bound to every bone at its bind position.
    for (const BoneInfo& b : bones) part.bones.push_back({b.name, W::translation(-b.world[0], -b.world[1], -b.world[2])});
    n.parts.push_back(std::move(part));
  }
  return readChildren(o, n, where);
}

std::vector<W::Key> readKeys(const json::Value& curve, const char* key, std::size_t components, const std::string& where) {
  std::vector<W::Key> keys;
  if (!curve.HasMember(key)) return keys;
  for (const auto& k : json::list(curve, key, where).GetArray()) {
    if (!k.IsArray() || k.Size() != components + 1) {
      json::fail(where, std::string("a \"") + key + "\" key wants a time and " + std::to_string(components) + " numbers");
    }
    W::Key out{json::real(k[0], where), {0, 0, 0, 0}};
    for (std::size_t i = 0; i < components; ++i) out.value[i] = json::real(k[static_cast<rapidjson::SizeType>(i + 1)], where);
    keys.push_back(out);
  }
  return keys;
}

std::uint32_t colour(const std::string& hex, const std::string& where) {
  if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    json::fail(where, "a colour is six hexadecimal digits");
  }
  // writePng takes 0xRRGGBBAA.
  return (static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)) << 8) | 0xFFu;
}

}  // namespace

// The custom monsters' parts the sources do not give (CustomPartBuilder.cpp).
void buildCustomParts(const fs::path& source, const fs::path& out);

void buildModels(const fs::path& source, const fs::path& out) {
  buildCustomParts(source, out);
  const fs::path root = source / "model";
  if (!fs::exists(root)) return;
  std::vector<fs::path> sources;
  for (const auto& e : fs::directory_iterator(root)) {
    if (e.is_regular_file() && e.path().extension() == ".json") sources.push_back(e.path());
  }
  std::sort(sources.begin(), sources.end());
  for (const fs::path& path : sources) {
    rapidjson::Document doc;
    json::load(path, doc);
    const std::string where = path.filename().string();
    W model;
    std::vector<BoneInfo> bones;
    if (doc.HasMember("skeleton")) {
      for (const auto& b : json::list(doc, "skeleton", where).GetArray()) model.nodes.push_back(readBone(b, {0, 0, 0}, bones, where));
    }
    std::map<std::string, int> boneIndex;
    for (std::size_t i = 0; i < bones.size(); ++i) boneIndex[bones[i].name] = static_cast<int>(i);
    W::Mesh mesh;
    mesh.attribs = {{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}};
    if (!bones.empty()) mesh.attribs.insert(mesh.attribs.end(), {{4, W::BLEND_WEIGHT}, {4, W::BLEND_INDEX}});
    for (const auto& p : json::list(doc, "parts", where).GetArray()) {
      const std::string id = text(p, "id", where);
      int bone = -1;
      if (p.HasMember("bone")) {
        const std::string name = text(p, "bone", where + " part " + id);
        const auto it = boneIndex.find(name);
        if (it == boneIndex.end()) json::fail(where + " part " + id, "no bone \"" + name + "\"");
        bone = it->second;
      }
      W::addBox(mesh, id, triple(p, "center", where + " part " + id, {0, 0, 0}),
                triple(p, "size", where + " part " + id, {1, 1, 1}), bone);
    }
    model.meshes.push_back(std::move(mesh));
    for (const auto& n : json::list(doc, "nodes", where).GetArray()) model.nodes.push_back(readNode(n, bones, where));
    const fs::path file = text(doc, "file", where);
    if (doc.HasMember("materials")) {
      for (const auto& m : json::list(doc, "materials", where).GetArray()) {
        W::Material material;
        material.id = text(m, "id", where);
        if (m.HasMember("texture")) {
          const std::string texture = text(m, "texture", where + " material " + material.id);
          const std::uint32_t rgba = m.HasMember("color") ? colour(text(m, "color", where), where) : 0xFFFFFFFFu;
          const fs::path texturePath = file.parent_path() / texture;
          writeFile(out / texturePath, writePng(8, 8, false, rgba));
          material.textures.push_back({"diffuse", texturePath.generic_string(), 2, 0x812F, 0x812F});
        }
        model.materials.push_back(std::move(material));
      }
    }
    if (doc.HasMember("animations")) {
      for (const auto& a : json::list(doc, "animations", where).GetArray()) {
        W::Animation animation;
        animation.id = text(a, "id", where);
        const std::string at = where + " animation " + animation.id;
        if (!a.HasMember("duration")) json::fail(at, "wants a \"duration\"");
        animation.duration = json::real(a["duration"], at);
        for (const auto& c : json::list(a, "curves", at).GetArray()) {
          W::Curve curve;
          curve.bone = text(c, "bone", at);
          if (!boneIndex.count(curve.bone)) json::fail(at, "no bone \"" + curve.bone + "\"");
          curve.translation = readKeys(c, "translate", 3, at);
          curve.rotation = readKeys(c, "rotate", 4, at);
          curve.scale = readKeys(c, "scale", 3, at);
          animation.curves.push_back(std::move(curve));
        }
        model.animations.push_back(std::move(animation));
      }
    }
    try {
      writeFile(out / file, model.bytes());
    } catch (const std::runtime_error& e) {
      json::fail(where, e.what());
    }
  }
}

}  // namespace romgen
