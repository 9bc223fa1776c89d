#include "BattleView/BattleMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "App/MainQenBattle.h"
#include "Battle/RecordingHud.h"
#include "Battle/RecordingView2D.h"
#include "Battle/BattleFixture.h"
#include "BattleView/Battle2DEffectManager.h"
#include "BattleView/BattleCamera.h"
#include "BattleView/BattleCharacterResManager.h"
#include "BattleView/BattleFade.h"
#include "BattleView/BattleMap.h"
#include "BattleView/BattleResult.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "BattleView/BattleResultScreen.h"
#include "Corvane/Battle/Menu/HudMenus.h"
#include "Corvane/Menu/Manager.h"
#include "BattleView/BattleStaticVariable.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/ScriptedTransport.h"
#include "GameData/SynGameItem.h"
#include "GameData/WiFiContext.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/ShadowCamera.h"
#include "Graphics/ShadowMapManager.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/SpecConfig.h"
#include "RecordingFade.h"

namespace {

// The scene object over the battle world of the engine tests, with recording game fades.
class BattleMainTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    m_view = std::make_unique<BattleMain>();
    BattleMain::Services s;
    s.fadeMain = &m_main;
    s.fadeSub = &m_sub;
    s.fadeMain3D = &m_main3D;
    s.subArea = {0.0f, 0.0f, 750.0f, 500.0f};
    m_view->SetServices(s);
  }
  void TearDown() override {
    m_view->ExitScene();
    m_view.reset();
    BattleTest::TearDown();
  }

  // A fight that lasts: both sides have 999 HP.
  void longFight() {
    for (int slot = 0; slot < 2; ++slot) {
      put(0, slot, kSmall, 999, 999);
      put(1, slot, kSmall, 999, 999);
    }
    Btl_SetBtlType(1);
  }

  RecordingFade m_main, m_sub, m_main3D;
  std::unique_ptr<BattleMain> m_view;
};

TEST_F(BattleMainTest, GettersAnswerOnlyDuringABattle) {
  EXPECT_FALSE(m_view->isinitialized());
  EXPECT_EQ(m_view->GetFade(), nullptr);
  EXPECT_EQ(m_view->GetMap(), nullptr);
  EXPECT_EQ(m_view->GetCharacterResMan(), nullptr);
  EXPECT_EQ(m_view->GetStaticVariableMan(), nullptr);
  EXPECT_FALSE(m_view->isAlreadyChange());
  longFight();
  EXPECT_EQ(m_view->InitScene(), 1);
  EXPECT_TRUE(m_view->isinitialized());
  EXPECT_NE(m_view->GetFade(), nullptr);
  EXPECT_NE(m_view->GetMap(), nullptr);
  EXPECT_NE(m_view->GetCharacterResMan(), nullptr);
  EXPECT_NE(m_view->GetStaticVariableMan(), nullptr);
  // The 3D and sub screens start cleared, the sub screen below the 3D view.
  EXPECT_EQ(m_main3D.calls, (std::vector<std::string>{"fromCurrent 0 1"}));
  EXPECT_EQ(m_sub.calls, (std::vector<std::string>{"rect 0 0 750 500", "fromCurrent 0 1"}));
  m_view->recordAlreadyChange();
  EXPECT_TRUE(m_view->isAlreadyChange());
  m_view->ExitScene();
  EXPECT_FALSE(m_view->isinitialized());
  EXPECT_EQ(m_view->GetMap(), nullptr);
}

TEST_F(BattleMainTest, SetUpMakesTheRenderRootWithTheShadowMapAndTearDownGivesThemBack) {
  // The low-spec mode keeps the shared map unmade: the test needs no shader files.
  Vop::SpecConfig::SetLowSpecMode(true);
  ShadowMapManager shadows;
  BattleMain::Services s;
  s.fadeMain = &m_main;
  s.fadeSub = &m_sub;
  s.fadeMain3D = &m_main3D;
  s.shadowMaps = &shadows;
  m_view->SetServices(s);
  EXPECT_EQ(m_view->GetRenderRoot(), nullptr);
  longFight();
  ASSERT_EQ(m_view->InitScene(), 1);
  GfxRenderRoot* root = m_view->GetRenderRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(m_view->GetGfxRoot(), root) << "effects reach the battle's root";
  EXPECT_EQ(root->GetShadowMapManager(), &shadows);
  ASSERT_NE(m_view->GetShadowCamera(), nullptr);
  EXPECT_EQ(shadows.GetShadowCamera(), m_view->GetShadowCamera());
  EXPECT_FLOAT_EQ(m_view->GetShadowCamera()->GetDefaultUpdater().m_distance, 900.0f);
  m_view->ExitScene();
  EXPECT_EQ(m_view->GetRenderRoot(), nullptr);
  EXPECT_EQ(m_view->GetGfxRoot(), nullptr);
  EXPECT_EQ(shadows.GetShadowCamera(), nullptr) << "no pointer to the freed camera is left";
  Vop::SpecConfig::SetLowSpecMode(false);
}

TEST_F(BattleMainTest, GameManagersRunAtTheirStepsOfSetUpFrameAndTearDown) {
  std::vector<std::string> log;
  BattleMain::Services s = m_view->GetServices();
  s.saveFadeStates = [&log] { log.emplace_back("save fades"); };
  s.restoreFadeStates = [&log] { log.emplace_back("restore fades"); };
  s.releaseCaches = [&log] { log.emplace_back("caches"); };
  s.releaseSounds = [&log](bool end) { log.push_back(end ? "sounds at the end" : "sounds"); };
  s.stopSubBgm = [&log] { log.emplace_back("sub bgm"); };
  Vop::Mobile::Base::CameraBase* blurCamera = nullptr;
  s.setUpBlurAndDof = [&log, &blurCamera](Vop::Mobile::Base::CameraBase* camera, GfxRenderRoot&) {
    blurCamera = camera;
    log.emplace_back("blur and dof");
  };
  s.finalizeBlur = [&log] { log.emplace_back("blur off"); };
  s.finalizeDof = [&log] { log.emplace_back("dof off"); };
  s.updateEffects = [&log](float dt, Vop::Mobile::Base::CameraBase*, const Vop::Mobile::Base::FogBase*) {
    log.push_back(dt > 0.03f && dt < 0.04f ? "effects a frame" : "effects");
  };
  m_view->SetServices(s);
  longFight();
  ASSERT_EQ(m_view->InitScene(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"save fades", "caches", "blur and dof", "sounds"}));
  ASSERT_NE(m_view->GetCamera(), nullptr);
  EXPECT_EQ(blurCamera, m_view->GetCamera()->GetCurrentCamera()) << "blur follows the battle camera";
  EXPECT_EQ(m_view->GetRenderRoot()->GetCameraBase(), blurCamera) << "the root draws with it";
  m_view->SetDisp(true);
  log.clear();
  m_view->Update();
  EXPECT_EQ(log, (std::vector<std::string>{"effects a frame"}));
  log.clear();
  m_view->ExitScene();
  // Not an endless battle: the blur stays.
  EXPECT_EQ(log, (std::vector<std::string>{"restore fades", "sub bgm", "dof off", "sounds at the end", "caches"}));
  EXPECT_EQ(m_view->GetCamera(), nullptr);
}

// The HUD menu manager the game makes lives from set-up to tear-down and runs in every shown
// frame; a member change clears its menus.
TEST_F(BattleMainTest, TheHudMenuManagerLivesForOneBattle) {
  struct CountingStack : testhud::MenuStack {
    int32_t update() override {
      ++updates;
      return 0;
    }
    int updates = 0;
  };
  auto stack = tovix2d::adoptRef(new CountingStack());
  int made = 0;
  BattleMain::Services s = m_view->GetServices();
  s.makeMenuMan = [&] {
    ++made;
    return Corvane::Battle::Menu::HudMenus::wrap(stack);
  };
  // The 3D effects step first in a shown frame, before the menus run.
  int menuUpdatesAtEffects = -1;
  s.makeEffects = [&] {
    auto p = std::make_unique<view2d::RecordingPort>();
    p->onUpdate = [&] { menuUpdatesAtEffects = stack->updates; };
    return p;
  };
  m_view->SetServices(s);
  EXPECT_EQ(m_view->getMenuMan(), nullptr) << "none outside a battle";
  longFight();
  ASSERT_EQ(m_view->InitScene(), 1);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(m_view->getMenuMan(), stack.get());
  stack->push(tovix2d::adoptRef(new testhud::CommandRoot()));
  m_view->SetDisp(true);
  m_view->Update();
  EXPECT_EQ(stack->updates, 1);
  EXPECT_EQ(menuUpdatesAtEffects, 0) << "the effects stepped before the menus";
  m_view->Update();
  EXPECT_EQ(stack->updates, 2) << "once a shown frame";
  m_view->MnsChangeReset();
  EXPECT_EQ(stack->getMenuCount(), 0);
  stack->push(tovix2d::adoptRef(new testhud::OtherMenu()));
  m_view->ExitScene();
  EXPECT_EQ(stack->getMenuCount(), 0) << "every menu goes with the battle";
  EXPECT_EQ(m_view->getMenuMan(), nullptr);
}

// The command menus are pushed at set-up and made anew for each new fight of the scene.
TEST_F(BattleMainTest, EachFightGetsFreshCommandMenus) {
  auto stack = tovix2d::adoptRef(new testhud::MenuStack());
  std::vector<tovix2d::RefPtr<testhud::CommandRoot>> made;
  BattleMain::Services s = m_view->GetServices();
  s.makeMenuMan = [&] { return Corvane::Battle::Menu::HudMenus::wrap(stack); };
  s.makeCommandMenu = [&] {
    made.push_back(tovix2d::adoptRef(new testhud::CommandRoot()));
    return tovix2d::RefPtr<Corvane::Menu::Base>(made.back().get());
  };
  m_view->SetServices(s);
  longFight();
  ASSERT_EQ(m_view->InitScene(), 1);
  ASSERT_EQ(made.size(), 1u);
  ASSERT_EQ(stack->getMenuCount(), 1);
  EXPECT_EQ(stack->getMenu(0), made[0].get());
  m_view->MnsChangeReset();
  ASSERT_EQ(made.size(), 2u);
  ASSERT_EQ(stack->getMenuCount(), 1);
  EXPECT_EQ(stack->getMenu(0), made[1].get());
  m_view->ExitScene();
  EXPECT_EQ(stack->getMenuCount(), 0);
}

TEST_F(BattleMainTest, UpdateAnswersTheEngineUntilAnOrderedExitHasFaded) {
  for (bool shown : {true, false}) {
    BtlDlvr_Init();
    longFight();
    m_main.calls.clear();
    m_main.left = 0;
    m_view->InitScene();
    ASSERT_EQ(m_view->Update(), 1);
    // Past the appearance, whose fade-in would take the main screen's fade.
    for (int i = 0; i < 10 && Btl_GetState() <= 8; ++i) ASSERT_EQ(m_view->Update(), 1);
    if (!shown) m_view->SetDisp(false);
    m_view->ForceExitOrder();
    EXPECT_EQ(m_main.calls.back(), "fromCurrent 255 10") << shown;
    int frames = 0;
    while (frames < 100 && m_view->Update() != 0) {
      ++frames;
      // Hidden, the game's own fade manager steps the fade.
      if (!shown) m_main.update(1);
    }
    EXPECT_EQ(frames, shown ? 9 : 10) << shown;
    EXPECT_EQ(m_view->Update(), 0) << "and every frame after";
    EXPECT_GT(Btl_GetState(), 0) << "the engine ran in every frame";
    m_view->ExitScene();
  }
}

// An auto battle cut off before its turn loop ended leaves no auto flag for the next battle.
TEST_F(BattleMainTest, ExitInsideTheTurnLoopEndsTheAutoBattle) {
  longFight();
  Btl_SetBtlAuto(true);
  m_view->InitScene();
  for (int i = 0; i < 200 && BtlMain_GetState() != 58; ++i) ASSERT_EQ(m_view->Update(), 1);
  ASSERT_EQ(BtlMain_GetState(), 58) << "the auto battle's message is up";
  EXPECT_TRUE(Btl_IsBtlAuto());
  m_view->ExitScene();
  EXPECT_FALSE(Btl_IsBtlAuto());
}

TEST_F(BattleMainTest, BattleCommandDeletionIsMarkedOncePerBattle) {
  longFight();
  for (int battle = 0; battle < 2; ++battle) {
    m_view->InitScene();
    EXPECT_FALSE(m_view->DestoryBtlCom(0)) << battle;
    EXPECT_TRUE(m_view->DestoryBtlCom(0)) << battle;
    EXPECT_TRUE(m_view->DestoryBtlCom(7)) << battle;
    m_view->ExitScene();
  }
}

TEST_F(BattleMainTest, RandomBattleFlag) {
  struct Case {
    int type;
    bool automatic;
    int boss;
    bool kept;  // the flag set before the battle holds during it
    bool settable;  // setting it during the battle works
  };
  const Case cases[] = {
      {1, false, 0, true, true},
      {1, false, 1, false, true},   // a boss battle starts with the flag off
      {2, false, 0, false, false},  // online
      {1, true, 0, false, false},   // auto battle
  };
  for (const Case& c : cases) {
    BtlDlvr_Init();
    longFight();
    BtlDlvr_SetBossFlg(c.boss);
    Btl_SetBtlAuto(false);
    // The player's choice from the last ordinary battle.
    m_view->setCurrentRandomBattle(true);
    ASSERT_TRUE(m_view->isCurrentRandomBattle());
    Btl_SetBtlType(c.type);
    Btl_SetBtlAuto(c.automatic);
    m_view->InitScene();
    EXPECT_EQ(m_view->isCurrentRandomBattle(), c.kept) << c.type << c.automatic << c.boss;
    m_view->setCurrentRandomBattle(false);
    m_view->setCurrentRandomBattle(true);
    EXPECT_EQ(m_view->isCurrentRandomBattle(), c.settable) << c.type << c.automatic << c.boss;
    m_view->setCurrentRandomBattle(false);
    EXPECT_FALSE(m_view->isCurrentRandomBattle()) << "clearing always works";
    m_view->ExitScene();
    EXPECT_FALSE(m_view->isCurrentRandomBattle());
    Btl_SetBtlAuto(false);
  }
  // Auto battle switched on in the middle of a battle: the flag can still be cleared then.
  BtlDlvr_Init();
  longFight();
  Btl_SetBtlType(1);
  m_view->InitScene();
  m_view->setCurrentRandomBattle(true);
  ASSERT_TRUE(m_view->isCurrentRandomBattle());
  Btl_SetBtlAuto(true);
  m_view->setCurrentRandomBattle(false);
  EXPECT_FALSE(m_view->isCurrentRandomBattle()) << "clearing works during an auto battle";
  m_view->ExitScene();
  Btl_SetBtlAuto(false);
}

TEST_F(BattleMainTest, StaticBytesGetTheirInitialValuesBackLastRegisteredFirst) {
  static unsigned char step = 0;
  static unsigned char flag = 0;
  BattleStaticVariable first, second, third;
  // Outside a battle nothing registers.
  first.Set(&step, 3);
  longFight();
  m_view->InitScene();
  first.Clear();
  ASSERT_TRUE(first.IsEmpty());
  first.Set(&step, 0);
  second.Set(&step, 1);
  third.Set(nullptr, 9);  // registered, writes nothing
  BattleStaticVariable fourth;
  flag = 5;
  fourth.Set(&flag, 0);
  EXPECT_EQ(flag, 0) << "the first frame of a battle starts the byte from its initial value";
  EXPECT_EQ(m_view->GetStaticVariableMan()->Count(), 4u);
  step = 42;
  flag = 7;
  m_view->ExitScene();
  EXPECT_EQ(step, 0) << "the first registration is restored last";
  EXPECT_EQ(flag, 0);
  for (BattleStaticVariable* v : {&first, &second, &third, &fourth}) EXPECT_TRUE(v->IsEmpty());
}

// The tear-down ends the engine while the static bytes still hold the battle's values, resets
// them before the cameras exit, and clears the 2D effects once the cameras have gone.
TEST_F(BattleMainTest, TearDownEndsTheEngineThenResetsTheStaticBytesThenLetsTheViewGo) {
  static unsigned char engineByte = 0;
  struct Seen {
    int atEngineEnd = -1;
    int atCameraExit = -1;
    int at2DClear = -1;
    bool cameraGoneAt2DClear = false;
  } seen;
  // The engine's end deletes its effects; the camera's exit takes its node from its parent.
  struct EndingPort : view2d::RecordingPort {
    explicit EndingPort(Seen& s) : seen(s) {}
    void deleteAllEffect() override {
      if (seen.atEngineEnd < 0) seen.atEngineEnd = engineByte;
      RecordingPort::deleteAllEffect();
    }
    Seen& seen;
  };
  struct CameraHolder : tovix2d::Node {
    explicit CameraHolder(Seen& s) : seen(s) {}
    void removeChild(tovix2d::Node* child, bool cleanup) override {
      seen.atCameraExit = engineByte;
      tovix2d::Node::removeChild(child, cleanup);
    }
    Seen& seen;
  };
  struct Last2DEffect : Battle2DEffectBase {
    explicit Last2DEffect(Seen& s) : seen(s) {}
    void Init() override {}
    int Main() override { return 0; }
    void Term() override {
      seen.at2DClear = engineByte;
      const BattleCamera* camera = BattleMain::GetInstance()->GetCamera();
      seen.cameraGoneAt2DClear = camera != nullptr && camera->GetCurrentCamera() == nullptr;
    }
    Seen& seen;
  };
  BattleMain::Services s = m_view->GetServices();
  s.makeEffects = [&seen] { return std::make_unique<EndingPort>(seen); };
  m_view->SetServices(s);
  longFight();
  ASSERT_EQ(m_view->InitScene(), 1);
  m_view->Update();
  BattleStaticVariable var;
  var.Set(&engineByte, 0);
  engineByte = 5;
  tovix2d::Camera* engineCamera = m_view->GetCamera()->GetCurrentCamera()->GetEngineCamera();
  ASSERT_NE(engineCamera, nullptr);
  // Moved under a holder that sees the camera's exit take it away.
  engineCamera->removeFromParent();
  auto holder = tovix2d::adoptRef(new CameraHolder(seen));
  holder->addChild(engineCamera);
  m_view->Get2DEfcMan()->RegistEffect(std::make_unique<Last2DEffect>(seen));
  m_view->ExitScene();
  EXPECT_EQ(seen.atEngineEnd, 5) << "the engine ends before the bytes are reset";
  EXPECT_EQ(seen.atCameraExit, 0) << "the bytes are reset before the cameras exit";
  EXPECT_EQ(seen.at2DClear, 0);
  EXPECT_TRUE(seen.cameraGoneAt2DClear) << "the 2D effects are cleared after the cameras exit";
  EXPECT_EQ(engineByte, 0);
}

// The battle's objects go first, the effect manager last of them; then the depth-of-field and
// the shadow passes end, and only then the shadow camera, the render root and the fade go.
TEST_F(BattleMainTest, TearDownLetsTheBattlesObjectsGoBeforeThePassesAndThePassesBeforeTheRoot) {
  struct Left {
    bool battleObjects = true;
    bool effects = true;
    bool shadowCamera = false;
    bool root = false;
    bool fade = false;
  };
  const auto look = [](Left& left) {
    const BattleMain* view = BattleMain::GetInstance();
    left.battleObjects = view->GetStaticVariableMan() != nullptr || view->Get2DEfcData() != nullptr ||
                         view->Get2DEfcMan() != nullptr || view->GetAnimCameraMan() != nullptr ||
                         view->GetCameraResMan() != nullptr || view->GetCamera() != nullptr ||
                         view->GetMap() != nullptr || view->GetCharacterResMan() != nullptr;
    left.effects = view->GetEffectMan() != nullptr;
    left.shadowCamera = view->GetShadowCamera() != nullptr;
    left.root = view->GetRenderRoot() != nullptr;
    left.fade = view->GetFade() != nullptr;
  };
  Left atEffectsGone;
  Left atDofEnd;
  struct LookingPort : view2d::RecordingPort {
    explicit LookingPort(std::function<void()> gone) : gone(std::move(gone)) {}
    ~LookingPort() override { gone(); }
    std::function<void()> gone;
  };
  BattleMain::Services s = m_view->GetServices();
  s.makeEffects = [&] { return std::make_unique<LookingPort>([&] { look(atEffectsGone); }); };
  s.finalizeDof = [&] { look(atDofEnd); };
  m_view->SetServices(s);
  longFight();
  ASSERT_EQ(m_view->InitScene(), 1);
  m_view->Update();
  m_view->ExitScene();
  EXPECT_FALSE(atEffectsGone.battleObjects) << "the effect manager goes last of the battle's objects";
  EXPECT_TRUE(atEffectsGone.shadowCamera && atEffectsGone.root && atEffectsGone.fade);
  EXPECT_FALSE(atDofEnd.battleObjects || atDofEnd.effects) << "the passes end once the battle's objects went";
  EXPECT_TRUE(atDofEnd.shadowCamera) << "the shadow camera goes after the shadow pass ended";
  EXPECT_TRUE(atDofEnd.root && atDofEnd.fade);
}

TEST_F(BattleMainTest, EngineReadsTheMapThroughTheView) {
  longFight();
  BtlDlvr_SetMapId(73);
  m_view->InitScene();
  m_view->Update();
  ASSERT_NE(m_view->GetMap(), nullptr);
  EXPECT_EQ(m_view->GetMap()->GetMapId(), 73);
  const auto& calls = m_view->Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ReadMap 73"), calls.end());
}

TEST_F(BattleMainTest, WorldEffectOfTheStageRunsInTheBattlesEffectManager) {
  struct Case {
    int map;
    bool effect;
  };
  for (const Case c : {Case{73, true}, Case{0, false}}) {
    SCOPED_TRACE(c.map);
    view2d::RecordingPort* port = nullptr;
    BattleMain::Services s = m_view->GetServices();
    s.makeEffects = [&port] {
      auto p = std::make_unique<view2d::RecordingPort>();
      port = p.get();
      return p;
    };
    m_view->SetServices(s);
    longFight();
    BtlDlvr_SetMapId(c.map);
    ASSERT_EQ(m_view->InitScene(), 1);
    m_view->Update();
    ASSERT_NE(port, nullptr);
    const int handle = m_view->GetMap()->GetWorldEffectHandle();
    if (c.effect) {
      ASSERT_GE(handle, 1);
      EXPECT_EQ(port->getEffectId(handle), 701);
      EXPECT_EQ(port->ids.size(), 1u) << "started once";
    } else {
      EXPECT_EQ(handle, -1);
    }
    // A shown frame steps the effects under the battle camera and the stage's fog.
    m_view->SetDisp(true);
    m_view->Update();
    ASSERT_NE(m_view->GetCurrentCamera(), nullptr);
    EXPECT_EQ(port->camera, m_view->GetCurrentCamera());
    EXPECT_EQ(port->fog, m_view->getFog());
    // The stage's release, as the tear-down runs it while the manager lives, deletes the
    // effect and lets its resource go.
    m_view->GetMap()->Release();
    EXPECT_TRUE(port->ids.empty());
    EXPECT_EQ(port->released, c.effect ? std::vector<int>{701} : std::vector<int>{});
    m_view->ExitScene();
  }
}

}  // namespace

namespace {

namespace WiFiBattle = Corvane::Network::Menu::WiFi::Battle;

TEST_F(BattleMainTest, OnlineBreakOffExitsThroughTheFadeOnce) {
  struct Case {
    int error;
    int32_t reason;  // the transport ended with it (-1: still running)
    bool ownNotice;  // the notice for our own lost connection, only without an error code
    int closes;      // the disconnect closes a transport still running
  };
  const Case cases[] = {{0, Corvane::Network::QenBattle::LostSelf, true, 0},
                        {7, -1, false, 1},
                        {7, Corvane::Network::QenBattle::LostSelf, false, 0}};
  for (const Case& c : cases) {
    auto script = std::make_shared<ScriptedTransport::Script>();
    script->connected = true;
    script->finish = Corvane::Network::QenBattle::FinishReason{0, false};
    WiFiBattle::QenBattleBasic::setServices({[script] { return std::make_unique<ScriptedTransport>(script); }, {}, {}, {}, {}});
    BtlDlvr_Init();
    longFight();
    Main::createQenBattleBasic();
    WiFiContext::Construct();
    m_view->InitScene();
    ASSERT_NE(m_view->Update(), 0);
    WiFiBattle::QenBattleBasic* online = Main::qenBattleBasic();
    online->setBattleKind(1);
    if (c.error != 0) script->error = std::make_pair(c.error, std::string("\n\nerror"));
    if (c.reason >= 0) {
      script->connected = false;
      script->finish = Corvane::Network::QenBattle::FinishReason{c.reason, true};
    }
    int frames = 1;
    while (frames < 100 && m_view->Update() != 0) ++frames;
    EXPECT_EQ(frames, 11) << c.error << "/" << c.reason << ": the break-off frame and the 10-frame fade";
    EXPECT_EQ(online->getState() == Corvane::Network::Menu::ErrorInterface::ErrorWindow, c.ownNotice) << c.error;
    const auto notices = Corvane::Network::Menu::openNotices();
    const bool shown = std::any_of(notices.begin(), notices.end(), [](const auto& n) { return n->request().text.number == 45; });
    EXPECT_EQ(shown, c.ownNotice) << c.error;
    EXPECT_EQ(script->closes, c.closes) << c.error;
    EXPECT_EQ(online->getBattleKind(), 0);
    EXPECT_EQ(WiFiContext::msInstance->GetMode(), WiFiDefs::MODE_MENU);
    m_view->ExitScene();
    WiFiContext::Destroy();
    Main::releaseQenBattleBasic();
  }
  WiFiBattle::QenBattleBasic::setServices({});
}

// The result screen as the engine's result pages see it: records what it is asked and takes
// a tap when the test gives one.
class ResultScreenStub : public Corvane::Menu::Base, public Corvane::Battle::Menu::Result::Screen {
public:
  InitializationParameter initializationParameter() override {
    InitializationParameter param = Base::initializationParameter();
    tovix2d::Node* root = tovix2d::Node::create();
    root->setName("node_root");
    param.node->addChild(root);
    return param;
  }
  int32_t update() override {
    touched = false;
    if (gaugesStopOnUpdate) moving = false;
    return 0;
  }
  bool isOpenAnimEnd() override { return true; }
  bool isTouch() override { return touched; }
  void setExp(int32_t) override {}
  void setGold(int32_t) override {}
  void dispBonus(const Corvane::Battle::Menu::Result::BonusDisp& b) override { note("bonus " + std::to_string(b.kind)); }
  void dispBonusEnd() override { note("bonusEnd"); }
  void closeWindow() override { note("closeWindow"); }
  void closeBonus() override { note("closeBonus"); }
  void dispGetItemMessage(const std::vector<uint16_t>& items) override { note("items " + std::to_string(items.size())); }
  void startExpGauge(int32_t exp) override {
    note("gauge " + std::to_string(exp));
    moving = exp > 0;
  }
  void skipExpGauge() override {
    note("skip");
    moving = false;
  }
  void openGrowth(bool) override {}
  void closeGrowth(bool instant) override { note(instant ? "hide" : "slideOut"); }
  void setVisibleExpGold(bool) override {}
  void setVisibleNextTap(bool) override {}
  void dispStandbyLevelUp() override {}
  void dispLevelUpParams() override { note("gains"); }
  bool isGetSkillPoint() override { return false; }
  void dispSkillPoint() override {}
  bool isLevelUp() override { return false; }
  bool isExpGaugeMoving() override { return moving; }
  bool isNextTapAnimEnd() override { return false; }
  void setVisibleWall(bool) override {}

  void note(std::string s) { calls.push_back(std::move(s)); }
  std::vector<std::string> calls;
  bool touched = false;
  bool moving = false;
  bool gaugesStopOnUpdate = false;
};

// The battle makes a real HUD menu manager and the stub as its result screen; the open effect
// 0 opens it without a slide, which would wait for the scheduler.
void useResultScreen(BattleMain& view, tovix2d::RefPtr<ResultScreenStub>& screen, int32_t openEffect = 1) {
  BattleMain::Services s = view.GetServices();
  s.makeMenuMan = [] { return Corvane::Battle::Menu::HudMenus::wrap(Corvane::Menu::Manager::create()); };
  s.makeResultScreen = [&screen, openEffect]() -> tovix2d::RefPtr<Corvane::Menu::Base> {
    screen = tovix2d::adoptRef(new ResultScreenStub());
    screen->m_openEffect = openEffect;
    if (!screen->init()) return nullptr;
    return screen;
  };
  view.SetServices(s);
}

// A won ordinary battle runs the result pages on the player's taps: the count-up, the bonus of
// the fine count, the drops, the gold, the gauges with their level-up page, then the end.
TEST_F(BattleMainTest, AWonBattleRunsTheResultPagesOnTaps) {
  tovix2d::RefPtr<ResultScreenStub> screen;
  useResultScreen(*m_view, screen);
  auto windows = std::make_shared<view2d::RecordingFactory>();
  {
    BattleMain::Services s = m_view->GetServices();
    s.effects2D = windows;
    m_view->SetServices(s);
  }
  put(0, 0, kSmall, 30, 30);
  BTLMNSINFO& enemy = put(1, 0, kSmall, 0, 30);
  enemy.exp = 7;
  enemy.gold = 50;
  enemy.prm.death = 1;
  Btl_SetBtlType(1);
  ASSERT_EQ(m_view->InitScene(), 1);
  BattleResult* result = m_view->GetBattleResult();
  ASSERT_NE(result, nullptr);
  BtlD2d_Create();
  BtlMns_CopyDlvrToMns();
  BtlDlvr_SetFineCount(1);
  const int gold = Btl_GetGold();
  BtlFin_InitStaticVariable();
  BtlFin_SetFinMode(1);
  BtlFin_Init();
  int frames = 0;
  int r = 0;
  int taps = 0;
  int windowClosed = -1;
  int goldAdded = -1;
  while (frames < 2000 && (r = BtlFin_Main()) == 0) {
    if (goldAdded < 0 && Btl_GetGold() != gold) goldAdded = frames;
    const bool closing = screen && !screen->calls.empty() && screen->calls.back() == "closeWindow";
    if (windowClosed < 0 && closing) windowClosed = frames;
    // The result reads what the screen's own update did in this frame.
    m_view->getMenuMan()->update();
    result->Update();
    // The view steps the fades of the ending as every frame does.
    m_view->GetFade()->Update();
    ++frames;
    // A tap every fourth frame.
    if (screen && frames % 4 == 0) {
      screen->touched = true;
      ++taps;
    }
  }
  ASSERT_EQ(r, 1) << "the result pages never ended";
  ASSERT_TRUE(screen);
  EXPECT_NE(std::find(windows->log.begin(), windows->log.end(), "delete"), windows->log.end())
      << "the result's set-up takes the battle's last message window away";
  EXPECT_TRUE(result->HasScreen());
  EXPECT_EQ(BtlFin_GetResultSubInitEnd(), true);
  EXPECT_EQ(result->ExpTotal(), 14) << "the fine count doubles the experience";
  EXPECT_EQ(result->GoldTotal(), 100);
  EXPECT_EQ(result->ExpShown(), 14);
  EXPECT_EQ(Btl_GetGold(), gold + 100);
  EXPECT_EQ(BtlDlvr_GetFineCount(), 0) << "one battle of the bonus is used";
  EXPECT_EQ(BtlFin_GetBtlEndInfo()->gold, 100);
  EXPECT_EQ(BtlFin_GetBtlEndInfo()->exp, 14);
  const std::vector<std::string> expected = {"bonus 0", "bonusEnd", "closeBonus", "closeWindow", "gauge 14", "skip"};
  EXPECT_EQ(screen->calls, expected);
  EXPECT_GT(taps, 4);
  // The gold waits 18 frames from the count-up on, not 18 more once the item window has closed.
  ASSERT_GE(windowClosed, 0);
  EXPECT_GT(goldAdded, windowClosed);
  EXPECT_LT(goldAdded, windowClosed + 1 + 18);
  EXPECT_GE(goldAdded, 18);
}

// Of two drops the second is handed over only once the battle's message window is gone.
TEST_F(BattleMainTest, TheNextDropWaitsForTheMessageWindow) {
  tovix2d::RefPtr<ResultScreenStub> screen;
  useResultScreen(*m_view, screen);
  {
    BattleMain::Services s = m_view->GetServices();
    s.effects2D = std::make_shared<view2d::RecordingFactory>();
    m_view->SetServices(s);
  }
  put(0, 0, kSmall, 30, 30);
  for (int slot = 0; slot < 2; ++slot) {
    BTLMNSINFO& enemy = put(1, slot, kSmall, 0, 30);
    enemy.exp = 7;
    enemy.gold = 50;
    enemy.prm.death = 1;
    enemy.item = static_cast<uint16_t>(12 + slot);  // carried: a sure drop
    setStackLimit(12 + slot, 99);
  }
  Btl_SetBtlType(1);
  ASSERT_EQ(m_view->InitScene(), 1);
  BattleResult* result = m_view->GetBattleResult();
  ASSERT_NE(result, nullptr);
  BtlD2d_Create();
  BtlMns_CopyDlvrToMns();
  BtlDlvr_SetDropItemFlag(true);
  const int first = SynGame_GetItemNum(12);
  const int second = SynGame_GetItemNum(13);
  BtlFin_InitStaticVariable();
  BtlFin_SetFinMode(1);
  BtlFin_Init();
  int frames = 0;
  int held = 0;  // frames the second drop waited with the window open
  bool opened = false;
  int r = 0;
  while (frames < 2000 && (r = BtlFin_Main()) == 0) {
    if (!opened && SynGame_GetItemNum(12) != first) {
      D2BtlOpenWndMsgData(1, 0, 3, false, 0, 0);
      opened = true;
    }
    if (opened && D2BtlWndMsg_IsDisp()) {
      EXPECT_EQ(SynGame_GetItemNum(13), second) << "handed over under an open window";
      if (++held == 10) D2BtlCloseWndMsgData();
    }
    m_view->getMenuMan()->update();
    result->Update();
    m_view->GetFade()->Update();
    ++frames;
    if (screen && frames % 4 == 0) screen->touched = true;
  }
  ASSERT_EQ(r, 1);
  EXPECT_TRUE(opened);
  EXPECT_GE(held, 10);
  EXPECT_EQ(SynGame_GetItemNum(13), second + 1);
}

// The result runs only in shown frames, after the HUD menus: it sees what the screen's own update
// did in the same frame.
TEST_F(BattleMainTest, TheResultRunsInShownFramesAfterTheHudMenus) {
  tovix2d::RefPtr<ResultScreenStub> screen;
  useResultScreen(*m_view, screen, 0);
  longFight();
  ASSERT_EQ(m_view->InitScene(), 1);
  BattleResult* result = m_view->GetBattleResult();
  ASSERT_NE(result, nullptr);
  // Past the engine's set-up, which makes the command menus anew.
  for (int i = 0; i < 20 && Btl_GetState() <= 8; ++i) m_view->Update();
  m_view->SetDisp(true);
  result->Init();
  // Until the screen has opened and runs its own update (which clears a touch).
  ASSERT_TRUE(screen);
  screen->touched = true;
  for (int i = 0; i < 30 && screen->touched; ++i) m_view->Update();
  ASSERT_FALSE(screen->touched);
  ASSERT_TRUE(result->HasScreen());
  screen->startExpGauge(14);
  result->UnderStart();
  m_view->Update();
  EXPECT_FALSE(result->IsExpEnd());
  screen->moving = false;
  m_view->SetDisp(false);
  m_view->Update();
  EXPECT_FALSE(result->IsExpEnd()) << "hidden, the result waits";
  screen->moving = true;
  screen->gaugesStopOnUpdate = true;
  m_view->SetDisp(true);
  m_view->Update();
  EXPECT_TRUE(result->IsExpEnd()) << "the gauges stopped in this frame's screen update";
}

}  // namespace
