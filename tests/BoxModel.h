/*
 * Builds a small box monster in memory and writes it out as the set of files a model loader reads:
 * model, animations, materials and JSON settings. model() is the base, animation() adds one curve
 * to a full copy of it, and write() passes all files to a callback that does the storing. The
 * parts are tied together by name alone, so a node, material or file renamed in one function has
 * to be renamed in the settings, the animation texts and write() as well.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Resource/Manager.h"
#include "romgen/ModelFileWriter.h"

namespace boxmodel {

using W = romgen::ModelFileWriter;

// The box monster in the test's data folder: a skeleton root > body > head, two skinned
// boxes of node "m_box" (materials m_box_body and m_box_head) and an unskinned child node
// "glow" (m_box_glow); a 2 s looping "wait" and a 1 s "attack" in files of
// their own; material files and settings with a billboard and a bone-trace billboard.
inline W model() {
  W m;
  W::Node root{"root", true, W::translation(0, 0, 0), {}, {}};
  W::Node body{"body", true, W::translation(0, 0.5f, 0), {}, {}};
  // Nodes are copied when they are added to a parent, so head goes into body before body goes into
  // root, and root into the model last. A child added to body later would not reach the model.
  body.children.push_back({"head", true, W::translation(0, 0.7f, 0), {}, {}});
  root.children.push_back(body);
  m.nodes.push_back(root);
  W::Mesh skinned;
  skinned.attribs = {{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}, {4, W::BLEND_WEIGHT}, {4, W::BLEND_INDEX}};
  // The last arguments, 1 and 2, match the places of body and head in the bones list below, where
  // root is 0.
  W::addBox(skinned, "body_part", {0, 0.5f, 0}, {1, 1, 0.8f}, 1);
  W::addBox(skinned, "head_part", {0, 1.45f, 0}, {0.7f, 0.7f, 0.7f}, 2);
  m.meshes.push_back(skinned);
  W::Mesh flat;
  flat.attribs = {{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}};
  W::addBox(flat, "glow_part", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
  m.meshes.push_back(flat);
  // These matrices undo the rest position of the bones. The body stands at 0.5, so it gets -0.5;
  // the head stands at 0.5 + 0.7 = 1.2, so it gets -1.2. Moving a node above means changing its
  // matrix here too.
  const std::vector<W::Bone> bones = {{"root", W::kIdentity},
                                      {"body", W::translation(0, -0.5f, 0)},
                                      {"head", W::translation(0, -1.2f, 0)}};
  W::Node owner{"m_box", false, W::kIdentity, {}, {}};
  owner.parts.push_back({"body_part", "m_box_body", bones});
  owner.parts.push_back({"head_part", "m_box_head", bones});
  W::Node glow{"glow", false, W::translation(0, 2, 0), {}, {}};
  // The empty bones list goes with the flat mesh, which has no blend weights or indices.
  glow.parts.push_back({"glow_part", "m_box_glow", {}});
  owner.children.push_back(glow);
  m.nodes.push_back(owner);
  return m;
}

inline W animation(const std::string& id, float duration) {
  W m = model();
  W::Animation a;
  a.id = id;
  a.duration = duration;
  // The first key equals the body's own height of 0.5, so the animation starts from the rest pose
  // and lifts the body by 0.1 by its end.
  a.curves.push_back({"body", {{0, {0, 0.5f, 0, 0}}, {duration, {0, 0.6f, 0, 0}}}, {}, {}});
  m.animations.push_back(a);
  return m;
}

constexpr const char* kFolder = "3D/chara/m_box";

inline const char* settings() {
  // The frame ranges match the lengths that write() gives the clips at 30 frames a second: 60
  // frames for the 2 s wait, 30 for the 1 s attack. The last material entry names a mesh that
  // model() does not have. AnimeList puts index 1 before index 0, so position and index differ,
  // and it refers to skeletal and material clips by file name but to the visibility clip by its
  // AnimeName.
  return R"({
  "ModelID": "m_box",
  "Material": [
    {"mesh": "m_box", "ObjectMaterial": "m_box_body", "MaterialFile": "m_box_body.material",
     "sampler0": {"MatrixMode": "DccMaya", "TranslateS": 0.25, "TranslateT": 0.5, "ScaleS": 1, "ScaleT": 1}},
    {"mesh": "m_box", "ObjectMaterial": "m_box_head", "MaterialFile": "m_box_head.material",
     "RenderPriority": 3, "ShadowCaster": "true"},
    {"mesh": "glow", "ObjectMaterial": "m_box_glow", "MaterialFile": "m_box_glow.material",
     "Transparent": "true", "InheritTransform": "false"},
    {"mesh": "nothing", "ObjectMaterial": "none", "MaterialFile": "none.material"}
  ],
  "SkeletalAnime": [
    {"AnimeName": "wait", "AnimeFile": "m_box_wait", "StartFrame": 0, "EndFrame": 60, "LoopMode": "true"},
    {"AnimeName": "attack", "AnimeFile": "m_box_attack", "StartFrame": 0, "EndFrame": 30, "LoopMode": "false"}
  ],
  "MaterialAnime": [
    {"AnimeName": "glow", "AnimeFile": "m_box_glow", "StartFrame": 0, "EndFrame": 60, "LoopMode": "true"}
  ],
  "VisibilityAnime": [
    {"AnimeName": "blink", "AnimeFile": "m_box_blink", "StartFrame": 0, "EndFrame": 30, "LoopMode": "true"}
  ],
  "AnimeList": [
    {"Index": 1, "Name": "attack", "SkeltalAnime": "m_box_attack"},
    {"Index": 0, "Name": "wait", "SkeltalAnime": "m_box_wait", "MaterialAnime": "m_box_glow",
     "VisibilityAnime": "blink"}
  ],
  "Billboard": [
    {"NodeName": "glow", "BillboardMode": "World"},
    {"NodeName": "head_mesh", "BillboardMode": "Screen"}
  ]
})";
}

// Moves the body's texture along X from 0 to 1 in 60 frames, so frame 30 gives 0.5.
inline const char* materialAnim() {
  return R"({"MaterialAnimations": [
    {"Type": "UVScroll", "FloatCurve": "X", "Pram": 0, "Name": "m_box_body", "StartFrame": 0, "EndFrame": 60,
     "Frames": [{"Frame": 0, "Value": 0, "Type": "Linear"}, {"Frame": 60, "Value": 1, "Type": "Linear"}]}]})";
}

// Step keys hold their value until the next key: the glow shows from frame 0 and is hidden from
// frame 25 to the end at 30.
inline const char* visibilityAnim() {
  return R"({"VisibilityAnimations": [
    {"Name": "glow", "StartFrame": 0, "EndFrame": 30,
     "Frames": [{"Frame": 0, "Value": 1, "Type": "Step"}, {"Frame": 25, "Value": 0, "Type": "Step"}]}]})";
}

// Writes the box monster under `folder` (named `name`) of the fixture's data folder.
using Writer = std::function<void(const std::string& name, const std::string& bytes)>;

// Built from a range, so zero bytes inside the model data are kept and do not end the string.
inline std::string text(const std::vector<unsigned char>& b) { return std::string(b.begin(), b.end()); }

inline void write(const Writer& t, const std::string& folder = kFolder,
                  const std::string& name = "m_box", const std::string& settingsText = settings()) {
  // The model and the settings take their file names from `name`; the other files keep their m_box
  // names because the settings refer to them. A name such as m_box_wait or m_box_glow would
  // collide with one of those files, and the later write would replace the earlier one.
  t(folder + "/" + name + ".c3b", text(model().bytes()));
  t(folder + "/m_box_wait.c3b", text(animation("wait", 2.0f).bytes()));
  t(folder + "/m_box_attack.c3b", text(animation("attack", 1.0f).bytes()));
  const std::string all =
      "uniform u_camera_direction\nuniform u_camera_position\nuniform u_camera_near\nuniform u_camera_far\n"
      "uniform u_fogFactorTable\nuniform u_fogColor\nuniform u_fogStart\nuniform u_fogEnd\n"
      "uniform u_constant_color4\nuniform u_user_diffuse\nuniform u_constant_color1\n"
      "uniform u_sphere_mapping_scale\nuniform u_color_tone\nuniform u_diffuse_alpha\n"
      "uniform u_texture_coord_matrix\n";
  // The body lists the full set of uniforms, the head two of them and the glow a single one, so
  // the three materials differ in what they can be given. The glow has no "skinned" line, in
  // keeping with its mesh.
  t(folder + "/m_box_body.material", "skinned\n" + all);
  t(folder + "/m_box_head.material", "skinned\nuniform u_diffuse_alpha\nuniform u_color_tone\n");
  t(folder + "/m_box_glow.material", "# the glow keeps to the fog\nuniform u_fogColor\n");
  t(folder + "/none.material", "");
  t(folder + "/" + name + ".json", settingsText);
  t(folder + "/m_box_glow.json", materialAnim());
  t(folder + "/m_box_blink.json", visibilityAnim());
}

}  // namespace boxmodel
