/*
 * Opens the farm's top menu with a chosen number of joined kinds and checks which rows are
 * unlocked, what is announced and where the rows lead. Twenty kinds unlock the favourites and
 * thirty also unlock the free battle. The opening sets the flags and queues message boxes, and the
 * menu takes no input until the queue has been read. Flags set earlier suppress the messages, so
 * tests about other behaviour set them beforehand. Message boxes, menu changes and sounds advance
 * only as the tests step them, which is why the helpers run a fixed number of rounds after an
 * action.
 */
#include "Corvane/Farm/Menu/Main.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/MainSlots.h"
#include "Corvane/Farm/Menu/ChangeFreeBattleScene.h"
#include "Corvane/Farm/Menu/MemberOrganize.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "FarmMenuFixture.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTally.h"
#include "Tarno/Field/FieldMain.h"
#include "romgen/EnmyKindTblWriter.h"

namespace {

using Corvane::Farm::Menu::Main;
using Row = Corvane::Menu::Choice::Item::Basic;

constexpr int kFavoriteFlag = 1248;
constexpr int kFreeBattleFlag = 1249;
constexpr unsigned kDecideSe = 0x10002CD;

// Both the expected texts and the shown ones come from the message data, so the tests compare
// message numbers and not wording.
std::string text(uint16_t number) { return Corvane::Ui::Utils::message(4, 12, number); }

// The farm top pushed on the field's menu manager, with a collection of a given number of
// joined kinds.
class FarmTopTest : public FarmMenuTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-farm-top-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    FarmMenuTest::SetUp();
    romgen::EnmyKindTblWriter kinds;
    // Forty kinds, each with a library number of its own, are enough for the largest collection
    // used here, which is thirty.
    for (int kind = 1; kind <= 40; ++kind) {
      romgen::EnmyKindRow row;
      row.rank = 3;
      row.family = 1;
      row.libraryNo = static_cast<unsigned>(kind);
      row.modelName = "m001";
      kinds.set(kind, row);
    }
    writeParam("EnmyKindTbl.bin", kinds.bytes());
    // The table has to be written before it is read, and read before the monsters are kept and
    // kinds are counted.
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    keep(0, 1, 1);
    setParty({1});
  }
  static void joinKinds(int n) {
    for (int kind = 1; kind <= n; ++kind) SynGame_SetMonsterNakamaRecord(kind, 0);
    // Confirms that the records really count as joined kinds, since the thresholds below depend on
    // the exact number.
    ASSERT_EQ(SynGame_GetNakamaNum(false), n);
  }
  // The returned reference lasts as long as the manager holds the menu, so it must not be used
  // after popAll().
  Main& open() {
    tovix2d::RefPtr<Main> menu = Main::create();
    manager->push(menu);
    run(30);
    return *menu;
  }
  // A locked row is recognised by a title that is not white. An item of another type also gives
  // false, so callers check the text as well.
  static bool gray(Main& top, int row) {
    auto* item = dynamic_cast<Row*>(top.getChoice()->getItems().at(static_cast<std::size_t>(row)).get());
    return item != nullptr && item->getTitleLabel()->getColor() != tovix2d::Color3B(255, 255, 255);
  }
  void decide(Main& top, int row) {
    // Selecting and deciding are separate steps with two rounds between them, and the 30 rounds
    // after give the opened window or box time to appear.
    top.getChoice()->select(static_cast<uint32_t>(row), true);
    run(2);
    top.getChoice()->decide();
    run(30);
  }
  // Ends the fanfare as the sound player does when it has played out.
  void endFanfare() {
    // The leading colons are needed because Main alone names the farm menu in this file.
    SoundPlayer& player = *::Main::SoundPlayer();
    player.meStop(0);
    for (int i = 0; i < 3 && player.checkPlayMe(); ++i) player.update();
    run(5);
  }
  // Reads the queued boxes one after the other: fanfare boxes close when the fanfare ends,
  // the others by their button. "*" marks a fanfare box.
  std::vector<std::string> readQueue(Main& top) {
    std::vector<std::string> shown;
    // Ends when the menu takes input again. The bound of 60 keeps a box that cannot be closed from
    // hanging the test.
    for (int guard = 0; guard < 60 && !top.isEnable(); ++guard) {
      run(2);
      if (notices().empty()) {
        SoundPlayer& player = *::Main::SoundPlayer();
        // With neither a box nor the decide sound there is nothing to read yet, so another round
        // is run.
        if (!player.checkPlaySame(kDecideSe)) continue;
        // A fanfare box waits, unread, until the decide sound of the last box has ended.
        shown.push_back("(decide sound)");
        run(10);
        // Ten more rounds with the sound still playing must bring no box, which shows that the
        // queue waits for the sound and is not just slow.
        EXPECT_TRUE(notices().empty());
        // Every press played it on a handle of its own.
        for (int i = 0; i < 20 && player.checkPlaySame(kDecideSe); ++i) {
          // A call may leave other handles of the same sound playing, so it is repeated until none
          // is left, up to 20 times.
          player.seStopId(kDecideSe, 0);
          player.update();
        }
        continue;
      }
      if (::Main::SoundPlayer()->checkPlayMe()) {
        shown.push_back("*" + lastText());
        // A fanfare box offers no button, so the player cannot dismiss it early.
        EXPECT_FALSE(Tovix2dEx::child(*notices().back(), "node_button_set", "node_btn_decision").isVisible());
        run(10);
        EXPECT_EQ(notices().size(), 1u) << "stays while the fanfare plays";
        endFanfare();
      } else {
        shown.push_back(lastText());
        press("node_btn_decision");
      }
    }
    return shown;
  }
};

TEST_F(FarmTopTest, NineteenKindsGreyTheLockedChoicesAndExplainThem) {
  joinKinds(19);
  Main& top = open();
  EXPECT_TRUE(top.isEnable());
  EXPECT_TRUE(notices().empty()) << "nothing queued";
  // Rows 1 and 3 are the favourites and the free battle; nineteen is one short of the first
  // threshold, so both are grey.
  const bool expected[] = {false, true, false, true};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(gray(top, row), expected[row]) << row;
    auto* item = dynamic_cast<Row*>(top.getChoice()->getItems().at(static_cast<std::size_t>(row)).get());
    EXPECT_EQ(item->getTitleLabel()->getString(), text(static_cast<uint16_t>(row + 1)));
  }
  struct Case {
    int row;
    uint16_t message;
  };
  for (const Case& c : {Case{1, 28}, Case{3, 29}}) {
    // Tapped as the player does, for the row's own sound.
    tapNode(VOP_REF_OF_THROW(top.getChoice()->getItems().at(static_cast<std::size_t>(c.row))->getRootNode()));
    run(30);
    EXPECT_EQ(lastText(), text(c.message)) << c.row;
    // The refusal must be the last sound started, which is why the row is tapped and not decided
    // through the helper.
    const std::vector<uint32_t> heard = soundkit::startedIds();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Ng)) << "the refusal sound, " << c.row;
    EXPECT_EQ(manager->getMenuCount(), 1) << "opens nothing";
    press("node_btn_decision");
    EXPECT_TRUE(notices().empty());
  }
  // Being refused must not set the flag or the guide entry, or the unlocking at twenty kinds would
  // pass unannounced.
  EXPECT_EQ(SynGame_GetEvtBitFlg(kFavoriteFlag), 0);
  EXPECT_EQ(SynGame_GetGuideBitFlg(43), 0);
}

TEST_F(FarmTopTest, TwentyKindsUnlockFavouritesWithFanfareThenExplanationsOnce) {
  joinKinds(20);
  Main& top = open();
  EXPECT_NE(SynGame_GetEvtBitFlg(kFavoriteFlag), 0);
  EXPECT_NE(SynGame_GetGuideBitFlg(43), 0);
  EXPECT_EQ(SynGame_GetEvtBitFlg(kFreeBattleFlag), 0);
  EXPECT_FALSE(top.isEnable()) << "nothing can be chosen before the messages are read";
  // Message 30 is expected twice, first as the fanfare box and then as an ordinary box that leads
  // into the explanations.
  const std::vector<std::string> expected = {"*" + text(30), text(30), text(31), text(32), text(33)};
  EXPECT_EQ(readQueue(top), expected);
  run(5);
  EXPECT_TRUE(top.isEnable());
  EXPECT_FALSE(gray(top, 1));
  EXPECT_TRUE(gray(top, 3));

  // The flags are now set, so a new menu over the same collection has nothing to announce.
  manager->popAll();
  run(5);
  Main& again = open();
  EXPECT_TRUE(again.isEnable());
  EXPECT_TRUE(notices().empty()) << "opening again shows nothing";
}

// Free battle needs thirty kinds: one fewer unlocks only the favourites.
TEST_F(FarmTopTest, TwentyNineKindsLeaveFreeBattleLocked) {
  // One below the second threshold: the queue must be exactly that of twenty kinds, and row 3
  // stays grey.
  joinKinds(29);
  Main& top = open();
  const std::vector<std::string> expected = {"*" + text(30), text(30), text(31), text(32), text(33)};
  EXPECT_EQ(readQueue(top), expected);
  EXPECT_EQ(SynGame_GetEvtBitFlg(kFreeBattleFlag), 0);
  EXPECT_EQ(SynGame_GetGuideBitFlg(44), 0);
  run(5);
  EXPECT_FALSE(gray(top, 1));
  EXPECT_TRUE(gray(top, 3));
}

TEST_F(FarmTopTest, ThirtyKindsQueueBothRunsFavouritesFirst) {
  joinKinds(30);
  Main& top = open();
  // The two runs follow each other. The press that closes message 33 plays the decide sound, so
  // the second fanfare box has to wait for it; the first had no press before it and appears
  // without a wait.
  const std::vector<std::string> expected = {"*" + text(30),    text(30), text(31), text(32),
                                             text(33),          "(decide sound)",   "*" + text(30),
                                             text(30),          text(34), text(35), text(36)};
  EXPECT_EQ(readQueue(top), expected);
  EXPECT_NE(SynGame_GetGuideBitFlg(44), 0);
  EXPECT_NE(SynGame_GetEvtBitFlg(kFreeBattleFlag), 0);
  run(5);
  for (int row = 0; row < 4; ++row) EXPECT_FALSE(gray(top, row)) << row;
}

TEST_F(FarmTopTest, EmptyPartyCannotLeaveAndChoicesOpenAboveTheTop) {
  joinKinds(30);
  // With both flags set beforehand, thirty kinds queue no messages and the menu takes input from
  // the start.
  SynGame_SetEvtBitFlg(kFavoriteFlag, 1);
  SynGame_SetEvtBitFlg(kFreeBattleFlag, 1);
  // Slot 0 held the one party monster, so the party is now empty.
  SynGame_GetPlayerInfo()->party[0] = 0;
  Main& top = open();
  ASSERT_TRUE(top.isEnable());
  // The close button does not even take the tap.
  ASSERT_NE(top.getCloseButton(), nullptr);
  tapNode(VOP_REF_OF_THROW(top.getCloseButton()->getButton()->getRoot()));
  run(10);
  const std::vector<uint32_t> heard = soundkit::startedIds();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Close)), 0);
  EXPECT_EQ(manager->getMenuCount(), 1);
  // Asks for the close directly, past the button, to show that the menu itself refuses it too.
  top.setCloseProc();
  run(10);
  EXPECT_EQ(manager->getMenuCount(), 1) << "the farm stays open with an empty party";
  // Takes back the refused request, so that it is not still pending once the party has a member
  // again.
  top.setProc(0);

  setParty({1});
  decide(top, 0);
  ASSERT_EQ(manager->getMenuCount(), 2);
  auto* organize = dynamic_cast<Corvane::Farm::Menu::MemberOrganize*>(manager->getMenu(1));
  ASSERT_NE(organize, nullptr);
  EXPECT_EQ(organize->m_menuId, 2);
  EXPECT_EQ(organize->m_closeTargetId, 1);
  EXPECT_EQ(organize->m_openEffect, 1) << "slides in";
  EXPECT_FALSE(organize->m_keepLowerVisible);
  EXPECT_TRUE(organize->m_ownTouchBlock);
  EXPECT_FALSE(top.isEnable());
  // The records panel shows what changed meanwhile: one more kept monster, one room fewer.
  auto room = [&] {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(top, "node_monster_limit"), "lab_number02").getString();
  };
  const std::string before = room();
  // The monster is added while the organizing window is on top; the panel has to catch up when
  // that window closes.
  keep(1, 2, 1);
  organize->setBackProc();
  run(40);
  ASSERT_EQ(manager->getMenuCount(), 1);
  EXPECT_TRUE(top.isEnable());
  EXPECT_NE(room(), before);

  // Deciding the free battle sets the field's next exit, so a field must exist by then. It is made
  // for this part alone and released at the end, after the menus.
  StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  ::Main::SoundPlayer()->bgmPlay(0x1000000);
  ::Main::SoundPlayer()->update();
  decide(top, 3);
  for (int i = 0; i < 12; ++i) ::Main::SoundPlayer()->update();  // past the fade
  EXPECT_TRUE(::Main::SoundPlayer()->isPause(SoundPlayer::kBgmHandle)) << "the farm's music pauses for the free battle";
  ASSERT_EQ(manager->getMenuCount(), 2);
  EXPECT_NE(dynamic_cast<Corvane::Farm::Menu::ChangeFreeBattleScene*>(manager->getMenu(1)), nullptr);
  // Unlike the organizing window, this one keeps the menu below it visible and has no opening
  // effect.
  EXPECT_TRUE(manager->getMenu(1)->m_keepLowerVisible);
  EXPECT_EQ(manager->getMenu(1)->m_openEffect, 0);
  EXPECT_TRUE(manager->getMenu(1)->m_ownTouchBlock);
  EXPECT_EQ(manager->getMenu(1)->m_menuId, 2);
  EXPECT_EQ(manager->getMenu(1)->m_closeTargetId, 1);
  EXPECT_EQ(StaticInstance::mFieldMain->GetNextExit(), FieldMain::MakeExit(-1, 17)) << "the field leaves for the free battle";
  EXPECT_FALSE(StaticInstance::mFieldMain->IsShopMode());
  manager->popAll();
  StaticInstance::mFieldMain.reset();
}

// The party organize lays its formation out under its close button: the button stands in the
// screen's corner clear of the party and standby panels, the status and the monster list.
TEST_F(FarmTopTest, TheOrganizeCloseButtonKeepsClearOfTheFormation) {
  setParty({1});
  Main& top = open();
  // No kinds are joined here, because row 0 is open regardless of the collection.
  decide(top, 0);
  ASSERT_EQ(manager->getMenuCount(), 2);
  auto* organize = dynamic_cast<Corvane::Farm::Menu::MemberOrganize*>(manager->getMenu(1));
  ASSERT_NE(organize, nullptr);
  const tovix2d::Node* close = Tovix2dEx::findChild(*organize, "node_close");
  ASSERT_NE(close, nullptr);
  // The pieces may hang under different parents, so their boxes are compared in world coordinates.
  const tovix2d::Rect button = worldBox(*close);
  EXPECT_TRUE(tovix2d::Rect(0, 0, 750, 1334).containsPoint(button.origin)) << "the close button leaves the screen";
  for (const char* name : {"node_win_party", "node_win_standby", "node_status_mini", "spr_win_flame"}) {
    const tovix2d::Node* piece = Tovix2dEx::findChild(*organize, name);
    ASSERT_NE(piece, nullptr) << name;
    EXPECT_FALSE(button.intersectsRect(worldBox(*piece))) << "the close button lies over " << name;
  }
  manager->popAll();
}

}  // namespace
