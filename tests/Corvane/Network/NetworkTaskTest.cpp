/*
 * Checks the network task list and the helpers that prepare an online battle: ID format, rule
 * word, win rate, return to the field, player records, parties and ranking. Nearly everything they
 * work on is global, such as the task manager, the scene manager, the hand-over read through
 * BtlDlvr and the save's profile. Each test therefore brings the state it needs into place before
 * it calls a helper and reads the result back through the matching getters.
 */
#include "Corvane/Network/Network.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "App/ChangeScene.h"
#include "App/MainSlots.h"
#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/Communication.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "GameData/SynGameItem.h"
#include "GameData/WiFiContext.h"
#include "Scene/SceneManager.h"
#include <vector>

namespace {

namespace Network = Corvane::Network;
namespace Common = Corvane::Network::Common;

// Adds its name to a shared log at each update, so the log shows both who ran and in which order.
// Constructing a task lists it and destroying it takes it off the list; the log must outlive the
// task.
struct CountingTask : Network::TaskBase {
  explicit CountingTask(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
  void update() override { log.push_back(name); }
  std::vector<std::string>& log;
  std::string name;
};

TEST(NetworkTaskTest, TasksRunInRegistrationOrderAndOnlyWhileAManagerExists) {
  std::vector<std::string> log;
  // Whatever ran before, there is no manager from here on, so the next task is made without one.
  Network::Finalize();
  CountingTask early(log, "early");
  EXPECT_TRUE(Network::Initialize());
  EXPECT_TRUE(Network::Initialize()) << "a second call does nothing";
  {
    CountingTask a(log, "a");
    CountingTask b(log, "b");
    CountingTask c(log, "c");
    Network::Update();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"})) << "the task made before Initialize stays out";
    ASSERT_EQ(Network::GetTaskManager()->tasks().size(), 3u);
  }
  EXPECT_TRUE(Network::GetTaskManager()->tasks().empty());
  {
    CountingTask a(log, "a");
    Network::GetTaskManager()->Unregister(&early);
    EXPECT_EQ(Network::GetTaskManager()->tasks().size(), 1u) << "removing one that is not listed changes nothing";
    // The manager goes while task a still lives, so the destructor of a later runs without one and
    // has to cope with that.
    EXPECT_TRUE(Network::Finalize());
    log.clear();
    Network::Update();
    EXPECT_TRUE(log.empty());
  }
  EXPECT_FALSE(Network::IsInitialized());
}

TEST(NetworkTaskTest, PlayerIdFormat) {
  struct Case {
    const char* text;
    bool ok;
  };
  // Exactly nine digits pass, a leading zero included. Eight, ten, a letter, a space and the empty
  // text do not.
  for (const Case& c : {Case{"012345678", true}, Case{"01234567", false}, Case{"0123456789", false},
                        Case{"01234a678", false}, Case{"0123 5678", false}, Case{"", false}}) {
    EXPECT_EQ(Common::isFriendCodeFormat(c.text), c.ok) << c.text;
  }
}

TEST(NetworkTaskTest, RuleWordWinRateAndFixedValues) {
  EXPECT_EQ(Common::getBattleRuleParam({9, 9, 9, 9, 9, 9, 9, 9}), 0x23u) << "no row matches";
  // A value such as 22 sets the bit of that number, 0x400000. In the last item 0 sets bit 37 and 1
  // sets bit 38, and 0x23 is part of every word. The value 22 in items 3 and 4 of the next call
  // leaves no trace.
  EXPECT_EQ(Common::getBattleRuleParam({22, 24, 25, 0, 0, 27, 0, 0}),
            0x23u | 0x400000u | 0x1000000u | 0x2000000u | 0x8000000u | 0x2000000000ull);
  EXPECT_EQ(Common::getBattleRuleParam({23, 0, 26, 22, 22, 28, 0, 1}),
            0x23u | 0x800000u | 0x4000000u | 0x10000000u | 0x4000000000ull)
      << "items 3 and 4 are not read";
  EXPECT_EQ(Common::getBattleWinRateFromHistory(0x3FF), 100);
  EXPECT_EQ(Common::getBattleWinRateFromHistory(0x400), 0);
  // The lowest ten bits count, one for each battle. 0xFC1F has five of them set, which gives 50;
  // its six higher bits change nothing, just as 0x400 alone gives 0.
  EXPECT_EQ(Common::getBattleWinRateFromHistory(0xFC1F), 50);
  EXPECT_EQ(Common::minDisplaySecondsForConnecting(), 1.0f);
  EXPECT_EQ(Common::timeoutLimitOfUseID(), 600.0);
}

TEST(NetworkTaskTest, BackToTheFieldClearsTheOnlineSuspend) {
  WiFiContext::Construct();
  WiFiContext::msInstance->SetSuspendFlag(true);
  Common::backField();
  EXPECT_FALSE(WiFiContext::msInstance->GetSuspendFlag());
  WiFiContext::Destroy();
  Common::backField();  // without the context, a field or a scene manager: nothing to do
}

// Kept outside the class because the scene manager makes and owns the probe, so the test has no
// pointer to it.
bool g_probeEntered = false;
class Probe : public Vop::SceneBase {
public:
  bool OnInitialize() override {
    g_probeEntered = true;
    return true;
  }
  void OnUpdate() override {}
};
std::unique_ptr<Vop::SceneBase> makeProbe() { return std::make_unique<Probe>(); }

TEST(NetworkTaskTest, BackToTheFieldLeavesAPendingSceneChangeStanding) {
  Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
  ASSERT_TRUE(Main::ChangeScene(makeProbe, true)) << "as the battle's change";
  // The change above is only asked for and is made in Update(). A return to the field in between
  // must not replace it.
  Common::backField();
  Main::SceneManager()->Update();
  EXPECT_TRUE(g_probeEntered) << "the change asked for first is the one made";
  Main::SetSceneManager(nullptr);
}

// Fills a name field of 52 bytes with zeros behind the text, which must be shorter than the field
// to stay terminated.
std::array<char, 52> name(const char* text) {
  std::array<char, 52> out{};
  std::memcpy(out.data(), text, std::strlen(text));
  return out;
}

TEST(NetworkTaskTest, BattleSetUpFillsThePlayerRecordsAndTheHandOver) {
  Communication::ResetPlayerData();
  Common::createCommunicationPlayerData(0, name("Eyo"), 1, 3);
  const Communication::PLAYER_DATA* own = Communication::GetPlayerData(0);
  EXPECT_TRUE(own->in_use);
  EXPECT_STREQ(reinterpret_cast<const char*>(own->player_text), "Eyo");
  EXPECT_STREQ(reinterpret_cast<const char*>(own->profile.pname_c8), "Eyo");
  EXPECT_EQ(own->profile.personalData.avatarKind, 1);
  EXPECT_EQ(own->profile.personalData.clothes, 3);
  // Record 0 is in use by now, so the player with the impossible number 99 lands in record 1. The
  // call for "Rival" below then takes that record over.
  Common::createCommunicationPlayerData(99, name("Vuse"), 0, 0);
  const Communication::PLAYER_DATA* spare = Communication::GetPlayerData(1);
  EXPECT_STREQ(reinterpret_cast<const char*>(spare->player_text), "Vuse") << "no record 99: the first free one";
  Common::createCommunicationPlayerData(1, name("Rival"), 0, 2);

  std::array<char, 52> full;
  full.fill('x');  // no terminator: read within the field
  Common::setBattleParam(0x23 | 0x8000000, 0, 1, true, 4242, name("Mine"), full, CUSTOMMONSTER_PARAM{});
  EXPECT_EQ(Btl_GetBtlType(), 2);
  EXPECT_NE(Btl_GetRule(0x8000000), 0u);
  EXPECT_EQ(Btl_GetRule(0x400000), 0u);
  EXPECT_EQ(BtlDlvr_GetMapId(), 126);
  EXPECT_EQ(BtlDlvr_GetBgm(), 0x1000018u);
  EXPECT_EQ(BtlDlvr_GetRndSeed(), 4242u);
  EXPECT_EQ(std::u16string(BtlDlvr_GetTeamName(0)), u"Mine");
  // Only the start is compared, as the name fills its field to the last byte.
  EXPECT_EQ(std::u16string(BtlDlvr_GetTeamName(1)).substr(0, 3), u"xxx");
  EXPECT_EQ(BtlDlvr_GetExpGoldDisp(), 1);
  // The enemy's thinking and the gold come from the call and the save, whatever they are.
  struct Case {
    bool enemyThink;
    int gold;
  };
  // Both values differ between the two passes, so a fixed value or one left from the first pass
  // would fail.
  for (const Case& c : {Case{true, 1234}, Case{false, 77}}) {
    SynGame_SetGold(c.gold);
    Common::setBattleParam(0x23, 0, 1, c.enemyThink, 1, name("Mine"), name("Rival"), CUSTOMMONSTER_PARAM{});
    EXPECT_EQ(BtlDlvr_GetEnemyThink(), c.enemyThink ? 1 : 0) << c.gold;
    EXPECT_EQ(BtlDlvr_GetGold(), c.gold);
  }
  SynGame_SetGold(0);
  Communication::ResetPlayerData();
}

TEST(NetworkTaskTest, BattlePartiesReachTheHandOverAndSlotsWithoutALowIdStayEmpty) {
  BtlDlvr_Init();
  Corvane::OnlineForeignMaster::Data::Party own;
  Corvane::OnlineForeignMaster::Data::Party enemy;
  // The low 16 bits decide: 0x00030011 has 0x0011 there and is handed over whole, while 0x00050000
  // has 0 and its slot reads back as 0.
  own.party_monster_infos[0].uid = 0x00030011;
  own.party_monster_infos[1].uid = 0x00050000;  // no low 16 bits: no monster
  own.standby_monster_infos[2].uid = 0x00000021;
  enemy.party_monster_infos[3].uid = 0x00000031;
  enemy.standby_monster_infos[0].uid = 0x00000041;
  // The row without a low ID gets a kind as well, so its slot can stay empty only because of the
  // uid.
  for (auto* row : {&own.party_monster_infos[0], &own.party_monster_infos[1], &own.standby_monster_infos[2],
                    &enemy.party_monster_infos[3], &enemy.standby_monster_infos[0]}) {
    row->kind = 1;
  }
  Common::setBattleParty(own, enemy);
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(0)->info.uid, 0x00030011u);
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(1)->info.uid, 0u);
  EXPECT_EQ(BtlDlvr_GetStnbyAllyInfo(2)->info.uid, 0x00000021u);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(3)->info.uid, 0x00000031u);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(0)->info.uid, 0u);
  EXPECT_EQ(BtlDlvr_GetStnbyEnmyInfo(0)->info.uid, 0x00000041u);
}

TEST(NetworkTaskTest, DanRankingKeepsTheBestPositionAndTheCurrentOne) {
  struct Case {
    uint32_t best;
    int position;
    uint32_t bestAfter;
  };
  // A smaller position is better and 0 stands for none yet: 0 then 5 gives 5, 3 then 7 keeps 3,
  // and 9 then 2 gives 2.
  const Case cases[] = {{0, 5, 5}, {3, 7, 3}, {9, 2, 2}, {4, 4, 4}};
  for (const Case& c : cases) {
    Corvane::OnlineForeignMaster::Data::Profile& p = Corvane::OnlineForeignMaster::Data::SaveAccessor::Root().profile();
    p.highest_ranking = c.best;
    // Reset before each case, so that the current position read below was written by this call.
    p.ranking = 0;
    Common::updateDanRanking(c.position);
    EXPECT_EQ(p.highest_ranking, c.bestAfter) << c.best << " then " << c.position;
    EXPECT_EQ(p.ranking, static_cast<uint32_t>(c.position));
  }
}

}  // namespace
