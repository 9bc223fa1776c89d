// The hub's daily update end to end: the online client against the loopback service serving
// the sample catalogue's masters.
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "Battle/FeatTbl.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Network/Qen.h"
#include "Corvane/Network/Menu/Profile/MainData.h"
#include "Corvane/OnlineForeignMaster/Menu/Main.h"
#include "Corvane/OnlineForeignMaster/Menu/MasterList.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/FieldText.h"
#include "GameData/OnlineRecords.h"
#include "GameData/SaveData.h"
#include "GameData/Skill.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameOnline.h"
#include "KeyShopFixture.h"
#include "ScreenPicture.h"
#include "ServiceFixture.h"
#include "android/JniGlue.h"
#include "platform/android/JavaVmFixture.h"
#include "services/Catalogue.h"
#include "tovix2d/base/AsyncTaskPool.h"

namespace {

namespace M = Corvane::OnlineForeignMaster::Menu;
using Corvane::Network::Qen;

constexpr int64_t kServerTime = 1700000000;

class HubUpdateTest : public KeyShopTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-hub-update-",
                                            {"scenes", "fonts", "messages", "keys", "param", "small_tables", "textures",
                                             "sheets", "masters", "service_seeds", "ngword"},
                                            &s_root));
  }
  void SetUp() override {
    KeyShopTest::SetUp();
    m_pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    ASSERT_TRUE(Skill_ReadSkillTblData());
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
    tovix2d::JniGlue::setJavaVM(&JavaVmFixture::vm());
    tovix2d::JniGlue::callStaticVoidMethod("com/harlo_vinte/qen/QEN", "setTrustedCertificate",
                                           service->certificatePath());
    std::memset(static_cast<void*>(SynGame_GetQenUserData()), 0, sizeof(QenUserData));
    Qen::LoginSettings s;
    s.url = service->baseUrl();
    s.titleCode = servicefixture::kTitleCode;
    s.clientKey = servicefixture::kClientKey;
    s.clientSecret = servicefixture::kClientSecret;
    s.interfaceVersion = servicefixture::kInterfaceVersion;
    Qen::setLoginSettings(s);
    services::addCatalogue(*service, [] { return kServerTime; }, (s_root / "service").string());
    SynGame_SetEvtBitFlg(1837, 1);
    M::Main::setEggPendingForTesting(false);
  }
  void TearDown() override {
    for (int i = 0; i < 100 && tovix2d::AsyncTaskPool::getInstance()->pendingCount() > 0; ++i) frameWithTasks();
    Qen::setLoginSettings({});
    Feat_ReleaseFeatTbl();
    Skill_ReleaseSkillTblData();
    EnmyKind_ReleaseEnmyKindTbl();
    m_pack.reset();
    KeyShopTest::TearDown();
  }
  // A frame as the host runs it: the background requests settle before the menus update.
  void frameWithTasks() {
    tovix2d::AsyncTaskPool::getInstance()->settle();
    tovix2d::AsyncTaskPool::dispatchCompletions(++m_frame);
    step();
  }

  // Opens the hub, asks for the update and runs until the hub reaches `state`.
  M::Main& updateUntil(M::Main::eState state) {
    M::Main& hub = push(M::Main::create());
    step(2);
    hub.list().select(1, true);
    hub.list().decide();
    step(3);
    answer("node_btn_yes");
    for (int i = 0; i < 600 && hub.state() != state; ++i) frameWithTasks();
    return hub;
  }

  servicefixture::RunningService service;
  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> m_pack;
  uint64_t m_frame = 0;
};

TEST_F(HubUpdateTest, AnUpdateStoresTheServedMastersAndTheOfficialOneAndTellsTheScript) {
  Corvane::OnlineForeignMaster::Data::Save& save = SynGame_GetGameData()->online_foreign_master;
  save.player.profile.party.party_monster_infos[0].uid = 7;
  SynGame_SetEvtNumFlg(31, 0);
  M::Main& hub = updateUntil(M::Main::ReportSave);
  ASSERT_EQ(hub.state(), M::Main::ReportSave) << boxText();
  step(3);
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 74, 40)) << "no save operator in the test";

  std::set<std::string> stored;
  for (const auto& slot : save.other_players) stored.insert(std::string(FieldText::View(slot.profile.name)));
  for (const char* name : {"Pip Harrow", "Nessa Quill", "Dace Morrow", "Juno Pell", "Orrin Vale", "Selka Dunn",
                           "Cassius Holt", "Ysolde Crane"}) {
    EXPECT_EQ(stored.count(name), 1u) << name;
  }
  EXPECT_EQ(stored.count(""), 0u) << "defaults fill the last slots";
  EXPECT_EQ(FieldText::View(save.official_npc.other_player.profile.name), "Warden Ashe");
  EXPECT_EQ(save.official_npc.avatar_id, 147);
  EXPECT_EQ(save.player.record.official_npc_historys[0].unique_id, 5001u);
  EXPECT_EQ(save.player.record.official_npc_historys[0].entry_count, 1240);
  EXPECT_EQ(save.player.record.updated_unix_time, static_cast<uint64_t>(kServerTime));

  ASSERT_NO_FATAL_FAILURE(answer("node_btn_decision"));
  step(30);
  EXPECT_EQ(SynGame_GetEvtNumFlg(31), 3);
  EXPECT_FALSE(manager->hasMenu());

  // The masters met as the player sees them now.
  ScreenPicture picture;
  M::MasterList& list = push(M::MasterList::create());
  step(5);
  EXPECT_EQ(list.page().playerName(), std::string(FieldText::View(save.other_players[0].profile.name)));
  picture.write("master_list_served");
}

}  // namespace

namespace {

TEST_F(HubUpdateTest, TheCopyButtonCopiesThePlayerIdAndSaysSo) {
  std::snprintf(SynGame_GetQenUserData()->friend_code_for_display, 12, "%s", "123456789");
  M::Main& hub = push(M::Main::create());
  for (int i = 0; i < 100 && tovix2d::AsyncTaskPool::getInstance()->pendingCount() > 0; ++i) frameWithTasks();
  step(2);
  tovix2d::JniGlue::callStaticVoidMethod("standin/Recorder", "clear");
  tapNode(Tovix2dEx::child(hub.nodeTree(), "node_win_my_id", "node_btn_copy"));
  step(3);
  EXPECT_EQ(tovix2d::JniGlue::callStaticStringMethod("clipboard/Clipboard", "text"),
            std::string(FieldText::View(SynGame_GetQenUserData()->friend_code_for_display)));
  EXPECT_FALSE(tovix2d::JniGlue::callStaticStringMethod("clipboard/Clipboard", "text").empty());
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 74, 46));
}

}  // namespace

namespace {

TEST_F(HubUpdateTest, AHubGoneWhileTheDownloadRunsIsNotWrittenInto) {
  Corvane::OnlineForeignMaster::Data::Save& save = SynGame_GetGameData()->online_foreign_master;
  save.player.profile.party.party_monster_infos[0].uid = 7;
  ASSERT_EQ(updateUntil(M::Main::DownloadMasters).state(), M::Main::DownloadMasters);
  // The masters' request is under way: the hub goes before it completes.
  manager->popAll();
  manager->update();
  for (int i = 0; i < 100 && tovix2d::AsyncTaskPool::getInstance()->pendingCount() > 0; ++i) frameWithTasks();
  EXPECT_EQ(tovix2d::AsyncTaskPool::getInstance()->pendingCount(), 0u);
  EXPECT_FALSE(manager->hasMenu());
  EXPECT_EQ(save.other_players[0].profile.name[0], 0) << "nothing applied";
}

}  // namespace
