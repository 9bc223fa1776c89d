/*
 * Drives the window that asks whether to fight the opponent found, in its free and its ranked
 * form, through its steps up to the battle scene or the decline. A test first sets up a match,
 * either with a second connection as the human peer or with a sample master as the computer, then
 * opens the window and steps frames until it reaches a given step. The peer's messages are sent by
 * hand, so a test decides how long the window waits. Results are read from the battle records and
 * stage points of the save, the records sent to the service, the notices, the music and the fade.
 * Connection, transport script and save outlive a window, so looping tests disconnect both sides
 * and reset what they changed.
 */
#include "Corvane/Network/Menu/WiFi/Battle/ConfirmEnemy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "App/StaticInstance.h"
#include "Battle/Btl.h"
#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"
#include "Corvane/Network/Menu/BattleCommon/StartEffect.h"
#include "Corvane/Network/Menu/WiFi/Battle/ConfirmEnemyRank.h"
#include "Corvane/Network/Menu/WiFi/Packet.h"
#include "Corvane/Network/Network.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/Ui/DemoUi/DemoUi.h"
#include "GameData/BackupOperator.h"
#include "GameData/SaveFolder.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGameParty.h"
#include "GameData/VirtualSystem.h"
#include "GameData/WiFiContext.h"
#include "GameData/WiFiDanStage.h"
#include "Scene/SceneManager.h"
#include "SearchFixture.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "SoundKit.h"

namespace {

using Corvane::Network::Menu::WiFi::Battle::ConfirmEnemy;
using Corvane::Network::Menu::WiFi::Battle::ConfirmEnemyRank;
using Step = ConfirmEnemy::eStep;
namespace Packet = Corvane::Network::Menu::WiFi::Packet;
namespace Access = Corvane::OnlineForeignMaster::Data::SaveAccessor;

constexpr int kSecond = 30;  // frames of 1/30 s
// The id looked for among the started sounds when a decline may cost a stage.
constexpr uint32_t kStageDropJingle = 0x100002F;

// Fixture for the free confirmation. Use it in this order: matchHuman() or matchComputer(), then
// open(), then runTo(), because the window works on the opponent already stored in the connection.
class ConfirmTest : public SearchTest {
protected:
  void SetUp() override {
    SearchTest::SetUp();
    // Save folder and operator are set up for each test, so that a decline that writes the save
    // can be followed down to the file.
    m_folder = std::make_unique<SaveFolder>();
    StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_device);
    WiFiContext::Construct();
    WIFI_BTL_TYPE& free = *SynGame_GetWiFiAnybodyResult();
    // Three wins, two losses, one draw and the history 101. The tests compare against exactly
    // these values, so changing them means changing the expectations too.
    free = WIFI_BTL_TYPE{3, 2, 1, 0b101};
  }
  void TearDown() override {
    // The window goes before the managers and the connection it uses.
    window = nullptr;
    Main::SetSceneManager(nullptr);
    StaticInstance::m_fade_manager.reset();
    VirtualSystem::Finalize();
    SearchTest::TearDown();
    WiFiContext::Destroy();
    // The operator is static but was built on m_device, which dies with the fixture, so it must
    // not be left behind for the next test.
    StaticInstance::mBackupOperator.reset();
    m_folder.reset();
  }
  // The two connections meet and exchange their profiles.
  void matchHuman() {
    connection().setupOwnProfile();
    startPeer();
    connection().startMatching(1, 50, 1000, "", 30, false);
    int frames = 0;
    // Both sides have to be ready: each finishes the exchange of profiles on its own, and the
    // battle setup follows on both.
    while (!connection().isReady() || !peer->isReady()) {
      step();
      ASSERT_LT(++frames, 200) << "no match";
    }
    connection().beginBattleSetup();
    peer->beginBattleSetup();
  }
  // No matching takes place: the opponent's profile is written straight into the connection, which
  // is then marked as a computer battle.
  void matchComputer() {
    connection().setupOwnProfile();
    connection().setPeerProfile(s_masters[0]);
    connection().setAiBattle(true);
  }
  template <class W>
  void open() {
    // The temporary from create() lives to the end of this statement, so the member already holds
    // its own reference when the temporary lets go.
    window = W::create().get();
    manager->push(window.get());
  }
  // Until the window is in that step (or closed: false).
  ::testing::AssertionResult runTo(int stepValue, int limit = 400) {
    // The step is checked before a frame is run, so a step already reached succeeds at once. A
    // limit of 5 thus accepts a step that is reached within four frames.
    for (int i = 0; i < limit; ++i) {
      if (window->getStep() == stepValue) return ::testing::AssertionSuccess();
      // Checked after the step, so a window that closed in the very step awaited still counts as
      // arrived.
      if (manager->getMenuCount() == 0 || top<ConfirmEnemy>() != window.get()) {
        return ::testing::AssertionFailure() << "closed in step " << window->getStep();
      }
      step();
    }
    return ::testing::AssertionFailure() << "still in step " << window->getStep();
  }
  // An empty manager means closed, which holds because a test here has only this one window open.
  bool closed() const { return manager->getMenuCount() == 0; }
  // Reaching the limit is no failure by itself, so callers check closed() afterwards.
  void runToClose(int limit = 400) {
    for (int i = 0; i < limit && !closed(); ++i) step();
  }
  // The peer's side of the exchange.
  void peerDiscovers() { peer->sendDiscoverSync(); }
  void peerStarts() { peer->sendBattleStartSync(); }
  // The menu music playing, for the steps that pause it.
  static bool playingMusic() {
    ::Main::SoundPlayer()->bgmPlay(soundkit::kLoopingBgm);
    ::Main::SoundPlayer()->update();
    // The result tells whether the music really started. Without it, a later check that the music
    // is paused or not would mean nothing.
    return ::Main::SoundPlayer()->checkPlayBgm();
  }
  // Compares the type's name, as that is the form in which the connection keeps the last packet
  // sent.
  static bool sentLast(const std::type_info& packet) {
    return connection().getLastSentPacketName() == packet.name();
  }

  RoomyDevice m_device;
  std::unique_ptr<SaveFolder> m_folder;
  tovix2d::RefPtr<ConfirmEnemy> window;
};

TEST_F(ConfirmTest, AgainstTheComputerTheWaitsEndAtOnceThereIsNoLimitAndNoRecordsNothing) {
  matchComputer();
  open<ConfirmEnemy>();
  ASSERT_TRUE(runTo(Step::Discover));
  // One frame is enough, because no announcement from a peer has to be awaited.
  step();
  EXPECT_EQ(window->getStep(), Step::Question) << "the discover wait passed at once";
  run(20);
  EXPECT_TRUE(showing(30, 41));
  EXPECT_NE(text(*notices()[0]).find("Orla"), std::string::npos) << "the opponent's name";
  // Ten seconds beyond the limit that holds against a human.
  run(40 * kSecond);
  EXPECT_EQ(window->getStep(), Step::Question) << "no time limit";
  ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::No));
  // Ten frames leave no room for the cancel notice, which stays two seconds against a human: the
  // window closes directly.
  runToClose(10);
  EXPECT_TRUE(closed());
  EXPECT_FALSE(connection().isConnectingWindowOpen()) << "nothing to record with the service";
  EXPECT_TRUE(clients[0]->recorded.empty());
  EXPECT_TRUE(clients[0]->aiRecorded.empty());
  const WIFI_BTL_TYPE& free = *SynGame_GetWiFiAnybodyResult();
  // History and losses are exactly those of SetUp, so declining the computer leaves the free
  // record alone.
  EXPECT_EQ(free.history, 0b101) << "no loss";
  EXPECT_EQ(free.lose, 2);
}

TEST_F(ConfirmTest, AHumanDeclineOrSilenceIsRecordedWithOneLossBit) {
  struct Case {
    const char* what;
    bool press;
    int discoverFrames;  // before the peer's announcement comes
  };
  // The third case tells the two possible starts of the limit apart. Its discovery takes 150
  // frames and 29 seconds are 870 more, so a limit of 900 counted from the discovery would have
  // run out at 1020 frames. With 20 frames of discovery the sum is 890 and would show nothing.
  for (const Case& k : {Case{"No", true, 20}, Case{"thirty seconds without an answer", false, 20},
                        // The thirty seconds count from the question, not from the discovery.
                        Case{"thirty seconds after a slow discovery", false, 5 * kSecond}}) {
    SCOPED_TRACE(k.what);
    *SynGame_GetWiFiAnybodyResult() = WIFI_BTL_TYPE{3, 2, 1, 0b101};
    clients[0]->recorded.clear();
    ASSERT_NO_FATAL_FAILURE(matchHuman());
    open<ConfirmEnemy>();
    ASSERT_TRUE(runTo(Step::Discover));
    // The peer stays silent during these frames, so the window has to remain in Discover and name
    // the opponent meanwhile.
    run(k.discoverFrames);
    EXPECT_EQ(window->getStep(), Step::Discover) << "waits for the peer";
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_NE(text(*notices()[0]).find("Bob was found"), std::string::npos) << text(*notices()[0]);
    peerDiscovers();
    ASSERT_TRUE(runTo(Step::Question));
    if (k.press) {
      ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::No));
    } else {
      run(29 * kSecond);
      EXPECT_EQ(window->getStep(), Step::Question) << "29 s: still asking";
    }
    // The record waits for the connecting notice's least time.
    ASSERT_TRUE(runTo(Step::Cancelled, 5 * kSecond));
    EXPECT_EQ(clients[0]->recorded.size(), 1u) << "the decline at the service";
    run(2);
    EXPECT_TRUE(showing(30, 34));
    runToClose(3 * kSecond);
    EXPECT_TRUE(closed());
    const WIFI_BTL_TYPE& free = *SynGame_GetWiFiAnybodyResult();
    // The history moves up by one and takes a 0 for the loss: 101 becomes 1010. The win, loss and
    // draw counts are a separate record and are not touched.
    EXPECT_EQ(free.history, 0b1010) << "one loss bit";
    EXPECT_EQ(free.win, 3);
    EXPECT_EQ(free.lose, 2) << "the counts stay";
    EXPECT_EQ(free.draw, 1);
    window = nullptr;
    // Both sides are disconnected and the peer stops searching, so the next case starts from a
    // fresh match instead of the old one.
    connection().disconnect();
    peer->disconnect();
    peerSearching = false;
    run(10);
  }
}

TEST_F(ConfirmTest, YesSendsTheStartBeforeTheStartBoxAndTheBattleIsHandedOver) {
  ScreenPicture picture;
  // The scene manager and the fade have to exist before the window gets to its transition, as the
  // last steps change the scene and colour the screen through them.
  Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
  StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
  const Corvane::Common::GameFade& fade = *StaticInstance::GetGameFadeMain();
  // Started before the window opens, so that the pause at the start effect can be observed.
  ASSERT_TRUE(playingMusic());
  ASSERT_NO_FATAL_FAILURE(matchHuman());
  open<ConfirmEnemy>();
  peerDiscovers();
  ASSERT_TRUE(runTo(Step::Question));
  run(20);
  picture.write("confirm_enemy_question");
  tovix2d::RefPtr<NoticeWindow> question(notices().at(0));
  // Tapped directly, so that the loop can stop on the first frame that shows the start box. What
  // was sent last is then checked at that moment.
  tapNode(Tovix2dEx::child(*question, "node_btn_yes"));
  int frames = 0;
  while (!showing(30, 16)) {
    step();
    ASSERT_LT(++frames, 20) << "no start box";
  }
  EXPECT_TRUE(sentLast(typeid(Packet::BattleStartSync))) << "sent by the time the box shows";
  EXPECT_EQ(window->getStep(), Step::StartWait);
  run(kSecond);
  // One second passes without the peer's start, which the window has to wait for. peerStarts()
  // below releases it.
  EXPECT_EQ(window->getStep(), Step::StartWait) << "waits for the peer's start";
  peerStarts();
  ASSERT_TRUE(runTo(Step::Transition));
  EXPECT_EQ(WiFiContext::msInstance->GetMode(), static_cast<WiFiDefs::MODE>(2)) << "the hand-over was filled";
  EXPECT_EQ(Btl_GetRule(0), Corvane::Network::Common::getBattleRuleParam(Corvane::Battle::Menu::Rule::getAnybodyRuleTable()))
      << "the free battle's rule";
  run(2);
  EXPECT_TRUE(showing(24, 54));
  EXPECT_FALSE(::Main::SoundPlayer()->isPause(::SoundPlayer::kBgmHandle));
  ASSERT_TRUE(runTo(Step::StartEffectStep, 3 * kSecond));
  EXPECT_TRUE(::Main::SoundPlayer()->isPause(::SoundPlayer::kBgmHandle)) << "the music pauses with the notice";
  EXPECT_FALSE(fade.isEnd());
  // The lowest byte is masked out, so only the three upper ones have to be zero for black.
  EXPECT_EQ(fade.getColor() & 0xFFFFFF00u, 0u) << "into black";
  ASSERT_TRUE(runTo(Step::SceneChange, 60 * kSecond)) << "the start effect ends";
  // Two outcomes are accepted: the screen is still clear, or the fade towards white has already
  // begun on this frame.
  EXPECT_TRUE(fade.isClear() || !fade.isEnd()) << "the start effect played in the clear";
  EXPECT_FALSE(Main::SceneManager()->IsChanging()) << "the battle waits for the white";
  frames = 0;
  // The scene must not change before the fade has ended, so the state of the fade is read on the
  // frame on which the change begins.
  while (!Main::SceneManager()->IsChanging()) {
    step();
    ASSERT_LT(++frames, kSecond) << "no battle scene";
  }
  EXPECT_TRUE(fade.isEnd());
  EXPECT_EQ(fade.getColor(), 0xFFFFFFFFu) << "the battle begins from white";
}

TEST_F(ConfirmTest, TheCancelNoticeTellsOfALostConnectionOnlyAfterEndReasonThree) {
  struct Case {
    int reason;
    int file;
    int number;
  };
  for (const Case& k : {Case{Corvane::Network::QenBattle::LostSelf, 77, 44},
                        Case{Corvane::Network::QenBattle::ClosedByOwner, 30, 34}}) {
    SCOPED_TRACE(k.reason);
    ASSERT_NO_FATAL_FAILURE(matchHuman());
    open<ConfirmEnemy>();
    peerDiscovers();
    ASSERT_TRUE(runTo(Step::Question));
    if (k.reason == Corvane::Network::QenBattle::LostSelf) {
      // The lost connection is staged on the transport, with its reason and the break in place
      // before the next frame. The other case needs no staging: answering No closes the connection
      // from this side.
      scripts[0]->finish = Corvane::Network::QenBattle::FinishReason{k.reason, true};
      scripts[0]->connected = false;
    } else {
      ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::No));
    }
    ASSERT_TRUE(runTo(Step::Cancelled, 3 * kSecond));
    run(2);
    EXPECT_TRUE(showing(k.file, k.number));
    // 45 frames on top of the two above are about a second and a half, still within the two
    // seconds of the notice.
    run(kSecond * 3 / 2);
    EXPECT_TRUE(showing(k.file, k.number)) << "the notice stays two seconds";
    runToClose(3 * kSecond);
    EXPECT_TRUE(closed());
    window = nullptr;
    connection().disconnect();
    peer->disconnect();
    peerSearching = false;
    // The script is reused by the next match, so an old finish reason must not remain in it.
    scripts[0]->finish = Corvane::Network::QenBattle::FinishReason{};
    run(10);
  }
}

TEST_F(ConfirmTest, APeerReplacedByTheComputerPassesTheWaits) {
  ASSERT_NO_FATAL_FAILURE(matchHuman());
  open<ConfirmEnemy>();
  ASSERT_TRUE(runTo(Step::Discover));
  run(5);
  ASSERT_EQ(window->getStep(), Step::Discover);
  // The transport itself stays connected; only the reason tells that the opponent is gone. The
  // window then goes on with a computer in the peer's place.
  scripts[0]->finish = Corvane::Network::QenBattle::FinishReason{Corvane::Network::QenBattle::LostOpponent, true};
  ASSERT_TRUE(runTo(Step::Question, 5));
  EXPECT_TRUE(connection().isPeerNpc());
  ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::Yes));
  // peerStarts() is never called in this test, so passing StartWait shows that no message from the
  // peer is needed any more.
  ASSERT_TRUE(runTo(Step::Transition, 10)) << "the start wait passed too";
}

// Fixture for the ranked confirmation. Each test begins with 550 points, enough for a decline
// against a human to put points at stake.
class RankConfirmTest : public ConfirmTest {
protected:
  void SetUp() override {
    ConfirmTest::SetUp();
    setStagePoint(550);
  }
  // The points are kept both in the online profile and in the save's stage data. All are written
  // together and the stage is worked out from the points, so a test never starts from a stage that
  // does not fit them.
  static void setStagePoint(uint32_t points) {
    Access::Root().profile().stage_point = points;
    SynGame_GetSaveData()->wifi_data.dan_stage_info.point = points;
    SynGame_GetSaveData()->wifi_data.dan_stage_info.dan_stage =
        static_cast<uint8_t>(WiFiDanStage::calcDanStageFromPoint(points));
  }
  static int stage() { return SynGame_GetSaveData()->wifi_data.dan_stage_info.dan_stage; }
  static bool jinglePlaying() {
    const ::SoundPlayer* player = ::Main::SoundPlayer();
    // Without a player nothing can be playing, so null gives false.
    return player != nullptr && player->checkPlayMe();
  }
  // Sends the peer's announcement right after opening. The limit on the answer starts when the
  // question opens, so callers count their seconds from here.
  void reachRankQuestion() {
    ASSERT_NO_FATAL_FAILURE(matchHuman());
    open<ConfirmEnemyRank>();
    peerDiscovers();
    ASSERT_TRUE(runTo(Step::Question));
  }
};

TEST_F(RankConfirmTest, TwoHundredPointsPutNothingAtStakeTwoHundredAndOneDo) {
  struct Case {
    uint32_t points;
    int step;
    int number;
  };
  ScreenPicture picture;
  // The two cases sit on either side of the border: at 200 points message 43 asks, at 201 message
  // 42.
  for (const Case& k : {Case{200, Step::DeclineNoPoint, 43}, Case{201, Step::DeclinePointDown, 42}}) {
    SCOPED_TRACE(k.points);
    setStagePoint(k.points);
    ASSERT_NO_FATAL_FAILURE(reachRankQuestion());
    EXPECT_EQ(window->getDataType(), Corvane::Network::Menu::Profile::MainData::RankedOpponent);
    ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::No));
    ASSERT_TRUE(runTo(k.step, 5));
    run(20);
    if (k.points == 201) picture.write("confirm_rank_decline_points");
    EXPECT_TRUE(showing(30, k.number));
    // No: back to the question, its limit still running.
    ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::No));
    ASSERT_TRUE(runTo(Step::Question, 5));
    // Closes the window without an answer, so that no decline is recorded before the next case.
    window->setCloseProc();
    run(20);
    window = nullptr;
    connection().disconnect();
    peer->disconnect();
    peerSearching = false;
    run(10);
  }
}

TEST_F(RankConfirmTest, TheThirtySecondLimitRunsOnThroughTheDeclineQuestion) {
  // The answer the service will give for the decline: 550 less 10 is 540, which lies in the same
  // stage.
  service.recordAnswer.stagePoint = 540;
  service.recordAnswer.changePoint = -10;
  ASSERT_NO_FATAL_FAILURE(reachRankQuestion());
  run(20 * kSecond);
  ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::No));
  ASSERT_TRUE(runTo(Step::DeclinePointDown, 5));
  // 20 seconds before the press and 9 after it make 29, so the second question is still open. The
  // limit then falls within the next two seconds. A limit that began anew with the second question
  // would run far past them.
  run(9 * kSecond);
  EXPECT_EQ(window->getStep(), Step::DeclinePointDown);
  ASSERT_TRUE(runTo(Step::NoAnswer, 2 * kSecond)) << "thirty seconds since the question opened";
  run(2);
  EXPECT_TRUE(showing(30, 46));
  ASSERT_TRUE(runTo(Step::Declined, 3 * kSecond));
  ASSERT_TRUE(runTo(Step::PointsLost, 4 * kSecond)) << "the same stage at 540";
  EXPECT_EQ(clients[0]->recorded.size(), 1u);
  EXPECT_FALSE(jinglePlaying());
  ASSERT_TRUE(runTo(Step::DenialSave, 3 * kSecond));
  runToClose(3 * kSecond);
  EXPECT_TRUE(closed()) << "saved and closed";
  EXPECT_EQ(Access::Root().profile().stage_point, 540u);
  // Save and connection keep the stage points separately, so both have to show the new value.
  EXPECT_EQ(connection().getProfile(0).stage_point, 540u) << "the own profile follows the save";
}

TEST_F(RankConfirmTest, TheJinglePlaysOnlyWhenTheStageChanges) {
  struct Case {
    const char* what;
    std::optional<int32_t> stagePoint;
    int step;
    bool jingle;
    uint32_t kept;
    // Defaults for most cases: five points lost and message 44 of file 30 as the notice. A row
    // names these fields only where it differs.
    std::optional<int32_t> changePoint = -5;
    int file = 30;  // of the notice that follows the record
    int number = 44;
  };
  // The stage point of the answer is taken only when it is present and not negative: 520 and 150
  // are stored, while a missing one and -40 leave 550. The change point decides about the notice:
  // 0 goes straight to the save, -5 or a missing one shows the loss first.
  const Case cases[] = {
      {"the same stage", 520, Step::PointsLost, false, 520},
      {"a lower stage", 150, Step::StageDropped, true, 150, -5, 30, 45},
      // The answer gives no point: the stored one stays, not 0.
      {"no stage point in the answer", std::nullopt, Step::PointsLost, false, 550},
      {"a stage point that cannot be one", -40, Step::PointsLost, false, 550},
      // Nothing lost: the rejection is applied and saved without a notice.
      {"a change of nothing", 550, Step::DenialSave, false, 550, 0, 69, 4},
      // Without a change point the saved 550 puts points at stake.
      {"no change point in the answer", 540, Step::PointsLost, false, 540, std::nullopt},
  };
  ScreenPicture picture;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    setStagePoint(550);
    soundkit::freshSoundPlayer();  // no jingle of the case before
    const int before = stage();
    service.recordAnswer.stagePoint = k.stagePoint;
    service.recordAnswer.changePoint = k.changePoint;
    ASSERT_NO_FATAL_FAILURE(reachRankQuestion());
    ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::No));
    ASSERT_TRUE(runTo(Step::DeclinePointDown, 5));
    ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::Yes));
    ASSERT_TRUE(runTo(Step::Cancelled, 5));
    ASSERT_TRUE(runTo(Step::Declined, 3 * kSecond));
    // Written out instead of using runTo(), so it stops at whichever step follows Declined. A
    // wrong one is then named by the check below and not stepped over.
    for (int i = 0; i < 4 * kSecond && window->getStep() == Step::Declined; ++i) step();
    ASSERT_EQ(window->getStep(), k.step) << "the step after the record";
    EXPECT_EQ(jinglePlaying(), k.jingle);
    for (int i = 0; i < 3; ++i) ::Main::SoundPlayer()->update();  // the jingle starts on the sound's frame
    const std::vector<uint32_t> sounds = soundkit::startedIds();
    // Counted over the started sounds, so a jingle played twice would fail as well as a missing
    // one.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kStageDropJingle), k.jingle ? 1 : 0);
    run(20);
    EXPECT_TRUE(showing(k.file, k.number));
    if (k.jingle) {
      picture.write("confirm_rank_stage_dropped");
      // The stage itself has to change with the jingle; in the other cases the points may drop
      // while the stage stays the same.
      EXPECT_NE(stage(), before);
      EXPECT_NE(text(*notices()[0]).find("Stage"), std::string::npos) << "the new stage's name: " << text(*notices()[0]);
    } else {
      EXPECT_EQ(stage(), before);
    }
    EXPECT_EQ(Access::Root().profile().stage_point, k.kept);
    runToClose(5 * kSecond);
    EXPECT_TRUE(closed());
    window = nullptr;
    connection().disconnect();
    peer->disconnect();
    peerSearching = false;
    run(10);
  }
}

TEST_F(RankConfirmTest, AgainstTheComputerYesWaitsASecondOnTheAnnouncement) {
  matchComputer();
  open<ConfirmEnemyRank>();
  ASSERT_TRUE(runTo(Step::Question));
  tovix2d::RefPtr<NoticeWindow> question(notices().at(0));
  // Tapped directly, because the frames spent on the announcement are counted from its first step.
  tapNode(Tovix2dEx::child(*question, "node_btn_yes"));
  ASSERT_TRUE(runTo(Step::ComputerAnnounce, 5));
  step();
  EXPECT_TRUE(showing(77, 10)) << "the announcement's notice";
  // Starts at 1 for the step just made, so the count covers the whole announcement.
  int frames = 1;
  // The announcement ends when the service is told of the computer battle, which is the moment
  // measured here.
  while (service.aiBattles == 0) {
    step();
    ASSERT_LT(++frames, 3 * kSecond);
  }
  EXPECT_GT(frames, kSecond - 2) << "a second on the announcement";
  ASSERT_TRUE(runTo(Step::StartWait, 5));
  ASSERT_TRUE(runTo(Step::Transition, 5)) << "the computer starts at once";
  EXPECT_EQ(service.aiBattles, 1);
  // Started only now, just before the start notice, so that it would be caught if this notice
  // paused it as the free one does.
  ASSERT_TRUE(playingMusic());
  ASSERT_TRUE(runTo(Step::StartEffectStep, 3 * kSecond));
  EXPECT_FALSE(::Main::SoundPlayer()->isPause(::SoundPlayer::kBgmHandle)) << "the ranked notice leaves the music on";
}

TEST_F(RankConfirmTest, AComputerDeclineIsRecordedUnappliedAndSavedWithTheBookedLoss) {
  matchComputer();
  // A copy and not a reference, since the record in the save changes while the window is open.
  const WIFI_BTL_TYPE ranked = *SynGame_GetWiFiAnybodyDanStageResult();
  open<ConfirmEnemyRank>();
  ASSERT_TRUE(runTo(Step::Question));
  ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::No));
  // Points are not at stake against the computer, so No skips the second question that a human
  // opponent brings up.
  ASSERT_TRUE(runTo(Step::Cancelled, 5)) << "no decline question against the computer";
  ASSERT_TRUE(runTo(Step::Declined, 3 * kSecond));
  ASSERT_TRUE(runTo(Step::DenialSave, 4 * kSecond));
  runToClose(3 * kSecond);
  EXPECT_TRUE(closed());
  const WIFI_BTL_TYPE& after = *SynGame_GetWiFiAnybodyDanStageResult();
  // The loss is booked before the question is answered and is left in place by the decline, so the
  // count is one higher.
  EXPECT_EQ(after.lose, ranked.lose + 1) << "the loss booked on discovery stays";
  EXPECT_EQ(Access::Root().profile().stage_point, 550u) << "no rejection applied";
  EXPECT_TRUE(m_folder->exists("savedata"));
}

TEST_F(RankConfirmTest, TheDeclineSavesTheTeamOfBeforeTheBattlesAndGivesTheCurrentOneBack) {
  VirtualSystem::Init();
  keepMonster(0, {1, 10, 30, 5, 5});
  keepMonster(1, {2, 15, 40, 7, 7});
  SynGame_ClearPartyAndStandby();
  SynGame_AddParty(1);
  // Has to come between the two party setups: the copy holds the team with monster 1, and the
  // current team is then changed to monster 2.
  VirtualSystem::CopyData(0);  // the team before the online battles
  SynGame_ClearPartyAndStandby();
  SynGame_AddParty(2);
  matchComputer();
  open<ConfirmEnemyRank>();
  ASSERT_TRUE(runTo(Step::Question));
  ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::No));
  ASSERT_TRUE(runTo(Step::DenialSave, 8 * kSecond));
  runToClose(3 * kSecond);
  EXPECT_TRUE(closed());
  // Checked before the file is loaded, because loading replaces the party in memory. Saving puts
  // the earlier team in only for the time of writing.
  EXPECT_EQ(SynGame_GetPartyMonsterUidArray(), std::vector<unsigned>{2}) << "the current team back";
  ASSERT_NE(SynGame_GetMonsterInfo(2), nullptr);
  EXPECT_EQ(SynGame_GetMonsterInfo(2)->prm.hp, 15) << "as it was";
  ASSERT_EQ(StaticInstance::mBackupOperator->LoadSaveData(), BackupOperator::kLoaded);
  EXPECT_EQ(SynGame_GetPartyMonsterUidArray(), std::vector<unsigned>{1}) << "the file holds the team of before";
}

TEST_F(RankConfirmTest, ALostConnectionClosesWithoutARecordAndItsBookedLossStaysBesideTheNext) {
  const WIFI_BTL_TYPE ranked = *SynGame_GetWiFiAnybodyDanStageResult();
  ASSERT_NO_FATAL_FAILURE(reachRankQuestion());
  scripts[0]->finish = Corvane::Network::QenBattle::FinishReason{Corvane::Network::QenBattle::LostSelf, true};
  scripts[0]->connected = false;
  ASSERT_TRUE(runTo(Step::Cancelled, 3 * kSecond));
  run(2);
  EXPECT_TRUE(showing(77, 44));
  runToClose(3 * kSecond);
  EXPECT_TRUE(closed());
  // The fixture's reference keeps the closed window readable, so its last step can show that it
  // never went on to Declined.
  EXPECT_EQ(window->getStep(), Step::Cancelled) << "no decline record";
  EXPECT_TRUE(clients[0]->recorded.empty());
  EXPECT_EQ(SynGame_GetWiFiAnybodyDanStageResult()->lose, ranked.lose + 1) << "the booked loss stays";
  EXPECT_EQ(Access::Root().profile().stage_point, 550u);
  // Cleared so that the finish of this connection does not carry over into the confirmation that
  // follows.
  scripts[0]->finish = Corvane::Network::QenBattle::FinishReason{};
  window = nullptr;
  connection().disconnect();
  peer->disconnect();
  peerSearching = false;
  run(10);
  // The next confirmation books its own loss beside it.
  matchComputer();
  open<ConfirmEnemyRank>();
  ASSERT_TRUE(runTo(Step::Question));
  // One loss from the lost connection and one from this window's own discovery: the second is
  // added and does not replace the first.
  EXPECT_EQ(SynGame_GetWiFiAnybodyDanStageResult()->lose, ranked.lose + 2);
}

// A device without room: every save fails.
class FullDevice : public RoomyDevice {
public:
  // Refuses whatever size is asked for, so the save fails for lack of room and nothing else about
  // the device differs.
  bool HasFreeSpace(const std::string&, uint32_t) override { return false; }
};

TEST_F(RankConfirmTest, AFailedSaveAfterADeclineShowsTheSaveErrorAndTheWindowStays) {
  // Lives only in this test. The operator built on it is therefore replaced at the end, before
  // this device goes out of scope.
  FullDevice full;
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(full);
  matchComputer();
  open<ConfirmEnemyRank>();
  ASSERT_TRUE(runTo(Step::Question));
  ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::No));
  ASSERT_TRUE(runTo(Step::Declined, 3 * kSecond));
  ASSERT_TRUE(runTo(Step::DenialSave, 4 * kSecond));
  int frames = 0;
  // Runs until the connection reports an error, at most three seconds. The frames counted are
  // those of the saving notice.
  while (connection().getState() == Corvane::Network::Menu::ErrorInterface::ErrorNone && frames < 3 * kSecond) {
    step();
    ++frames;
  }
  EXPECT_EQ(connection().getState(), Corvane::Network::Menu::ErrorInterface::ErrorDisconnect) << "the save error";
  EXPECT_GE(frames, kSecond - 1) << "the saving notice stays a second";
  run(10);
  // After a failed save the window does not close by itself, in contrast to the successful
  // decline, so the test closes it by hand.
  EXPECT_FALSE(closed());
  EXPECT_EQ(window->getStep(), Step::DenialSave) << "the window stays";
  window->setCloseProc();
  run(20);
  window = nullptr;
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_device);
}

}  // namespace
