#include "Corvane/Network/Menu/WiFi/Battle/Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Input/NameEditBox.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"
#include "Corvane/Network/Menu/NoticeBoxes.h"
#include "Corvane/Network/Menu/OnlineMenuFixture.h"
#include "Corvane/Network/Menu/StepQen.h"
#include "Corvane/Network/Menu/WiFi/Battle/InputTextBox.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/System/NGWord.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/PlayerRecords.h"
#include "GameData/ProfileData.h"
#include "GameData/SaveFolder.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameProfile.h"
#include "Tovix2dEx/Utility.h"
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
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-online-profile-", {"scenes", "fonts", "textures", "messages", "ngword"}, &s_root));
  }
  void SetUp() override {
    OnlineMenuTest::SetUp();
    Main::SetNGWord(Corvane::NGWord::create());
    m_folder = std::make_unique<SaveFolder>();
    StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_device);
    Corvane::OnlineForeignMaster::Data::Profile& stored = Access::Root().profile();
    std::strcpy(stored.name, "Rowan");
    std::strcpy(stored.wifi_battle_free_comment, "Hello");
    stored.party.party_monster_infos[0].uid = 77;
    const std::vector<unsigned char> name = Corvane::Ui::Utils::utf8toMes("Rowan");
    std::memcpy(SynGame_GetPlayerInfo()->name, name.data(), std::min(name.size(), sizeof SynGame_GetPlayerInfo()->name));
  }
  void TearDown() override {
    if (menu) menu->setCloseProc();
    for (int i = 0; i < 30; ++i) step();
    menu = nullptr;
    StaticInstance::mBackupOperator.reset();
    m_folder.reset();
    Main::SetNGWord(nullptr);
    OnlineMenuTest::TearDown();
  }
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
  InputTextBox* inputBox() {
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
    ASSERT_NE(box, nullptr);
    Corvane::Menu::Input::NameEditBox& edit = *box->textInput()->getEditBox();
    for (int i = 0; i < 64 && !edit.getText().empty(); ++i) edit.deleteBackward();
    edit.insertText(typed);
    edit.closeKeyboard();
    frame();
    tapNode(Tovix2dEx::child(*box->textInput(), "node_btn_decision_center"));
    run(30);
  }
  std::string savedName() const {
    const PLAYER_INFO* p = SynGame_GetPlayerInfo();
    std::vector<unsigned char> codes(p->name, p->name + sizeof p->name);
    codes.push_back(0xE3);
    codes.push_back(0x1B);
    return Corvane::Ui::Utils::mesToUtf8(codes.data());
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
  EXPECT_EQ(text(*boxes[0]), Corvane::Ui::Utils::message(4, 77, 25));
  EXPECT_TRUE(m_folder->exists("savedata"));
  EXPECT_EQ(Access::Root().profile().party.party_monster_infos[0].uid, 77u) << "the stored rows stay";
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
  EXPECT_NE(stored, "ばか");
  EXPECT_FALSE(stored.empty());
  EXPECT_EQ(savedName(), stored) << "the player record takes the filtered name";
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
  EXPECT_EQ(menu->editState(), Profile::LeaveConfirm);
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
  EXPECT_STREQ(Access::Root().profile().wifi_battle_free_comment, "Hello") << "nothing was saved";
  EXPECT_FALSE(m_folder->exists("savedata"));
  menu = nullptr;
}

TEST_F(ProfileMenuTest, TheCommentBoxOffersTwentyTwoCharacters) {
  open();
  menu->decideRow(Profile::CommentRow);
  run(20);
  InputTextBox* box = inputBox();
  ASSERT_NE(box, nullptr);
  Corvane::Menu::Input::NameEditBox& edit = *box->textInput()->getEditBox();
  for (int i = 0; i < 64 && !edit.getText().empty(); ++i) edit.deleteBackward();
  edit.insertText(std::string(30, 'c'));
  EXPECT_EQ(edit.getText().size(), 22u);
}

// The menu over the battle connection, which the online top steps each frame.
class ProfileConnectingTest : public ProfileMenuTest {
protected:
  void SetUp() override {
    ProfileMenuTest::SetUp();
    client = std::make_shared<StepQen>();
    client->loggedIn = true;
    client->myRanking.profiles.push_back({37, "id37", "P37", 963});
    QenBattleBasic::setServices({nullptr, [c = client] { return c; }, nullptr, {}, {}});
    Main::createQenBattleBasic();
  }
  void TearDown() override {
    ProfileMenuTest::TearDown();
    Main::releaseQenBattleBasic();
    QenBattleBasic::setServices({});
  }
  void stepWithConnection() {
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
  ASSERT_EQ(client->requests, std::vector<std::string>{"myranking"});
  client->finish();
  int frames = 6;
  while (connecting()) {
    stepWithConnection();
    ASSERT_LT(++frames, 200) << "the notice never closed";
  }
  EXPECT_GT(frames, 60) << "at least its second";
  EXPECT_LT(frames, 70);
  EXPECT_EQ(Access::Root().profile().ranking, 37u) << "the own rank stored";
}

TEST_F(ProfileConnectingTest, LeavingAtOnceWaitsForTheNoticesSecondAndTakesItAlong) {
  menu = Profile::create();
  manager->push(menu.get());
  for (int i = 0; i < 30; ++i) stepWithConnection();
  client->finishAll();
  pressBackKey();
  int frames = 30;
  while (manager->getMenuCount() != 0) {
    stepWithConnection();
    ASSERT_LT(++frames, 200) << "the menu never left";
  }
  EXPECT_GT(frames, 60) << "the notice closes only after its second";
  menu = nullptr;
  stepWithConnection();
  EXPECT_FALSE(connecting()) << "no notice is left over the top";
  EXPECT_EQ(Access::Root().profile().ranking, 37u);
}

}  // namespace
