/*
 * Checks the menu header and the description bar with its action button, built from sample scenes,
 * fonts and textures. Header picks its coloured plate when created and shows either a title or a
 * monster name with icons; Title::Main passes a monster's data on to it. DescriptAndButton ties a
 * button kind to a caption and a sound, which the tests confirm by tapping and reading the started
 * sound ids. Widgets are put into the scene through show(), and TearDown() takes them out again.
 */
#include "Corvane/Menu/Header.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "App/MainQenBattle.h"
#include "Corvane/Menu/DescriptAndButton.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Menu/Title/Main.h"
#include "GameData/SynGameFlag.h"
#include "MenuWidgetFixture.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/SceneFileWriter.h"
#include "Tovix2dEx/creator/CreatorReader.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

using Corvane::Menu::DescriptAndButton;
using Corvane::Menu::Header;
namespace Se = Corvane::Menu::Se;

// Keeps a reference to each shown widget, so the references that show() returns stay valid until
// TearDown().
class HeaderTest : public MenuWidgetTest {
protected:
  // The textures too: captions and plate icons are frames of their sheets.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-header-", {"scenes", "fonts", "textures"}, &s_root));
  }
  void TearDown() override {
    // The widgets leave the scene before the base fixture takes its own things down.
    for (auto& n : nodes) n->removeFromParent();
    nodes.clear();
    // Ends the connection that the plate test creates, or headers in later tests would come up
    // with the online plate.
    Main::releaseQenBattleBasic();
    MenuWidgetTest::TearDown();
  }
  template <class T>
  T& show(tovix2d::RefPtr<T> node) {
    scene->addChild(node.get());
    nodes.push_back(tovix2d::RefPtr<tovix2d::Node>(node.get()));
    return *node;
  }
  std::vector<tovix2d::RefPtr<tovix2d::Node>> nodes;
};

TEST_F(HeaderTest, ThePlateFollowsTheConnectionThenTheStoryFlag) {
  Header& plain = show(Header::create());
  EXPECT_EQ(plain.getPlate(), Header::PlateNone);
  EXPECT_FALSE(Tovix2dEx::child(plain, "spr_plate_color_01").isVisible());

  SynGame_SetEvtBitFlg(1851, 1);
  // The plate is settled at creation, so a new header is made after each change of state.
  Header& story = show(Header::create());
  EXPECT_EQ(story.getPlate(), Header::PlateStory);
  EXPECT_TRUE(Tovix2dEx::child(story, "spr_plate_color_02").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(story, "spr_plate_color_01").isVisible());

  // The story flag is still set here, so this also shows that a connection outranks it.
  Main::createQenBattleBasic();
  Header& online = show(Header::create());
  EXPECT_EQ(online.getPlate(), Header::PlateOnline);
  EXPECT_TRUE(Tovix2dEx::child(online, "spr_plate_color_01").isVisible());

  // A header scene without plates shows none, connection or not.
  const std::vector<unsigned char> bytes = romgen::SceneFileWriter::fromJson(
      "{ version: \"1.0\", root: { object_type: \"Node\", object: { name: \"bare\" }, children: [ "
      "{ object_type: \"Node\", object: { name: \"node_root\" }, children: [ "
      "{ object_type: \"Label\", object: { node: { name: \"lab_index01\" }, labelText: \"\", fontName: "
      "\"2D/font/TBUDRGothicH.ttf\", fontSize: 20, fontType: 2 }, children: [] }, "
      "{ object_type: \"Label\", object: { node: { name: \"lab_index02\" }, labelText: \"\", fontName: "
      "\"2D/font/TBUDRGothicH.ttf\", fontSize: 20, fontType: 2 }, children: [] }, "
      "{ object_type: \"Sprite\", object: { node: { name: \"spr_icon_tribe\" } }, children: [] } ] } ] } }",
      "bare header");
  // Written under a name of its own, which leaves the regular header scene intact for the other
  // tests.
  std::ofstream(s_root / "2D/scene/common/kz_header_bare.ccreator", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Header& bare = show(Header::create(Tovix2dEx::CreatorHelper::InitializationParameter(
      "2D/scene/common/kz_header_bare.ccreator")));
  // The connection still exists at this point; a missing plate node has to be tolerated, not
  // looked up as if it were required.
  EXPECT_EQ(Tovix2dEx::findChild(bare, "spr_plate_color_01"), nullptr);
}

TEST_F(HeaderTest, TitleAndMonsterNameTakeTurns) {
  Header& header = show(Header::create());
  header.setMonsterName("Puddlewig", 1);
  auto& name = Tovix2dEx::child<tovix2d::Label>(header, "lab_index02");
  tovix2d::Node& tribe = Tovix2dEx::child(header, "spr_icon_tribe");
  EXPECT_TRUE(name.isVisible());
  EXPECT_TRUE(tribe.isVisible());
  EXPECT_FALSE(Tovix2dEx::child(header, "lab_index01").isVisible());
  // The icon stands directly against the left edge of the name: half the name's width and half its
  // own away from the name's centre. It therefore depends on the text and has to be placed after
  // the name is set.
  EXPECT_FLOAT_EQ(tribe.getPositionX(),
                  name.getPositionX() - name.getContentSize().width / 2 - tribe.getContentSize().width / 2);
  header.setTitleName("Items");
  EXPECT_FALSE(name.isVisible());
  EXPECT_FALSE(tribe.isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(header, "lab_index01").getString(), "Items");
}

TEST_F(HeaderTest, ALongTitleShrinksToTheMiddleOfTheBarAndAShortOneKeepsItsSize) {
  Header& header = show(Header::create());
  auto& title = Tovix2dEx::child<tovix2d::Label>(header, "lab_index01");
  ASSERT_TRUE(title.hasFont());
  header.setTitleName("Items");
  const float full = title.getRenderingFontSize();
  EXPECT_FLOAT_EQ(title.getContentSize().width, 300.0f) << "the band the corners leave";
  header.setTitleName("A title far too long for the middle of the bar");
  EXPECT_LT(title.getRenderingFontSize(), full);
  // The width of the label stays at the 300 band; what gives way is the rendered font size.
  EXPECT_FLOAT_EQ(title.getContentSize().width, 300.0f);
  header.setTitleName("Masters");
  // A short title after a long one must return to full size, so the shrinking may not build on the
  // previous result.
  EXPECT_FLOAT_EQ(title.getRenderingFontSize(), full);
}

TEST_F(HeaderTest, ASecondIconStandsOneIconWidthLeftOfTheFamilyIcon) {
  Header& header = show(Header::create());
  auto& name = Tovix2dEx::child<tovix2d::Label>(header, "lab_index02");
  const float nameX = name.getPositionX();
  header.setMonsterNameWithIcon("Mossback", 3, "icon_extra.png");
  tovix2d::Node& tribe = Tovix2dEx::child(header, "spr_icon_tribe");
  const float w = tribe.getContentSize().width;
  // With an icon 30 wide the name moves 10 to the right, the family icon keeps touching it, and
  // the second icon stands 30 further left. The shift makes up for part of the added width.
  EXPECT_FLOAT_EQ(name.getPositionX(), nameX + w / 3);
  EXPECT_FLOAT_EQ(tribe.getPositionX(), name.getPositionX() - name.getContentSize().width / 2 - w / 2);
  tovix2d::Node& root = Tovix2dEx::child(header, "node_root");
  // The second icon is not part of the scene; it is added to the root at run time and is thus its
  // last child.
  tovix2d::Node* extra = root.getChildren().back();
  EXPECT_FLOAT_EQ(extra->getPositionX(), tribe.getPositionX() - w);
  EXPECT_FLOAT_EQ(extra->getPositionY(), tribe.getPositionY());
}

TEST_F(HeaderTest, TheTitleOwnerPassesTheMonstersNameAndKind) {
  std::unique_ptr<Corvane::Menu::Title::Main> title = Corvane::Menu::Title::Main::create();
  scene->addChild(title->getRootNode());
  MONSTER_INFO monster{};
  // Fills the whole array, so the name may be read only up to the array's length and not up to a
  // zero byte.
  std::fill(std::begin(monster.name), std::end(monster.name), static_cast<uint8_t>(0x21));  // no terminator
  monster.kind = 1;
  title->setMonsterName(monster);
  EXPECT_TRUE(Tovix2dEx::child(*title->getRootNode(), "lab_index02").isVisible());
  title->setTitleName("Party");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*title->getRootNode(), "lab_index01").getString(), "Party");
  // The root node belongs to the title, a local here, so it leaves the scene before the title is
  // destroyed.
  title->getRootNode()->removeFromParent();
}

TEST_F(HeaderTest, TheActionButtonPlaysItsKindsSoundOrTheOneSet) {
  DescriptAndButton& d = show(DescriptAndButton::create(DescriptAndButton::Wear));
  int taps = 0;
  d.setCallback([&taps] { ++taps; });
  tovix2d::Node& button = Tovix2dEx::child(d, "node_btn");
  struct Step {
    // The outer optional tells whether setDecideSe is called at all, the inner one is its
    // argument. An empty inner value takes back the sound set before, so the third step expects
    // the kind's own Equip sound again.
    std::optional<std::optional<Se::eID>> set;
    Se::eID expected;
  };
  const Step steps[] = {{std::nullopt, Se::Equip}, {std::optional<Se::eID>(Se::Cancel), Se::Cancel},
                        {std::optional<Se::eID>(std::nullopt), Se::Equip}};
  for (const Step& s : steps) {
    if (s.set) d.setDecideSe(*s.set);
    // Clearing before each tap lets the comparison demand exactly one sound.
    crikit::clearCalls();
    tapNode(button);
    EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(s.expected)});
  }
  EXPECT_EQ(taps, 3);
  d.setTouchDisabled(true);
  crikit::clearCalls();
  tapNode(button);
  EXPECT_EQ(taps, 3);
  // A button closed to touch must neither call back nor make a sound.
  EXPECT_TRUE(soundkit::startedIds().empty());
}

// Each kind names its own caption and sound: a tap of kind 0 decides, of kind 2 equips.
TEST_F(HeaderTest, EachButtonKindShowsItsCaptionAndPlaysItsSound) {
  struct Case {
    DescriptAndButton::eButton kind;
    const char* caption;
    Se::eID se;
  };
  const Case cases[] = {{DescriptAndButton::Decision, "btn_txt_matome_decision.png", Se::Decide},
                        {DescriptAndButton::Use, "btn_txt_use.png", Se::Decide},
                        {DescriptAndButton::Wear, "btn_txt_wear.png", Se::Equip},
                        {DescriptAndButton::Remove, "btn_txt_remove.png", Se::Decide},
                        {DescriptAndButton::Choice, "btn_txt_choice.png", Se::Decide}};
  // Held for the whole loop, because the captions are looked up by name in the frame cache.
  const auto pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    DescriptAndButton& d = show(DescriptAndButton::create(c.kind));
    tovix2d::SpriteFrame* frame = tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(
        creator::CreatorReader::frameFileName(c.caption));
    // Stops here on a missing frame, as the next check would compare the sprite with null.
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Tovix2dEx::child<tovix2d::Sprite>(d, "spr_btn_txt").isFrameDisplayed(frame));
    crikit::clearCalls();
    tapNode(Tovix2dEx::child(d, "node_btn"));
    EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(c.se)});
  }
}

TEST_F(HeaderTest, DisablingHidesTheHighlightAndEnablingRestartsItFromTheStart) {
  DescriptAndButton& d = show(DescriptAndButton::create(DescriptAndButton::Decision));
  tovix2d::Node& highlight = Tovix2dEx::child(d, "node_btn_select");
  creator::AnimateClip* player = d.animationManager()->getAnimateClip(&highlight, "w_button");
  ASSERT_NE(player, nullptr);
  frames(10);
  EXPECT_GT(player->elapsed(), 0.0f);
  d.setEnable(false);
  EXPECT_FALSE(highlight.isVisible());
  EXPECT_FALSE(d.isEnable());
  // Disabling rewinds the clip as well as hiding it, and the frames below show that it stays at
  // the start.
  EXPECT_EQ(player->elapsed(), 0.0f);
  EXPECT_EQ(Tovix2dEx::child(d, "node_btn").getColor(), tovix2d::Color3B(130, 130, 130));
  frames(5);
  EXPECT_EQ(player->elapsed(), 0.0f);
  int taps = 0;
  d.setCallback([&taps] { ++taps; });
  tapNode(Tovix2dEx::child(d, "node_btn"));
  EXPECT_EQ(taps, 1) << "a disabled look still takes taps";
  d.setEnable(true);
  EXPECT_TRUE(highlight.isVisible());
  frames(3);
  // Three frames of a thirtieth of a second make 0.1. Had the clip gone on from its ten earlier
  // frames, it would stand near 0.43.
  EXPECT_NEAR(player->elapsed(), 0.1f, 0.02f);
  d.setDescription("A sharp blade.");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(d, "lab_description").getString(), "A sharp blade.");
}

}  // namespace
