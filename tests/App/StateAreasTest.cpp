/*
 * Checks that the combined hash of the registered state areas reacts to single changes in the
 * script machine, the field and its menus. SetUp compiles a small demo script, runs it up to its
 * wait, and puts two blank menus over a field before the areas are registered. The test applies a
 * change, expects another hash, undoes it and expects the first hash again. Nothing is updated
 * between those steps, so the state moves just by the change itself.
 */
#include "App/StateAreas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../Corvane/Menu/MenuWidgetFixture.h"
#include "App/StaticInstance.h"
#include "Base/StateHash.h"
#include "Corvane/Menu/Blank.h"
#include "Corvane/Menu/Manager.h"
#include "Script/ScriptProcessor.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldMain.h"
#include "romgen/EventScriptCompiler.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// A field with two menus over it and a demo script waiting in its block: what a replay frame
// hashes of the menus and the script machine.
class StateAreasTest : public MenuWidgetTest {
protected:
  void SetUp() override {
    MenuWidgetTest::SetUp();
    // The script registers are static and outlive any one script object, so values from an earlier
    // test are cleared here and again in TearDown.
    ScriptProcessor::Process::ClearStores();
    // The number in the file name has to match the 5 given to CommonSetDemo below.
    const std::filesystem::path demo = s_root / "Event" / "Demo" / "demo005.e";
    std::filesystem::create_directories(demo.parent_path());
    const std::vector<unsigned char> image =
        romgen::compileEventScript("block 250\n Mov r3, 7\n Wait 100\n End\n", "demo005.e");
    std::ofstream(demo, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                 static_cast<std::streamsize>(image.size()));
    // The file was written behind the back of FileUtils, so cached lookups are dropped before the
    // script is loaded.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    StaticInstance::mScript = std::make_unique<sScript>();
    StaticInstance::mScript->CommonSetDemo(5);
    // One update runs the move of 7 into register 3 and stops at the wait of 100, which leaves a
    // live task with a program counter and a wait to change.
    StaticInstance::mScript->UpdateScript();
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    StaticInstance::mFieldMain->mMenuManager = Corvane::Menu::Manager::create();
    scene->addChild(StaticInstance::mFieldMain->mMenuManager.get());
    // Pushed in this order, the menu with id 1 gets index 0 and the one with id 2 index 1 on top.
    // The ten frames after each push let it finish opening before the next step.
    for (int id : {1, 2}) {
      tovix2d::RefPtr<Corvane::Menu::Blank> menu = Corvane::Menu::Blank::create();
      menu->m_menuId = id;
      menu->m_keepLowerVisible = true;
      StaticInstance::mFieldMain->mMenuManager->push(menu);
      for (int i = 0; i < 10; ++i) {
        frame();
        StaticInstance::mFieldMain->mMenuManager->update();
      }
    }
    Corvane::App::StateAreas::add();
  }
  void TearDown() override {
    // The areas are removed first, as the field, menus and script they cover are dropped next.
    Corvane::App::StateAreas::remove();
    StaticInstance::mFieldMain->mMenuManager->popAll();
    StaticInstance::mFieldMain->mMenuManager->removeFromParent();
    StaticInstance::mFieldMain.reset();
    StaticInstance::mScript.reset();
    ScriptProcessor::Process::ClearStores();
    std::filesystem::remove_all(s_root / "Event");
    MenuWidgetTest::TearDown();
  }
  // Folds the hashes of all registered areas into one number, so a change in any one of them
  // should show.
  static std::uint64_t frameHash() { return Vop::StateHash::combine(Vop::StateHash::hashAreas()); }
  static Corvane::Menu::Base& menu(int i) { return *StaticInstance::mFieldMain->mMenuManager->getMenu(i); }
  static ScriptProcessor& processor() { return *StaticInstance::mScript->GetProcessor(); }
};

TEST_F(StateAreasTest, OneRegisterTaskOrMenuStateChangesTheFrameHash) {
  ASSERT_TRUE(StaticInstance::mScript->IsRunning());
  ASSERT_EQ(ScriptProcessor::Process::m_reg[3], 7.0f) << "the block ran up to its wait";
  ASSERT_EQ(StaticInstance::mFieldMain->mMenuManager->getMenuCount(), 2);
  const std::uint64_t base = frameHash();
  EXPECT_EQ(frameHash(), base) << "hashing changes nothing";
  struct Case {
    const char* what;
    // Plain function pointers are enough, because the lambdas capture nothing and reach the state
    // through static helpers and globals. Each undo must restore exactly what its change altered,
    // or the next case starts from another base.
    void (*change)();
    void (*undo)();
  };
  const Case cases[] = {
      {"a register", [] { ScriptProcessor::Process::m_reg[3] = 8.0f; }, [] { ScriptProcessor::Process::m_reg[3] = 7.0f; }},
      {"a task's program counter", [] { processor().m_process[0].m_pc += 1; }, [] { processor().m_process[0].m_pc -= 1; }},
      {"a task's wait", [] { processor().m_process[0].m_wait += 1; }, [] { processor().m_process[0].m_wait -= 1; }},
      {"the demo loaded", [] { StaticInstance::mScript->m_demo_no = 6; }, [] { StaticInstance::mScript->m_demo_no = 5; }},
      {"the field handed to the demo", [] { StaticInstance::mFieldMain->mDemoFlag = 1; }, [] { StaticInstance::mFieldMain->mDemoFlag = 0; }},
      {"the lower menu's enable", [] { menu(0).enable(!menu(0).isEnable()); }, [] { menu(0).enable(!menu(0).isEnable()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_NE(frameHash(), base);
    c.undo();
    EXPECT_EQ(frameHash(), base);
  }
  // A menu's process state: the top one asked to close.
  menu(1).setCloseProc();
  // The close request is left in place, so this check has to stay last.
  EXPECT_NE(frameHash(), base);
}

}  // namespace
