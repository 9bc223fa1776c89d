#include "Corvane/Menu/Utils.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tovix2d/2d/Label.h"
#include "tovix2d/tovix2d.h"

namespace {

namespace Utils = Corvane::Menu::Utils;
namespace Icon = Corvane::Menu::Utils::Icon;

TEST(MenuUtilsTest, IconTablesAndPaths) {
  EXPECT_EQ(Icon::getItemName(Icon::eItemFiles::Other), "icon_item_other.png");
  EXPECT_EQ(Icon::getItemName(Icon::eItemFiles::Other2), "icon_item_other.png");
  EXPECT_EQ(Icon::getNumberLargeName(Icon::eNumberFiles::Minus), Icon::getNumberName(Icon::eNumberFiles::Minus));
  EXPECT_EQ(Icon::getKeyName(Icon::eKeyFiles::Key), "icon_item_key.png");
  EXPECT_THROW(Icon::getStoneName(static_cast<Icon::eStoneFiles>(4)), std::out_of_range);
  EXPECT_EQ(Utils::getMNSTypeIconPathByTribe(0), Utils::getMNSTypeIconPathByTribe(1));
  EXPECT_EQ(Utils::getWeaponIconMonsterSelectPath(6), "2D/textures/icon_weapon_wand_status.png");
  EXPECT_EQ(Utils::getPartyIconPath(1), "2D/textures/icon_standby_01.png");
  // Indices read from save data outside their group show nothing.
  EXPECT_EQ(Utils::getGenderIconPath(3), "");
  EXPECT_EQ(Utils::getMNSTypeIconPathByTribe(-1), "");
  EXPECT_EQ(Utils::getWeaponIconPath(7), "");
  EXPECT_EQ(Utils::getPartyIconPath(200), "");
}

TEST(MenuUtilsTest, UnknownKindReadsTheEmptyRow) {
  EXPECT_EQ(Utils::getMNSTypeIconPath(-1), Utils::getMNSTypeIconPathByTribe(0));
}

TEST(MenuUtilsTest, GameMessageIconCodes) {
  EXPECT_STREQ(Utils::getGameMessageIconFile(0xFF73), "icon_family_slime.png");
  EXPECT_STREQ(Utils::getGameMessageIconFile(0xFF84), "icon_weapon_ax.png");
  EXPECT_STREQ(Utils::getGameMessageIconFile(0xFF98), "icon_star_01.png");
  EXPECT_EQ(Utils::getGameMessageIconFile(0xFF7B), nullptr);
  EXPECT_EQ(Utils::getGameMessageIconFile(0xFF72), nullptr);
  EXPECT_EQ(Utils::getGameMessageIconFile(0xFF99), nullptr);
}

class MenuUtilsLabelTest : public ::testing::Test {
protected:
  void SetUp() override { pool = std::make_unique<tovix2d::AutoreleasePool>("test"); }
  std::unique_ptr<tovix2d::AutoreleasePool> pool;
};

TEST_F(MenuUtilsLabelTest, HpAtAQuarterShowsDanger) {
  tovix2d::Label* label = tovix2d::Label::create();
  Utils::setLabelHpNum(*label, 25, 100);
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(255, 89, 81, 255));
  Utils::setLabelHpNum(*label, 26, 100);
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(255, 255, 255, 255));
  EXPECT_EQ(label->getString(), "26");
  // A maximum from a damaged save does not wrap the comparison.
  Utils::setLabelHpNum(*label, 30000000, 2000000000);
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(255, 89, 81, 255));
}

TEST_F(MenuUtilsLabelTest, DifferencesColourTheNumber) {
  tovix2d::Label* label = tovix2d::Label::create();
  Utils::setLabelNumWithColorUpDown(*label, 5, 1);
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(81, 255, 81, 255));
  Utils::setLabelNumWithColorUpDown(*label, 5, -1);
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(255, 89, 81, 255));
  Utils::setLabelNumWithColorUpDown(*label, 5, 0);
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(255, 255, 255, 255));
}

TEST_F(MenuUtilsLabelTest, LevelsFromAHundredShowAStar) {
  tovix2d::Label* label = tovix2d::Label::create();
  Utils::setLevelLabel(*label, 99);
  EXPECT_EQ(label->getString(), "99");
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(255, 255, 255, 255));
  Utils::setLevelLabel(*label, 100);
  EXPECT_EQ(label->getString(), "\xE2\x98\x85");
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(255, 240, 73, 255));
  Utils::setNextExpLabel(*label, 500, 400, 1, 0);
  EXPECT_EQ(label->getString(), "0") << "never below 0";
  Utils::setColorHiddenSkillName(*label, true);
  EXPECT_EQ(label->getTextColor(), Utils::getColorHiddenSkillName());
}

TEST_F(MenuUtilsLabelTest, ColoursAndPlacement) {
  tovix2d::Node* parent = tovix2d::Node::create();
  tovix2d::Node* child = tovix2d::Node::create();
  child->setName("c");
  parent->addChild(child);
  Utils::setGrayOutNode(*parent, true);
  EXPECT_EQ(child->getColor(), tovix2d::Color3B(130, 130, 130));
  Utils::calcGrayOutNode(*parent, false);
  EXPECT_EQ(child->getColor(), tovix2d::Color3B(255, 255, 255)) << "clamped at 255";
  EXPECT_EQ(Utils::findChild(parent, "c"), child);
  EXPECT_EQ(Utils::findChild(nullptr, "c"), nullptr);
  int called = 0;
  EXPECT_FALSE(Utils::execFuncWithChild(parent, "x", [&called](tovix2d::Node&) { ++called; }));
  EXPECT_TRUE(Utils::execFuncWithChild(parent, "c", [&called](tovix2d::Node&) { ++called; }));
  EXPECT_EQ(called, 1);

  tovix2d::RefPtr<tovix2d::Node> black = Utils::createInvalidateTouchLayerBlack();
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(black->getOpacity(), 178);

  tovix2d::Node* nodes[3] = {tovix2d::Node::create(), tovix2d::Node::create(), tovix2d::Node::create()};
  Utils::centeringNodesX(nodes, 3, 0, 10);
  EXPECT_FLOAT_EQ(nodes[0]->getPositionX(), -10);
  EXPECT_FLOAT_EQ(nodes[1]->getPositionX(), 0);
  EXPECT_FLOAT_EQ(nodes[2]->getPositionX(), 10);
}

}  // namespace
