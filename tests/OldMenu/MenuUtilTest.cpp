#include "OldMenu/MenuUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GameData/MonsterInfo.h"
#include "GameData/Skill.h"
#include "romgen/SkillTblWriter.h"
#include "GameData/SynGameEquip.h"
#include "MenuDataFixture.h"
#include "OldMenuFixture.h"
#include "OldMenu/MenuBase.h"
#include "Script/HelpWindow.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"

namespace {

constexpr unsigned kGuarded = 40;

class MenuUtilTest : public MenuDataTest {
protected:
  void SetUp() override {
    MenuDataTest::SetUp();
    // Kind 1 of type 3, kind 2 of type 0, kind 3 of type 9; kind 1's weapon types 0 and 6.
    romgen::EnmyKindRow typed = kindOfFamily(3);
    typed.weaponTypes = (1u << 0) | (1u << 6);
    kinds({{1, typed}, {2, kindOfFamily(0)}, {3, kindOfFamily(9)}});
    // Item 5 a piece of equipment with a name longer than any name buffer.
    messages(3, {{"Herb", "Tonic", "", "", "", std::string(40, 'L')}, {"", "Fire", "Ice", "Wind"}});
    messages(5, {{"", "", "", "", "", "", "", "", "", std::string(40, 'A')}});
    std::vector<std::vector<std::string>> menu(41);
    menu[40] = {"", "", "", "", "",      "",    "",    "",      "", "", "",
                "", "", "", "", "Plain", "One", "Two", "Three", "", "", "Help"};
    messages(4, menu);
    item(1).icon_kind = 2;
    item(5).icon_kind = 3;
    item(5).category = 7;
  }
};

TEST_F(MenuUtilTest, NameWithTypeIconIsWrittenWholeOrNotAtAll) {
  const std::vector<unsigned char> bytes = romgen::compileMessage("Abc");
  const unsigned char* name = bytes.data();
  struct Case {
    short kind;
    unsigned capacity;
    unsigned written;
    std::u16string text;
  };
  const std::u16string abc = u"Abc";
  const Case cases[] = {
      {1, 5, 4, std::u16string(1, icon(15)) + abc},
      {1, 4, 0, u"?"},  // n + 1: not even the name alone
      {2, 4, 0, u"?"},  // no icon, still n + 2 asked
      {2, 5, 3, abc},   // type 0 has no icon
      {3, 5, 3, abc},   // nor has type 9
  };
  for (const Case& c : cases) {
    char16_t out[8] = {u'?', 0};
    EXPECT_EQ(MenuUtil::MakeMonsterNameTypeIcon(name, c.kind, out, c.capacity), c.written)
        << c.kind << " " << c.capacity;
    EXPECT_EQ(text(out), c.text) << c.kind << " " << c.capacity;
  }
  char16_t out[8] = {};
  EXPECT_EQ(MenuUtil::MakeMonsterNameTypeIcon(nullptr, 1, out, 8), 0u);
  EXPECT_EQ(MenuUtil::MakeMonsterNameTypeIcon(name, 1, nullptr, 8), 0u);
  EXPECT_EQ(MenuUtil::MakeMonsterNameTypeIcon(7, out, 8), 0u) << "no kept monster 7";
}

TEST_F(MenuUtilTest, AssignmentIconComesBeforeTheTypeIcon) {
  const std::vector<unsigned char> bytes = romgen::compileMessage("Z");
  const unsigned char* name = bytes.data();
  char16_t out[8] = {};
  EXPECT_EQ(MenuUtil::MakeMonsterNameTypeAssignIcon(out, 4, name, 1, 3), 3u);
  EXPECT_EQ(text(out), (std::u16string{icon(46), icon(15), u'Z'}));
  EXPECT_EQ(MenuUtil::MakeMonsterNameTypeAssignIcon(out, 4, name, 3, 0), 1u) << "other assignment, type 0";
  EXPECT_EQ(text(out), u"Z");
  EXPECT_EQ(MenuUtil::MakeMonsterNameTypeAssignIcon(out, 3, name, 0, 3), 0u);
}

TEST_F(MenuUtilTest, EquipNameCountsFilledSlotsAndStaysInItsBuffer) {
  EQUIP_INFO piece = {};
  piece.item_id = 1;
  char16_t out[kGuarded] = {};
  MenuUtil::MakeEquipName(piece, out, false);
  EXPECT_EQ(text(out), u"Tonic");
  piece.effect[0] = 1;
  piece.effect[1] = 2;
  piece.effect[2] = 3;
  MenuUtil::MakeEquipName(piece, out, true);
  EXPECT_EQ(text(out), std::u16string(1, icon(25)) + u"Tonic+3");

  // A name longer than the buffer is cut, terminator kept, nothing written past 32 units.
  struct Case {
    const char* what;
    void (*build)(char16_t*);
  };
  const Case cases[] = {
      {"equipment", [](char16_t* o) {
         EQUIP_INFO p = {};
         p.item_id = 5;
         p.effect[0] = 1;
         MenuUtil::MakeEquipName(p, o, true);
       }},
      {"item", [](char16_t* o) { MenuUtil::MakeItemName(5, o); }},
      {"item without icon", [](char16_t* o) { MenuUtil::MakeItemNameWithoutIcon(5, o); }},
      {"action", [](char16_t* o) { MenuUtil::GetIconActionName(9, o); }},
  };
  for (const Case& c : cases) {
    char16_t guarded[kGuarded];
    std::fill(std::begin(guarded), std::end(guarded), u'#');
    c.build(guarded);
    EXPECT_EQ(guarded[MenuUtil::kNameUnits - 1], 0) << c.what;
    for (unsigned i = MenuUtil::kNameUnits; i < kGuarded; ++i) EXPECT_EQ(guarded[i], u'#') << c.what << " " << i;
  }
}

TEST_F(MenuUtilTest, EquipHelpNamesThePieceAndItsFilledSlots) {
  EQUIP_INFO piece = {};
  piece.item_id = 1;
  piece.effect[0] = 3;  // slot 2 left empty: the filled ones close up
  piece.effect[2] = 1;
  MenuLowerEmpty lower(3);
  MenuUtil::OpenEquipHelpWindow(&lower, piece);
  EXPECT_EQ(text(GetMcrMesBuf16()), std::u16string(1, icon(25)) + u"Tonic+2");
  ASSERT_GT(MsgLen(MenuUtil::GetEquipEffectName(3)), 0u);
  EXPECT_EQ(MsgLen(GetMcrMesBuf() + 96), MsgLen(MenuUtil::GetEquipEffectName(3)));
  EXPECT_EQ(std::memcmp(GetMcrMesBuf() + 96, MenuUtil::GetEquipEffectName(3), MsgLen(GetMcrMesBuf() + 96)), 0);
  EXPECT_EQ(MsgLen(GetMcrMesBuf() + 128), MsgLen(MenuUtil::GetEquipEffectName(1)));
  EXPECT_EQ(std::memcmp(GetMcrMesBuf() + 128, MenuUtil::GetEquipEffectName(1), MsgLen(GetMcrMesBuf() + 128)), 0);
  // Lower-screen windows never open here; the help window still takes its title.
  EXPECT_FALSE(lower.GetHelpWindow().IsOpen());
  EXPECT_EQ(lower.GetHelpWindow().Title(), CreateAnalysisMessage(GetMessageStartPoint(4, 40, 21), nullptr, true));
  EXPECT_FALSE(lower.GetHelpWindow().Title().empty());
}

TEST_F(MenuUtilTest, SkillLinesStopAtTheLineLimit) {
  romgen::SkillTblWriter skills(2);
  romgen::SkillRow row;
  row.level[0].action = 210;  // drawn with icon 22
  row.level[1].feat = 5;
  row.level[2].action = 2;
  skills.set(1, row);
  const std::vector<unsigned char> image = skills.bytes();
  Skill_SetSkillTbl(image.data());
  std::vector<std::string> actions(211);
  actions[2] = "Bash";
  actions[210] = "Blaze";
  messages(5, {actions});
  messages(8, {{"", "", "", "", "", "Tough"}});
  std::vector<std::vector<std::string>> menu(14);
  menu[13] = std::vector<std::string>(58);
  menu[13][57] = "...";
  messages(4, menu);

  unsigned char out[256];
  ASSERT_TRUE(MenuUtil::MakeSkillNameList(1, 2, out, sizeof(out)));
  EXPECT_EQ(CreateAnalysisMessage(out, nullptr, true), std::u16string(1, icon(22)) + u"Blaze\nTough...");
  ASSERT_TRUE(MenuUtil::MakeSkillNameList(1, 5, out, sizeof(out)));
  EXPECT_EQ(CreateAnalysisMessage(out, nullptr, true), std::u16string(1, icon(22)) + u"Blaze\nTough\nBash")
      << "the last line ends without a break";
  ASSERT_TRUE(MenuUtil::MakeSkillNameList(1, 3, out, sizeof(out)));
  EXPECT_EQ(CreateAnalysisMessage(out, nullptr, true), std::u16string(1, icon(22)) + u"Blaze\nTough\nBash")
      << "every entry shown: no mark of more";
  // The first line does not fit: nothing is kept.
  EXPECT_FALSE(MenuUtil::MakeSkillNameList(1, 2, out, 6));
  EXPECT_EQ(MsgLen(out), 0u);
  EXPECT_FALSE(MenuUtil::MakeSkillNameList(1, 0, out, sizeof(out)));
  EXPECT_FALSE(MenuUtil::MakeSkillNameList(1, 2, nullptr, sizeof(out)));
  Skill_SetSkillTbl(nullptr);
}

TEST_F(MenuUtilTest, StoredPieceNameAndMissingPiece) {
  const unsigned uid = SynGame_AddEquip(1, 0, false);
  ASSERT_NE(uid, 0u);
  char16_t out[MenuUtil::kNameUnits] = {u'?', 0};
  MenuUtil::MakeEquipName(uid + 1, out, false);
  EXPECT_EQ(text(out), u"?");
  MenuUtil::MakeEquipName(uid, out, false);
  EXPECT_EQ(text(out), u"Tonic");
}

TEST_F(MenuUtilTest, SmallDigitsKeepTheLowestThatFit) {
  struct Case {
    int value;
    int capacity;
    std::u16string digits;
  };
  auto d = [](std::initializer_list<int> ds) {
    std::u16string s;
    for (int x : ds) s += icon(x + 1);
    return s;
  };
  const Case cases[] = {{12345, 4, d({3, 4, 5})}, {7, 4, d({7})}, {0, 2, d({0})}, {12, 1, u""}};
  for (const Case& c : cases) {
    char16_t out[8] = {u'?', 0};
    MenuUtil::GetNumStrOfLittleCharacter(out, c.capacity, c.value);
    EXPECT_EQ(text(out), c.digits) << c.value << " " << c.capacity;
  }
}

TEST_F(MenuUtilTest, CheckEquipByKindWeaponTypes) {
  MONSTER_INFO m = {};
  m.kind = 1;
  EXPECT_TRUE(MenuUtil::CheckEquip(&m, 6));
  EXPECT_FALSE(MenuUtil::CheckEquip(&m, 5));
  EXPECT_FALSE(MenuUtil::CheckEquip(nullptr, 0));
  // A kind without weapon types: the trait that allows every weapon decides.
  MONSTER_INFO any = {};
  any.kind = 2;
  any.step = 1;
  EXPECT_FALSE(MenuUtil::CheckEquip(&any, 5));
  any.optional_feat.demeritFeat[0] = 27;
  EXPECT_TRUE(MenuUtil::CheckEquip(&any, 5));
}

TEST(MenuUtilRulesTest, DangerHpBelowTwentyPercent) {
  struct Case {
    int hp, max;
    bool danger;
  };
  const Case cases[] = {{19, 100, true}, {20, 100, false}, {0, 0, true}, {1, 3, false}, {100, 999, true}};
  for (const Case& c : cases) EXPECT_EQ(MenuUtil::CheckDangerHp(c.hp, c.max), c.danger) << c.hp << "/" << c.max;
}

TEST(MenuUtilRulesTest, Dates) {
  EXPECT_TRUE(MenuUtil::IsValidDate(2026, 12, 31));
  EXPECT_FALSE(MenuUtil::IsValidDate(2026, 13, 1));
  EXPECT_FALSE(MenuUtil::IsValidDate(2026, 1, 0));
  EXPECT_FALSE(MenuUtil::IsValidDate(0, 1, 1));
  EXPECT_TRUE(MenuUtil::IsFuture(2025, 12, 31, 2026, 1, 1));
  EXPECT_TRUE(MenuUtil::IsFuture(2026, 1, 30, 2026, 2, 1));
  EXPECT_FALSE(MenuUtil::IsFuture(2026, 2, 1, 2026, 2, 1));
  EXPECT_TRUE(MenuUtil::IsDateEqual(2026, 2, 1, 2026, 2, 1));
  EXPECT_FALSE(MenuUtil::IsDateEqual(2026, 2, 1, 2026, 2, 2));
}

TEST(MenuUtilRulesTest, BarSelectMovesOverPages) {
  // 10 entries, 4 a page, 3 pages: the last page holds 2.
  using Move = void (*)(int&, int&, int, int, int);
  struct Case {
    const char* what;
    Move move;
    int row, page;
    int wantRow, wantPage;
  };
  const Case cases[] = {
      {"up from the first wraps to the last", MenuUtil::BarSelect::OnUp, 0, 0, 1, 2},
      {"up over a page", MenuUtil::BarSelect::OnUp, 0, 1, 3, 0},
      {"down over a page", MenuUtil::BarSelect::OnDown, 3, 0, 0, 1},
      {"down from the last wraps", MenuUtil::BarSelect::OnDown, 1, 2, 0, 0},
      {"left keeps the row", MenuUtil::BarSelect::OnLeft, 3, 1, 3, 0},
      {"left on the first page to row 0", MenuUtil::BarSelect::OnLeft, 2, 0, 0, 0},
      {"left at the top wraps", MenuUtil::BarSelect::OnLeft, 0, 0, 1, 2},
      {"right past the entries", MenuUtil::BarSelect::OnRight, 3, 1, 1, 2},
      {"right on the last page to its end", MenuUtil::BarSelect::OnRight, 0, 2, 1, 2},
      {"right at the end wraps", MenuUtil::BarSelect::OnRight, 1, 2, 0, 0},
  };
  for (const Case& c : cases) {
    int row = c.row, page = c.page;
    c.move(row, page, 10, 3, 4);
    EXPECT_EQ(row, c.wantRow) << c.what;
    EXPECT_EQ(page, c.wantPage) << c.what;
  }
  int row = 2, page = 0;
  MenuUtil::BarSelect::OnLeft(row, page, 3, 1, 4);
  MenuUtil::BarSelect::OnDown(row, page, 3, 1, 0);
  EXPECT_EQ(row, 2) << "one page: left does nothing; no rows: nothing";
}

using MenuUtilFadeTest = OldMenuTest;

TEST_F(MenuUtilFadeTest, FadesRunOnTheirOwnScreen) {
  EXPECT_TRUE(MenuUtil::IsFadeEndAll());
  MenuUtil::FadeOutLower();
  EXPECT_TRUE(MenuUtil::IsFadeEndUpper());
  EXPECT_FALSE(MenuUtil::IsFadeEndLower());
  EXPECT_FALSE(MenuUtil::IsFadeEndAll());
  subFade()->update(10);
  EXPECT_TRUE(MenuUtil::IsFadeEndAll());
  EXPECT_FALSE(subFade()->isClear());
  MenuUtil::FadeInAll();
  mainFade()->update(10);
  subFade()->update(10);
  EXPECT_TRUE(subFade()->isClear());
}

TEST_F(MenuUtilFadeTest, MenuCastFindsTheManagersMenus) {
  EXPECT_EQ(MenuCast::Internal::GetUpperMenu(), nullptr) << "no manager among the singletons";
  MenuUpperEmpty upper(73);
  EXPECT_TRUE(MenuCast::Internal::CheckMenuID(&upper, 73));
  EXPECT_FALSE(MenuCast::Internal::CheckMenuID(static_cast<MenuUpper*>(nullptr), 73));
  EXPECT_TRUE(MenuUtil::IsMenuStatus(&upper));
  MenuUpperEmpty other(9);
  EXPECT_FALSE(MenuUtil::IsMenuStatus(&other));
}

}  // namespace
