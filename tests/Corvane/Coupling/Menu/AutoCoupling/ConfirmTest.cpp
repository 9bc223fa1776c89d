/*
 * Drives the confirm scene frame by frame from a breeding already under way to the tap that closes
 * the wait window, and checks that the stored record comes out byte for byte as it went in. The
 * fixture supplies the scene manager that receives the change request, while the test updates the
 * scene by hand.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Confirm.h"

#include <memory>

#include "App/SceneField.h"
#include "AutoCouplingScreenFixture.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Scene/Main.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Scene/Progress.h"
#include "Corvane/Menu/Button/BackKeyBase.h"
#include "Scene/SceneManager.h"

namespace {

using Corvane::Coupling::Menu::AutoCoupling::Confirm;
using Corvane::Coupling::Menu::AutoCoupling::Info;

class AutoCouplingConfirmTest : public AutoCouplingScreenTest {
protected:
  void SetUp() override {
    AutoCouplingScreenTest::SetUp();
    Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
  }
  void TearDown() override {
    // Destroyed first, while the scene manager and the base fixture's state still exist.
    m_scene.reset();
    Main::SetSceneManager(nullptr);
    AutoCouplingScreenTest::TearDown();
  }
  void update(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      m_scene->Update();
    }
  }
  std::unique_ptr<Vop::SceneBase> m_scene;
};

// Leaving the wait keeps the breeding and goes back to the field scene.
TEST_F(AutoCouplingConfirmTest, LeavingTheWaitReturnsToTheField) {
  AUTOCOUPLING_INFO& info = *SynGame_GetAutocouplingInfo();
  info = {};
  info.monster = 1;
  Info::start(info);
  // Copied after start(), so the comparison at the end covers the start time as well as the
  // monster.
  const AUTOCOUPLING_INFO held = info;
  // Set to 1 so that the 0 read after the first updates shows the choice was cleared.
  Info::setAutoCouplingMenuChoice(1);
  m_scene = Confirm::Create();
  update(30);
  EXPECT_EQ(Info::getAutoCouplingMenuChoice(), 0);
  auto& confirm = dynamic_cast<Confirm&>(*m_scene);
  ASSERT_NE(confirm.getMenuManager(), nullptr);
  auto* menu = dynamic_cast<Corvane::Coupling::Menu::AutoCoupling::Scene::Main*>(confirm.getMenuManager()->getMenu(0));
  ASSERT_NE(menu, nullptr);
  auto* wait = dynamic_cast<Corvane::Coupling::Menu::AutoCoupling::Scene::Progress*>(menu->getWindow());
  ASSERT_NE(wait, nullptr);
  // Without this check, a change already pending before the tap would satisfy the one after it.
  EXPECT_FALSE(Main::SceneManager()->IsChanging());
  tapNode(Tovix2dEx::child(*wait->getCloseButton(), "node_close"));
  update(100);
  EXPECT_TRUE(Main::SceneManager()->IsChanging()) << "the change to the field is asked for";
  EXPECT_EQ(std::memcmp(SynGame_GetAutocouplingInfo(), &held, sizeof(held)), 0);
  EXPECT_EQ(Info::getAutoCouplingMenuChoice(), 0);
}

}  // namespace
