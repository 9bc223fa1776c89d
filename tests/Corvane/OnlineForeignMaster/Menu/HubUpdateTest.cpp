// The masters' screens end to end: the online client against the loopback service serving the
// sample catalogue's masters (the hub's daily update, the own master's upload, the invitation).
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Battle/FeatTbl.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Network/Menu/Profile/MainData.h"
#include "Corvane/Network/Menu/WiFi/Battle/InputTextBox.h"
#include "Corvane/Network/Qen.h"
#include "Corvane/OnlineForeignMaster/CrossEggInfoUtil.h"
#include "Corvane/OnlineForeignMaster/DefaultMaster.h"
#include "Corvane/OnlineForeignMaster/Menu/InvitationIdList.h"
#include "Corvane/OnlineForeignMaster/Menu/InvitationMaster.h"
#include "Corvane/OnlineForeignMaster/Menu/Main.h"
#include "Corvane/OnlineForeignMaster/Menu/MasterList.h"
#include "Corvane/OnlineForeignMaster/Menu/Profile.h"
#include "Corvane/System/NGWord.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/EnmyKind.h"
#include "GameData/FieldText.h"
#include "GameData/OnlineRecords.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SaveData.h"
#include "GameData/SaveFolder.h"
#include "GameData/Skill.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameProfile.h"
#include "KeyShopFixture.h"
#include "ScreenPicture.h"
#include "ServiceFixture.h"
#include "TypeText.h"
#include "android/JniGlue.h"
#include "platform/android/JavaVmFixture.h"
#include "services/Catalogue.h"
#include "tovix2d/base/AsyncTaskPool.h"

namespace {

namespace M = Corvane::OnlineForeignMaster::Menu;
using Corvane::Network::Qen;

// The service gets this fixed time as its clock, so a time stored by an update can be compared
// exactly.
constexpr int64_t kServerTime = 1700000000;

// Runs the real online client against a service inside the test, with the sample tables loaded and
// the login settings pointing at that service. Requests run in the background task pool. Tests
// therefore advance with frameWithTasks() while a request may be under way, and with plain step()
// when only the menus have to move.
class HubUpdateTest : public KeyShopTest {
protected:
  // The sample data is built once for the whole suite, and all its tests read it from the shared
  // root.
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
    // The Java machine has to be set before the first static call through the glue. The service's
    // certificate is then registered as trusted before the client makes its first connection.
    tovix2d::JniGlue::setJavaVM(&JavaVmFixture::vm());
    tovix2d::JniGlue::callStaticVoidMethod("com/harlo_vinte/qen/QEN", "setTrustedCertificate",
                                           service->certificatePath());
    // A zeroed record means that no account is known, so each test starts from a first login and
    // not with the account of the test before.
    std::memset(static_cast<void*>(SynGame_GetQenUserData()), 0, sizeof(QenUserData));
    Qen::LoginSettings s;
    // The address comes from the running service, so it has to be read after the service has
    // started, which it has as a member of the fixture.
    s.url = service->baseUrl();
    s.titleCode = servicefixture::kTitleCode;
    s.clientKey = servicefixture::kClientKey;
    s.clientSecret = servicefixture::kClientSecret;
    s.interfaceVersion = servicefixture::kInterfaceVersion;
    Qen::setLoginSettings(s);
    // The clock is passed as a function, and every request in the test sees the same time.
    services::addCatalogue(*service, [] { return kServerTime; }, (s_root / "service").string());
    SynGame_SetEvtBitFlg(1837, 1);
    // The pending egg is kept in static state, so one test's egg would otherwise open the ritual
    // in the next test's hub.
    M::Main::setEggPendingForTesting(false);
  }
  void TearDown() override {
    // Requests still under way are brought to their end while the service, the settings and the
    // tables exist. The limit of 100 frames keeps a stuck request from blocking the teardown.
    for (int i = 0; i < 100 && tovix2d::AsyncTaskPool::getInstance()->pendingCount() > 0; ++i) frameWithTasks();
    Qen::setLoginSettings({});
    // The tables are released in the reverse order of their reading, and the base fixture goes
    // last.
    Feat_ReleaseFeatTbl();
    Skill_ReleaseSkillTblData();
    EnmyKind_ReleaseEnmyKindTbl();
    m_pack.reset();
    KeyShopTest::TearDown();
  }
  // A frame as the host runs it: the background requests settle before the menus update.
  void frameWithTasks() {
    tovix2d::AsyncTaskPool::getInstance()->settle();
    // The frame number grows with each dispatch. Completions are delivered before step(), so the
    // menus see a finished request in this same frame.
    tovix2d::AsyncTaskPool::dispatchCompletions(++m_frame);
    step();
  }

  // Opens the hub, asks for the update and runs until the hub reaches `state`.
  M::Main& updateUntil(M::Main::eState state) {
    // The reference is good only while the hub is on the manager. The helper also returns when the
    // frame limit is reached without the state, so callers check the state themselves.
    M::Main& hub = push(M::Main::create());
    step(2);
    hub.list().select(1, true);
    hub.list().decide();
    step(3);
    answer("node_btn_yes");
    // The state is compared before every frame, so the run stops as soon as it is reached and the
    // hub can be caught in a passing state such as DownloadMasters.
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
  // The script's number is cleared first, so the 3 read at the end must have come from this hub.
  SynGame_SetEvtNumFlg(31, 0);
  M::Main& hub = updateUntil(M::Main::ReportSave);
  ASSERT_EQ(hub.state(), M::Main::ReportSave) << boxText();
  step(3);
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 74, 40)) << "no save operator in the test";

  // The names are gathered in a set because the test asks only who was stored, not in which slot.
  std::set<std::string> stored;
  for (const auto& slot : save.other_players) stored.insert(std::string(FieldText::View(slot.profile.name)));
  for (const char* name : {"Pip Harrow", "Nessa Quill", "Dace Morrow", "Juno Pell", "Orrin Vale", "Selka Dunn",
                           "Cassius Holt", "Ysolde Crane"}) {
    EXPECT_EQ(stored.count(name), 1u) << name;
  }
  // An empty name in the set would mean that at least one slot was left unfilled.
  EXPECT_EQ(stored.count(""), 0u) << "defaults fill the last slots";
  EXPECT_EQ(FieldText::View(save.official_npc.other_player.profile.name), "Warden Ashe");
  EXPECT_EQ(save.official_npc.avatar_id, 147);
  EXPECT_EQ(save.player.record.official_npc_historys[0].unique_id, 5001u);
  EXPECT_EQ(save.player.record.official_npc_historys[0].entry_count, 1240);
  // The stored time is the service's clock, not that of the device running the test.
  EXPECT_EQ(save.player.record.updated_unix_time, static_cast<uint64_t>(kServerTime));

  ASSERT_NO_FATAL_FAILURE(answer("node_btn_decision"));
  // Only after the message has been answered does the hub close and leave its number for the
  // script, and 30 frames give it time for that.
  step(30);
  EXPECT_EQ(SynGame_GetEvtNumFlg(31), 3);
  EXPECT_FALSE(manager->hasMenu());
  EXPECT_FALSE(M::Main::isEggPending()) << "no egg set";

  // The masters met as the player sees them now.
  ScreenPicture picture;
  M::MasterList& list = push(M::MasterList::create());
  step(5);
  // The list opens on the first stored master, so its page has to carry the name in slot 0.
  EXPECT_EQ(list.page().playerName(), std::string(FieldText::View(save.other_players[0].profile.name)));
  picture.write("master_list_served");
}

}  // namespace

namespace {

TEST_F(HubUpdateTest, AnUpdateWithAnEggSetFillsItsOfferingsAndTheNextHubOpensTheRitual) {
  namespace Egg = Cross::Egg::InfoUtil;
  SynGame_GetGameData()->online_foreign_master.player.profile.party.party_monster_infos[0].uid = 7;
  Egg::SetEggKindToSynGame(Egg::EGG_KIND_1);
  M::Main& hub = updateUntil(M::Main::ReportSave);
  ASSERT_EQ(hub.state(), M::Main::ReportSave) << boxText();
  step(3);
  {
    // The guard gives access to the egg's data and is held for this block only, so it is released
    // before the hub runs on.
    Egg::CrossEggInfoFromSynGame guard;
    // Ten is the full ring of the roulette: every place got an offering.
    EXPECT_EQ(Egg::GetOfferingData(*guard.Get()).CountNum(), 10);
  }
  EXPECT_FALSE(M::Main::isEggPending()) << "set when the player has read the result";
  ASSERT_NO_FATAL_FAILURE(answer("node_btn_decision"));
  step(30);
  EXPECT_FALSE(manager->hasMenu());
  EXPECT_TRUE(M::Main::isEggPending());
  M::Main& next = push(M::Main::create());
  // The state is read right after the push with no frame between, so the hub has to choose the
  // ritual while it opens and not on a later update.
  EXPECT_EQ(next.state(), M::Main::OpenEgg);
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 74, 85));
}

TEST_F(HubUpdateTest, TheCopyButtonCopiesThePlayerIdAndSaysSo) {
  // The size of 12 leaves room for the nine digits and the closing zero.
  std::snprintf(SynGame_GetQenUserData()->friend_code_for_display, 12, "%s", "123456789");
  M::Main& hub = push(M::Main::create());
  // Requests made by the opening hub are settled first, so nothing arrives in the middle of the
  // tap.
  for (int i = 0; i < 100 && tovix2d::AsyncTaskPool::getInstance()->pendingCount() > 0; ++i) frameWithTasks();
  step(2);
  // The recorder is emptied so that any text found on the clipboard must come from the tap below.
  tovix2d::JniGlue::callStaticVoidMethod("standin/Recorder", "clear");
  tapNode(Tovix2dEx::child(hub.nodeTree(), "node_win_my_id", "node_btn_copy"));
  step(3);
  EXPECT_EQ(tovix2d::JniGlue::callStaticStringMethod("clipboard/Clipboard", "text"),
            std::string(FieldText::View(SynGame_GetQenUserData()->friend_code_for_display)));
  // Without this check, an empty clipboard and an empty player ID would count as equal above.
  EXPECT_FALSE(tovix2d::JniGlue::callStaticStringMethod("clipboard/Clipboard", "text").empty());
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 74, 46));
}

}  // namespace

namespace {

TEST_F(HubUpdateTest, AHubGoneWhileTheDownloadRunsIsNotWrittenInto) {
  Corvane::OnlineForeignMaster::Data::Save& save = SynGame_GetGameData()->online_foreign_master;
  save.player.profile.party.party_monster_infos[0].uid = 7;
  // The hub's reference is used for this one comparison and not kept, because popAll() below takes
  // the hub away.
  ASSERT_EQ(updateUntil(M::Main::DownloadMasters).state(), M::Main::DownloadMasters);
  // The masters' request is under way: the hub goes before it completes.
  manager->popAll();
  manager->update();
  // The answer arrives during these frames, when its screen no longer exists. A completion that
  // still reached for the hub would do so here.
  for (int i = 0; i < 100 && tovix2d::AsyncTaskPool::getInstance()->pendingCount() > 0; ++i) frameWithTasks();
  EXPECT_EQ(tovix2d::AsyncTaskPool::getInstance()->pendingCount(), 0u);
  EXPECT_FALSE(manager->hasMenu());
  // A first byte of 0 is an empty name, so the served masters were not copied into the save
  // either.
  EXPECT_EQ(save.other_players[0].profile.name[0], 0) << "nothing applied";
}

}  // namespace

namespace {

// --- the own master uploaded by one account, invited by another ---

using Corvane::Network::Menu::WiFi::Battle::InputTextBox;

// Adds what two accounts need in one test: uploading a master, changing to a fresh account and
// inviting by ID. The accounts share one running service and one save. nextAccount() clears only
// the login record, so what the first account left in the save is still there for the second.
class InvitationTest : public HubUpdateTest {
protected:
  void SetUp() override {
    HubUpdateTest::SetUp();
    // The name checker is global state. It is set here before any name is typed and removed again
    // in the teardown.
    Main::SetNGWord(Corvane::NGWord::create());
    std::unique_ptr<Corvane::OnlineForeignMaster::DefaultMaster> defaults = Corvane::OnlineForeignMaster::DefaultMaster::create();
    ASSERT_TRUE(defaults && !defaults->profiles().empty());
    // The party of the first default master is copied, so it stays usable after the defaults are
    // gone. A test may change the copy before an upload.
    m_party = defaults->profiles().front().party;
  }
  void TearDown() override {
    Main::SetNGWord(nullptr);
    HubUpdateTest::TearDown();
  }
  void run(int frames) {
    // Unlike step(), this lets requests complete as well, which the helpers below rely on.
    for (int i = 0; i < frames; ++i) frameWithTasks();
  }
  InputTextBox* inputBox() { return top<InputTextBox>(); }
  // Types into the open text box and decides it.
  void type(const std::string& text) {
    InputTextBox* box = inputBox();
    // Without an open text box there is nothing to type into. The ASSERT ends this helper, and the
    // test goes on to fail at its own checks.
    ASSERT_NE(box, nullptr);
    tovix2d::Node& decide = typeText(*box, text);
    // One frame passes between typing and deciding, so the box has taken in the text when its
    // button is tapped.
    step();
    tapNode(decide);
    run(30);
  }
  void choose(Corvane::Menu::Choice::Main& list, unsigned i) {
    list.select(i, true);
    list.decide();
    run(20);
  }
  // A new account logs in with the next client: the record of the last one is dropped.
  void nextAccount() {
    // The screens go before the record is cleared, and 30 frames let them finish, so none of them
    // is still working with the old account.
    manager->popAll();
    run(30);
    std::memset(static_cast<void*>(SynGame_GetQenUserData()), 0, sizeof(QenUserData));
  }
  // Uploads the own master under `name` and answers its player ID.
  std::string uploadOwn(const std::string& name, std::string* shown = nullptr) {
    Corvane::OnlineForeignMaster::Data::Save& save = SynGame_GetGameData()->online_foreign_master;
    // The party is set anew on each call, so an upload takes whatever m_party holds at that time.
    save.player.profile.party = m_party;
    M::Profile& own = push(M::Profile::create());
    // The first row opens the sub list, and the first row of that opens the text box for the name.
    choose(own.mainList(), 0);
    // The checks in this helper are EXPECTs because an ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(own.isSubListShown());
    choose(own.subList(), 0);
    type(name);
    EXPECT_TRUE(own.hasUnsavedChanges());
    own.execDecideUpload();
    int frames = 0;
    // The loop ends when the screen leaves Upload, whether it succeeded or not, so the state is
    // checked after it.
    for (; frames < 600 && own.state() == M::Profile::Upload; ++frames) frameWithTasks();
    // One second is 30 frames, and this is only a lower bound, since connecting takes frames as
    // well.
    EXPECT_GE(frames, 30) << "the upload waits a second after the connection";
    EXPECT_EQ(own.state(), M::Profile::Idle);
    // The message is read before it is answered, because the answer closes its box.
    if (shown != nullptr) *shown = boxText();
    answer("node_btn_decision");
    // The ID was written into the user record by the login during this upload, so it has to be
    // read before nextAccount() clears the record.
    return std::string(FieldText::View(SynGame_GetQenUserData()->friend_code_for_display));
  }
  // Types the ID on the invitation and runs the download until the screen is idle again.
  void invite(M::InvitationMaster& screen, const std::string& id, std::string* told) {
    choose(screen.list(), M::InvitationMaster::TypeId);
    // The typing is done here and not through type(), which would run 30 frames after the
    // decision. Those frames would be missing from the count that is checked below.
    InputTextBox* box = inputBox();
    ASSERT_NE(box, nullptr);
    tovix2d::Node& decide = typeText(*box, id);
    step();
    tapNode(decide);
    const std::string arrived = Corvane::Ui::Utils::message(4, 74, 48);
    const std::string failed = Corvane::Ui::Utils::message(4, 74, 49);
    int frames = 0;
    for (; frames < 600; ++frames) {
      const std::string shown = boxText();
      // Success is compared in full, but a failure only by its beginning, since more text may
      // follow it. Either one ends the wait.
      if (shown == arrived || shown.rfind(failed, 0) == 0) break;
      frameWithTasks();
    }
    // The count starts right after the tap, so an answer shown before frame 30 would mean that the
    // second was not waited out.
    EXPECT_GE(frames, 30) << "the answer is read a second after the download began";
    *told = boxText();
    answer("node_btn_decision");
    run(5);
  }
  static bool greyed(M::InvitationMaster& screen, unsigned i) {
    // A row is greyed if its label differs in colour from that of row 1, so no colour value is
    // written down here. Row 1 serves as the measure and can never itself be reported as greyed.
    return Tovix2dEx::child(*screen.list().getItems().at(i)->getRootNode(), "lab_list_details").getColor() !=
           Tovix2dEx::child(*screen.list().getItems().at(1)->getRootNode(), "lab_list_details").getColor();
  }

  Corvane::OnlineForeignMaster::Data::Party m_party;
};

TEST_F(InvitationTest, AMasterUploadedByOneAccountIsInvitedByIdAndChallengedByAnother) {
  std::string told;
  const std::string id = uploadOwn("Quill", &told);
  EXPECT_EQ(told, Corvane::Ui::Utils::message(4, 74, 43));
  // The ID is shown as nine digits, and the same text is typed back in by the second account.
  ASSERT_EQ(id.size(), 9u);
  Corvane::OnlineForeignMaster::Data::Save& save = SynGame_GetGameData()->online_foreign_master;
  EXPECT_EQ(FieldText::View(save.player.profile.name), "Quill");

  nextAccount();
  // The battle marks are set before any master is invited, to see that storing one leaves them as
  // they are.
  save.invitation_master.is_battled = 1;
  save.invitation_master.is_won = 1;
  // The stored master is saved at once, on a save folder of this test's own.
  SaveFolder folder;
  RoomyDevice disk;
  // The operator is built on the local disk object, so it is reset further down, before that
  // object goes out of scope.
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(disk);
  ScreenPicture picture;
  M::InvitationMaster& screen = push(M::InvitationMaster::create());
  EXPECT_FALSE(screen.hasInvitedMaster());
  EXPECT_FALSE(screen.hasHistory());
  EXPECT_FALSE(Tovix2dEx::child(screen.nodeTree(), "node_win_profile").isVisible()) << "no page without a master";
  // A fresh account has neither an invited master nor met players, so both rows that need one
  // start greyed.
  EXPECT_TRUE(greyed(screen, M::InvitationMaster::Challenge));
  EXPECT_TRUE(greyed(screen, M::InvitationMaster::PickHistory));
  // A greyed row can still be decided, but it must not open a box.
  choose(screen.list(), M::InvitationMaster::Challenge);
  EXPECT_EQ(box(), nullptr) << "no master to challenge yet";

  invite(screen, id, &told);
  EXPECT_EQ(told, Corvane::Ui::Utils::message(4, 74, 48));
  EXPECT_EQ(screen.mode(), M::InvitationMaster::Idle);
  EXPECT_EQ(FieldText::View(save.invitation_master.profile.name), "Quill");
  // The ID is kept as a number in the profile, so the nine digits are converted before comparing.
  EXPECT_EQ(save.invitation_master.profile.dummy_param[0], static_cast<uint32_t>(std::stoul(id)));
  EXPECT_EQ(save.invitation_master.is_battled, 1) << "the battle marks stay";
  EXPECT_EQ(save.invitation_master.is_won, 1);
  EXPECT_TRUE(screen.hasInvitedMaster());
  EXPECT_TRUE(Tovix2dEx::child(screen.nodeTree(), "node_win_profile").isVisible());
  EXPECT_TRUE(folder.exists("savedata")) << "the invited master is saved";
  StaticInstance::mBackupOperator.reset();
  EXPECT_FALSE(greyed(screen, M::InvitationMaster::Challenge));
  // Inviting by ID also put the master among the players met, which is why this row is usable now.
  EXPECT_FALSE(greyed(screen, M::InvitationMaster::PickHistory));
  EXPECT_EQ(screen.page().playerName(), "Quill");
  picture.write("master_invitation");

  // The same ID again, from the players met: still one entry.
  NetworkHistory other{};
  std::snprintf(other.user_id, sizeof other.user_id, "%s", "555000111");
  std::snprintf(other.user_name, sizeof other.user_name, "%s", "Other");
  // A pushed player goes to the front, so the invited master moves from place 0 to place 1.
  SynGame_PushNetworkHistory(other);
  choose(screen.list(), M::InvitationMaster::PickHistory);
  M::InvitationIdList* ids = top<M::InvitationIdList>();
  ASSERT_NE(ids, nullptr);
  // Row 1 is therefore the master invited before, and row 0 is the player just added.
  ids->list().select(1, true);
  ids->list().decide();
  for (int i = 0; i < 600 && boxText() != Corvane::Ui::Utils::message(4, 74, 48); ++i) frameWithTasks();
  answer("node_btn_decision");
  run(5);
  // Two entries remain: inviting the same ID again neither adds a third nor changes the order.
  EXPECT_EQ(SynGame_GetEnableNetworkHistoryNum(), 2);
  EXPECT_EQ(FieldText::View(SynGame_GetNetworkHistory(0)->user_id), "555000111");

  // No leaves the screen usable and the script's number alone.
  SynGame_SetEvtNumFlg(31, 0);
  choose(screen.list(), M::InvitationMaster::Challenge);
  answer("node_btn_no");
  run(5);
  EXPECT_TRUE(screen.isEnable());
  EXPECT_EQ(SynGame_GetEvtNumFlg(31), 0);
  EXPECT_TRUE(manager->hasMenu());

  // The challenge moves the master's entry first and leaves 40 for the script.
  choose(screen.list(), M::InvitationMaster::Challenge);
  // The question starts with the master's name, followed by the fixed text.
  EXPECT_EQ(boxText(), "Quill" + Corvane::Ui::Utils::message(4, 74, 29));
  answer("node_btn_yes");
  run(30);
  EXPECT_EQ(SynGame_GetEvtNumFlg(31), 40);
  // The challenged master is now in front of the other player, and the count stays at two because
  // the entry was moved and not added.
  EXPECT_EQ(FieldText::View(SynGame_GetNetworkHistory(0)->user_id), id);
  EXPECT_EQ(SynGame_GetEnableNetworkHistoryNum(), 2);
  EXPECT_FALSE(manager->hasMenu());
}

TEST_F(InvitationTest, ABannedNameIsUploadedFilteredAndRenamesThePlayer) {
  std::string told;
  Corvane::OnlineForeignMaster::Data::Save& save = SynGame_GetGameData()->online_foreign_master;
  // The two trophies start out different, 9 on the master and 2 on the player, so the check
  // afterwards shows which one was copied over the other.
  save.player.profile.trophy = 9;
  SynGame_GetProfileData()->playersPersonalData.trophy = 2;
  SaveFolder folder;
  RoomyDevice disk;
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(disk);
  uploadOwn("ばか", &told);
  // The operator is dropped before the checks, while the local disk it was built on still exists.
  StaticInstance::mBackupOperator.reset();
  EXPECT_TRUE(folder.exists("savedata")) << "the uploaded master is saved";
  // A filtered name has its own message, 52, where an upload with an unchanged name tells 43.
  EXPECT_EQ(told, Corvane::Ui::Utils::message(4, 74, 52));
  EXPECT_EQ(SynGame_GetProfileData()->playersPersonalData.trophy, 9) << "the uploaded trophy is the player's";
  const std::string stored(FieldText::View(save.player.profile.name));
  // The exact filtered text is left open: it has to differ from the typed name and must not be
  // empty.
  EXPECT_NE(stored, "ばか");
  EXPECT_FALSE(stored.empty());
  // The converter gets only a pointer and no length, so the name's 28 bytes are copied and two
  // more are put behind them instead of passing the field directly.
  std::vector<unsigned char> codes(SynGame_GetPlayerInfo()->name, SynGame_GetPlayerInfo()->name + 28);
  codes.push_back(0xE3);
  codes.push_back(0x1B);
  EXPECT_EQ(Corvane::Ui::Utils::mesToUtf8(codes.data()), stored) << "the player has the master's name";
}

// The service finds the login lapsed during the upload and refuses the renewed one: the client
// ends idle and logged out with the code, which the screen tells instead of waiting for ever.
TEST_F(InvitationTest, AnUploadWhoseLoginCannotBeRenewedIsToldAsAFailure) {
  Corvane::OnlineForeignMaster::Data::Save& save = SynGame_GetGameData()->online_foreign_master;
  save.player.profile.party = m_party;
  // A known name is stored first, to show at the end that a failed upload leaves it in place.
  std::snprintf(save.player.profile.name, sizeof save.player.profile.name, "%s", "Saved");
  M::Profile& own = push(M::Profile::create());
  choose(own.mainList(), 0);
  choose(own.subList(), 0);
  type("Lapsed");
  own.execDecideUpload();
  // Logged in; the upload waits its second.
  run(10);
  // Ten frames are fewer than the 30 the upload waits, so the login is done but the master has not
  // been sent yet.
  ASSERT_EQ(own.state(), M::Profile::Upload);
  // Both faults are added only now, after the first login. The upload is then answered with an
  // expired token, and the drop hits the login that the client tries in order to renew it. Added
  // earlier, the drop would meet the first login instead.
  service->addFault({services::Fault::Kind::ErrorName, "custom/corvane/uploadmaster", 0, "TOKEN_EXPIRED"});
  service->addFault({services::Fault::Kind::Drop, "login", 0, ""});
  // The loop also ends at its limit, so the state checked next tells a reported failure from an
  // endless wait.
  for (int frames = 0; frames < 600 && own.state() == M::Profile::Upload; ++frames) frameWithTasks();
  EXPECT_NE(own.state(), M::Profile::Upload) << "still waiting on the lost login";
  run(2);
  // Only the beginning is compared, because the error code follows the message.
  EXPECT_EQ(boxText().rfind(Corvane::Ui::Utils::message(4, 77, 12), 0), 0u) << boxText();
  EXPECT_EQ(std::string(FieldText::View(save.player.profile.name)), "Saved");
}

TEST_F(InvitationTest, ADeletedAccountGreysTheDeletionAndTheScreenStays) {
  // The catalogue keeps no account deletion: this service answers it plainly.
  std::atomic<bool> deleted{false};
  service->addCustomRequest("user/delete", [&deleted](const services::Fields&, services::Fields&,
                                                      services::RequestContext&) {
    // The flag is atomic because the service answers requests outside the test's own flow. It
    // proves that the request really reached the service and was not just reported as done.
    deleted = true;
    return std::string();
  });
  uploadOwn("Quill");
  // uploadOwn() leaves the profile screen open on top, so it is fetched again from there.
  M::Profile* own = top<M::Profile>();
  ASSERT_NE(own, nullptr);
  tovix2d::Node& button = Tovix2dEx::child(own->nodeTree(), "node_btn_accdel");
  EXPECT_EQ(button.getColor(), tovix2d::Color3B(255, 255, 255)) << "a registered account may be deleted";
  own->execDecideAccountDelete();
  step(5);
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 74, 79));
  ASSERT_NE(box(), nullptr);
  tapNode(Tovix2dEx::child(*box(), "node_btn_yes"));
  int frames = 0;
  // The frames are counted while the screen is in AccountDelete, and the count has to cover the
  // second of waiting.
  for (; frames < 600 && own->state() == M::Profile::AccountDelete; ++frames) frameWithTasks();
  EXPECT_GE(frames, 30) << "the request waits a second after the connection";
  EXPECT_TRUE(deleted);
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 74, 78));
  // Any colour other than full white counts as greyed, and the button must have changed without
  // the screen being opened again.
  EXPECT_NE(button.getColor(), tovix2d::Color3B(255, 255, 255));
  // The same object is still on top, so the screen was neither closed nor replaced by the
  // deletion.
  EXPECT_EQ(top<M::Profile>(), own);
}

TEST_F(InvitationTest, AMasterOutOfTheTablesIsRefusedAndNamesGoWithoutAChecker) {
  // uploadOwn() takes its party from m_party, which is spoiled in the next line, so a good copy is
  // kept for the second upload.
  const Corvane::OnlineForeignMaster::Data::Party sound = m_party;
  m_party.party_monster_infos[0].prm.level = 150;
  // The upload itself ends normally and yields an ID. The refusal is expected later, when another
  // account invites that ID.
  const std::string bad = uploadOwn("Rook");
  nextAccount();
  m_party = sound;
  const std::string good = uploadOwn("Rook");
  nextAccount();
  // The checker is removed only after both uploads, so its absence affects the inviting account
  // alone.
  Main::SetNGWord(nullptr);

  Corvane::OnlineForeignMaster::Data::Save& save = SynGame_GetGameData()->online_foreign_master;
  std::string told;
  M::InvitationMaster& screen = push(M::InvitationMaster::create());
  invite(screen, bad, &told);
  EXPECT_EQ(told.rfind(Corvane::Ui::Utils::message(4, 74, 49), 0), 0u) << told;
  // The refusal has to come before anything is written: no name, no invited master and no entry
  // among the players met.
  EXPECT_EQ(save.invitation_master.profile.name[0], 0) << "nothing stored";
  EXPECT_FALSE(screen.hasInvitedMaster());
  EXPECT_EQ(SynGame_GetEnableNetworkHistoryNum(), 0);

  // The same screen is used again, so a refused ID must leave it ready for the next one.
  invite(screen, good, &told);
  EXPECT_EQ(told, Corvane::Ui::Utils::message(4, 74, 48));
  EXPECT_TRUE(screen.hasInvitedMaster());
  EXPECT_EQ(save.invitation_master.profile.name[0], 0) << "no checker: the name is not kept";
  // The master is stored all the same, and its ID identifies it although the name is empty.
  EXPECT_EQ(save.invitation_master.profile.dummy_param[0], static_cast<uint32_t>(std::stoul(good)));
}

}  // namespace
