/*
 * Checks CreatorReader from the bytes of a scene file to the finished node tree: which files it
 * refuses, how fields and defaults reach nodes, where children are placed, and where clips and
 * colliders go. The fixture's load() writes a scene from JSON, opens it and calls setup(); build()
 * goes on to createTree(). Clips and colliders are gathered while the tree is built, in managers
 * read back through the reader or passed in by the caller. getSceneGraph() also attaches the
 * reader's managers to the root and starts collisions. The last test covers two static path
 * functions, for which no engine is needed.
 */
#include "Tovix2dEx/creator/CreatorReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../EngineFixture.h"
#include "../SceneJson.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/creator/ColliderManager.h"
#include "Tovix2dEx/creator/SceneFile_generated.h"
#include "romgen/PngWriter.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/ui/Button.h"

namespace {

using creator::CreatorReader;
using testing::HasSubstr;
using Tovix2dEx::test::kind;
using Tovix2dEx::test::plain;
using Tovix2dEx::test::sceneFile;
using tovix2d::Node;
using tovix2d::Vec2;

class CreatorReaderTest : public Tovix2dEx::test::EngineTest {
protected:
  // Returns null for a refused file, and setup() is then skipped. Tests that change the frame size
  // must do so before this call, since setup() applies the file's resolution settings to the view.
  CreatorReader* load(const std::string& json, const std::string& name = "2D/scene/test/kz_test.ccreator") {
    writeScene(name, json);
    CreatorReader* reader = CreatorReader::createWithFilename(name);
    if (reader != nullptr) reader->setup();
    return reader;
  }
  // Null means either that the file was refused or that no tree was made; tests check it before
  // reading children.
  Node* build(const std::string& json) {
    CreatorReader* reader = load(json);
    return reader != nullptr ? reader->createTree() : nullptr;
  }
  // Lists direct children only, in child order, so comparisons fix the order of siblings as well
  // as which ones exist.
  static std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    for (const Node* c : parent.getChildren()) out.push_back(c->getName());
    return out;
  }
};

// --- loading ---

TEST_F(CreatorReaderTest, LoadRefusesDamagedForeignAndIncompleteFilesNamingThem) {
  // A valid file from which the damaged ones are made, so each differs from a good one in a single
  // respect.
  const std::vector<unsigned char> good = romgen::SceneFileWriter::fromJson(sceneFile(plain("name: \"a\"")));
  std::vector<unsigned char> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<unsigned char> badRoot = good;
  // A FlatBuffers file begins with the little-endian offset of its root table. Setting the lowest
  // byte to 0xF0 makes that offset at least 240.
  badRoot[0] = 0xF0;  // root offset far past the end
  // A FlatBuffers file without the required fields: an empty root table.
  flatbuffers::FlatBufferBuilder empty;
  // Written by hand because the generated builder asserts that required fields are set. The table
  // is well formed as such, so only a check of the required fields can refuse it.
  empty.Finish(flatbuffers::Offset<creator::buffers::SceneFile>(empty.EndTable(empty.StartTable())));
  const std::vector<unsigned char> noVersion(empty.GetBufferPointer(), empty.GetBufferPointer() + empty.GetSize());

  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    const char* reason;
  };
  // The first four fail as FlatBuffers and the fifth has no bytes at all. The rest are well-formed
  // files whose contents could not be built, and they too have to be refused at load, before any
  // node exists.
  const std::vector<Case> cases = {
      {"image", romgen::writePng(4, 4), "not a scene file"},
      {"truncated", truncated, "not a scene file"},
      {"bad root offset", badRoot, "not a scene file"},
      {"no required fields", noVersion, "not a scene file"},
      {"empty", {}, "no data"},
      {"sliced sprite without frame list",
       romgen::SceneFileWriter::fromJson(sceneFile(kind("Sprite", "node: { name: \"spr_x\" }, spriteType: 1"))),
       "node \"spr_x\": sliced sprite without the frame list"},
      {"scroll view without anchor",
       romgen::SceneFileWriter::fromJson(
           sceneFile(kind("ScrollView", "node: { name: \"sv\" }, innerContainerSize: { width: 1, height: 1 }"))),
       "scroll view without anchorPoint"},
      {"box collider without size",
       romgen::SceneFileWriter::fromJson(sceneFile(plain("name: \"c\", colliders: [ { type: 0, offset: { x: 0, y: 0 } } ]"))),
       "box collider without size"},
      {"zero design resolution",
       romgen::SceneFileWriter::fromJson(sceneFile("", "designResolution: { width: 0, height: 640 }")),
       "design resolution is not a size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The element's position in the vector numbers the file. This works only because c is a
    // reference into cases, and it gives each case its own name to look for in the log.
    const std::string name = std::string("2D/scene/bad/kz_") + std::to_string(&c - cases.data()) + ".ccreator";
    writeFile(name, c.bytes);
    // Each capture must be closed by GetCapturedStderr() before the next one starts, so the log
    // read below belongs to this load alone.
    testing::internal::CaptureStderr();
    EXPECT_EQ(CreatorReader::createWithFilename(name), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr(name));
    EXPECT_THAT(log, HasSubstr(c.reason));
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(CreatorReader::createWithFilename("2D/scene/none/kz_missing.ccreator"), nullptr);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("kz_missing.ccreator: not found"));
}

TEST_F(CreatorReaderTest, KeepsTheVersionAndBuildsEveryTreeAlike) {
  CreatorReader* reader = load(sceneFile(plain("name: \"a\"", plain("name: \"b\""))));
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->getVersion(), "test-1");
  Node* first = reader->createTree();
  Node* second = reader->createTree();
  // One reader can build several trees: the second call makes new nodes and does not hand out the
  // first tree again.
  ASSERT_NE(first, second);
  EXPECT_EQ(names(*first), names(*second));
  EXPECT_EQ(first->getName(), "root");
  EXPECT_EQ(first->getChildren()[0]->getChildren()[0]->getName(), "b");
}

// A node written with only its name has a vtable that ends after field 2.
TEST_F(CreatorReaderTest, ShortVtableReadsLaterFieldsAsDefaults) {
  const auto bytes = romgen::SceneFileWriter::fromJson(sceneFile(plain("name: \"short\"")));
  const auto* file = creator::buffers::GetSceneFile(bytes.data());
  const auto* table = file->root()->children()->Get(0)->object_as_Node();
  // Generated table classes inherit flatbuffers::Table privately, hence the cast to reach the
  // vtable.
  const auto* vtable = reinterpret_cast<const flatbuffers::Table*>(table)->GetVTable();
  // A vtable starts with two 2-byte sizes, followed by 2 bytes per field. Fields 0 to 2 give 4 + 2
  // * 3 = 10 bytes, so reading any later field has to fall back to its default.
  ASSERT_EQ(flatbuffers::ReadScalar<flatbuffers::voffset_t>(vtable), 4 + 2 * 3);

  Node* root = build(sceneFile(plain("name: \"short\"")));
  ASSERT_NE(root, nullptr);
  const Node& n = *root->getChildren()[0];
  // The defaults here are not all zero. Reading absent fields as 0 would give a hidden, fully
  // transparent node of scale 0.
  EXPECT_TRUE(n.isVisible());
  EXPECT_EQ(n.getOpacity(), 255);
  EXPECT_EQ(n.getScaleX(), 1.0f);
  EXPECT_EQ(n.getScaleY(), 1.0f);
  EXPECT_TRUE(n.isCascadeOpacityEnabled());
  EXPECT_EQ(n.getLocalZOrder(), 0);
  EXPECT_EQ(n.getTag(), 0);
}

TEST_F(CreatorReaderTest, CommonPropertiesComeFromTheNodeTable) {
  Node* root = build(sceneFile(plain(
      "name: \"n\", contentSize: { width: 30, height: 20 }, anchorPoint: { x: 0, y: 1 }, visible: false, "
      "color: { r: 10, g: 20, b: 30 }, opacity: 128, cascadeOpacityEnabled: false, globalZOrder: 2.5, localZOrder: 4, "
      "position: { x: 5, y: 6 }, rotationSkewX: 45, rotationSkewY: 45, scaleX: 2, scaleY: 3, skewX: 7, "
      "skewY: 8, tag: 11")));
  ASSERT_NE(root, nullptr);
  const Node& n = *root->getChildren()[0];
  EXPECT_EQ(n.getContentSize().width, 30.0f);
  EXPECT_EQ(n.getAnchorPoint(), Vec2(0, 1));
  EXPECT_FALSE(n.isVisible());
  EXPECT_EQ(n.getColor(), tovix2d::Color3B(10, 20, 30));
  EXPECT_EQ(n.getOpacity(), 128);
  EXPECT_FALSE(n.isCascadeOpacityEnabled());
  EXPECT_EQ(n.getGlobalZOrder(), 2.5f);
  EXPECT_EQ(n.getLocalZOrder(), 4);
  // Both rotation skews in the file are 45, so the node has one plain rotation for getRotation()
  // to return.
  EXPECT_EQ(n.getRotation(), 45.0f);
  EXPECT_EQ(n.getScaleX(), 2.0f);
  EXPECT_EQ(n.getScaleY(), 3.0f);
  EXPECT_EQ(n.getSkewX(), 7.0f);
  EXPECT_EQ(n.getSkewY(), 8.0f);
  EXPECT_EQ(n.getTag(), 11);
}

// --- tree building ---

TEST_F(CreatorReaderTest, ChildrenArePlacedFromTheirParentsAnchorPoint) {
  Node* root = build(sceneFile(plain("name: \"p\", contentSize: { width: 100, height: 40 }, anchorPoint: { x: 0.5, y: 0.5 }",
                                 plain("name: \"at\", position: { x: 10, y: -5 }") + "," + plain("name: \"none\""))));
  ASSERT_NE(root, nullptr);
  const Node& p = *root->getChildren()[0];
  // The parent's anchor point is (0.5 * 100, 0.5 * 40) = (50, 20). Adding (10, -5) gives (60, 15),
  // and the child without a position sits on the anchor point itself.
  EXPECT_EQ(p.getChildren()[0]->getPosition(), Vec2(60, 15));
  EXPECT_EQ(p.getChildren()[1]->getPosition(), Vec2(50, 20));
}

TEST_F(CreatorReaderTest, RootChildrenMoveByTheCentringOffset) {
  // A frame wider than the design under fixed height: the design widens by 144, half each side.
  view->setFrameSize(1280, 640);
  // build() runs setup(), so the new frame size has to be in place by now to count in the offset.
  Node* root = build(sceneFile(plain("name: \"a\", position: { x: 10, y: 20 }", plain("name: \"deep\", position: { x: 1, y: 1 }")),
                           "designResolution: { width: 1136, height: 640 }, resolutionFitHeight: true"));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(view->getResolutionPolicy(), tovix2d::ResolutionPolicy::FIXED_HEIGHT);
  const Node& a = *root->getChildren()[0];
  // 1280 - 1136 = 144, half of it is 72, and 10 + 72 = 82. The height fits exactly, so y is
  // unchanged. The grandchild moves along with its parent and must not be shifted a second time.
  EXPECT_EQ(a.getPosition(), Vec2(82, 20));
  EXPECT_EQ(a.getChildren()[0]->getPosition(), Vec2(1, 1));
}

TEST_F(CreatorReaderTest, FitFlagsChooseTheResolutionPolicy) {
  struct Case {
    const char* flags;
    tovix2d::ResolutionPolicy policy;
  };
  // Neither flag gives NO_BORDER, both give SHOW_ALL, and one alone fixes that side. An absent
  // flag counts as false.
  const Case cases[] = {
      {"resolutionFitWidth: false", tovix2d::ResolutionPolicy::NO_BORDER},
      {"resolutionFitWidth: true, resolutionFitHeight: true", tovix2d::ResolutionPolicy::SHOW_ALL},
      {"resolutionFitWidth: true", tovix2d::ResolutionPolicy::FIXED_WIDTH},
      {"resolutionFitHeight: true", tovix2d::ResolutionPolicy::FIXED_HEIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    CreatorReader* reader = load(sceneFile("", std::string("designResolution: { width: 1136, height: 640 }, ") + c.flags));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(view->getResolutionPolicy(), c.policy);
    // At the fixture's own frame size none of the policies shifts the root's children.
    EXPECT_EQ(reader->getCentringOffset(), Vec2(0, 0));
  }
}

TEST_F(CreatorReaderTest, OnlyTheFirstRootChildNamedMemoIsRemoved) {
  Node* root = build(sceneFile(plain("name: \"memo\"") + "," + plain("name: \"a\"", plain("name: \"memo\"")) + "," +
                           plain("name: \"memo\"")));
  ASSERT_NE(root, nullptr);
  // The search stops at the first match among the root's direct children: the later sibling of
  // that name stays, and so does the one inside "a".
  EXPECT_EQ(names(*root), (std::vector<std::string>{"a", "memo"}));
  EXPECT_EQ(names(*root->getChildren()[0]), (std::vector<std::string>{"memo"}));
}

TEST_F(CreatorReaderTest, ButtonsLastLabelChildIsItsTitle) {
  const std::string label1 = kind("Label", "node: { name: \"lab_1\" }, labelText: \"one\", fontName: \"Arial\"");
  const std::string label2 = kind("Label", "node: { name: \"lab_2\" }, labelText: \"two\", fontName: \"Arial\"");
  Node* root = build(sceneFile(kind("Button", "node: { name: \"btn\" }", label1 + "," + label2)));
  ASSERT_NE(root, nullptr);
  auto* button = dynamic_cast<tovix2d::ui::Button*>(root->getChildren()[0]);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->getTitleLabel(), nullptr);
  // Each label child is made the title in turn, so the second replaces the first.
  EXPECT_EQ(button->getTitleLabel()->getName(), "lab_2");
  EXPECT_EQ(button->getTitleLabel()->getString(), "two");
  // The title label is not listed as an ordinary child, and the replaced label is not kept as one
  // either.
  EXPECT_TRUE(button->getChildren().empty());
}

TEST_F(CreatorReaderTest, KindsWithoutABuilderDropTheirSubtrees) {
  // Four ways to end without a node: two kinds with no builder, a label whose fontType is not a
  // known one, and an entry that has children but no object. Their children must go with them and
  // not move up to the root, while the sibling after them is still built.
  Node* root = build(sceneFile(kind("Unbuilt10", "name: \"ten\"", plain("name: \"lost\"")) + "," +
                           kind("Unbuilt13", "name: \"thirteen\"") + "," +
                           kind("Label", "node: { name: \"bad\" }, labelText: \"x\", fontName: \"f\", fontType: 7",
                                plain("name: \"lost too\"")) +
                           "," + "{ children: [ " + plain("name: \"orphan\"") + " ] }," + plain("name: \"kept\"")));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(names(*root), (std::vector<std::string>{"kept"}));
}

// --- clips and colliders ---

TEST_F(CreatorReaderTest, ClipsGoToTheCallersManagerWithTheirKeys) {
  CreatorReader* reader = load(sceneFile(
      plain("name: \"anim\", animations: { playOnLoad: true, defaultClip: \"open\", clips: [ "
            "{ name: \"open\", duration: 0.5, sample: 60, speed: 2, wrapMode: 2, curves: [ "
            "{ path: \"child\", properties: { "
            "position: [ { frame: 0.25, value: { x: 1, y: 2 }, curveType: \"quadIn\", curveData: [0.1, 0.2, 0.3, 0.4] } ],"
            "color: [ { frame: 0.125, value: { r: 1, g: 2, b: 3 }, curveType: \"linear\", curveData: [0.7] } ], "
            "opacity: [ { frame: 0.5, value: 128, curveType: \"sineOut\", curveData: [0.5, 0.6] } ] } },"
            "{ properties: { rotation: [ { value: 1 } ], positionX: [ { value: 2 } ], positionY: [ { value: 3 } ], "
            "anchorX: [ { value: 4 } ], anchorY: [ { value: 5 } ], scaleX: [ { value: 6 } ], scaleY: [ { value: 7 } ], "
            "skewX: [ { value: 8 } ], skewY: [ { value: 9 } ] } } ] },"
            "{ name: \"close\", curves: [] },"
            // A later clip of the default's name is the one that plays on load.
            "{ name: \"open\", duration: 2, curves: [] } ] }") +
      "," + plain("name: \"none\", animations: { clips: [] }")));
  ASSERT_NE(reader, nullptr);
  creator::AnimationManager& manager = *tovix2d::createAutoreleased<creator::AnimationManager>();
  // A manager passed in receives the records in place of the reader's own, which stays empty.
  Node* root = reader->createTree(&manager);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(reader->getAnimationManager()->animations().empty());
  ASSERT_EQ(manager.animations().size(), 2u);

  const creator::AnimationInfo& info = manager.animations()[0];
  EXPECT_EQ(info.target.get(), root->getChildren()[0]);
  EXPECT_TRUE(info.playOnLoad);
  ASSERT_EQ(info.clips.size(), 3u);
  // Both clip 0 and clip 2 are called "open"; the default has to be the last of them.
  EXPECT_EQ(info.defaultClip.get(), info.clips[2].get());
  const creator::AnimationClip& open = *info.clips[0];
  EXPECT_EQ(open.getName(), "open");
  EXPECT_EQ(open.getDuration(), 0.5f);
  EXPECT_EQ(open.getSample(), 60.0f);
  EXPECT_EQ(open.getSpeed(), 2.0f);
  EXPECT_EQ(open.getWrapMode(), creator::AnimationClip::WrapMode::Loop);
  ASSERT_EQ(open.getAnimProperties().size(), 2u);
  const creator::AnimProperties& p = open.getAnimProperties()[0];
  EXPECT_EQ(p.path, "child");
  ASSERT_EQ(p.position.size(), 1u);
  // The file's frame value is taken as the time unchanged; it is not divided by the sample rate of
  // 60.
  EXPECT_EQ(p.position[0].time, 0.25f);
  EXPECT_EQ(p.position[0].value, Vec2(1, 2));
  EXPECT_EQ(p.position[0].easingName, "quadIn");
  // curveData is copied whatever its length: four numbers here, one for the colour and two for the
  // opacity.
  EXPECT_EQ(p.position[0].bezierPoints, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  ASSERT_EQ(p.color.size(), 1u);
  EXPECT_EQ(p.color[0].value, tovix2d::Color3B(1, 2, 3));
  EXPECT_EQ(p.color[0].time, 0.125f);
  EXPECT_EQ(p.color[0].easingName, "linear");
  EXPECT_EQ(p.color[0].bezierPoints, std::vector<float>{0.7f});
  ASSERT_EQ(p.opacity.size(), 1u);
  EXPECT_EQ(p.opacity[0].value, 128.0f);
  EXPECT_EQ(p.opacity[0].time, 0.5f);
  EXPECT_EQ(p.opacity[0].easingName, "sineOut");
  EXPECT_EQ(p.opacity[0].bezierPoints, (std::vector<float>{0.5f, 0.6f}));
  // A property absent from the file leaves an empty list, not a list with a default key.
  EXPECT_TRUE(p.scaleX.empty());

  // Each key list of the file lands in the property of its own name.
  const creator::AnimProperties& each = open.getAnimProperties()[1];
  // A curve without a path gives an empty string, not a dropped entry.
  EXPECT_EQ(each.path, "");
  struct Keys {
    const char* property;
    std::vector<float> values;
    float expected;
  };
  // Generic, because the key lists need not share one type; the values are all brought to float
  // for comparison.
  const auto values = [](const auto& keys) {
    std::vector<float> out;
    for (const auto& k : keys) out.push_back(k.value);
    return out;
  };
  // Each list in the file holds a different number from 1 to 9, so two swapped properties show up
  // at once. Comparing whole vectors also checks that there is exactly one key.
  const Keys lists[] = {
      {"rotation", values(each.rotation), 1}, {"positionX", values(each.positionX), 2},
      {"positionY", values(each.positionY), 3}, {"anchorX", values(each.anchorX), 4},
      {"anchorY", values(each.anchorY), 5},     {"scaleX", values(each.scaleX), 6},
      {"scaleY", values(each.scaleY), 7},       {"skewX", values(each.skewX), 8},
      {"skewY", values(each.skewY), 9},
  };
  for (const Keys& k : lists) {
    SCOPED_TRACE(k.property);
    EXPECT_EQ(k.values, std::vector<float>{k.expected});
  }

  // A node with an empty clip list still registers its record.
  EXPECT_TRUE(manager.animations()[1].clips.empty());
  EXPECT_FALSE(manager.animations()[1].playOnLoad);
  EXPECT_EQ(manager.animations()[1].defaultClip.get(), nullptr);
}

TEST_F(CreatorReaderTest, CollidersOfEveryKindGoToTheReadersManager) {
  CreatorReader* reader = load(sceneFile(plain(
      "name: \"c\", groupIndex: 3, colliders: [ "
      "{ type: 0, offset: { x: 1, y: 2 }, size: { width: 10, height: 20 } }, "
      "{ type: 1, offset: { x: 0, y: 0 }, points: [ { x: 0, y: 0 }, { x: 5, y: 0 }, { x: 0, y: 5 } ] }, "
      "{ type: 2, offset: { x: 0, y: 0 }, radius: 4 }, { type: 9, offset: { x: 0, y: 0 } } ]")));
  ASSERT_NE(reader, nullptr);
  Node* root = reader->createTree();
  const auto& colliders = reader->getColliderManager()->getColliders();
  // Four entries go in and three come out: type 9 is no known shape and is skipped without failing
  // the scene.
  ASSERT_EQ(colliders.size(), 3u);
  EXPECT_EQ(colliders[0]->getTarget(), root->getChildren()[0]);
  // The group belongs to the node's groupIndex, not to the single collider entries.
  EXPECT_EQ(colliders[0]->getTargetGroupIndex(), 3);
  EXPECT_EQ(colliders[0]->getOffset(), Vec2(1, 2));
  // A dynamic_cast to a reference throws on the wrong class, so this checks the kind of each
  // collider as well as its data.
  EXPECT_EQ(dynamic_cast<const creator::BoxCollider&>(*colliders[0]).getSize().height, 20.0f);
  EXPECT_EQ(dynamic_cast<const creator::PolygonCollider&>(*colliders[1]).getPoints().size(), 3u);
  EXPECT_EQ(dynamic_cast<const creator::CircleCollider&>(*colliders[2]).getRadius(), 4.0f);
  // createTree() only gathers colliders; starting them is left to the caller or to
  // getSceneGraph().
  EXPECT_FALSE(reader->getColliderManager()->isStarted());
}

TEST_F(CreatorReaderTest, SceneGraphCarriesTheReadersManagersAndStartsCollisions) {
  CreatorReader* reader = load(sceneFile(plain(
      "name: \"a\", animations: { playOnLoad: true, defaultClip: \"c\", clips: [ { name: \"c\", duration: 1, curves: [] } ] }")));
  ASSERT_NE(reader, nullptr);
  Node* root = reader->getSceneGraph();
  ASSERT_NE(root, nullptr);
  // As children of the root, the managers live and leave the scene together with the graph.
  EXPECT_EQ(reader->getColliderManager()->getParent(), root);
  EXPECT_EQ(reader->getAnimationManager()->getParent(), root);
  EXPECT_TRUE(reader->getColliderManager()->isStarted());
  EXPECT_TRUE(reader->getAnimationManager()->hasAnimationClip(root->getChildren()[0], "c"));
  // The managers stay with the first graph.
  Node* again = reader->getSceneGraph();
  ASSERT_NE(again, nullptr);
  // A second graph is built all the same, but it must not take the managers away from the first.
  EXPECT_EQ(reader->getAnimationManager()->getParent(), root);
}

TEST(CreatorReaderPathTest, FrameAndRepairedFileNames) {
  struct Case {
    const char* path;
    const char* frame;
    const char* repaired;
  };
  // The frame name is what follows the last separator of either kind, so a path ending in one
  // gives an empty name. Repairing turns backslashes into slashes and, in the last case, replaces
  // the creator folder right under res with 2D, while the creator folder deeper down keeps its
  // name.
  const Case cases[] = {
      {"a\\b\\c/d.png", "d.png", "a/b/c/d.png"},
      {"plain.png", "plain.png", "plain.png"},
      {"dir/", "", "dir/"},
      {"res\\creator\\ui\\creator\\x.png", "x.png", "res/2D/ui/creator/x.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(CreatorReader::frameFileName(c.path), c.frame);
    EXPECT_EQ(CreatorReader::repairFileName(c.path), c.repaired);
  }
}

}  // namespace
