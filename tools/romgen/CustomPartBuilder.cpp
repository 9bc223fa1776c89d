// The custom monsters' part models that data/sample does not give itself. For each body type
// (letters a to f), part variant (00 to 06) and slot (letters a to d) the part "c<t><vv><s>" is
// written as 3D/chara/custom/c<t><vv>/c<t><vv><s>/ with its model file, setting and material:
// a few boxes laid out after the body type's shape, grown and spiked by the variant. Slot a is the
// base of the assembled monster: it stands on a small skeleton and carries the motions the maker's
// preview plays (wait, jump, spin, each a file of its own). Each body type's base model "c<t>"
// (3D/chara/custom/effect/c<t>/) is written too. A part or base whose setting data/sample/files
// already holds is left to its sources.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "romgen/Builders.h"
#include "romgen/ModelFileWriter.h"
#include "romgen/PngWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

using W = ModelFileWriter;
using V3 = std::array<float, 3>;

constexpr int kKinds = 6;
constexpr int kVariants = 7;
constexpr int kSlots = 4;
constexpr float kBodyHeight = 0.5f;  // the body bone above the root

struct Box {
  V3 center;
  V3 size;
};

// Boxes of one slot; a box with a non-zero x stands mirrored on the other side as well.
struct SlotShape {
  std::vector<Box> boxes;
};

// Body types in kind order: beast, bird, dragon, slime, plant, spirit; slots a to d.
const std::array<std::array<SlotShape, kSlots>, kKinds>& shapes() {
  static const std::array<std::array<SlotShape, kSlots>, kKinds> s = {{
      {{{{{{0, 0.55f, 0}, {1.0f, 0.7f, 1.2f}}}},
        {{{{0, 1.2f, 0.55f}, {0.6f, 0.55f, 0.55f}}}},
        {{{{0.35f, 0.12f, 0.4f}, {0.22f, 0.3f, 0.22f}}, {{0.35f, 0.12f, -0.4f}, {0.22f, 0.3f, 0.22f}}}},
        {{{{0, 0.75f, -0.85f}, {0.18f, 0.18f, 0.6f}}}}}},
      {{{{{{0, 0.7f, 0}, {0.8f, 0.8f, 0.8f}}}},
        {{{{0, 1.35f, 0.1f}, {0.5f, 0.5f, 0.5f}}, {{0, 1.3f, 0.45f}, {0.15f, 0.12f, 0.25f}}}},
        {{{{0.65f, 0.8f, 0}, {0.55f, 0.1f, 0.6f}}}},
        {{{{0.2f, 0.15f, 0.1f}, {0.15f, 0.3f, 0.25f}}}}}},
      {{{{{{0, 0.6f, 0}, {1.0f, 0.9f, 1.3f}}}},
        {{{{0, 1.35f, 0.55f}, {0.6f, 0.5f, 0.7f}}}},
        {{{{0, 0.5f, -1.0f}, {0.3f, 0.3f, 0.8f}}, {{0, 0.4f, -1.5f}, {0.18f, 0.18f, 0.35f}}}},
        {{{{0.2f, 1.75f, 0.5f}, {0.1f, 0.35f, 0.1f}}}}}},
      {{{{{{0, 0.35f, 0}, {1.2f, 0.7f, 1.2f}}, {{0, 0.8f, 0}, {0.8f, 0.3f, 0.8f}}}},
        {{{{0, 1.05f, 0}, {0.3f, 0.3f, 0.3f}}}},
        {{{{0.22f, 0.55f, 0.61f}, {0.15f, 0.2f, 0.05f}}}},
        {{{{0, 0.05f, 0}, {1.4f, 0.1f, 1.4f}}}}}},
      {{{{{{0, 1.5f, 0}, {0.9f, 0.4f, 0.9f}}}},
        {{{{0, 0.8f, 0}, {0.25f, 1.0f, 0.25f}}}},
        {{{{0.45f, 0.9f, 0}, {0.5f, 0.1f, 0.3f}}}},
        {{{{0.25f, 0.1f, 0.25f}, {0.15f, 0.2f, 0.15f}}, {{0.25f, 0.1f, -0.25f}, {0.15f, 0.2f, 0.15f}}}}}},
      {{{{{{0, 0.9f, 0}, {0.7f, 0.7f, 0.7f}}}},
        {{{{0, 0.85f, -0.3f}, {1.0f, 0.9f, 0.1f}}}},
        {{{{0.6f, 0.9f, 0}, {0.4f, 0.15f, 0.15f}}}},
        {{{{0, 1.55f, 0}, {0.25f, 0.25f, 0.25f}}, {{0, 0.25f, 0}, {0.4f, 0.1f, 0.4f}}}}}},
  }};
  return s;
}

std::string partName(int kind, int variant, int slot) {
  char name[16];
  std::snprintf(name, sizeof name, "c%c%02d%c", 'a' + kind, variant, 'a' + slot);
  return name;
}

// A tint of its own for each part, light enough to take the maker's colours over it.
std::uint32_t tintOf(int kind, int variant, int slot) {
  const float hue = static_cast<float>((kind * 60 + slot * 97 + variant * 41) % 360) / 60.0f;
  const float c = 0.4f, x = c * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f)), m = 0.5f;
  float rgb[3] = {0, 0, 0};
  const int sector = static_cast<int>(hue) % 6;
  const int order[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};
  rgb[order[sector][0]] = c;
  rgb[order[sector][1]] = x;
  std::uint32_t out = 0;
  for (float v : rgb) out = (out << 8) | static_cast<std::uint32_t>((v + m) * 255.0f);
  return (out << 8) | 0xFFu;
}

// The variant grows the part and gives every other variant a spike on each box.
std::vector<Box> boxesOf(int kind, int variant, int slot) {
  const float grow = 0.85f + 0.05f * static_cast<float>(variant);
  std::vector<Box> out;
  for (const Box& b : shapes()[static_cast<std::size_t>(kind)][static_cast<std::size_t>(slot)].boxes) {
    Box g{b.center, {b.size[0] * grow, b.size[1] * grow, b.size[2] * grow}};
    std::vector<Box> one{g};
    if (variant % 2 == 1) {
      const float spike = 0.1f + 0.02f * static_cast<float>(variant);
      one.push_back({{g.center[0], g.center[1] + g.size[1] / 2 + spike / 2, g.center[2]}, {spike, spike, spike}});
    }
    for (const Box& o : one) {
      out.push_back(o);
      if (o.center[0] != 0.0f) out.push_back({{-o.center[0], o.center[1], o.center[2]}, o.size});
    }
  }
  return out;
}

W::Node skeleton() {
  W::Node root;
  root.id = "root";
  root.skeleton = true;
  W::Node body;
  body.id = "body";
  body.skeleton = true;
  body.transform = W::translation(0, kBodyHeight, 0);
  root.children.push_back(body);
  return root;
}

W::Key turn(float t, float degrees) {
  const float half = degrees * 3.14159265f / 360.0f;
  return {t, {0, std::sin(half), 0, std::cos(half)}};
}

// The three motions of a base part, each a file of its own beside the part.
struct Motion {
  const char* name;
  float seconds;
  bool loop;
};
constexpr Motion kMotions[] = {{"wait", 2.0f, true}, {"jump", 1.0f, false}, {"spin", 1.0f, false}};

W::Animation motion(const Motion& m) {
  W::Animation a;
  a.id = m.name;
  a.duration = m.seconds;
  W::Curve c;
  c.bone = "body";
  const std::string name = m.name;
  if (name == "wait") {
    c.translation = {{0, {0, kBodyHeight, 0, 0}}, {1.0f, {0, kBodyHeight + 0.06f, 0, 0}}, {2.0f, {0, kBodyHeight, 0, 0}}};
  } else if (name == "jump") {
    c.translation = {{0, {0, kBodyHeight, 0, 0}}, {0.4f, {0, kBodyHeight + 0.45f, 0, 0}}, {1.0f, {0, kBodyHeight, 0, 0}}};
  } else {
    c.rotation = {turn(0, 0), turn(0.33f, 120), turn(0.66f, 240), turn(1.0f, 360)};
  }
  a.curves.push_back(std::move(c));
  return a;
}

std::string materialText(bool skinned) {
  std::string t = "# A custom monster part: its constant colour comes from the maker's colours.\nprogram custom_part\n";
  if (skinned) t += "skinned\n";
  return t + "uniform u_constant_color1\nuniform u_diffuse_alpha\nuniform u_color_tone\n";
}

std::string settingText(const std::string& name, bool base) {
  std::string t = "{\n  \"ModelID\": \"" + name + "\",\n  \"Material\": [\n    {\n      \"mesh\": \"" + name +
                  "\",\n      \"ObjectMaterial\": \"" + name +
                  "_mat\",\n      \"MaterialFile\": \"custom.material\",\n      \"ShadowCaster\": \"true\"\n    }\n  ]";
  if (base) {
    t += ",\n  \"SkeletalAnime\": [\n";
    for (std::size_t i = 0; i < std::size(kMotions); ++i) {
      const Motion& m = kMotions[i];
      t += std::string("    {\"AnimeName\": \"") + m.name + "\", \"AnimeFile\": \"" + name + "_" + m.name +
           "\", \"StartFrame\": 0, \"EndFrame\": " + std::to_string(static_cast<int>(m.seconds * 30.0f)) +
           ", \"LoopMode\": \"" + (m.loop ? "true" : "false") + "\"}" + (i + 1 < std::size(kMotions) ? ",\n" : "\n");
    }
    // The preview cycles entries 0, 2, 3 and 5; the encyclopedia 1, 3, 5 and 0.
    const char* list[6] = {"wait", "wait", "jump", "spin", "wait", "wait"};
    t += "  ],\n  \"AnimeList\": [\n";
    for (int i = 0; i < 6; ++i) {
      t += "    {\"Index\": " + std::to_string(i) + ", \"Name\": \"" + list[i] + "\", \"SkeltalAnime\": \"" + name + "_" +
           list[i] + "\"}" + (i < 5 ? ",\n" : "\n");
    }
    t += "  ]";
  }
  return t + "\n}\n";
}

void writePart(const fs::path& out, int kind, int variant, int slot) {
  const std::string name = partName(kind, variant, slot);
  const fs::path folder = fs::path("3D/chara/custom") / name.substr(0, 4) / name;
  const bool base = slot == 0;
  W model;
  W::Mesh mesh;
  mesh.attribs = {{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}};
  if (base) {
    mesh.attribs.insert(mesh.attribs.end(), {{4, W::BLEND_WEIGHT}, {4, W::BLEND_INDEX}});
    model.nodes.push_back(skeleton());
  }
  W::Node node;
  node.id = name;
  int i = 0;
  for (const Box& b : boxesOf(kind, variant, slot)) {
    const std::string part = name + "_p" + std::to_string(i++);
    W::addBox(mesh, part, b.center, b.size, base ? 1 : -1);
    W::ModelPart p{part, name + "_mat", {}};
    // Skinned boxes hang from the body bone.
    if (base) p.bones = {{"root", W::kIdentity}, {"body", W::translation(0, -kBodyHeight, 0)}};
    node.parts.push_back(std::move(p));
  }
  model.meshes.push_back(std::move(mesh));
  model.nodes.push_back(std::move(node));
  const fs::path texture = folder / (name + ".png");
  writeFile(out / texture, writePng(8, 8, false, tintOf(kind, variant, slot)));
  model.materials.push_back({name + "_mat", {{"diffuse", texture.generic_string(), 2, 0x812F, 0x812F}}});
  writeFile(out / folder / (name + ".c3b"), model.bytes());
  writeFile(out / folder / (name + ".json"), settingText(name, base));
  writeFile(out / folder / "custom.material", materialText(base));
  if (!base) return;
  for (const Motion& m : kMotions) {
    W animation;
    animation.nodes.push_back(skeleton());
    animation.animations.push_back(motion(m));
    writeFile(out / folder / (name + "_" + m.name + ".c3b"), animation.bytes());
  }
}

// The small light a body type's monster carries above it, always facing the camera.
void writeBase(const fs::path& out, int kind) {
  const std::string name = std::string("c") + static_cast<char>('a' + kind);
  const fs::path folder = fs::path("3D/chara/custom/effect") / name;
  W model;
  W::Mesh mesh;
  mesh.attribs = {{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}};
  W::addBox(mesh, name + "_part", {0, 1.8f, 0}, {0.2f, 0.2f, 0.2f});
  model.meshes.push_back(std::move(mesh));
  W::Node node;
  node.id = name;
  node.parts.push_back({name + "_part", name + "_mat", {}});
  model.nodes.push_back(std::move(node));
  const fs::path texture = folder / (name + ".png");
  writeFile(out / texture, writePng(8, 8, false, 0xFFFFFFFFu));
  model.materials.push_back({name + "_mat", {{"diffuse", texture.generic_string(), 2, 0x812F, 0x812F}}});
  writeFile(out / folder / (name + ".c3b"), model.bytes());
  writeFile(out / folder / (name + ".json"),
            "{\n  \"ModelID\": \"" + name + "\",\n  \"Material\": [\n    {\n      \"mesh\": \"" + name +
                "\",\n      \"ObjectMaterial\": \"" + name +
                "_mat\",\n      \"MaterialFile\": \"custom.material\",\n      \"ShadowCaster\": \"false\"\n    }\n  ],\n"
                "  \"Billboard\": [\n    {\n      \"NodeName\": \"" + name +
                "\",\n      \"BillboardMode\": \"WorldViewpoint\"\n    }\n  ]\n}\n");
  writeFile(out / folder / "custom.material", materialText(false));
}

}  // namespace

void buildCustomParts(const fs::path& source, const fs::path& out) {
  const fs::path given = source / "files" / "3D" / "chara" / "custom";
  for (int kind = 0; kind < kKinds; ++kind) {
    const std::string base = std::string("c") + static_cast<char>('a' + kind);
    if (!fs::exists(given / "effect" / base / (base + ".json"))) writeBase(out, kind);
    for (int variant = 0; variant < kVariants; ++variant) {
      for (int slot = 0; slot < kSlots; ++slot) {
        const std::string name = partName(kind, variant, slot);
        if (fs::exists(given / name.substr(0, 4) / name / (name + ".json"))) continue;
        writePart(out, kind, variant, slot);
      }
    }
  }
}

}  // namespace romgen
