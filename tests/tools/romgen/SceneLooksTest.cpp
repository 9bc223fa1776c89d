// The looks of the sample scenes: which nodes and sprites take a framed look, where the look
// sits, and what stays as it was.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "romgen/SceneFileWriter.h"
#include "romgen/SceneLooks.h"

namespace {

// The button look comes first and the window look last, and the scene filter test relies on that
// order: it edits entry 0 and expects the window frame at the back.
std::vector<romgen::SceneLook> looks() {
  romgen::SceneLook button;
  button.frame = "look_button.png";
  button.frameWidth = 40;
  button.frameHeight = 40;
  button.inset = 13;
  button.nodes = {"node_btn*"};
  button.sprites = {"spr_btn"};
  romgen::SceneLook window;
  window.frame = "look_window.png";
  window.frameWidth = 40;
  window.frameHeight = 40;
  window.inset = 11;
  // These names hold no star, so each matches only itself; "node_win" alone would not cover
  // "node_window".
  window.nodes = {"node_win", "node_window", "node_win_slot"};
  // Only a node that already has children takes this look, which is why the childless
  // node_win_slot stays bare below.
  window.filledOnly = true;
  return {button, window};
}

// A scene of the given children under one root node, in the unquoted form of the sources.
std::string scene(const std::string& children) {
  // The comment and the bare keys are not strict JSON, so the text must go through applySceneLooks
  // before rapidjson's default parse can read it. Several children are passed as one string with
  // their commas already in place.
  return "// a scene\n{ version: \"1.0\", root: { object_type: \"Node\", object: { name: \"root\" }, children: [" + children +
         "] } }";
}

// The reference points into the parsed document, which must outlive it. The index is not checked
// here, so tests assert the size first where a missing child is the likely failure.
const rapidjson::Value& child(const rapidjson::Value& tree, rapidjson::SizeType i) { return tree["children"][i]; }
// Sprites and labels keep their name one level deeper, in a nested "node" object, while a plain
// Node holds it directly.
std::string nameOf(const rapidjson::Value& tree) {
  const rapidjson::Value& o = tree["object"];
  return o.HasMember("node") ? o["node"]["name"].GetString() : o["name"].GetString();
}

// A pattern must cover the whole name, so "xnode_btn" fails for want of a leading star. A star may
// also stand for nothing, as "node_btn*" matching "node_btn" shows.
TEST(SceneLooksTest, NamePatterns) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"node_btn*", "node_btn", true},       {"node_btn*", "node_btn_yes", true}, {"node_btn*", "xnode_btn", false},
      {"node_win", "node_win", true},        {"node_win", "node_window", false}, {"*hp_bar*", "window_hp_bar_long", true},
      {"*_plate", "node_slot_1_plate", true}, {"a*b*c", "aXbYbc", true},          {"a*b*c", "aXbYbd", false},
  };
  for (const Case& c : cases) EXPECT_EQ(romgen::matchesPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(SceneLooksTest, AButtonTakesASlicedFrameBehindItsChildrenFillingIt) {
  // The off-centre anchor is deliberate: with the anchor in the middle the look would sit at 0, 0
  // and a wrong offset could go unseen.
  const std::string text = scene(
      "{ object_type: \"Node\", object: { name: \"node_btn_yes\", position: { x: 10, y: 20 }, contentSize: { width: 200, "
      "height: 80 }, anchorPoint: { x: 0, y: 1 } }, children: [ { object_type: \"Label\", object: { node: { name: "
      "\"lab_yes\" }, labelText: \"Yes\" }, children: [] } ] }");
  const std::string dressed = romgen::applySceneLooks(text, looks(), "test");
  rapidjson::Document doc;
  doc.Parse(dressed.c_str());
  ASSERT_FALSE(doc.HasParseError()) << dressed;
  const rapidjson::Value& button = child(doc["root"], 0);
  ASSERT_EQ(button["children"].Size(), 2u);
  const rapidjson::Value& look = child(button, 0);
  EXPECT_EQ(std::string(look["object_type"].GetString()), "Sprite");
  EXPECT_EQ(std::string(look["object"]["spriteFrameName"].GetString()), "look_button.png");
  EXPECT_EQ(look["object"]["spriteType"].GetInt(), 1);
  const rapidjson::Value& node = look["object"]["node"];
  // Positions are from the parent's anchor point (0, 1): the centre is right and down of it.
  EXPECT_EQ(node["position"]["x"].GetFloat(), 100.0f);
  // The centre lies at half the size less the anchor's share: x is (0.5 - 0) * 200 = 100 and y is
  // (0.5 - 1) * 80 = -40. The button's own position of 10, 20 plays no part.
  EXPECT_EQ(node["position"]["y"].GetFloat(), -40.0f);
  EXPECT_EQ(node["contentSize"]["width"].GetFloat(), 200.0f);
  EXPECT_EQ(node["contentSize"]["height"].GetFloat(), 80.0f);
  // The look goes in at index 0 and pushes the label to 1, keeping the frame behind the text.
  EXPECT_EQ(nameOf(child(button, 1)), "lab_yes");
  // The file names the frame's centre, as a sliced sprite needs.
  ASSERT_TRUE(doc.HasMember("spriteFrames"));
  ASSERT_EQ(doc["spriteFrames"].Size(), 1u);
  const rapidjson::Value& rect = doc["spriteFrames"][0]["centerRect"];
  EXPECT_EQ(rect["x"].GetFloat(), 13.0f);
  // An inset of 13 on both sides of the 40 pixel frame leaves 40 - 2 * 13 = 14 for the centre.
  EXPECT_EQ(rect["width"].GetFloat(), 14.0f);
  // The dressed text is still a scene file.
  EXPECT_FALSE(romgen::SceneFileWriter::fromJson(dressed, "test").empty());
}

TEST(SceneLooksTest, SpritesTakeTheFrameAndCoveringSiblingsOneLook) {
  // One label is enough to make a node count as filled for the window look.
  const std::string text = "{ object_type: \"Label\", object: { node: { name: \"lab\" }, labelText: \"A\" }, children: [] }";
  // The order of these seven children matters, since the checks below address them by index.
  // node_btn_tiny is 4 wide, less than the 2 * 13 = 26 its frame's edges need.
  const std::string source = scene(
      "{ object_type: \"Node\", object: { name: \"node_win\", contentSize: { width: 300, height: 200 } }, children: [ " + text +
      " ] },"
      "{ object_type: \"Node\", object: { name: \"node_window\", contentSize: { width: 300, height: 200 } }, children: [ " + text +
      " ] },"
      "{ object_type: \"Node\", object: { name: \"node_win_slot\", contentSize: { width: 300, height: 200 } }, children: [] },"
      "{ object_type: \"Node\", object: { name: \"node_btn_tiny\", contentSize: { width: 4, height: 40 } }, children: [] },"
      "{ object_type: \"Sprite\", object: { node: { name: \"spr_btn\" }, spriteFrameName: \"grey.png\" }, children: [] },"
      "{ object_type: \"Node\", object: { name: \"node_btn_ok\", contentSize: { width: 240, height: 88 }, visible: false }, "
      "children: [ " + text + " ] },"
      "{ object_type: \"Node\", object: { name: \"node_btn_next\", contentSize: { width: 240, height: 88 }, visible: false }, "
      "children: [ " + text + " ] }");
  const std::string dressed = romgen::applySceneLooks(source, looks(), "test");
  rapidjson::Document doc;
  doc.Parse(dressed.c_str());
  ASSERT_FALSE(doc.HasParseError()) << dressed;
  const rapidjson::Value& root = doc["root"];
  EXPECT_EQ(child(root, 0)["children"].Size(), 2u) << "the window takes its look";
  EXPECT_EQ(child(root, 1)["children"].Size(), 1u) << "its frame node over the same rectangle takes none";
  EXPECT_EQ(child(root, 2)["children"].Size(), 0u) << "an empty slot of a filled-only look takes none";
  EXPECT_EQ(child(root, 3)["children"].Size(), 0u) << "a node thinner than a frame's edges takes none";
  EXPECT_EQ(std::string(child(root, 4)["object"]["spriteFrameName"].GetString()), "look_button.png");
  EXPECT_EQ(child(root, 4)["object"]["spriteType"].GetInt(), 1);
  EXPECT_EQ(child(root, 5)["children"].Size(), 2u) << "a hidden button takes its look";
  // Covering siblings share one look only when visible: these two buttons have the same rectangle
  // too, yet both are hidden and each takes its own.
  EXPECT_EQ(child(root, 6)["children"].Size(), 2u) << "so does a hidden one shown instead of it on one rectangle";
  // Each frame is listed once however often it is used: the button frame serves two nodes and a
  // sprite here.
  EXPECT_EQ(doc["spriteFrames"].Size(), 2u);
}

TEST(SceneLooksTest, ALookForSomeScenesLeavesTheSameNameElsewhereAsItIs) {
  std::vector<romgen::SceneLook> all = looks();
  all[0].nodes.push_back("node_skill");
  // The window look names no scenes and so remains in every case, while the button look now needs
  // a scene path that matches.
  all[0].scenes = {"field_menu/*"};
  const std::string source = scene(
      "{ object_type: \"Node\", object: { name: \"node_skill\", contentSize: { width: 150, height: 100 } }, children: [] }");
  struct Case {
    const char* scene;
    unsigned looks;
    bool dressed;
  } cases[] = {{"field_menu/menu_field", 2, true}, {"library/menu_library_02", 1, false}, {"field_menu", 1, false}};
  for (const Case& c : cases) {
    const std::vector<romgen::SceneLook> here = romgen::looksForScene(all, c.scene);
    ASSERT_EQ(here.size(), c.looks) << c.scene;
    EXPECT_EQ(here.back().frame, "look_window.png") << "the order is kept";
    const std::string dressed = romgen::applySceneLooks(source, here, "test");
    if (!c.dressed) {
      // With no matching look the source comes back character for character, its comment and bare
      // keys included, rather than rewritten as JSON.
      EXPECT_EQ(dressed, source) << c.scene;
      continue;
    }
    rapidjson::Document doc;
    doc.Parse(dressed.c_str());
    ASSERT_FALSE(doc.HasParseError()) << dressed;
    // The node has no children of its own, so the single child is the look; the button look is not
    // limited to filled nodes.
    EXPECT_EQ(child(doc["root"], 0)["children"].Size(), 1u) << c.scene;
  }
}

TEST(SceneLooksTest, AScenesWithoutMatchesAndBadScenes) {
  const std::string text = scene("{ object_type: \"Node\", object: { name: \"node_other\", contentSize: { width: 50, height: 50 } }, children: [] }");
  EXPECT_EQ(romgen::applySceneLooks(text, looks(), "test"), text);
  EXPECT_EQ(romgen::applySceneLooks(text, {}, "test"), text);
  // A malformed root is reported by an exception, not passed through like a scene without matches.
  EXPECT_THROW(romgen::applySceneLooks("{ version: \"1.0\", root: { bogus: 1 } }", looks(), "bad.json"), std::runtime_error);
}

}  // namespace
