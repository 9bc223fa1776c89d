// Binding an object's model to another's bone through the object commands, on sample models
// the script creators load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EventFiles.h"
#include "Graphics/GfxRenderRoot.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Lib/Tovix2dEx/Utility.h"
#include "Mobile/ModelBasic.h"
#include "Resource/Manager.h"
#include "SampleData.h"
#include "Script/FieldObjectConstrainCallback.h"
#include "Script/ScriptProcessor.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldResManager.h"
#include "romgen/EventScriptCompiler.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

// Gives a reference into the processor's static variable array, so a value that a script stored
// with "Mov v1, r0" is read here as var(1). The variables are floats, so a path number of 1
// compares as 1.0f.
float& var(int i) { return ScriptProcessor::Process::m_var[i]; }

// The sample data is built once for the suite, while the managers, the render root and the script
// are made anew for a test. The objects are not reset between two calls of run(), so a later
// script can name paths 1 and 2 that an earlier one created.
class FieldObjectConstrainCallbackTest : public Tovix2dEx::test::EngineTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-constrain-", {"files", "models"}, &s_out));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_out); }
  void SetUp() override {
    EngineTest::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
    res = std::make_unique<FieldResManager>(&manager);
    root = Tovix2dEx::createNode<GfxRenderRoot>();
    objects = std::make_unique<FieldObjectManager>();
    objects->SetResManager(res.get());
    objects->SetRenderRoot(root.get());
    script = std::make_unique<sScript>();
    script->InitProcesParameter();
    sScript::FieldLinks links;
    // The links carry plain pointers taken from the owning members, so objects and res have to
    // outlive the script.
    links.objects = objects.get();
    links.resMan = res.get();
    script->SetFieldLinks(std::move(links));
  }
  void TearDown() override {
    // The order runs from user to used: the script points at the object manager and the resources,
    // and the object manager points at the root and the resources. Freeing res or root earlier
    // would leave those pointers dangling.
    script.reset();
    objects.reset();
    root = nullptr;
    res.reset();
    // The animation cache is static, so it is emptied here to keep what this test loaded out of
    // the next one.
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }
  // Runs the records as block 143 of a map of the sample root to its end.
  void run(const std::string& records) {
    // The block header and the closing End are added here, so records holds commands only, and its
    // last line must end with a newline or End would run into it.
    const auto bytes = romgen::compileEventScript("block 143\n" + records + " End\n", "c01");
    const std::filesystem::path file = s_out / "Event" / "Field" / "c01.e";
    std::filesystem::create_directories(file.parent_path());
    {
      // The inner scope destroys the stream, which flushes and closes the file before ReadData
      // opens it.
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The same file name is rewritten on each run, so cached file entries are dropped before the
    // script is read again.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    ASSERT_TRUE(script->ReadData("c01"));
    script->StartFieldScript_StartNewArea();
    // Stops as soon as UpdateScript returns false and after ten frames at the latest, so a script
    // that never ends cannot hang the test.
    for (int frame = 0; frame < 10 && script->UpdateScript(); ++frame) {
    }
  }

  static std::filesystem::path s_out;
  Resource::Manager manager;
  std::unique_ptr<FieldResManager> res;
  tovix2d::RefPtr<GfxRenderRoot> root;
  std::unique_ptr<FieldObjectManager> objects;
  std::unique_ptr<sScript> script;
};

std::filesystem::path FieldObjectConstrainCallbackTest::s_out;

// Two townspeople (NPC 3, character 6, the model "n002") made with their models: paths 1 and 2.
const char* kTwoNpcs =
    " Mov r0, 6\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n SetNpc\n Mov v1, r0\n"
    " Mov r0, 6\n Mov r1, 20\n Mov r2, 0\n Mov r3, 5\n Mov r4, 0\n SetNpc\n Mov v2, r0\n";

TEST_F(FieldObjectConstrainCallbackTest, AnAttachedModelFollowsTheBoneAndDetachingFreesIt) {
  run(kTwoNpcs);
  ASSERT_EQ(var(1), 1.0f);
  ASSERT_EQ(var(2), 2.0f);
  FieldObject* parent = script->GetPathObject(1);
  FieldObject* child = script->GetPathObject(2);
  ASSERT_NE(parent->getModel(), nullptr) << "the creator loaded the NPC's model";
  ASSERT_NE(child->getModel(), nullptr);
  // The parent is moved after both objects were made, so the match below depends on where the
  // parent stands now, not on where it was created.
  parent->setPos(Vop::Mobile::Vector3(-30.0f, 0.0f, 12.0f));
  parent->update();

  // The registers are the parent's path, the bone number and the child's path: here object 2 is
  // bound to bone 1, "Effect1", of object 1.
  run(" Mov r0, 1\n Mov r1, 1\n Mov r2, 2\n AttachObject\n");
  tovix2d::UpdateSlot* slot = child->getModel()->getUpdateSlot();
  ASSERT_NE(slot, nullptr);
  // No frame loop runs in this test, so the slot that places the child is invoked by hand.
  slot->Invoke();
  const int bone = parent->getModel()->getBonesIndex("Effect1");
  ASSERT_GE(bone, 0);
  // The bone matrix is relative to the parent's model, so the parent's own transform is multiplied
  // in from the left. Elements 12 and 14 of the result are the x and z of the translation.
  const tovix2d::Mat4 expected =
      parent->getModel()->getNodeToParentTransform() * parent->getModel()->getBoneWorldMtrixFromIndex(bone);
  const tovix2d::Mat4 placed = child->getModel()->getNodeToParentTransform();
  EXPECT_NEAR(placed.m[12], expected.m[12], 1e-3f);
  EXPECT_NEAR(placed.m[14], expected.m[14], 1e-3f);

  run(" Mov r0, 1\n Mov r1, 2\n DetachObject\n");
  EXPECT_EQ(child->getModel()->getUpdateSlot(), nullptr) << "the child leaves the bone";
  // Detaching writes the place the bone gave back into the object's position. Without that the
  // child would jump to its old position once the slot is gone.
  EXPECT_NEAR(child->getPos().x, expected.m[12], 1e-3f) << "and stays where the bone held it";
}

TEST_F(FieldObjectConstrainCallbackTest, BadBonesSelfBindingsAndADeletedParentAreHarmless) {
  run(kTwoNpcs);
  FieldObject* child = script->GetPathObject(2);
  // Three bindings that must be refused: bone number 9, which has no name, object 2 bound to
  // itself, and a child path 30 that was never created. A slot left by either of the first two
  // would show on the child.
  run(" Mov r0, 1\n Mov r1, 9\n Mov r2, 2\n AttachObject\n Mov r0, 2\n Mov r1, 1\n Mov r2, 2\n AttachObject\n"
      " Mov r0, 1\n Mov r1, 1\n Mov r2, 30\n AttachObject\n");
  EXPECT_EQ(child->getModel()->getUpdateSlot(), nullptr);

  run(" Mov r0, 1\n Mov r1, 1\n Mov r2, 2\n AttachObject\n Mov r0, 1\n DeleteObj\n");
  // The parent is deleted by the script and then through the manager, while the child keeps its
  // slot. Invoking that slot must still find a model to read.
  objects->DeleteNpc(0);
  ASSERT_NE(child->getModel()->getUpdateSlot(), nullptr);
  child->getModel()->getUpdateSlot()->Invoke();  // the parent's model is still held
}

// The scripts' bone numbers: the model's bone names, exactly as the models spell them.
TEST(FieldObjectConstrainCallbackBones, BoneNumbersNameTheirBones) {
  struct Case {
    int number;
    const char* name;  // null: no bone
  };
  // Besides the five valid numbers, the table holds 0 and 6, the neighbours just outside the range
  // 1 to 5, and a negative number.
  const Case cases[] = {{1, "Effect1"}, {2, "Effect2"},  {3, "UpperBody"}, {4, "Effect_Egg"},
                        {5, "Jaw4"},    {0, nullptr},    {6, nullptr},     {-1, nullptr}};
  for (const Case& c : cases) {
    const char* name = FieldObjectConstrainCallback::BoneName(c.number);
    if (c.name == nullptr) {
      EXPECT_EQ(name, nullptr) << c.number;
    } else {
      // This stops the test on a null name. The next check compares the characters, since
      // EXPECT_EQ on two char pointers would compare addresses.
      ASSERT_NE(name, nullptr) << c.number;
      EXPECT_STREQ(name, c.name) << c.number;
    }
  }
}

}  // namespace
