// Field objects on models written into the test's folder: custom monsters put together from box
// part models by the controller's maker, the well-fed NPC's swollen belly and the shadow map's
// caster steps of NPCs and custom monsters.
#include "Tarno/Field/FieldCustomModelMaker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "App/StaticInstance.h"
#include "BoxModel.h"
#include "GameData/CharacterID.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/MultiModel.h"
#include "Graphics/ShadowMapManager.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Resource/Manager.h"
#include "TestPaths.h"
#include "Tarno/Field/FieldCustomMonster.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tovix2dEx/ShadowMapping.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/3d/Animation3D.h"

using Vop::Mobile::Vector3;

namespace {

using W = romgen::ModelFileWriter;

// The box monster's settings with six animations: 0 and 2-4 wait, 1 attack, 5 the walk (attack
// again, so an ended walk shows).
std::string sixMotionSettings() {
  std::string s = boxmodel::settings();
  // Everything from the AnimeList key up to the Billboard key is swapped for the new list, so
  // Billboard has to follow AnimeList in the box settings. Without a Billboard key the last substr
  // would throw.
  const std::size_t from = s.find("\"AnimeList\"");
  const std::size_t to = s.find("\"Billboard\"");
  std::string list = "\"AnimeList\": [\n";
  for (int i = 0; i < 6; ++i) {
    const bool attack = i == 1 || i == 5;
    // The comma goes in front of each entry but the first, which leaves no trailing comma in the
    // JSON.
    list += std::string(i > 0 ? ",\n" : "") + "    {\"Index\": " + std::to_string(i) + ", \"Name\": \"" +
            (attack ? "attack" : "wait") + "\", \"SkeltalAnime\": \"" + (attack ? "m_box_attack" : "m_box_wait") + "\"}";
  }
  list += "\n  ],\n  ";
  return s.substr(0, from) + list + s.substr(to);
}

// Gives each test an object manager wired to a resource manager, a render root and the custom
// model maker. Models are not written here: a test writes the ones it wants, and an id without
// files becomes an absent part.
class FieldCustomModelMakerTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
    // The resource manager is handed on as a raw pointer, so it is created first here and reset
    // after res in TearDown.
    res = std::make_unique<FieldResManager>(StaticInstance::mResourceMgr.get());
    root = Tovix2dEx::createNode<GfxRenderRoot>();
    objects = std::make_unique<FieldObjectManager>();
    // The object manager receives raw pointers to res and root, while the fixture stays their
    // owner.
    objects->SetResManager(res.get());
    objects->SetRenderRoot(root.get());
    objects->SetCustomModelMaker(MakeFieldCustomModelMaker());
  }
  void TearDown() override {
    // The objects go first because their manager was given res and root, and the rest follows
    // roughly in reverse order of creation.
    objects.reset();
    root = nullptr;
    res.reset();
    shadows.reset();
    // The shadow mapping pointer is static and would outlive the test. Clearing it lets the next
    // test start without a shadow map.
    Tovix2dEx::ShadowMapping::s_shadow_mapping = nullptr;
    StaticInstance::mResourceMgr.reset();
    // The animation cache is static too, and the tests write their models under the same names, so
    // it is emptied between them.
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }

  // Writes the box model to the folder and name that CharacterID derives from the id, which is
  // where the maker's loading finds it.
  void writeCharacter(int id) {
    char folder[128];
    CharacterID::ModelPath<sizeof folder>(id, folder);
    boxmodel::write([this](const std::string& n, const std::string& b) { writeFile(n, b); }, folder,
                    CharacterID::ModelName(id), sixMotionSettings());
  }
  // Copies the caster shader into the test's folder before Initialize. The ASSERT at the end
  // leaves only this helper, so the caller wraps the call in ASSERT_NO_FATAL_FAILURE.
  void startShadowMap() {
    std::ifstream in(std::filesystem::path(testpaths::sourceDir()) / "data/sample/files/Shaders/ShadowCaster.glsl");
    writeFile("Shaders/ShadowCaster.glsl", std::string(std::istreambuf_iterator<char>(in), {}));
    shadows = std::make_unique<ShadowMapManager>();
    shadows->Initialize(false);
    ASSERT_NE(Tovix2dEx::ShadowMapping::s_shadow_mapping, nullptr);
  }
  // Reads the light camera's bits through the static mapping, so it may be called only after
  // startShadowMap has succeeded.
  static unsigned short lightFlag() {
    return Tovix2dEx::ShadowMapping::s_shadow_mapping->lightCamera().getCameraFlagBits();
  }
  // Fills the six part slots with four body parts, the effect part 14 and -1 for an empty slot.
  // The manager owns the monster; the returned pointer is only borrowed.
  FieldCustomMonster* addMonster(int p0, int p1, int p2, int p3, const Vop::Mobile::FloatColor* colours = nullptr) {
    const int parts[6] = {p0, p1, p2, p3, 14, -1};
    const int id = objects->AddCustomMonster(std::make_unique<FieldCustomMonster>(), parts, colours);
    return static_cast<FieldCustomMonster*>(objects->GetNpc(id));
  }

  std::unique_ptr<FieldResManager> res;
  tovix2d::RefPtr<GfxRenderRoot> root;
  std::unique_ptr<FieldObjectManager> objects;
  // Stays null except in a test that calls startShadowMap.
  std::unique_ptr<ShadowMapManager> shadows;
};

TEST_F(FieldCustomModelMakerTest, ACustomMonsterIsTheColouredMultiPartModelAndIsDrawnWhileActive) {
  // Ids 10 to 13 are the body parts and 14 is the effect part that addMonster always asks for.
  for (int id = 10; id <= 14; ++id) writeCharacter(id);
  const Vop::Mobile::FloatColor colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  FieldCustomMonster* monster = addMonster(10, 11, 12, 13, colours);
  ASSERT_NE(monster, nullptr);
  auto* model = dynamic_cast<Corvane::MultiModel*>(monster->getModel());
  ASSERT_NE(model, nullptr) << "the model is the multi-part model";
  EXPECT_EQ(monster->getModelKind(), 2);
  for (int p = 0; p < 4; ++p) {
    ASSERT_EQ(monster->getPartModel(p), model->getPartsModel(p)) << p;
    EXPECT_TRUE(model->getPartsModel(p)->constantColor1Enabled) << p;
    EXPECT_EQ(monster->GetPartPriorityOffset(p), -1) << "every part has its offset at the default";
    EXPECT_NE(model->getPartsModel(p)->getUserFlags() & 1u, 0u) << "each part casts a shadow";
  }
  // Part 2 was given {0, 0, 1, 1}, so a blue of 1 shows that colours go to the parts by index.
  EXPECT_FLOAT_EQ(model->getPartsModel(2)->constantColor1.z, 1.0f);
  EXPECT_EQ(monster->getPartModel(4), nullptr) << "the effect part is no body part";
  EXPECT_EQ(model->getUserFlags() & 4u, 0u);

  monster->setActive(true);
  EXPECT_EQ(model->getParent(), root.get());
  // The position is checked on the model after update, which carries it over from the monster.
  monster->setPos(Vector3(2.0f, 0.0f, 37.5f));
  monster->update();
  EXPECT_FLOAT_EQ(model->getPosition3D().z, 37.5f);
  monster->SetOfsRenderPriority();
  // A monster at z 37.5 gets the offset 12 on all four body parts, in place of the default -1.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(monster->GetPartPriorityOffset(p), 12) << p;
  monster->setAlpha(0.5f, true, false);
  // The loop runs to 4 inclusive: the fade also reaches the effect part, although getPartModel
  // returns null for it.
  for (int p = 0; p <= 4; ++p) {
    ASSERT_FALSE(model->getPartsModel(p)->meshInfos().empty()) << p;
    EXPECT_FLOAT_EQ(model->getPartsModel(p)->meshInfos().front().diffuseAlpha, 0.5f) << "every part fades, part " << p;
  }
  objects->DeleteCustomMonster(0);
  EXPECT_EQ(root->getChildrenCount(), 0u) << "a deleted custom monster leaves the render root";
}

TEST_F(FieldCustomModelMakerTest, TheWalkPlaysModelMotionFiveOnEveryBodyPartAndLoops) {
  for (int id = 10; id <= 14; ++id) writeCharacter(id);
  FieldCustomMonster* monster = addMonster(10, 11, 12, 13);
  ASSERT_NE(monster, nullptr);
  auto* model = dynamic_cast<Corvane::MultiModel*>(monster->getModel());
  ASSERT_NE(model, nullptr);
  struct Case {
    int asked;
    int played;
  };
  // Motion 3 maps to model motion 5 and the others asked for, even the unknown 9, map to 0.
  // Repeating 3 in between makes every step a real change of motion.
  const Case cases[] = {{3, 5}, {1, 0}, {3, 5}, {9, 0}, {3, 5}};
  for (const Case& c : cases) {
    monster->ChangeMotion(c.asked);
    EXPECT_EQ(monster->getAnimMotionId(), c.played) << c.asked;
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(model->getPartsModel(p)->isCurrentSkeletalAnim(c.played)) << c.asked << " part " << p;
    EXPECT_TRUE(monster->isLoop());
  }
  // Without a model the motion is only a number: nothing plays.
  FieldCustomMonster bare;
  bare.ChangeMotion(3);
  EXPECT_EQ(bare.getAnimMotionId(), 0);
}

TEST_F(FieldCustomModelMakerTest, AbsentPartsGetNoOffsetAndAnyPresentPartInViewPasses) {
  for (int id = 10; id <= 14; ++id) {
    // Parts 2 and 3 get no files, so they are absent in a monster whose base model still loads.
    if (id != 12 && id != 13) writeCharacter(id);
  }
  FieldCustomMonster* monster = addMonster(10, 11, 12, 13);
  ASSERT_NE(monster, nullptr);
  ASSERT_NE(monster->getModel(), nullptr);
  // -1 is the default offset of a present part and -2 marks an absent one.
  const int expected[4] = {-1, -1, -2, -2};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(monster->GetPartPriorityOffset(p), expected[p]) << p;
  struct Case {
    int seen;  // the one part the camera sees, -1 none
    bool inView;
  };
  const Case cases[] = {{-1, false}, {0, true}, {1, true}};
  for (const Case& c : cases) {
    // For -1 the pointer is null and equals no model's address, so the camera sees no part at all.
    Vop::Mobile::ModelBasic* seen = c.seen >= 0 ? monster->getPartModel(c.seen) : nullptr;
    FieldObjectManager::CameraView view;
    view.visibleModel = [seen](const Vop::Mobile::ModelBasic& m) { return &m == seen; };
    objects->SetCameraView(view);
    // The argument false leaves out the sphere test, so only the visibility of the parts decides.
    EXPECT_EQ(monster->CheckInsideCamView(false), c.inView) << c.seen;
  }
  // Without the base model nothing is made, and the monster still has its hits.
  FieldCustomMonster* none = addMonster(40, 11, 12, 13);
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(none->hasModel());
  // 27 is 16 + 8 + 2 + 1, the mask that Init sets whether or not a model was made.
  EXPECT_EQ(none->getHitTargetMask(), 27u);
}

// The well-fed NPC's bones, root > body > body16 ... body23 with body19 left out.
void writeFedNpc(const std::function<void(const std::string&, const std::string&)>& t, const std::string& name) {
  const std::string folder = "3D/chara/npc/" + name;
  // Writes the complete box model first; the last call replaces only its .c3b file with the one
  // that has the extra bones.
  boxmodel::write(t, folder, name);
  W m = boxmodel::model();
  // Starts at the body node and hangs each new bone under the one before. With body19 skipped,
  // body20 becomes a child of body18 and the chain stays whole.
  W::Node* at = &m.nodes[0].children[0];
  for (int i = 16; i <= 23; ++i) {
    if (i == 19) continue;
    at->children.push_back({"body" + std::to_string(i), true, W::translation(0, 0.1f, 0), {}, {}});
    // The pointer stays valid because later turns add children only to the newest node, not to the
    // vector that holds it.
    at = &at->children.back();
  }
  t(folder + "/" + name + ".c3b", boxmodel::text(m.bytes()));
}

TEST_F(FieldCustomModelMakerTest, TheWellFedNpcSwellsItsBellyBonesEveryFrame) {
  const char16_t* wide = FieldResManager::GetNpcModelFileName(FieldNpc::kSatietyNpcNo);
  ASSERT_NE(wide, nullptr);
  // Each UTF-16 unit is narrowed to one char, which is enough for a plain ASCII file name.
  const std::string name(wide, wide + std::char_traits<char16_t>::length(wide));
  ASSERT_EQ(name[0], 'n');
  writeFedNpc([this](const std::string& n, const std::string& b) { writeFile(n, b); }, name);
  // The load slot must be there before AddNpc, which takes it to find the model. A negative slot
  // means the load failed.
  const int slot = res->StartLoadNpc(FieldNpc::kSatietyNpcNo);
  ASSERT_GE(slot, 0);
  FieldNpc* npc = objects->GetNpc(objects->AddNpc(std::make_unique<FieldNpc>(FieldNpc::kSatietyNpcNo), slot));
  ASSERT_NE(npc, nullptr);
  Vop::Mobile::ModelBasic* model = npc->getModel();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->getUpdateSlot(), nullptr);
  // No frame runs in this test, so the update slot is invoked by hand.
  model->getUpdateSlot()->Invoke();
  const tovix2d::Skeleton3D* skeleton = model->getSkeleton();
  ASSERT_NE(skeleton, nullptr);
  // One scale per bone from body16 to body23. The entry at index 3 belongs to the missing body19,
  // so body20 still has to get 2.4: the gap must not shift the later values.
  const float scales[8] = {1.2f, 1.6f, 2.0f, 2.4f, 2.4f, 2.0f, 1.6f, 1.2f};
  for (int i = 0; i < 8; ++i) {
    const tovix2d::Bone3D* bone = skeleton->getBoneByName("body" + std::to_string(16 + i));
    if (i == 3) {
      EXPECT_EQ(bone, nullptr) << "body19 is missing and skipped";
      continue;
    }
    ASSERT_NE(bone, nullptr) << i;
    ASSERT_NE(bone->getScaleHook(), nullptr) << i;
    EXPECT_FLOAT_EQ(bone->getScaleHook()->x, scales[i]) << i;
  }
  // The scale holds frame after frame instead of growing.
  tovix2d::Bone3D* belly = skeleton->getBoneByName("body16");
  // Two updates would give 1.2 * 1.2 = 1.44 if the hook's scale were multiplied into the stored
  // matrix. The bone is written as a pure translation, so m[0] is the x scale alone.
  belly->updateWorldMat();
  belly->updateWorldMat();
  EXPECT_NEAR(belly->getLocalMat().m[0], 1.2f, 1e-5f);

  // Any other NPC has no such slot.
  const int other = objects->AddNpc(std::make_unique<FieldNpc>(3), slot);
  ASSERT_NE(objects->GetNpc(other)->getModel(), nullptr);
  EXPECT_EQ(objects->GetNpc(other)->getModel()->getUpdateSlot(), nullptr);
}

TEST_F(FieldCustomModelMakerTest, WithTheShadowMapCastersJoinTheLightCameraAndLeaveIt) {
  ASSERT_NO_FATAL_FAILURE(startShadowMap());
  // NPC number 3 loads its model under the name n002.
  writeFedNpc([this](const std::string& n, const std::string& b) { writeFile(n, b); }, "n002");
  const int slot = res->StartLoadNpc(3);
  ASSERT_GE(slot, 0);
  FieldNpc* npc = objects->GetNpc(objects->AddNpc(std::make_unique<FieldNpc>(3), slot));
  ASSERT_NE(npc, nullptr);
  ASSERT_NE(npc->getModel(), nullptr);
  EXPECT_NE(npc->getModel()->getCameraMask() & lightFlag(), 0) << "an NPC casts a shadow";
  npc->setShadowCaster(false);
  EXPECT_EQ(npc->getModel()->getCameraMask() & lightFlag(), 0);
  EXPECT_FALSE(npc->isShadowCaster());

  for (int id = 10; id <= 14; ++id) writeCharacter(id);
  FieldCustomMonster* monster = addMonster(10, 11, 12, 13);
  ASSERT_NE(monster, nullptr);
  for (int p = 0; p < 4; ++p) EXPECT_NE(monster->getPartModel(p)->getCameraMask() & lightFlag(), 0) << p;
  // A part whose meshes are hidden casts nothing once the monster joins the scene.
  for (auto& mesh : monster->getPartModel(1)->getMeshes()) mesh->setVisible(false);
  monster->setActive(true);
  EXPECT_EQ(monster->getPartModel(1)->getCameraMask() & lightFlag(), 0);
  EXPECT_NE(monster->getPartModel(0)->getCameraMask() & lightFlag(), 0);

  // A model-less object cannot cast: the shadow map needs its model.
  FieldNpc bare(3);
  EXPECT_THROW(bare.setShadowCaster(true), std::exception);
}

}  // namespace
