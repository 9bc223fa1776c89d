#include "Mobile/ModelBasic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "BoxModel.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/ModelBasicBillboard.h"
#include "Mobile/SpecConfig.h"
#include "SampleData.h"
#include "android/LogSink.h"
#include "android/log.h"
#include "Tovix2dEx/Animate3D.h"
#include "Tovix2dEx/Sprite3DHelper.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/base/AutoreleasePool.h"
#include "tovix2d/renderer/TextureCache.h"
#include "romgen/PngWriter.h"

namespace {

using Vop::Mobile::ModelBasic;
using Vop::Mobile::Vector3;

class ModelTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Vop::SpecConfig::EnableCullingSprite3D(false);
  }
  void TearDown() override {
    // A model runs actions on itself from its creation: only its clean-up lets it go.
    for (const auto& m : m_models) m->cleanup();
    m_models.clear();
    Vop::SpecConfig::EnableCullingSprite3D(false);
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }

  ModelBasic* box(const std::string& name = "m_box") {
    return keep(ModelBasic::create(manager, Resource::MONSTER, boxmodel::kFolder, name.c_str()));
  }
  ModelBasic* keep(ModelBasic* m) {
    if (m != nullptr) m_models.emplace_back(m);
    return m;
  }

  // The value the model last sent to a mesh record's program state.
  template <class T>
  const T* sent(ModelBasic& m, std::size_t record, const char* uniform) {
    const auto& r = m.meshInfos().at(record);
    return r.sprite->getMeshByIndex(r.mesh_index)->getGLProgramState()->getUniform<T>(uniform);
  }

  boxmodel::Writer files() {
    return [this](const std::string& name, const std::string& bytes) { writeFile(name, bytes); };
  }

  Resource::Manager manager;

private:
  std::vector<tovix2d::RefPtr<ModelBasic>> m_models;
};

tovix2d::Animation3D* waitAnimation() { return tovix2d::Animation3D::create("3D/chara/m_box/m_box_wait.c3b", ""); }

TEST_F(ModelTest, LoopingAnimationWrapsItsOvershoot) {
  boxmodel::write(files());
  struct Case {
    float speed, from, by, expected;
  } cases[] = {{1.0f, 1.9f, 0.3f, 0.2f}, {1.0f, 1.9f, 2.5f, 0.4f}, {-1.0f, 0.1f, 0.3f, 1.8f}};
  for (const Case& c : cases) {
    Tovix2dEx::Animate3D* a = Tovix2dEx::Animate3D::create(waitAnimation());
    a->setLoop(true);
    a->setSpeed(c.speed);
    a->initWithDurationAndStep(2.0f, c.from / c.speed);
    a->step(c.by);
    EXPECT_NEAR(a->getElapsed(), c.expected, 1e-4f) << c.speed << " " << c.by;
    EXPECT_FALSE(a->isDone());
  }
  Tovix2dEx::Animate3D* once = Tovix2dEx::Animate3D::create(waitAnimation());
  once->initWithDurationAndStep(2.0f, 2.1f);
  EXPECT_TRUE(once->isDone());
  EXPECT_THROW(Tovix2dEx::Animate3D::createWithFrames(waitAnimation(), 90, 100, 30.0f), std::runtime_error);
}

TEST_F(ModelTest, InterpolatorBlendsAndKeepsFourAnimations) {
  boxmodel::write(files());
  tovix2d::RefPtr<tovix2d::Sprite3D> target(tovix2d::Sprite3D::create("3D/chara/m_box/m_box.c3b"));
  ASSERT_TRUE(target);
  auto* ip = Tovix2dEx::Animate3DInterpolator::create(target.get(), 4);
  Tovix2dEx::Animate3D* a[5];
  for (auto*& x : a) x = Tovix2dEx::Animate3D::create(waitAnimation());
  ip->play(a[0], 0.0f, 0.0f, 0.0f);
  ip->play(a[1], 0.0f, 0.5f, 0.75f);
  EXPECT_FLOAT_EQ(a[0]->getWeight(), 0.25f);
  EXPECT_FLOAT_EQ(a[1]->getWeight(), 0.75f);
  ip->play(a[2], 0.0f, 0.5f, 0.0f);
  ip->update(0.125f);
  ip->update(0.125f);
  EXPECT_NEAR(a[2]->getWeight(), 0.5f, 1e-5f);
  EXPECT_NEAR(a[0]->getWeight(), 0.125f, 1e-5f);
  EXPECT_NEAR(a[1]->getWeight(), 0.375f, 1e-5f);
  ip->play(a[3], 0.0f, 0.5f, 0.0f);
  EXPECT_EQ(ip->historySize(), 4);
  ip->update(0.1f);  // a[3] gains weight, so the next play keeps it
  ip->play(a[4], 0.0f, 0.5f, 0.0f);
  EXPECT_EQ(ip->historySize(), 4);
  EXPECT_EQ(ip->history(3), a[1]);  // a[0] went first
  EXPECT_EQ(ip->history(5), nullptr);
  // The older ones share what the newest leaves, even after the dropped one took its share along.
  float older = 0.0f;
  for (int i = 1; i < ip->historySize(); ++i) older += ip->history(i)->getWeight();
  EXPECT_NEAR(older, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(a[4]->getWeight(), 0.0f);
  ip->play(a[4], 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(ip->historySize(), 1);
  EXPECT_FLOAT_EQ(a[4]->getWeight(), 1.0f);

  // The first animation of a history has nothing to blend from: it starts whole, at its start time.
  auto* fresh = Tovix2dEx::Animate3DInterpolator::create(target.get(), 4);
  Tovix2dEx::Animate3D* first = Tovix2dEx::Animate3D::create(waitAnimation());
  fresh->play(first, 0.25f, 0.5f, 0.3f);
  EXPECT_FLOAT_EQ(first->getWeight(), 1.0f);
  EXPECT_NEAR(first->getElapsed(), 0.25f, 1e-5f);
  // Once the blend time has passed only the newest is left, whole.
  Tovix2dEx::Animate3D* second = Tovix2dEx::Animate3D::create(waitAnimation());
  fresh->play(second, 0.0f, 0.5f, 0.0f);
  fresh->update(0.25f);
  fresh->update(0.25f);
  EXPECT_EQ(fresh->historySize(), 2);
  fresh->update(0.25f);
  EXPECT_EQ(fresh->historySize(), 1);
  EXPECT_EQ(fresh->current(), second);
  EXPECT_FLOAT_EQ(second->getWeight(), 1.0f);
  target->cleanup();
}

TEST_F(ModelTest, SpriteHelpersFindMeshesInPreOrder) {
  boxmodel::write(files());
  tovix2d::RefPtr<tovix2d::Sprite3D> s(tovix2d::Sprite3D::create("3D/chara/m_box/m_box.c3b"));
  std::vector<Tovix2dEx::MeshInfo> all;
  EXPECT_TRUE(Tovix2dEx::GetMeshInfoFromSprite3D(all, s.get(), nullptr));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].sprite, s.get());
  EXPECT_EQ(all[1].mesh_index, 1u);
  EXPECT_EQ(all[2].sprite->getName(), "glow");
  std::vector<Tovix2dEx::MeshInfo> none;
  EXPECT_FALSE(Tovix2dEx::GetMeshInfoFromSprite3D(none, s.get(), "glow", "m_box_head"));
  EXPECT_TRUE(Tovix2dEx::GetMeshInfoFromSprite3D(all, s.get(), "glow", "m_box_head"));
  EXPECT_TRUE(Tovix2dEx::GetMeshInfoFromSprite3D(none, s.get(), "m_box", "m_box_head"));
  EXPECT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].mesh_index, 1u);
  EXPECT_EQ(Tovix2dEx::GetBoneIndexFromSprite3D(s.get(), "head"), 2);
  EXPECT_EQ(Tovix2dEx::GetBoneIndexFromSprite3D(s.get(), "root"), 0);
  EXPECT_EQ(Tovix2dEx::GetBoneIndexFromSprite3D(s.get(), "tail"), -1);
  EXPECT_EQ(Tovix2dEx::GetBoneIndexFromSprite3D(all[2].sprite, "head"), -1);
  std::vector<Tovix2dEx::MeshInfo> empty;
  EXPECT_FALSE(Tovix2dEx::GetMeshInfoFromSprite3D(empty, s.get(), "no_such_mesh"));

  // Every changed mesh gets a clone of its own; the source stays apart from them.
  tovix2d::RefPtr<tovix2d::Material> source(tovix2d::Material::create());
  source->setName("shared");
  EXPECT_TRUE(Tovix2dEx::SetSprite3DMaterialClone(s.get(), "m_box", "m_box_head", source.get()));
  EXPECT_FALSE(Tovix2dEx::SetSprite3DMaterialClone(s.get(), "m_box", "no_such_material", source.get()));
  const std::vector<Tovix2dEx::MeshInfo> pair(all.begin(), all.begin() + 2);
  Tovix2dEx::SetMeshInfoMaterialClone(pair, source.get());
  tovix2d::Material* first = pair[0].sprite->getMeshByIndex(pair[0].mesh_index)->getMaterial();
  tovix2d::Material* second = pair[1].sprite->getMeshByIndex(pair[1].mesh_index)->getMaterial();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getName(), "shared");
  EXPECT_NE(first, second);
  EXPECT_NE(first, source.get());

  const std::vector<unsigned char> png = romgen::writePng(2, 2);
  writeFile("tint.png", std::string(png.begin(), png.end()));
  tovix2d::Texture2D* texture = tovix2d::TextureCache::getInstance()->addImage("tint.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_FALSE(Tovix2dEx::SetSprite3DTexture(s.get(), "m_box", "no_such_material", texture));
  EXPECT_TRUE(Tovix2dEx::SetSprite3DTexture(s.get(), "m_box", "m_box_head", texture));
  EXPECT_EQ(s->getMeshByIndex(1)->getTexture(), texture);
  EXPECT_NE(s->getMeshByIndex(0)->getTexture(), texture);
}

TEST_F(ModelTest, LoadsMeshesSendersAnimationsAndBillboards) {
  boxmodel::write(files());
  ModelBasic* m = box();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->getAABBNum(), 3);
  EXPECT_EQ(m->skeletalAnims().size(), 2u);
  EXPECT_EQ(m->materialAnimCount(), 1u);
  EXPECT_EQ(m->visibilityAnimCount(), 1u);
  EXPECT_NE(m->getInterpolator(), nullptr);
  EXPECT_EQ(m->getFolderName(), "3D/chara/m_box/");
  // 13 table rows + diffuse alpha + sampler 0 for the body, 2 for the head, 1 for the glow.
  EXPECT_EQ(m->senders().size(), 18u);
  EXPECT_EQ(m->meshInfos()[2].sprite->getName(), "glow");
  auto* bb = dynamic_cast<Vop::Mobile::ModelBasicBillboardUpadater*>(m->meshInfos()[2].sprite->getBillboardUpdater());
  ASSERT_NE(bb, nullptr);
  EXPECT_EQ(bb->getMode(), 1);
  auto* trace = dynamic_cast<Vop::Mobile::ModelBasicBillboardUpadater_BoneTrace*>(m->getBillboardUpdater());
  ASSERT_NE(trace, nullptr);  // "head_mesh": the head bone of the skinned meshes
  EXPECT_EQ(trace->getBoneIndex(), 2);
  EXPECT_TRUE(trace->useDummyMatrix());
  const tovix2d::Mesh* head = m->getMeshByIndex(1);
  EXPECT_TRUE(head->isShadowCaster());
  EXPECT_EQ(m->getRenderPriority(), 3);
  EXPECT_TRUE(m->meshInfos()[2].sprite->getMeshByIndex(0)->isTransparent());
  scene->addChild(m);
  frame();
  EXPECT_EQ(m->meshInfos()[2].sprite->getOverrideParentTransform(), m);  // "InheritTransform" false
  m->removeFromParentAndCleanup(true);
  EXPECT_EQ(m->getCameraMask() & 1, 0);
  // Mode 1, translations (0.25, 0.5): the matrix is built at load.
  EXPECT_FLOAT_EQ(m->meshInfos()[0].textureMtx[0].matrix.m[12], -0.25f);
}

// A texture with an alpha file beside it gives that alpha to the passes whose program samples
// it, and samples like it; a pass without the uniform, or a texture without alpha, binds none.
TEST_F(ModelTest, SeparateAlphaTexturesAreBoundToThePassesThatSampleThem) {
  boxmodel::write(files());
  std::string settings = boxmodel::settings();
  const auto addTexture = [&](const std::string& material, const std::string& file) {
    const std::string key = "\"MaterialFile\": \"" + material + ".material\"";
    settings.replace(settings.find(key), key.size(), key + ", \"CommonTexture\": \"" + file + "\"");
  };
  addTexture("m_box_body", "skin.png");
  addTexture("m_box_head", "skin.png");
  addTexture("m_box_glow", "plain.png");
  writeFile(std::string(boxmodel::kFolder) + "/m_box.json", settings);
  writeFile("3D/chara/m_box/m_box_head.material",
            "skinned\nuniform u_diffuse_alpha\nuniform u_color_tone\nuniform u_alpha_sampler0\n");
  writeFile("3D/chara/m_box/m_box_glow.material", "uniform u_fogColor\nuniform u_alpha_sampler0\n");
  const std::string skin = "3D/chara/commonTexture/skin.png";
  writeFile(skin, boxmodel::text(romgen::writePng(4, 4, false)));
  writeFile(skin + tovix2d::TextureCache::getETC1AlphaFileSuffix(), boxmodel::text(romgen::writePng(4, 4, false)));
  writeFile("3D/chara/commonTexture/plain.png", boxmodel::text(romgen::writePng(4, 4, true)));
  tovix2d::Texture2D* colour = tovix2d::TextureCache::getInstance()->addImage(skin);
  ASSERT_NE(colour, nullptr);
  tovix2d::Texture2D* alpha = colour->getAlphaTexture();
  ASSERT_NE(alpha, nullptr) << "the cache attached the alpha file";
  tovix2d::Texture2D::TexParams nearest;
  nearest.minFilter = nearest.magFilter = 0x2600;
  colour->setTexParameters(nearest);

  ModelBasic* m = box();
  ASSERT_NE(m, nullptr);
  const struct {
    std::size_t record;
    tovix2d::Texture2D* bound;
  } cases[] = {{0, nullptr}, {1, alpha}, {2, nullptr}};  // body: no uniform; head; glow: no alpha
  for (const auto& c : cases) {
    const auto& r = m->meshInfos().at(c.record);
    const tovix2d::Pass* pass = r.sprite->getMeshByIndex(r.mesh_index)->getMaterial()->getTechnique()->getPassByIndex(0);
    const auto* sent = pass->getGLProgramState()->getUniform<tovix2d::RefPtr<tovix2d::Texture2D>>("u_alpha_sampler0");
    EXPECT_EQ(sent != nullptr ? sent->get() : nullptr, c.bound) << c.record;
  }
  EXPECT_TRUE(colour->getTexParameters() == alpha->getTexParameters()) << "the colour samples like its alpha";
}

TEST_F(ModelTest, EffectModelsCastNoShadowAndVariantsReadTheirOwnSettings) {
  boxmodel::write(files(), "3D/effect/efc_box", "efc_box");
  boxmodel::write(files(), "3D/effect/xefc_box", "xefc_box");
  ModelBasic* e = keep(ModelBasic::create(manager, Resource::EFFECT_MODEL, "3D/effect/efc_box", "efc_box"));
  ModelBasic* x = keep(ModelBasic::create(manager, Resource::EFFECT_MODEL, "3D/effect/xefc_box", "xefc_box"));
  ASSERT_TRUE(e && x);
  EXPECT_FALSE(e->getMeshByIndex(1)->isShadowCaster());
  EXPECT_TRUE(x->getMeshByIndex(1)->isShadowCaster());
  EXPECT_EQ(ModelBasic::settingsPath("3D/chara/abc", "m_boxab", 3), "3D/chara/abc/m_box_03ab.json");
  EXPECT_EQ(ModelBasic::settingsPath("f", "m_box", 0), "f/m_box.json");
  EXPECT_EQ(ModelBasic::settingsPath("f", "m_boxab", 1), "f/m_box_01ab.json");
  EXPECT_EQ(ModelBasic::settingsPath("f", "abc", 3), "f/abc.json");
  // The variant's settings are read; the model file keeps the plain name.
  boxmodel::write(files());
  writeFile(std::string(boxmodel::kFolder) + "/m_box_03.json", boxmodel::settings());
  EXPECT_NE(keep(ModelBasic::create(manager, Resource::MONSTER, boxmodel::kFolder, "m_box", 3)), nullptr);
  EXPECT_EQ(keep(ModelBasic::create(manager, Resource::MONSTER, boxmodel::kFolder, "m_box", 4)), nullptr);
  // By path, and files that are missing.
  EXPECT_NE(keep(ModelBasic::create(manager, Resource::MONSTER, "3D/chara/m_box/m_box")), nullptr);
  EXPECT_EQ(keep(ModelBasic::create(manager, Resource::MONSTER, boxmodel::kFolder, "m_none")), nullptr);
  std::filesystem::remove(path(std::string(boxmodel::kFolder) + "/m_box_blink.json"));
  Resource::Manager fresh;
  std::vector<std::string> lines;
  tovix2d::setAndroidLogHandler([&](int priority, const std::string&, const std::string& text) {
    if (priority == ANDROID_LOG_WARN) lines.push_back(text);
  });
  EXPECT_EQ(keep(ModelBasic::create(fresh, Resource::NPC, boxmodel::kFolder, "m_box")), nullptr);
  tovix2d::setAndroidLogHandler(nullptr);
  // The animation the settings name is said, with the settings that name it.
  EXPECT_EQ(lines, std::vector<std::string>{"3D/chara/m_box/m_box_blink.json: not found (an animation "
                                            "3D/chara/m_box/m_box.json names; the model is not made)"});
}

TEST_F(ModelTest, AttachAnimPlaysEachKindByListId) {
  boxmodel::write(files());
  ModelBasic* m = box();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->getAnimId("m_box_attack"), 1);
  EXPECT_EQ(m->getAnimId("blink"), 0);
  EXPECT_EQ(m->getAnimListIndex(1), 1);
  EXPECT_FALSE(m->getAnimListIndex(2).has_value());
  EXPECT_EQ(m->getAnimListNameFromId(0), "wait");
  EXPECT_EQ(m->getSkeletalAnimsCount(), 2);
  EXPECT_THROW(m->isSkeletalAnim(-1), std::out_of_range);
  EXPECT_TRUE(m->isCurrentSkeletalAnimEnd());
  scene->addChild(m);
  EXPECT_TRUE(m->attachAnim(0, 0));
  EXPECT_TRUE(m->isCurrentMaterialAnim(0));
  EXPECT_TRUE(m->isCurrentVisibilityAnim(0));
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_FALSE(m->isCurrentSkeletalAnimEnd());  // looping
  EXPECT_TRUE(m->isLoop());
  EXPECT_TRUE(m->attachAnim(1, 0));
  EXPECT_TRUE(m->isCurrentSkeletalAnim(0));
  EXPECT_FALSE(m->isCurrentMaterialAnim(0));
  EXPECT_FALSE(m->isCurrentVisibilityAnim(0));
  EXPECT_EQ(m->getCurrentSkeletalAnimTotalFrame(), 30);
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_TRUE(m->isCurrentSkeletalAnimEnd());
  EXPECT_THROW(m->attachAnim(2, 0), std::out_of_range);
  m->removeFromParentAndCleanup(true);
  EXPECT_EQ(ModelBasic::progressFrameOf(1.9999999f), 60);
  EXPECT_EQ(ModelBasic::progressFrameOf(1.9f), 57);
}

// A name is looked up as a skeletal animation first, then as a material one, then as a
// visibility one, whatever the order of the list entries that hold it.
TEST_F(ModelTest, AnimationIdsPreferSkeletalThenMaterialThenVisibility) {
  std::string text = boxmodel::settings();
  const std::string list = R"("AnimeList": [)";
  text.replace(text.find(list), list.size(),
               list + R"(
    {"Index": 2, "Name": "v", "VisibilityAnime": "shared"},
    {"Index": 3, "Name": "m", "MaterialAnime": "shared"},
    {"Index": 4, "Name": "mb", "MaterialAnime": "both"},
    {"Index": 5, "Name": "sb", "SkeltalAnime": "both"},)");
  boxmodel::write(files(), boxmodel::kFolder, "m_box", text);
  ModelBasic* m = box();
  ASSERT_NE(m, nullptr);
  // Sorted by "Index": wait 0, attack 1, v 2, m 3, mb 4, sb 5.
  EXPECT_EQ(m->getAnimId("shared"), 3);
  EXPECT_EQ(m->getAnimId("both"), 5);
  EXPECT_EQ(m->getAnimId("missing"), -1);
}

// A model blends at most four skeletal animations: a fifth blended in drops the oldest.
TEST_F(ModelTest, BlendsKeepFourAnimations) {
  std::string text = boxmodel::settings();
  const std::string skeletal = R"("SkeletalAnime": [)";
  text.replace(text.find(skeletal), skeletal.size(),
               skeletal + R"(
    {"AnimeName": "a", "AnimeFile": "m_box_a", "StartFrame": 0, "EndFrame": 60, "LoopMode": "true"},
    {"AnimeName": "b", "AnimeFile": "m_box_b", "StartFrame": 0, "EndFrame": 60, "LoopMode": "true"},
    {"AnimeName": "c", "AnimeFile": "m_box_c", "StartFrame": 0, "EndFrame": 60, "LoopMode": "true"},)");
  const std::string list = R"("AnimeList": [)";
  text.replace(text.find(list), list.size(),
               list + R"(
    {"Index": 2, "Name": "a", "SkeltalAnime": "m_box_a"},
    {"Index": 3, "Name": "b", "SkeltalAnime": "m_box_b"},
    {"Index": 4, "Name": "c", "SkeltalAnime": "m_box_c"},)");
  boxmodel::write(files(), boxmodel::kFolder, "m_box", text);
  for (const char* extra : {"a", "b", "c"}) {
    writeFile(std::string(boxmodel::kFolder) + "/m_box_" + extra + ".c3b",
              boxmodel::text(boxmodel::animation(extra, 2.0f).bytes()));
  }
  ModelBasic* m = box();
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->getInterpolator(), nullptr);
  // Sorted by "Index": wait 0, attack 1, a 2, b 3, c 4; each blend over 15 frames.
  for (int id = 0; id < 5; ++id) {
    m->setSkeletalAnimBlend(id, 15, 0);
    m->getInterpolator()->update(1.0f / 30.0f);  // the newest gains weight, so it is kept
    EXPECT_EQ(m->getInterpolator()->historySize(), std::min(id + 1, 4)) << id;
  }
}

// A material animation chosen to apply at once has taken one frame; one chosen without has not.
// Pausing the model holds its material animation until it is resumed.
TEST_F(ModelTest, MaterialAnimAppliesOnRequestAndPausesWithTheModel) {
  boxmodel::write(files());
  ModelBasic* m = box();
  ASSERT_NE(m, nullptr);
  m->setMaterialAnim(0, 0, false);
  ASSERT_TRUE(m->isCurrentMaterialAnim(0));
  const int unapplied = m->getCurrentMaterialAnimProgressFrame();
  m->setMaterialAnim(0, 0, true);
  EXPECT_GT(m->getCurrentMaterialAnimProgressFrame(), unapplied);
  scene->addChild(m);
  m->pauseCurrentSkeletalAnim(true);
  const int held = m->getCurrentMaterialAnimProgressFrame();
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(m->getCurrentMaterialAnimProgressFrame(), held);
  m->pauseCurrentSkeletalAnim(true);  // already paused: stays so
  m->pauseCurrentSkeletalAnim(false);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_GT(m->getCurrentMaterialAnimProgressFrame(), held);
  m->removeFromParentAndCleanup(true);
}

// A material or visibility animation takes the length of the skeletal animation of its list
// entry only while every target so far ends with it.
TEST_F(ModelTest, AnimationsOfAnotherLengthKeepTheirOwn) {
  boxmodel::write(files());
  ModelBasic* m = box();
  ASSERT_NE(m, nullptr);
  scene->addChild(m);
  ASSERT_TRUE(m->attachAnim(0, 0));
  // Counted down from seconds: 2 s, "wait"'s length, give 59 and 1 s 29.
  EXPECT_EQ(m->currentMaterialAnim()->getTotalFrame(), 59);    // ends with "wait"
  EXPECT_EQ(m->currentVisibilityAnim()->getTotalFrame(), 29);  // half as long: its own
  m->removeFromParentAndCleanup(true);
  const std::string shortGlow = R"({"MaterialAnimations": [
    {"Type": "UVScroll", "FloatCurve": "X", "Pram": 0, "Name": "m_box_body", "StartFrame": 0, "EndFrame": 45,
     "Frames": [{"Frame": 0, "Value": 0, "Type": "Linear"}, {"Frame": 45, "Value": 1, "Type": "Linear"}]}]})";
  writeFile(std::string(boxmodel::kFolder) + "/m_box_glow.json", shortGlow);
  Resource::Manager fresh;
  ModelBasic* s = keep(ModelBasic::create(fresh, Resource::MONSTER, boxmodel::kFolder, "m_box"));
  ASSERT_NE(s, nullptr);
  scene->addChild(s);
  ASSERT_TRUE(s->attachAnim(0, 0));
  EXPECT_EQ(s->currentMaterialAnim()->getTotalFrame(), 45);
  s->removeFromParentAndCleanup(true);
}

// A billboard name holding "_mesh" twice names the bone before the second one.
TEST_F(ModelTest, BillboardBoneNamesAreCutAtTheLastMesh) {
  std::string settings = boxmodel::settings();
  const std::string key = "\"head_mesh\"";
  settings.replace(settings.find(key), key.size(), "\"head_mesh_mesh\"");
  boxmodel::write(files(), boxmodel::kFolder, "m_box", settings);
  ModelBasic* m = box();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->getBillboardUpdater(), nullptr);  // no bone "head_mesh"
}

// Whether the last step passed a point of the animation (0 to 1 over its range): from where it
// was up to, not including, where it is; across the end when it wrapped; mirrored backwards.
TEST_F(ModelTest, UpdatedTellsWhetherTheLastStepPassedAPoint) {
  boxmodel::write(files());
  ModelBasic* m = box();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->isUpdatedCurrentSkeletalAnim(0.0f));  // nothing playing
  scene->addChild(m);
  ASSERT_TRUE(m->attachAnim(0, 0));  // "wait", 2 s, looping
  frame();
  frame();
  const float prog = m->getCurrentSkeletalAnimProgressFrame() / 60.0f;
  ASSERT_GT(prog, 0.0f);
  struct Case {
    int frames;  // more frames played before asking
    float speed;
    float p;
    bool passed;
  };
  const Case cases[] = {
      {0, 1.0f, prog * 0.5f, true},
      {0, 1.0f, prog * 1.5f, false},
      {0, 1.0f, 0.9f, false},
      // Backwards: from where it was down to, not including, where it is.
      {2, -1.0f, 0.5f, false},
  };
  for (const Case& c : cases) {
    m->setSkeletalAnimStepFrame(c.speed, 0);
    for (int i = 0; i < c.frames; ++i) frame();
    EXPECT_EQ(m->isUpdatedCurrentSkeletalAnim(c.p), c.passed) << c.frames << " " << c.speed << " " << c.p;
  }
  // The bounds exactly: where it was counts, where it is does not, either way.
  const Tovix2dEx::Animate3D* action = m->getInterpolator()->current();
  ASSERT_NE(action, nullptr);
  m->setSkeletalAnimStepFrame(1.0f, 0);
  frame();
  EXPECT_TRUE(m->isUpdatedCurrentSkeletalAnim(action->getPreviousProgress()));
  EXPECT_FALSE(m->isUpdatedCurrentSkeletalAnim(action->getProgress()));
  m->setSkeletalAnimStepFrame(-1.0f, 0);
  frame();
  ASSERT_LT(action->getProgress(), action->getPreviousProgress());
  EXPECT_TRUE(m->isUpdatedCurrentSkeletalAnim(action->getPreviousProgress()));
  EXPECT_FALSE(m->isUpdatedCurrentSkeletalAnim(action->getProgress()));
  // Forwards across the end: the step ran from near the end to near the start.
  m->setSkeletalAnimStepFrame(1.0f, 0);
  int last = m->getCurrentSkeletalAnimProgressFrame();
  for (int i = 0; i < 90; ++i) {
    frame();
    const int at = m->getCurrentSkeletalAnimProgressFrame();
    if (at < last) break;
    last = at;
  }
  ASSERT_LT(m->getCurrentSkeletalAnimProgressFrame(), last);
  EXPECT_TRUE(m->isUpdatedCurrentSkeletalAnim(0.999f));
  EXPECT_FALSE(m->isUpdatedCurrentSkeletalAnim(0.5f));
  m->setSkeletalAnimStepFrame(-1.0f, 0);
  frame();
  frame();
  const float now = m->getCurrentSkeletalAnimProgressFrame() / 60.0f;
  frame();
  const float after = m->getCurrentSkeletalAnimProgressFrame() / 60.0f;
  ASSERT_LT(after, now);
  EXPECT_TRUE(m->isUpdatedCurrentSkeletalAnim((now + after) * 0.5f));
  EXPECT_FALSE(m->isUpdatedCurrentSkeletalAnim(after - 0.005f));
  m->removeFromParentAndCleanup(true);
}

TEST_F(ModelTest, BlendWithCullingRaisesTheBoxCountdown) {
  boxmodel::write(files());
  ModelBasic* m = box();
  ASSERT_NE(m, nullptr);
  m->setSkeletalAnimBlend(0, 10, 0);
  EXPECT_EQ(m->getAabbCountdown(), 0u);
  Vop::SpecConfig::EnableCullingSprite3D(true);
  m->setSkeletalAnimBlend(1, 10, 0);
  EXPECT_EQ(m->getAabbCountdown(), 14u);
  m->setSkeletalAnimBlend(0, 2, 0);
  EXPECT_EQ(m->getAabbCountdown(), 14u);
  m->setSkeletalAnimStepFrame(1.5f, 0);
  EXPECT_FLOAT_EQ(m->getCurrentSkeletalAnimStepFrame(), 1.5f);
  // The boxes are made again once the countdown runs out, not before.
  scene->addChild(m);
  m->setAABBChanged(false);
  for (int i = 0; i < 13; ++i) frame();
  EXPECT_FALSE(m->isAABBChanged());
  frame();
  EXPECT_EQ(m->getAabbCountdown(), 0u);
  EXPECT_TRUE(m->isAABBChanged());
  m->removeFromParentAndCleanup(true);
}

TEST_F(ModelTest, ExternalMotionsJoinTheSharedList) {
  boxmodel::write(files());
  writeFile("3D/chara/ExtMotion/m_ext_dance.c3b", boxmodel::animation("dance", 1.0f).bytes());
  // A motion without a list entry joins the shared skeletal entries, marked as external: a file
  // of its name in the model's own folder is not its.
  writeFile("3D/chara/ExtMotion/m_ext_jump.c3b", boxmodel::animation("jump", 1.0f).bytes());
  writeFile(std::string(boxmodel::kFolder) + "/m_ext_jump.c3b", boxmodel::animation("jump", 1.0f).bytes());
  writeFile("3D/chara/ext.json", R"({"ModelID": "ext",
    "SkeletalAnime": [{"AnimeName": "dance", "AnimeFile": "m_ext_dance", "StartFrame": 0, "EndFrame": 30,
                       "LoopMode": "false"},
                      {"AnimeName": "jump", "AnimeFile": "m_ext_jump", "StartFrame": 0, "EndFrame": 30,
                       "LoopMode": "false"}],
    "AnimeList": [{"Index": 7, "Name": "dance", "SkeltalAnime": "m_ext_dance"}]})");
  ModelBasic* m = box();
  ASSERT_NE(m, nullptr);
  auto ext = manager.loadSetting(Resource::MONSTER, "3D/chara/ext.json");
  EXPECT_EQ(m->getExtAnimId("m_box_attack", ext, manager), 1);
  EXPECT_EQ(m->skeletalAnims().size(), 2u);
  EXPECT_EQ(m->getExtAnimId("m_ext_dance", ext, manager), 2);
  EXPECT_EQ(m->skeletalAnims().size(), 3u);
  EXPECT_EQ(m->getAnimListIndex(2), 7);
  EXPECT_FALSE(m->isSkeletalAnimIsExtMotion(1));
  EXPECT_EQ(m->getExtAnimId("m_ext_jump", ext, manager), -1);
  EXPECT_EQ(m->skeletalAnims().size(), 4u);
  ModelBasic* other = box();
  EXPECT_EQ(other->getAnimId("m_ext_dance"), 2);  // the settings are shared
  EXPECT_EQ(other->skeletalAnims().size(), 2u);   // the actions are not
}

TEST_F(ModelTest, DrawingSendsOnlyWhatTheEnvironmentHas) {
  boxmodel::write(files());
  ModelBasic* m = box();
  ASSERT_NE(m, nullptr);
  m->setCameraMask(1, true);
  scene->addChild(m);
  frame();
  EXPECT_EQ(sent<tovix2d::Vec3>(*m, 0, "u_camera_position"), nullptr);
  EXPECT_EQ(sent<float>(*m, 0, "u_camera_near"), nullptr);
  ASSERT_NE(sent<tovix2d::Vec3>(*m, 0, "u_color_tone"), nullptr);
  EXPECT_EQ(*sent<tovix2d::Vec3>(*m, 0, "u_color_tone"), tovix2d::Vec3(0, 0, 0));
  for (const char* fog : {"u_fogFactorTable", "u_fogColor", "u_fogStart", "u_fogEnd"}) {
    EXPECT_EQ(m->meshInfos()[0].sprite->getMeshByIndex(0)->getGLProgramState()->getUniformValue(fog), nullptr) << fog;
  }
  EXPECT_EQ(sent<tovix2d::Vec4>(*m, 0, "u_constant_color1"), nullptr);  // switched off
  ASSERT_NE(sent<float>(*m, 1, "u_diffuse_alpha"), nullptr);
  EXPECT_FLOAT_EQ(*sent<float>(*m, 1, "u_diffuse_alpha"), 1.0f);

  std::unique_ptr<Vop::Mobile::Base::CameraBase> camera(Vop::Mobile::Base::CameraBase::Create(45, 1, 1, 100));
  camera->colorTone = Vector3(0.1f, 0.2f, 0.3f);
  auto* fog = Vop::Mobile::Base::FogBase::create(nullptr, 0);
  m->attachEnv(fog, camera.get());
  m->constantColor1Enabled = true;
  EXPECT_EQ(m->setDiffuseAlpha(0.5f, "m_box_head"), 1);
  frame();
  ASSERT_NE(sent<float>(*m, 0, "u_camera_far"), nullptr);
  EXPECT_FLOAT_EQ(*sent<float>(*m, 0, "u_camera_far"), 100.0f);
  EXPECT_EQ(*sent<tovix2d::Vec3>(*m, 0, "u_color_tone"), tovix2d::Vec3(0.1f, 0.2f, 0.3f));
  ASSERT_NE(sent<std::vector<float>>(*m, 0, "u_fogFactorTable"), nullptr);
  EXPECT_EQ(sent<std::vector<float>>(*m, 0, "u_fogFactorTable")->size(), 256u);
  EXPECT_NE(sent<tovix2d::Vec4>(*m, 2, "u_fogColor"), nullptr);
  EXPECT_NE(sent<tovix2d::Vec4>(*m, 0, "u_constant_color1"), nullptr);
  EXPECT_FLOAT_EQ(*sent<float>(*m, 1, "u_diffuse_alpha"), 0.5f);
  EXPECT_EQ(m->getMeshByIndex(0)->getCameraViewMatrix(), &camera->GetViewMatrix());
  // The view's lights pick the model and every sprite below it.
  camera->lightMask = 6;
  m->attachEnv(fog, camera.get());
  EXPECT_EQ(m->getLightMask(), 6u);
  EXPECT_EQ(m->meshInfos()[2].sprite->getLightMask(), 6u);
  // Re-written z-orders put the nearer model in front: 5 deep in view is -500.
  m->setReWriteZorder(true);
  m->setPosition3D(tovix2d::Vec3(0, 0, -5));
  frame();
  const tovix2d::Vec3 inView = camera->GetViewMatrix().transformPoint(m->getNodeToWorldTransform().getTranslation());
  EXPECT_EQ(m->getLocalZOrder(), static_cast<int>(inView.z * 100.0f));
  EXPECT_LT(inView.z, 0.0f);
  EXPECT_LT(m->getLocalZOrder(), 0);
  m->attachEnv(nullptr, nullptr);
  m->removeFromParentAndCleanup(true);
}

TEST_F(ModelTest, TextureMatricesFollowTheirMode) {
  struct Case {
    int mode;
    float m12, m13;
  } cases[] = {{0, -0.25f, -0.5f}, {1, -0.25f, -0.5f}, {2, -0.25f, 0.5f}};
  for (const Case& c : cases) {
    Vop::Mobile::Matrix44 m;
    ModelBasic::setMatrixFromTextureMatrixMode(c.mode, &m, 1, 1, 0, 0.25f, 0.5f);
    EXPECT_FLOAT_EQ(m.m[12], c.m12) << c.mode;
    EXPECT_FLOAT_EQ(m.m[13], c.m13) << c.mode;
    EXPECT_FLOAT_EQ(m.m[10], 1.0f);
  }
  // A quarter turn with scales (2, 3) and translations (0.25, 0.5): the sine terms of each mode.
  struct Turned {
    int mode;
    float m1, m4, m12, m13;
  } turned[] = {{0, -3.0f, 2.0f, -1.0f, 0.75f}, {1, 3.0f, -2.0f, 1.5f, -1.5f}, {2, 3.0f, -2.0f, 0.5f, -1.75f}};
  for (const Turned& c : turned) {
    Vop::Mobile::Matrix44 m;
    ModelBasic::setMatrixFromTextureMatrixMode(c.mode, &m, 2, 3, 1.5707964f, 0.25f, 0.5f);
    EXPECT_NEAR(m.m[0], 0.0f, 1e-5f) << c.mode;
    EXPECT_NEAR(m.m[1], c.m1, 1e-5f) << c.mode;
    EXPECT_NEAR(m.m[4], c.m4, 1e-5f) << c.mode;
    EXPECT_NEAR(m.m[5], 0.0f, 1e-5f) << c.mode;
    EXPECT_NEAR(m.m[12], c.m12, 1e-5f) << c.mode;
    EXPECT_NEAR(m.m[13], c.m13, 1e-5f) << c.mode;
  }
  Vop::Mobile::Matrix44 m2;
  ModelBasic::setMatrixFromTextureMatrixMode(2, &m2, 1, 1, 0, 0.25f, 0.25f);
  EXPECT_FLOAT_EQ(m2.m[13], 0.25f);
  Vop::Mobile::Matrix44 untouched;
  untouched.m[12] = 7.0f;
  ModelBasic::setMatrixFromTextureMatrixMode(3, &untouched, 1, 1, 0, 0.25f, 0.5f);
  EXPECT_FLOAT_EQ(untouched.m[12], 7.0f);
}

TEST_F(ModelTest, TransformsAlphaAndPriorities) {
  boxmodel::write(files());
  std::string five = boxmodel::settings();
  const std::string entry = R"({"mesh": "m_box", "ObjectMaterial": "m_box_body", "MaterialFile": "none.material"},)";
  five.insert(five.find("\"Material\": [") + 13, entry + entry);
  boxmodel::write(files(), "3D/chara/m_five", "m_five", five);
  ModelBasic* m = keep(ModelBasic::create(manager, Resource::MONSTER, "3D/chara/m_five", "m_five"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->setDiffuseAlpha(0.5f, nullptr), 5);
  m->setRotateAndTranslate(Vector3(0, 0, static_cast<float>(M_PI / 2)), Vector3(1, 2, 3));
  EXPECT_NEAR(m->getRotation3D().z, -90.0f, 1e-3f);
  EXPECT_EQ(m->getPosition3D(), tovix2d::Vec3(1, 2, 3));
  // A transform matrix gives back the rotation and translation it was made of, not its scale.
  tovix2d::RefPtr<tovix2d::Node> probe(tovix2d::Node::create());
  probe->setRotation3D(tovix2d::Vec3(10, 20, 30));
  probe->setPosition3D(tovix2d::Vec3(4, 5, 6));
  probe->setScale(2.0f);
  m->setTransformMatrix(probe->getNodeToParentTransform());
  for (int i = 0; i < 16; ++i) {
    const float expected = probe->getNodeToParentTransform().m[i] * (i % 4 == 3 || i >= 12 ? 1.0f : 0.5f);
    EXPECT_NEAR(m->getNodeToParentTransform().m[i], expected, 1e-4f) << i;
  }
  const int before = m->getRenderPriority();
  m->addRenderPriority(3);
  EXPECT_EQ(m->getRenderPriority(), before + 3);
  m->enableUserFlags(1 | 16, true);
  m->enableUserFlags(1, false);
  EXPECT_EQ(m->getUserFlags(), 16u);
  // Culling by mesh and material: both must match one mesh of the sprite.
  auto* glow = dynamic_cast<tovix2d::Sprite3D*>(m->getNode("glow"));
  ASSERT_NE(glow, nullptr);
  ASSERT_FALSE(glow->isCullingEnabled());
  m->setCulling("glow", "m_box_body", true);
  EXPECT_FALSE(glow->isCullingEnabled());
  m->setCulling("glow", "m_box_glow", true);
  EXPECT_TRUE(glow->isCullingEnabled());
  EXPECT_FALSE(m->isCullingEnabled());
  // A merged box goes to the sprites that have meshes only.
  tovix2d::RefPtr<tovix2d::Sprite3D> empty(tovix2d::Sprite3D::create());
  m->addChild(empty.get());
  empty->setAABBChanged(false);
  glow->setAABBChanged(false);
  tovix2d::AABB box;
  box.add(tovix2d::Vec3(-1, -1, -1));
  box.add(tovix2d::Vec3(1, 1, 1));
  m->setMergeAABB(box);
  EXPECT_TRUE(glow->isAABBChanged());
  EXPECT_FALSE(empty->isAABBChanged());
  m->removeChild(empty.get(), true);
}

TEST_F(ModelTest, BonesAndTheirHooks) {
  boxmodel::write(files());
  boxmodel::W plain;
  plain.meshes = boxmodel::model().meshes;
  plain.meshes.erase(plain.meshes.begin());
  boxmodel::W::Node n{"plain", false, boxmodel::W::kIdentity, {{"glow_part", "m_box_glow", {}}}, {}};
  plain.nodes.push_back(n);
  writeFile("3D/object/plain/plain.c3b", plain.bytes());
  tovix2d::RefPtr<ModelBasic> flat(keep(ModelBasic::create_setup("3D/object/plain", "plain")));
  // One whose file is missing is the pool's too: once it drains, the holder's reference is the
  // last, so the model goes with its holder.
  tovix2d::RefPtr<ModelBasic> missing(ModelBasic::create_setup("3D/object/plain", "none"));
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getMeshCount(), 0u);
  tovix2d::AutoreleasePool::current().clear();
  EXPECT_EQ(missing->getReferenceCount(), 1u);
  EXPECT_EQ(flat->getBonesIndex("head"), -1);
  EXPECT_FALSE(flat->isSkeletalModel());

  ModelBasic* m = box();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->getBonesIndex("head"), 2);
  m->setPosition3D(tovix2d::Vec3(1, 0, 0));
  const tovix2d::Mat4 expected = m->getNodeToParentTransform() * m->getWorldToNodeTransform();
  EXPECT_EQ(m->getBonePos(9), Vector3(expected.getTranslation()));
  EXPECT_EQ(m->getNode("glow"), m->meshInfos()[2].sprite);

  auto* post = new Vop::Mobile::CalcMatrixCallback{1, 2, std::make_shared<Vector3>(0.0f, 1.0f, 0.0f), nullptr};
  m->setPostCalcMatrixCallback(post);
  tovix2d::Bone3D* head = m->getSkeleton()->getBoneByIndex(2);
  EXPECT_EQ(head->getOffsetHook(), post->value);
  const tovix2d::Vec3 lifted(0.0f, 3.0f, 0.0f);
  head->setAnimationValue(&lifted, nullptr, nullptr, nullptr, 1.0f);
  m->setPostCalcMatrixCallback(nullptr);
  EXPECT_EQ(head->getOffsetHook(), nullptr);
  EXPECT_TRUE(head->getBlendStates().empty());  // the bone's pose was reset
  EXPECT_EQ(m->getPostCalcMatrixCallback(), nullptr);
  // Kind 0 reads the height of the same bone of the reference; an index outside either
  // skeleton installs nothing.
  tovix2d::RefPtr<tovix2d::Sprite3D> ref(tovix2d::Sprite3D::create("3D/chara/m_box/m_box.c3b"));
  Vop::Mobile::CalcMatrixCallback height{0, 1, std::make_shared<Vector3>(), ref->getSkeleton()};
  EXPECT_TRUE(m->setCalcMatrixCallback(&height));
  EXPECT_EQ(*height.value, Vector3(0.0f, 0.5f, 0.0f));
  // Only the reference's height is taken.
  boxmodel::W moved = boxmodel::model();
  moved.nodes[0].children[0].transform = boxmodel::W::translation(0.3f, 0.5f, 0.2f);
  writeFile("3D/chara/moved/moved.c3b", moved.bytes());
  tovix2d::RefPtr<tovix2d::Sprite3D> movedRef(tovix2d::Sprite3D::create("3D/chara/moved/moved.c3b"));
  ASSERT_NE(movedRef, nullptr);
  Vop::Mobile::CalcMatrixCallback movedHeight{0, 1, std::make_shared<Vector3>(), movedRef->getSkeleton()};
  EXPECT_TRUE(m->setCalcMatrixCallback(&movedHeight));
  EXPECT_EQ(*movedHeight.value, Vector3(0.0f, 0.5f, 0.0f));
  Vop::Mobile::CalcMatrixCallback outside{0, 3, std::make_shared<Vector3>(), ref->getSkeleton()};
  EXPECT_FALSE(m->setCalcMatrixCallback(&outside));
  Vop::Mobile::CalcMatrixCallback noRef{0, 1, std::make_shared<Vector3>(), flat->getSkeleton()};
  EXPECT_FALSE(m->setCalcMatrixCallback(&noRef));
}

TEST_F(ModelTest, BillboardsFaceTheCameraWithoutNaN) {
  using U = Vop::Mobile::ModelBasicBillboardUpadater;
  const tovix2d::Mat4 at = tovix2d::Mat4::translation(tovix2d::Vec3(0, 0, 5));
  tovix2d::Mat4 out;
  U::calcBillboardMatrix(2, &out, tovix2d::Mat4(), tovix2d::Mat4(), tovix2d::Vec3(0, 0, 5), at, tovix2d::Mat4());
  for (float v : out.m) EXPECT_FALSE(std::isnan(v));
  EXPECT_EQ(tovix2d::Vec3(out.m[4], out.m[5], out.m[6]), tovix2d::Vec3(0, 0, 0));  // collapsed
  // Mode 4 at the eye: forward falls back to (1, 0, 0).
  const tovix2d::Mat4 id;
  U::calcBillboardMatrix(4, &out, id, id, tovix2d::Vec3(0, 0, 0), id, id);
  EXPECT_EQ(tovix2d::Vec3(out.m[8], out.m[9], out.m[10]), tovix2d::Vec3(1, 0, 0));
  // A world scale of 2 doubles the billboard.
  tovix2d::RefPtr<tovix2d::Camera> camera(tovix2d::Camera::createPerspective(45, 1, 1, 100));
  U plain(1), none(0);
  tovix2d::Mat4 one, two, identity;
  plain.Invoke(&one, camera.get(), id, id);
  plain.Invoke(&two, camera.get(), tovix2d::Mat4::scale(tovix2d::Vec3(2, 2, 2)), id);
  EXPECT_NEAR(tovix2d::Vec3(two.m[0], two.m[1], two.m[2]).length(),
              2.0f * tovix2d::Vec3(one.m[0], one.m[1], one.m[2]).length(), 1e-5f);
  none.Invoke(&identity, camera.get(), tovix2d::Mat4::scale(tovix2d::Vec3(2, 2, 2)), id);
  EXPECT_TRUE(identity.isIdentity());
  EXPECT_FALSE(plain.useDummyMatrix());
}

// The viewing-axis and viewpoint modes turn fully; their Y-axial twins keep the sprite's up;
// the screen modes leave the sprite where it stands.
TEST_F(ModelTest, BillboardModesTurnFullyOrAboutTheirUpAxis) {
  using U = Vop::Mobile::ModelBasicBillboardUpadater;
  const float c = std::cos(0.5f), s = std::sin(0.5f), h = std::sqrt(0.5f);
  tovix2d::Mat4 pitched;  // a camera turned about X: its backward axis is (0, -s, c)
  pitched.m[5] = c, pitched.m[6] = s, pitched.m[9] = -s, pitched.m[10] = c;
  const tovix2d::Mat4 id;
  struct Case {
    int mode;
    tovix2d::Vec3 eye, up, forward;
  };
  const Case cases[] = {
      {1, {0, 0, 0}, {0, c, s}, {0, -s, c}},
      {5, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {2, {0, 5, 5}, {0, h, -h}, {0, h, h}},
      {6, {0, 5, 5}, {0, 1, 0}, {0, 0, 1}},
  };
  for (const Case& k : cases) {
    tovix2d::Mat4 out;
    U::calcBillboardMatrix(k.mode, &out, id, pitched, k.eye, id, id);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(out.m[4 + i], (&k.up.x)[i], 1e-5f) << k.mode << " up " << i;
      EXPECT_NEAR(out.m[8 + i], (&k.forward.x)[i], 1e-5f) << k.mode << " forward " << i;
    }
  }
  const tovix2d::Mat4 standing = tovix2d::Mat4::translation(tovix2d::Vec3(1, 2, 3));
  const tovix2d::Mat4 cameraAway = tovix2d::Mat4::translation(tovix2d::Vec3(0, 0, 10));
  for (int mode : {3, 4}) {
    tovix2d::Mat4 out;
    U::calcBillboardMatrix(mode, &out, cameraAway.getInversed(), cameraAway, tovix2d::Vec3(0, 0, 10), standing, id);
    EXPECT_EQ(tovix2d::Vec3(out.m[12], out.m[13], out.m[14]), tovix2d::Vec3(1, 2, 3)) << mode;
  }
}

// The screen modes turn with the camera (and toward the eye for mode 4); where a cross
// product vanishes, the basis falls back to the world's axes instead of collapsing.
TEST_F(ModelTest, BillboardScreenModesAndFallbackAxes) {
  using U = Vop::Mobile::ModelBasicBillboardUpadater;
  const float c = std::cos(0.5f), s = std::sin(0.5f);
  tovix2d::Mat4 pitched;  // backward axis (0, -s, c), up (0, c, s)
  pitched.m[5] = c, pitched.m[6] = s, pitched.m[9] = -s, pitched.m[10] = c;
  tovix2d::Mat4 rolled;  // a local up tilted toward X
  rolled.m[0] = c, rolled.m[1] = -s, rolled.m[4] = s, rolled.m[5] = c;
  tovix2d::Mat4 lookingDown;  // backward axis along the sprite's up
  lookingDown.m[5] = 0, lookingDown.m[6] = -1, lookingDown.m[9] = 1, lookingDown.m[10] = 0;
  tovix2d::Mat4 flatY;  // a world squashed to nothing along its up axis
  flatY.m[5] = 0;
  const tovix2d::Mat4 id;
  const tovix2d::Mat4 standing = tovix2d::Mat4::translation(tovix2d::Vec3(1, 2, 3));
  const tovix2d::Mat4 cameraAway = tovix2d::Mat4::translation(tovix2d::Vec3(0, 0, 10));
  const float n = std::sqrt(54.0f);
  struct Case {
    const char* name;
    int mode;
    tovix2d::Mat4 view, inverseView, world, local;
    tovix2d::Vec3 right, up, forward;
  };
  const Case cases[] = {
      {"screen turns with the camera", 3, id, pitched, id, id, {1, 0, 0}, {0, c, s}, {0, -s, c}},
      // the local roll is applied on top of the camera's turn
      {"screen keeps the local up", 3, id, pitched, id, rolled, {c, -s, 0}, {c * s, c * c, s}, {-s * s, -s * c, c}},
      {"viewpoint faces the eye", 4, cameraAway.getInversed(), cameraAway, standing, id,
       {7 / std::sqrt(50.0f), 0, 1 / std::sqrt(50.0f)},
       {-2 / (n * std::sqrt(50.0f)), 50 / (n * std::sqrt(50.0f)), 14 / (n * std::sqrt(50.0f))},
       {-1 / n, -2 / n, 7 / n}},
      {"y-axial looking down its up axis", 5, id, lookingDown, id, id, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
      {"no up axis in the world", 1, id, id, flatY, id, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Case& k : cases) {
    tovix2d::Mat4 out;
    U::calcBillboardMatrix(k.mode, &out, k.view, k.inverseView, tovix2d::Vec3(0, 0, 10), k.world, k.local);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(out.m[i], (&k.right.x)[i], 1e-5f) << k.name << " right " << i;
      EXPECT_NEAR(out.m[4 + i], (&k.up.x)[i], 1e-5f) << k.name << " up " << i;
      EXPECT_NEAR(out.m[8 + i], (&k.forward.x)[i], 1e-5f) << k.name << " forward " << i;
    }
  }
}

// The bone-trace billboard stands where its bone is, whatever the sprite's own place.
TEST_F(ModelTest, BoneTraceBillboardStandsOnItsBone) {
  boxmodel::write(files());
  ModelBasic* m = box();
  ASSERT_NE(m, nullptr);
  auto* trace = dynamic_cast<Vop::Mobile::ModelBasicBillboardUpadater_BoneTrace*>(m->getBillboardUpdater());
  ASSERT_NE(trace, nullptr);
  const tovix2d::Mat4 bone = m->getBoneWorldMtrixFromIndex(trace->getBoneIndex());
  ASSERT_NE(bone.getTranslation(), tovix2d::Vec3(0, 0, 0));
  tovix2d::RefPtr<tovix2d::Camera> camera(tovix2d::Camera::createPerspective(45, 1, 1, 100));
  camera->setPosition3D(tovix2d::Vec3(0, 0, 20));
  const tovix2d::Mat4 world = tovix2d::Mat4::translation(tovix2d::Vec3(3, 0, 0));
  tovix2d::Mat4 out;
  trace->Invoke(&out, camera.get(), world, tovix2d::Mat4());
  const tovix2d::Vec3 at = (world * bone).getTranslation();
  EXPECT_NEAR(out.m[12], at.x, 1e-4f);
  EXPECT_NEAR(out.m[13], at.y, 1e-4f);
  EXPECT_NEAR(out.m[14], at.z, 1e-4f);
}

}  // namespace

namespace {

// The sample box monster as the data builder makes it: its settings, material files and
// animation files load, the billboards bind to bones and its animations play.
TEST_F(ModelTest, SampleBoxMonsterLoadsAndPlays) {
  std::filesystem::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-model-", {"files", "models"}, &out));
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  ModelBasic* m = keep(ModelBasic::create(manager, Resource::MONSTER, "3D/chara/m_box/m_box"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->getAABBNum(), 4);  // two body and two arm parts
  EXPECT_EQ(m->skeletalAnims().size(), 2u);
  EXPECT_NE(dynamic_cast<Vop::Mobile::ModelBasicBillboardUpadater_BoneTrace*>(m->getBillboardUpdater()), nullptr);
  EXPECT_TRUE(m->getMeshByIndex(2)->isTransparent());
  scene->addChild(m);
  EXPECT_TRUE(m->attachAnim(*m->getAnimListId(0), 5));
  EXPECT_TRUE(m->isCurrentMaterialAnim(0));
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_GT(m->getCurrentSkeletalAnimProgressFrame(), 0);
  m->removeFromParentAndCleanup(true);
  std::filesystem::remove_all(out);
}

}  // namespace
