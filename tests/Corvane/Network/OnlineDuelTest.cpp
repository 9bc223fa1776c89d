#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Battle/Communication.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Qen.h"
#include "Corvane/Network/QenBattle.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameOnline.h"
#include "Math/Random.h"
#include "ServiceFixture.h"
#include "TestPaths.h"
#include "android/JniGlue.h"
#include "platform/android/JavaVmFixture.h"
#include "services/Catalogue.h"
#include "tovix2d/base/AsyncTaskPool.h"
#include "tovix2d/base/Director.h"
#include "TempFolder.h"

extern char** environ;

// Two processes, each with its own save folder and client, meet through one loopback service,
// decide the parent and the seed and trade battle commands over the service's messages. One
// side may leave without a word; the other then sees the opponent lost and plays on against
// the computer. The sides run on the real steady clock: only a stall of the transport's
// twenty seconds could change what they see.
namespace {

using Connection = Corvane::Network::Menu::WiFi::Battle::QenBattleBasic;
using Corvane::Network::Qen;
using Corvane::Network::QenBattle;

constexpr int kTurns = 4;
constexpr int kFrameLimit = 12000;
// Beyond the transport's twenty seconds without a word.
constexpr int kStallSeconds = 26;

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

// One side of the duel: what it saw goes to "result.txt" of its folder, one "key value" a line.
class Side {
public:
  // At the third turn a side that leaves ends its process without a word; a side that stalls
  // runs no frame for longer than the transport's time-out, then goes on.
  enum eMode { Plays, Leaves, Stalls };
  Side(std::string folder, eMode mode, bool second) : m_folder(std::move(folder)), m_mode(mode), m_second(second) {}

  void run() {
    // The engine's frames of 1/30 s, which the connection's notices count.
    tovix2d::Director* director = tovix2d::Director::getInstance();
    director->setAnimationInterval(1.0f / 30.0f);
    director->setFixedStep(true);
    director->startAnimation();
    director->mainLoop();
    tovix2d::JniGlue::setJavaVM(&JavaVmFixture::vm());
    tovix2d::JniGlue::callStaticVoidMethod("com/harlo_vinte/qen/QEN", "setTrustedCertificate",
                                           env("CORVANE_DUEL_CERTIFICATE"));
    tovix2d::JniGlue::callStaticVoidMethod("org/tovix2dx/cpp/AppActivity", "reset");
    std::memset(static_cast<void*>(SynGame_GetQenUserData()), 0, sizeof(QenUserData));
    Qen::LoginSettings s;
    s.url = env("CORVANE_DUEL_URL");
    s.titleCode = servicefixture::kTitleCode;
    s.clientKey = servicefixture::kClientKey;
    s.clientSecret = servicefixture::kClientSecret;
    s.developmentClientKey = servicefixture::kClientKey;
    s.developmentClientSecret = servicefixture::kClientSecret;
    s.interfaceVersion = servicefixture::kInterfaceVersion;
    Qen::setLoginSettings(s);

    std::shared_ptr<Qen> client = Qen::sharedOrNew();
    Connection::setServices({[client] { return QenBattle::create(client); }, [client] { return client; },
                             [] { return std::string("duel"); }, {}, {}});
    m_connection = Connection::create();
    Connection& c = *m_connection;
    if (!frameUntil([&] { return client->isIdle() && client->isLoggedIn(); })) return write("login", "failed");
    write("player", client->displayFriendCode());
    c.getProfile(0).key_info.type = 4;
    const std::string name = env("CORVANE_DUEL_NAME");
    std::memcpy(c.getProfile(0).name, name.data(), std::min(name.size(), sizeof c.getProfile(0).name - 1));
    Vop::Random::SetSeed(static_cast<unsigned>(std::strtoul(env("CORVANE_DUEL_SEED").c_str(), nullptr, 10)));

    const int type = std::atoi(env("CORVANE_DUEL_TYPE").c_str());
    c.startMatching(type, 50, 1000, "", 60, false);
    if (!frameUntil([&] { return c.getMatchState() == Connection::Ready; })) {
      return write("ready", "no: state " + std::to_string(c.getMatchState()) + " error " +
                                std::to_string(c.getTransportErrorCode()) + " ended " +
                                std::to_string(c.isTransportEnded()) + " reason " +
                                std::to_string(c.getTransportEndInfo().reason) + " client " +
                                std::to_string(client->lastError().value_or(0)));
    }
    write("seed", std::to_string(c.getRandomSeed().value_or(0)));
    write("own", std::to_string(c.getOwnSyncRand()));
    write("peername", std::string(c.getProfile(1).name, strnlen(c.getProfile(1).name, sizeof c.getProfile(1).name)));
    write("parent", *c.getParentFlag() ? "1" : "0");
    write("peer", std::to_string(c.getPeerPlayerNumber()));
    c.beginBattleSetup();
    c.setBattleRunning(true);
    m_inBattle = true;

    std::string got;
    const int turns = type == 2 ? 1 : kTurns;
    for (int turn = 1; turn <= turns; ++turn) {
      if (m_mode == Leaves && turn == 3) {
        write("left", "1");
        std::_Exit(0);  // no close, no leave packet: as a killed process
      }
      if (m_mode == Stalls && turn == 3) std::this_thread::sleep_for(std::chrono::seconds(kStallSeconds));
      // Side a fights every turn; side b fights, then changes members, then fights with others.
      Communication::BTL_TRANSCMD own{};
      own.command_kind = m_second && turn == 2 ? 5 : 2;
      own.scout_party = -1;
      own.slot_tactics[0] = static_cast<uint8_t>(turn + (m_second ? 10 : 0));
      if (!c.sendBattleCommand(own)) {
        // As the battle does: the computer plays the opponent from now on.
        c.setPeerNpc(true);
        break;
      }
      Communication::BTL_TRANSCMD peer{};
      bool arrived = false;
      frameUntil([&] {
        arrived = arrived || c.receiveBattleCommand(peer);
        return arrived || c.isTransportEnded();
      });
      if (!arrived) {
        c.setPeerNpc(true);
        break;
      }
      got += (got.empty() ? "" : " ") + std::to_string(peer.command_kind) + ":" + std::to_string(peer.slot_tactics[0]);
    }
    write("commands", got);
    // A failure under load then tells whether the client met an error on the way.
    write("error", std::to_string(client->lastError().value_or(0)));
    if (c.isPeerNpc()) {
      frameUntil([&] { return c.isTransportEnded(); });
      write("end", std::to_string(c.getTransportEndInfo().reason));
      write("ai", "1");
      return;
    }
    c.recordBattleResult(*c.getParentFlag(), false);
    frameUntil([&] { return c.isResultRecorded(); });
    write("recorded", c.isResultRecorded() ? "1" : "0");
    write("points", std::to_string(c.getRecordResultResponse().stagePoint.value_or(-1)));
  }

private:
  template <class Done>
  bool frameUntil(Done done) {
    for (int i = 0; i < kFrameLimit; ++i) {
      if (done()) return true;
      tovix2d::AsyncTaskPool::getInstance()->settle();
      tovix2d::AsyncTaskPool::dispatchCompletions(++m_frame);
      // As the battle does: its transport runs on while an error of the client is handled.
      if (m_inBattle) {
        m_connection->updateInBattle();
      } else {
        m_connection->update();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return done();
  }
  void write(const std::string& key, const std::string& value) {
    std::ofstream(m_folder + "/result.txt", std::ios::app) << key << " " << value << "\n";
  }

  std::string m_folder;
  eMode m_mode;
  bool m_second;
  std::unique_ptr<Connection> m_connection;
  uint64_t m_frame = 0;
  bool m_inBattle = false;
};

TEST(OnlineDuelSide, Run) {
  if (env("CORVANE_DUEL_FOLDER").empty()) GTEST_SKIP() << "run by OnlineDuelTest as one side";
  Side(env("CORVANE_DUEL_FOLDER"), static_cast<Side::eMode>(std::atoi(env("CORVANE_DUEL_MODE").c_str())),
       env("CORVANE_DUEL_NAME") != "Wren")
      .run();
}

// The service in this process, each side in a process of its own.
class OnlineDuelTest : public ::testing::Test {
protected:
  void SetUp() override {
    services::addCatalogue(*service, [] { return int64_t{1700000000}; });
    m_root = corvane_test::makeTempFolder("online-duel").string();
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
  }

  // Each side its own player name and random seed: the draws differ, so the parent is the one
  // of the greater value and not the tie-break of the player numbers.
  pid_t start(const std::string& name, Side::eMode mode, int type) {
    const std::string folder = m_root + "/" + name;
    std::filesystem::create_directories(folder);
    std::vector<std::string> vars;
    for (char** e = environ; *e != nullptr; ++e) vars.emplace_back(*e);
    vars.push_back("CORVANE_DUEL_FOLDER=" + folder);
    vars.push_back("CORVANE_DUEL_MODE=" + std::to_string(mode));
    vars.push_back("CORVANE_DUEL_TYPE=" + std::to_string(type));
    vars.push_back(std::string("CORVANE_DUEL_NAME=") + (name == "a" ? "Wren" : "Sable"));
    vars.push_back(std::string("CORVANE_DUEL_SEED=") + (name == "a" ? "7" : "4242"));
    vars.push_back("CORVANE_DUEL_URL=" + service->baseUrl());
    vars.push_back("CORVANE_DUEL_CERTIFICATE=" + service->certificatePath());
    // Each side keeps its save in its own folder.
    vars.push_back("HOME=" + folder);
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=OnlineDuelSide.Run";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    return pid;
  }
  static int finish(pid_t pid) {
    int status = 0;
    for (int i = 0; i < 3000; ++i) {
      if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -2;
  }
  // Side a and side b, both to their end, searching any opponent unless a type is given.
  void duel(Side::eMode second, int type = Qen::MATCHING_TYPE_ANY) {
    const pid_t a = start("a", Side::Plays, type);
    const pid_t b = start("b", second, type);
    EXPECT_EQ(finish(a), 0);
    EXPECT_EQ(finish(b), 0);
  }
  std::map<std::string, std::string> result(const std::string& name) const {
    std::map<std::string, std::string> out;
    std::ifstream in(m_root + "/" + name + "/result.txt");
    std::string key, value;
    while (in >> key) {
      std::getline(in, value);
      out[key] = value.empty() ? value : value.substr(1);
    }
    return out;
  }

  servicefixture::RunningService service;
  std::string m_root;
};

TEST_F(OnlineDuelTest, TwoProcessesMatchDecideOneParentAndTradeEveryCommandInOrder) {
  ASSERT_NO_FATAL_FAILURE(duel(Side::Plays));
  auto ra = result("a");
  auto rb = result("b");
  ASSERT_EQ(ra["commands"], "2:11 5:12 2:13 2:14") << "a saw: " << ra["ready"] << ra["login"];
  EXPECT_EQ(rb["commands"], "2:1 2:2 2:3 2:4");
  EXPECT_EQ(ra["peername"], "Sable");
  EXPECT_EQ(rb["peername"], "Wren");
  EXPECT_EQ(ra["seed"], rb["seed"]) << "both seed with the parent's value";
  EXPECT_NE(ra["parent"], rb["parent"]) << "exactly one parent";
  ASSERT_NE(ra["own"], rb["own"]) << "the sides drew different values";
  const auto own = [](std::map<std::string, std::string>& r) { return std::strtoul(r["own"].c_str(), nullptr, 10); };
  std::map<std::string, std::string>& greater = own(ra) > own(rb) ? ra : rb;
  EXPECT_EQ(greater["parent"], "1") << "the greater value is the parent";
  EXPECT_EQ(greater["seed"], greater["own"]) << "the seed is the parent's value";
  EXPECT_EQ(ra["peer"], std::to_string(std::strtoul(rb["player"].c_str(), nullptr, 10)));
  EXPECT_EQ(ra["recorded"], "1");
  EXPECT_EQ(rb["recorded"], "1");
  EXPECT_EQ(ra["points"], std::to_string(services::Catalogue::kStartStagePoint)) << "a free battle moves no points";
  EXPECT_EQ(rb["points"], std::to_string(services::Catalogue::kStartStagePoint));
}

// The parent records the win, the child the loss: both records agree and are answered, yet
// two new accounts at 0 have nothing at stake, so the service moves the points of neither.
TEST_F(OnlineDuelTest, RankedSearchIsRecordedByBothSidesAndMovesNoPointsOfNewAccounts) {
  ASSERT_NO_FATAL_FAILURE(duel(Side::Plays, Qen::MATCHING_TYPE_RANKED));
  auto ra = result("a");
  auto rb = result("b");
  ASSERT_EQ(ra["recorded"], "1") << "a saw: " << ra["ready"] << ra["login"];
  ASSERT_EQ(rb["recorded"], "1");
  std::map<std::string, std::string>& winner = ra["parent"] == "1" ? ra : rb;
  std::map<std::string, std::string>& loser = ra["parent"] == "1" ? rb : ra;
  EXPECT_EQ(winner["points"], std::to_string(services::Catalogue::kStartStagePoint));
  EXPECT_EQ(loser["points"], std::to_string(services::Catalogue::kStartStagePoint));
}

TEST_F(OnlineDuelTest, APeerKilledMidBattleLeavesTheOtherTheOpponentLostAndTheComputer) {
  ASSERT_NO_FATAL_FAILURE(duel(Side::Leaves));
  auto ra = result("a");
  EXPECT_EQ(result("b")["left"], "1");
  EXPECT_EQ(ra["commands"], "2:11 5:12") << "the turns before the peer went";
  EXPECT_EQ(ra["ai"], "1");
  EXPECT_EQ(ra["end"], std::to_string(QenBattle::LostOpponent)) << "a's client error " << ra["error"];
}

TEST_F(OnlineDuelTest, ASideStalledBeyondTheTimeOutLostItselfAndItsPeerLostTheOpponent) {
  ASSERT_NO_FATAL_FAILURE(duel(Side::Stalls));
  auto ra = result("a");
  auto rb = result("b");
  EXPECT_EQ(ra["commands"], "2:11 5:12");
  EXPECT_EQ(rb["commands"], "2:1 2:2");
  EXPECT_EQ(ra["end"], std::to_string(QenBattle::LostOpponent)) << "a's client error " << ra["error"];
  EXPECT_EQ(rb["end"], std::to_string(QenBattle::LostSelf)) << "its own sends stalled; b's client error " << rb["error"];
}

}  // namespace
