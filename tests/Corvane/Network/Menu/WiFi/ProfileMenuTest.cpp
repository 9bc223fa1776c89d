#include "Corvane/Network/Menu/WiFi/Battle/Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Input/NameEditBox.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"
#include "Corvane/Network/Menu/NoticeBoxes.h"
#include "Corvane/Network/Menu/OnlineMenuFixture.h"
#include "Corvane/Network/Menu/Profile/Pages.h"
#include "Corvane/Network/Menu/StepQen.h"
#include "Corvane/Network/Menu/WiFi/Battle/InputTextBox.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Battle/TrophySetting.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/System/NGWord.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/EnmyKind.h"
#include "GameData/KeyTable.h"
#include "GameData/PlayerRecords.h"
#include "GameData/ProfileData.h"
#include "GameData/SaveFolder.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameProfile.h"
#include "Script/MsgMacro.h"
#include "SoundKit.h"
#include "sound/KitLog.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/TrophyDataTblWriter.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Menu::Window::NoticeWindow;
using Corvane::Network::Menu::WiFi::Battle::InputTextBox;
using Corvane::Network::Menu::WiFi::Battle::Profile;
using Corvane::Network::Menu::WiFi::Battle::QenBattleBasic;
namespace Access = Corvane::OnlineForeignMaster::Data::SaveAccessor;

class ProfileMenuTest : public OnlineMenuTest {
protected:
  static void SetUpTestSuite() {
    // The data is built once for the suite. The folder returned in s_root is also where writeParam
    // puts the tables of single tests.
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-online-profile-", {"scenes", "fonts", "textures", "messages", "ngword", "sheets"}, &s_root));
  }
  void SetUp() override {
    OnlineMenuTest::SetUp();
    Main::SetNGWord(Corvane::NGWord::create());
    m_folder = std::make_unique<SaveFolder>();
    StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_device);
    // These values are the known start of each test: "Hello" and uid 77 are looked up again to see
    // whether the stored profile was changed or kept.
    Corvane::OnlineForeignMaster::Data::Profile& stored = Access::Root().profile();
    std::strcpy(stored.name, "Rowan");
    std::strcpy(stored.wifi_battle_free_comment, "Hello");
    stored.party.party_monster_infos[0].uid = 77;
    const std::vector<unsigned char> name = Corvane::Ui::Utils::utf8toMes("Rowan");
    // The converted name and the field can differ in length, so the copy stops at the shorter of
    // the two.
    std::memcpy(SynGame_GetPlayerInfo()->name, name.data(), std::min(name.size(), sizeof SynGame_GetPlayerInfo()->name));
  }
  void TearDown() override {
    // The menu is closed and gets 30 frames to leave while the backup operator and the word filter
    // still exist; they are taken down afterwards. Tests whose menu has already left set the
    // member to null, which skips the close.
    if (menu) menu->setCloseProc();
    for (int i = 0; i < 30; ++i) step();
    menu = nullptr;
    StaticInstance::mBackupOperator.reset();
    m_folder.reset();
    Main::SetNGWord(nullptr);
    OnlineMenuTest::TearDown();
  }
  // The 30 frames let the menu finish opening before a test touches it.
  void open() {
    menu = Profile::create();
    manager->push(menu.get());
    run(30);
  }
  void step() {
    manager->update();
    frame();
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  std::vector<NoticeWindow*> notices() { return NoticeBoxes::open(*scene); }
  static std::string text(NoticeWindow& w) { return NoticeBoxes::text(w); }
  // Whether a box speaks with the hero's own portrait (the other figures are drawn at random).
  static bool herosPortrait(NoticeWindow& w) {
    const tovix2d::Node& slot = Tovix2dEx::child(w, "node_icon_chara_anim");
    if (slot.getChildren().empty()) return false;
    // The portrait is recognised by the scene file its first child was made from, and the expected
    // file depends on the player type. An empty slot or another sort of node counts as not the
    // hero's.
    auto* chara = dynamic_cast<Tovix2dEx::CreatorHelper*>(slot.getChildren().front());
    const char* hero = SynGame_GetPlayerType() == 1 ? "2D/scene/icon_chara_anim/kz_icon_anim_vus.ccreator"
                                                   : "2D/scene/icon_chara_anim/kz_icon_anim_eyo.ccreator";
    return chara != nullptr && chara->initializationParameter().fileName == hero;
  }
  InputTextBox* inputBox() {
    // Searches from the bottom of the menu stack and gives null when no text box is open.
    for (int i = 0; i < manager->getMenuCount(); ++i) {
      if (auto* box = dynamic_cast<InputTextBox*>(manager->getMenu(i))) return box;
    }
    return nullptr;
  }
  // Opens a row's text box, types and decides.
  void enter(Profile::eRow row, const std::string& typed) {
    menu->decideRow(row);
    run(20);
    InputTextBox* box = inputBox();
    // A failure here ends this helper but not the test that called it.
    ASSERT_NE(box, nullptr);
    Corvane::Menu::Input::NameEditBox& edit = *box->textInput()->getEditBox();
    // The old text is deleted one character at a time. The limit of 64 keeps a box that refuses to
    // delete from hanging the test.
    for (int i = 0; i < 64 && !edit.getText().empty(); ++i) edit.deleteBackward();
    edit.insertText(typed);
    edit.closeKeyboard();
    frame();
    tapNode(Tovix2dEx::child(*box->textInput(), "node_btn_decision"));
    run(30);
  }
  std::string savedName() const {
    const PLAYER_INFO* p = SynGame_GetPlayerInfo();
    // mesToUtf8 gets a pointer without a length, so the end has to be found in the bytes
    // themselves. A name that fills its field leaves no room for one, hence the copy with two
    // codes added behind it.
    std::vector<unsigned char> codes(p->name, p->name + sizeof p->name);
    codes.push_back(0xE3);
    codes.push_back(0x1B);
    return Corvane::Ui::Utils::mesToUtf8(codes.data());
  }

  static void writeParam(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(s_root / "Param");
    std::ofstream(s_root / "Param" / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Cached file entries are dropped after the write, so that the table read next is looked up
    // afresh.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  // The texts of every label NAME inside a block BLOCK of the menu, the pages' and the pager's.
  std::vector<std::string> labels(const std::string& block, const std::string& name) { return labels(*menu, block, name); }
  // Collects from every block of that name, since returning false lets the walk go on. A block
  // without the label adds nothing. Visibility is not looked at, so texts on pages turned away are
  // found too.
  static std::vector<std::string> labels(tovix2d::Node& tree, const std::string& block, const std::string& name) {
    std::vector<std::string> found;
    Tovix2dEx::foreachChild<tovix2d::Node>(tree, [&](tovix2d::Node& node) {
      if (node.getName() != block) return false;
      if (auto* label = Tovix2dEx::findChild<tovix2d::Label>(node, name)) found.push_back(label->getString());
      return false;
    });
    return found;
  }
  // Some node NAME of the menu is shown within the screen.
  bool onScreen(const std::string& name) {
    // Several nodes may share a name, and one that qualifies is enough. Its parents are checked as
    // well, because a node's own flag stays set under a hidden parent. The middle must lie
    // strictly between 0 and 750, which rules out a page that has been moved aside; the height
    // plays no part.
    return Tovix2dEx::foreachChild<tovix2d::Node>(*menu, [&](tovix2d::Node& node) {
      if (node.getName() != name) return false;
      for (const tovix2d::Node* n = &node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
      }
      const float x = middle(node).x;
      return x > 0.0f && x < 750.0f;
    });
  }
  static bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  RoomyDevice m_device;
  std::unique_ptr<SaveFolder> m_folder;
  tovix2d::RefPtr<Profile> menu;
};

TEST_F(ProfileMenuTest, DecidingWithoutAnEditStillSaves) {
  ScreenPicture picture;
  open();
  picture.write("online_profile");
  menu->pressDecide();
  run(2);
  std::vector<NoticeWindow*> boxes = notices();
  ASSERT_EQ(boxes.size(), 1u);
  // The tests tell four outcomes apart by the last number: 25 for a plain save, 26 for a save with
  // a filtered name, 27 for a failed save and 28 for the leave question.
  EXPECT_EQ(text(*boxes[0]), Corvane::Ui::Utils::message(4, 77, 25));
  EXPECT_TRUE(m_folder->exists("savedata"));
  EXPECT_EQ(Access::Root().profile().party.party_monster_infos[0].uid, 77u) << "the stored rows stay";
}

// The back press's sound stops as the leave question opens.
TEST_F(ProfileMenuTest, TheLeaveQuestionStopsTheBackSound) {
  ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
  // The sound set and the player have to be there before the menu opens and the back key is
  // pressed.
  Corvane::Sound::System::getInstance().init(Corvane::Sound::System::kUserSoundSet);
  soundkit::freshSoundPlayer();
  constexpr uint32_t kCancelSe = 16777934;
  open();
  enter(Profile::CommentRow, "Good luck");
  // Clears the log after the typing, so the sounds listed below were started by the back press or
  // later.
  crikit::clearCalls();
  pressBackKey();
  run(2);
  ASSERT_EQ(notices().size(), 1u);
  const std::vector<uint32_t> started = soundkit::startedIds();
  EXPECT_NE(std::find(started.begin(), started.end(), kCancelSe), started.end()) << "the back press sounded";
  // The sound is in the log of started ones but no longer plays, which together mean that it was
  // cut off rather than left out.
  EXPECT_FALSE(Main::SoundPlayer()->checkPlaySame(kCancelSe));
  // The menu goes first, then the player, and the sound data last, so nothing is left that could
  // still play from it.
  menu->setCloseProc();
  run(30);
  menu = nullptr;
  Main::SetSoundPlayer(nullptr);
  Corvane::Sound::System::getInstance().removeData(Corvane::Sound::System::kUserSoundSet);
}

// A save that cannot be written says so and keeps the edits; leaving then asks nothing.
TEST_F(ProfileMenuTest, AFailedSaveIsToldAndLeavingThenAsksNothing) {
  open();
  enter(Profile::CommentRow, "Good luck");
  // The operator is removed after the edit and before the save, so the typing itself runs under
  // normal conditions.
  StaticInstance::mBackupOperator.reset();  // no save to write to
  menu->pressDecide();
  run(2);
  std::vector<NoticeWindow*> boxes = notices();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(text(*boxes[0]), Corvane::Ui::Utils::message(4, 77, 27));
  EXPECT_EQ(menu->editState(), Profile::Idle);
  EXPECT_STREQ(menu->editedProfile().wifi_battle_free_comment, "Good luck") << "the edits stay";
  // The failed attempt clears the mark for unsaved changes although the edited text is still
  // there. That is why the back key below leaves without a question.
  EXPECT_FALSE(menu->hasUnsavedChanges());
  tapNode(Tovix2dEx::child(*boxes[0], "node_btn_decision"));
  run(30);
  pressBackKey();
  run(30);
  EXPECT_TRUE(notices().empty()) << "no leave question";
  EXPECT_EQ(manager->getMenuCount(), 0);
  menu = nullptr;
}

// The menu's title, its three rows and no account button.
TEST_F(ProfileMenuTest, TheMenuShowsItsTitleAndRowsButNoAccountButton) {
  open();
  // The shown texts under a node, in tree order.
  auto shownTexts = [](tovix2d::Node& under) {
    std::vector<std::string> texts;
    Tovix2dEx::foreachChild<tovix2d::Label>(under, [&](tovix2d::Label& l) {
      // The walk stops below the given node, so a label hidden by any node between counts as not
      // shown, while the visibility of the given node itself is not tested.
      for (const tovix2d::Node* n = &l; n != &under; n = n->getParent()) {
        if (!n->isVisible()) return false;
      }
      if (!l.getString().empty()) texts.push_back(l.getString());
      return false;
    });
    return texts;
  };
  EXPECT_TRUE(contains(shownTexts(Tovix2dEx::child(*menu, "prefab_header")), Corvane::Ui::Utils::message(4, 7, 0)));
  // The lists are compared whole, so a missing row, an extra text or another order fails too.
  const std::vector<std::string> rows = {Corvane::Ui::Utils::message(4, 74, 15), Corvane::Ui::Utils::message(4, 7, 2),
                                         Corvane::Ui::Utils::message(4, 74, 17)};
  EXPECT_EQ(shownTexts(Tovix2dEx::child(*menu, "node_win_list")), rows) << "name, trophy, comment";
  tovix2d::Node& account = Tovix2dEx::child(*menu, "node_btn_accdel");
  EXPECT_FALSE(account.isVisible());
  ASSERT_NE(account.getParent(), nullptr);
  EXPECT_FALSE(account.getParent()->isVisible());
}

// The save's notice speaks with one of the figures drawn at random, not the hero: over a few
// saves with either hero, not every notice shows the hero's portrait.
TEST_F(ProfileMenuTest, TheSavedNoticeIsNotTheHerosOwn) {
  open();
  int heros = 0;
  const int saves = 6;
  for (int i = 0; i < saves; ++i) {
    // Alternates between types 0 and 1, three saves each, so the portrait that counts as the
    // hero's changes from save to save.
    SynGame_SetPlayerType(static_cast<signed char>(i % 2));
    menu->pressDecide();
    run(2);
    std::vector<NoticeWindow*> boxes = notices();
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_EQ(text(*boxes[0]), Corvane::Ui::Utils::message(4, 77, 25));
    heros += herosPortrait(*boxes[0]);
    // The notice must be gone before the next save, or the count of one box would no longer hold.
    tapNode(Tovix2dEx::child(*boxes[0], "node_btn_decision"));
    run(30);
    ASSERT_TRUE(notices().empty());
  }
  // A random draw may hit the hero now and then, so single hits are allowed; the test fails when
  // all six notices show him.
  EXPECT_LT(heros, saves);
}

TEST_F(ProfileMenuTest, ABannedNameIsSavedFilteredAndTold) {
  open();
  enter(Profile::NameRow, "ばか");
  EXPECT_TRUE(menu->hasUnsavedChanges());
  menu->pressDecide();
  run(2);
  std::vector<NoticeWindow*> boxes = notices();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(text(*boxes[0]), Corvane::Ui::Utils::message(4, 77, 26));
  const std::string stored(Access::Root().profile().name);
  // The replacement text is left open. It must differ from what was typed, must not be empty, and
  // must be the same in the stored profile, the player record and the label.
  EXPECT_NE(stored, "ばか");
  EXPECT_FALSE(stored.empty());
  EXPECT_EQ(savedName(), stored) << "the player record takes the filtered name";
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*menu, "node_pleyer", "lab_player_name").getString(), stored)
      << "the short profile shows it filtered";
}

TEST_F(ProfileMenuTest, LeavingAfterAnEditAsksFirst) {
  open();
  enter(Profile::CommentRow, "Good luck");
  EXPECT_STREQ(menu->editedProfile().wifi_battle_free_comment, "Good luck");
  pressBackKey();
  run(2);
  std::vector<NoticeWindow*> boxes = notices();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(text(*boxes[0]), Corvane::Ui::Utils::message(4, 77, 28));
  EXPECT_TRUE(herosPortrait(*boxes[0])) << "the question is the hero's own";
  EXPECT_EQ(menu->editState(), Profile::LeaveConfirm);
  // The question is answered both ways in turn: no returns the menu to Idle with its edit kept,
  // and the second back press asks again because the change is still unsaved.
  tapNode(Tovix2dEx::child(*boxes[0], "node_btn_no"));
  run(20);
  EXPECT_EQ(menu->editState(), Profile::Idle);
  EXPECT_EQ(manager->getMenuCount(), 1) << "button 2 stays";

  pressBackKey();
  run(2);
  boxes = notices();
  ASSERT_EQ(boxes.size(), 1u);
  tapNode(Tovix2dEx::child(*boxes[0], "node_btn_yes"));
  run(30);
  EXPECT_EQ(manager->getMenuCount(), 0) << "button 1 leaves";
  // The edit lived in the menu's copy alone, so the stored comment is still the one from SetUp and
  // no save file was written.
  EXPECT_STREQ(Access::Root().profile().wifi_battle_free_comment, "Hello") << "nothing was saved";
  EXPECT_FALSE(m_folder->exists("savedata"));
  menu = nullptr;
}

TEST_F(ProfileMenuTest, TheNameAndCommentBoxesOfferEightAndTwentyTwoCharacters) {
  struct Case {
    Profile::eRow row;
    std::size_t most;
    std::string description;
  };
  // The comment's description is put together around the number 22, while the name's is a single
  // message.
  const Case cases[] = {
      {Profile::CommentRow, 22u, Corvane::Ui::Utils::message(4, 74, 23) + "22" + Corvane::Ui::Utils::message(4, 74, 24)},
      {Profile::NameRow, 8u, Corvane::Ui::Utils::message(4, 7, 33)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    open();
    menu->decideRow(c.row);
    run(20);
    InputTextBox* box = inputBox();
    ASSERT_NE(box, nullptr);
    Corvane::Menu::Input::NameEditBox& edit = *box->textInput()->getEditBox();
    for (int i = 0; i < 64 && !edit.getText().empty(); ++i) edit.deleteBackward();
    // Thirty characters are more than either box takes, so the text must be cut to 22 or 8.
    edit.insertText(std::string(30, 'c'));
    EXPECT_EQ(edit.getText().size(), c.most);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*box->textInput(), "lab_search_id").getString(), c.description);
    // Each case starts from an empty menu stack; the next open() then replaces the member with a
    // new menu.
    manager->popAll();
    run(10);
  }
}

// A monster of the own party on the pages opens its status over the menu, which waits for it.
TEST_F(ProfileMenuTest, ATouchedMonsterOpensItsStatus) {
  // The table holds one entry, kind 1, which both monsters below use. It is written and loaded
  // before the menu opens.
  romgen::EnmyKindTblWriter kinds;
  romgen::EnmyKindRow kind;
  kind.rank = 3;
  kind.family = 1;
  kind.weaponTypes = 0x01;
  kind.modelName = "m001";
  kinds.set(1, kind);
  writeParam("EnmyKindTbl.bin", kinds.bytes());
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  auto pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
  // The two monsters differ in what the status shows: the first has level 12 and 50 hit points,
  // the second level 13 and 50 + 23 = 73. A tap on the second plate must therefore bring up 13 and
  // 73.
  for (int i = 0; i < 2; ++i) {
    MONSTER_INFO& m = SynGame_GetAllMonsterInfo()[i];
    std::memset(static_cast<void*>(&m), 0, sizeof m);
    m.uid = static_cast<uint32_t>(31 + i);
    m.kind = 1;
    m.prm.level = static_cast<uint8_t>(12 + i);
    m.prm.hpmax = m.prm.hp = static_cast<int16_t>(50 + 23 * i);
    SynGame_AddParty(m.uid);
  }
  ScreenPicture picture;
  open();
  picture.write("online_profile_pages");
  tovix2d::Node& second = Tovix2dEx::child(*menu, "node_monster_status_02", "node_monster_plate");
  tapNode(second);
  run(30);
  ASSERT_EQ(manager->getMenuCount(), 2);
  auto* status = dynamic_cast<Corvane::Menu::Window::TitleAndMonsterStatus*>(manager->getMenu(1));
  ASSERT_NE(status, nullptr);
  picture.write("online_profile_status");
  EXPECT_FALSE(menu->isEnable()) << "the menu waits for the status";
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*status, "lab_level03").getString(), "13") << "the touched monster's";
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*status, "lab_hp03").getString(), "73");
  // Going back from the status must both remove it from the stack and enable the menu again.
  status->setBackProc();
  run(30);
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_TRUE(menu->isEnable());
  run(30);
  // The menus are popped and given ten frames before the texture pack and the kind table are
  // released, so nothing on screen still draws on them.
  menu = nullptr;
  manager->popAll();
  run(10);
  pack.reset();
  EnmyKind_ReleaseEnmyKindTbl();
}

// The picked trophy shows on the short profile before anything is saved.
TEST_F(ProfileMenuTest, APickedTrophyShowsAtOnce) {
  romgen::TrophyDataTblWriter trophies;
  romgen::TrophyDataRow row;
  row.grade = 2;
  row.keyword = 1;
  row.use = true;
  // Trophy 5 is the one entry set in the table and is also flagged for the player, so it stands
  // first in the picker's list and select(0) picks it.
  trophies.set(5, row);
  writeParam("TrophyDataTbl.bin", trophies.bytes());
  Key::ReadAllData();
  SynGame_SetTrophyBitFlg_new(5, 1);
  open();
  const std::string title = Corvane::Ui::Utils::message(21, 3, 5);
  // The title must be absent at first, otherwise finding it after the pick would prove nothing.
  ASSERT_FALSE(contains(labels("node_title", "lab_title"), title));
  menu->decideRow(Profile::TrophyRow);
  run(20);
  auto* picker = dynamic_cast<Corvane::Network::Menu::WiFi::Battle::TrophySetting*>(manager->getMenu(1));
  ASSERT_NE(picker, nullptr);
  picker->list().select(0, true);
  picker->list().decide();
  run(30);
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(menu->editedProfile().trophy, 5);
  EXPECT_TRUE(contains(labels("node_title", "lab_title"), title));
  EXPECT_TRUE(menu->hasUnsavedChanges());
  // The pick has reached the menu's copy and the short profile but not the personal data. Deciding
  // then writes it there and into the stored profile.
  EXPECT_EQ(SynGame_GetProfileData()->playersPersonalData.trophy, 0) << "not saved yet";
  menu->pressDecide();
  run(2);
  EXPECT_EQ(SynGame_GetProfileData()->playersPersonalData.trophy, 5) << "saved into the personal data";
  EXPECT_EQ(Access::Root().profile().trophy, 5);
  // Drops the tables loaded for this test, so later ones do not see trophy 5.
  Key::ClearAllData();
}

// The menu over the battle connection, which the online top steps each frame.
class ProfileConnectingTest : public ProfileMenuTest {
protected:
  void SetUp() override {
    ProfileMenuTest::SetUp();
    client = std::make_shared<StepQen>();
    client->loggedIn = true;
    client->myRanking.profiles.push_back({37, "id37", "P37", 963});
    // The services have to be set before the connection is created. The lambda holds its own share
    // of the client, which TearDown gives up by setting empty services.
    QenBattleBasic::setServices({nullptr, [c = client] { return c; }, nullptr, {}, {}});
    Main::createQenBattleBasic();
  }
  void TearDown() override {
    // The base goes first because it still steps the closing menu for 30 frames; the connection is
    // released after that.
    ProfileMenuTest::TearDown();
    Main::releaseQenBattleBasic();
    QenBattleBasic::setServices({});
  }
  void stepWithConnection() {
    // The connection is updated before the menu, so an answer handled in this frame can already be
    // seen by the menu.
    Main::qenBattleBasic()->update();
    step();
  }
  static bool connecting() { return Main::qenBattleBasic()->isConnectingWindowOpen(); }
  std::shared_ptr<StepQen> client;
};

TEST_F(ProfileConnectingTest, TheConnectingNoticeStaysUntilTheOwnRankIsInAndASecondHasPassed) {
  menu = Profile::create();
  manager->push(menu.get());
  stepWithConnection();
  EXPECT_TRUE(connecting());
  for (int i = 0; i < 5; ++i) stepWithConnection();
  // One request for the own rank is out after six steps, and no answer comes until finish() is
  // called.
  ASSERT_EQ(client->requests, std::vector<std::string>{"myranking"});
  client->finish();
  // Starts at 6 for the one and the five steps already made, so the count covers the notice's
  // whole life.
  int frames = 6;
  while (connecting()) {
    stepWithConnection();
    // Ends the loop if the notice stays open, instead of letting the test hang.
    ASSERT_LT(++frames, 200) << "the notice never closed";
  }
  EXPECT_GE(frames, 30) << "at least its second, 30 frames";
  // The answer came early, so the notice should close soon after its second: frames 30 to 34 pass.
  EXPECT_LT(frames, 35);
  EXPECT_EQ(Access::Root().profile().ranking, 37u) << "the own rank stored";
}

// The records page, a tap on the pager's left button away, shows the own rank once it is in.
TEST_F(ProfileConnectingTest, TheRecordsPageShowsTheOwnRankWhenItArrives) {
  ScreenPicture picture;
  menu = Profile::create();
  manager->push(menu.get());
  for (int i = 0; i < 5; ++i) stepWithConnection();
  client->finish();
  for (int i = 0; i < 200 && connecting(); ++i) stepWithConnection();
  ASSERT_FALSE(connecting());
  // The number is put into the message buffer before the text is fetched, so the expected string
  // holds 37 as the page's label does.
  SetMcrMesBuf_Num(37, 0);
  const std::string shown = Corvane::Ui::Utils::message(4, 2, 30);
  ASSERT_NE(shown.find("37"), std::string::npos) << "the ranking text holds the number";
  EXPECT_TRUE(contains(labels("node_ranking_01", "lab_number"), shown)) << "the records page shows it";
  EXPECT_TRUE(contains(labels("node_ranking_02", "lab_number"), shown)) << "and as the highest";
  Corvane::Network::Menu::Profile::Details* pager = nullptr;
  // Storing the address also yields true, which ends the walk at the first pager found.
  Tovix2dEx::foreachChild<Corvane::Network::Menu::Profile::Details>(
      *menu, [&](Corvane::Network::Menu::Profile::Details& d) { return (pager = &d) != nullptr; });
  ASSERT_NE(pager, nullptr);
  // The labels were already filled while their page was off the screen. The tap then has to bring
  // the page into view, for which 60 frames are allowed.
  ASSERT_FALSE(onScreen("node_party_time"));
  tapNode(Tovix2dEx::child(*pager, "node_btn_pager_l"));
  for (int i = 0; i < 60; ++i) stepWithConnection();
  picture.write("online_profile_records");
  EXPECT_TRUE(onScreen("node_party_time")) << "the pager's left button turns to the records page";
}

TEST_F(ProfileConnectingTest, LeavingAtOnceWaitsForTheNoticesSecondAndTakesItAlong) {
  menu = Profile::create();
  manager->push(menu.get());
  // No answer has come in these 30 frames, so the notice is still waiting when the answer and the
  // back press arrive together.
  for (int i = 0; i < 30; ++i) stepWithConnection();
  client->finishAll();
  pressBackKey();
  int frames = 30;
  while (manager->getMenuCount() != 0) {
    stepWithConnection();
    ASSERT_LT(++frames, 200) << "the menu never left";
  }
  EXPECT_GE(frames, 30) << "the notice closes only after its second, 30 frames";
  menu = nullptr;
  stepWithConnection();
  EXPECT_FALSE(connecting()) << "no notice is left over the top";
  // The rank is stored even though the menu was asked to leave right after the answer.
  EXPECT_EQ(Access::Root().profile().ranking, 37u);
}

}  // namespace
