/*
 * Runs two online connections in one process, so that tests can drive the search windows against
 * an opponent. The player "Ann" uses the connection in Main's slot, and the peer "Bob" is held by
 * the fixture; their transport scripts refer to each other and their clients share one service.
 * step() moves the clock, the connections, the menus and the drawing in a fixed order, and the
 * other helpers read or tap the boxes that appear. The peer stands still until startPeer() is
 * called, since step() skips it before then.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Battle/FeatTbl.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/FakeQen.h"
#include "Corvane/Network/Menu/NoticeBoxes.h"
#include "Corvane/Network/Menu/OnlineMenuFixture.h"
#include "Corvane/Network/Menu/Screens.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/ScriptedTransport.h"
#include "Corvane/OnlineForeignMaster/DefaultMaster.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/NGWord.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/Skill.h"
#include "Math/Random.h"
#include "Tovix2dEx/Utility.h"

// The online windows of a search over the connection in Main's slot, with a peer whose
// scripted transport delivers to this one's, the recording client on one service, and the
// sample tables that the check of downloaded masters reads.
class SearchTest : public OnlineMenuTest {
protected:
  using NoticeWindow = Corvane::Menu::Window::NoticeWindow;
  using QenBattleBasic = Corvane::Network::Menu::WiFi::Battle::QenBattleBasic;
  using Profile = Corvane::OnlineForeignMaster::Data::Profile;

  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData(
        "corvane-search-", {"scenes", "fonts", "textures", "sheets", "messages", "ngword", "param", "masters"}, &s_root));
    // The root folder is set before the table readers below run, since the sample files lie in
    // this temporary folder.
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    ASSERT_TRUE(Skill_ReadSkillTblData());
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
    ASSERT_TRUE(Item_ReadItemTbl(0));
    std::unique_ptr<Corvane::OnlineForeignMaster::DefaultMaster> shipped =
        Corvane::OnlineForeignMaster::DefaultMaster::create();
    // The profiles are copied because the loader that owns them is freed when this function
    // returns.
    s_masters = shipped->profiles();
    ASSERT_GE(s_masters.size(), 3u) << "sample masters to fight";
  }
  static void TearDownTestSuite() {
    // The tables are released in the reverse order of their loading, and the folder is removed
    // only after that.
    Item_ReleaseTbl();
    Feat_ReleaseFeatTbl();
    Skill_ReleaseSkillTblData();
    EnmyKind_ReleaseEnmyKindTbl();
    s_masters.clear();
    std::filesystem::remove_all(s_root);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  void SetUp() override {
    OnlineMenuTest::SetUp();
    // The frames of windows, plates and buttons, as a player sees them.
    pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    Main::SetNGWord(Corvane::NGWord::create());
    service.config.switch6 = true;  // online battles open
    for (int i = 0; i < 2; ++i) {
      scripts[i] = std::make_shared<ScriptedTransport::Script>();
      clients[i] = std::make_shared<FakeQen::Client>(service, i == 0 ? "100000200" : "100000100");
      clients[i]->loggedIn = true;
    }
    scripts[0]->peer = scripts[1];
    scripts[1]->peer = scripts[0];
    // The services are global, so each connection is created while its own set is installed. The
    // peer also sets up its profile here, while the callback still returns "Bob"; after the next
    // call it would be given the player's.
    QenBattleBasic::setServices({[s = scripts[1]] { return std::make_unique<ScriptedTransport>(s); },
                                 [c = clients[1]] { return c; }, {}, {}, [] { return named("Bob"); }});
    peer = QenBattleBasic::create();
    peer->setupOwnProfile();
    // The profile callback reads the member own when it is called, so own has to be filled before
    // the connection is created below.
    QenBattleBasic::setServices({[s = scripts[0]] { return std::make_unique<ScriptedTransport>(s); },
                                 [c = clients[0]] { return c; }, {}, {}, [this] { return own; }});
    own = named("Ann");
    Main::createQenBattleBasic();
  }
  void TearDown() override {
    // Menus are closed from the top down and given 30 steps to finish, and popAll() removes what
    // is left. Those steps still update the connection, so it is released only afterwards.
    for (int i = manager->getMenuCount(); i > 0; --i) manager->getMenu(i - 1)->setCloseProc();
    run(30);
    manager->popAll();
    frame();
    Main::releaseQenBattleBasic();
    peer.reset();
    QenBattleBasic::setServices({});
    // Each script refers to the other, so both links are cut explicitly.
    scripts[0]->peer.reset();
    scripts[1]->peer.reset();
    Main::SetNGWord(nullptr);
    pack.reset();
    OnlineMenuTest::TearDown();
  }

  static Profile named(const char* name) {
    // The profile starts zeroed and at most size - 1 bytes are copied, so the name stays
    // terminated even when it is cut.
    Profile p{};
    p.key_info.type = 4;
    std::strncpy(p.name, name, sizeof(p.name) - 1);
    return p;
  }
  static QenBattleBasic& connection() { return *Main::qenBattleBasic(); }

  void step() {
    clock.step(1.0 / 30.0);
    if (StaticInstance::m_fade_manager) StaticInstance::m_fade_manager->update(1);
    // The seed is set anew in each step, so what is drawn in a step does not depend on how many
    // numbers earlier steps used.
    Vop::Random::SetSeed(777);
    // Both connections move before the menus, so a window sees the state reached in this same
    // step.
    if (QenBattleBasic* c = Main::qenBattleBasic()) c->update();
    if (peerSearching) peer->update();
    manager->update();
    frame();
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  template <class T>
  T* top() const {
    const int n = manager->getMenuCount();
    // The result is null both when no menu is open and when the topmost one has another type.
    return n == 0 ? nullptr : dynamic_cast<T*>(manager->getMenu(n - 1));
  }
  std::vector<NoticeWindow*> notices() { return NoticeBoxes::open(*scene); }
  static std::string text(NoticeWindow& w) { return NoticeBoxes::text(w); }
  static std::string msg(int file, int number) {
    return Corvane::Ui::Utils::message(4, static_cast<unsigned char>(file), static_cast<unsigned short>(number));
  }
  // The one box on screen shows this text.
  ::testing::AssertionResult showing(int file, int number) {
    const std::vector<NoticeWindow*> open = notices();
    // A second box fails the check even if one of the two has the right text, and the message
    // tells which condition was missed.
    if (open.size() != 1) return ::testing::AssertionFailure() << open.size() << " boxes open";
    if (text(*open[0]) != msg(file, number)) {
      return ::testing::AssertionFailure() << "the box reads \"" << text(*open[0]) << "\"";
    }
    return ::testing::AssertionSuccess();
  }
  // Taps a button of the one box on screen and lets it close.
  void press(NoticeWindow::eButton button) {
    // The button's enum value is the index into this table, so the names must stay in the order of
    // eButton.
    static const char* const kNodes[] = {"node_btn_decision", "node_btn_yes",   "node_btn_no",
                                         "btn_modal_close_01", "node_btn_next", "node_btn_retry",
                                         "node_btn_cancel",    "node_btn_cancel_center"};
    const std::vector<NoticeWindow*> open = notices();
    ASSERT_EQ(open.size(), 1u);
    // The tap can close the box and take it out of the scene, so a reference is held until the
    // steps after it are done.
    tovix2d::RefPtr<NoticeWindow> box(open[0]);
    tovix2d::Node* node = Tovix2dEx::findChild(*box, kNodes[button]);
    ASSERT_NE(node, nullptr) << kNodes[button];
    tapNode(*node);
    run(15);
  }
  // The connection's own notice with this text, if open.
  static std::shared_ptr<Corvane::Network::Menu::Notice> connectionNotice(int file, int number) {
    for (const auto& n : Corvane::Network::Menu::openNotices()) {
      const Corvane::Network::Menu::MessageId& t = n->request().text;
      if (n->isOpen() && t.group == 4 && t.file == file && t.number == number) return n;
    }
    return nullptr;
  }
  // The peer searches too, so that the two transports meet.
  void startPeer() {
    // Both scripts are marked connected, the player's too. The flag is set last, and from then on
    // step() updates the peer.
    for (auto& s : scripts) s->connected = true;
    peer->startMatching(1, 0, 0, "", 30, false);
    peerSearching = true;
  }

  FakeQen::FrameClock clock;
  FakeQen::Service service;
  std::shared_ptr<ScriptedTransport::Script> scripts[2];
  std::shared_ptr<FakeQen::Client> clients[2];
  std::unique_ptr<QenBattleBasic> peer;
  bool peerSearching = false;
  Profile own{};
  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> pack;

  // Filled once per suite and shared by its tests. Being inline, it can be defined in this header
  // and included by several test files.
  static inline std::vector<Profile> s_masters;
};
