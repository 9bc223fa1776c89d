// The giant monsters' sample data as the field reads it: the models of the kinds the giant table
// names, the giant points of every giant map's floor, the gimmicks the controllers place, and the
// mammoth's controller starting on its sample map.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameData/CharacterID.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "Graphics/GfxRenderRoot.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Lib/Tovix2dEx/Utility.h"
#include "Mobile/ModelBasic.h"
#include "Resource/Manager.h"
#include "SampleData.h"
#include "Tovix2dEx/Animate3D.h"
#include "Tarno/Field/FieldGimmick.h"
#include "Tarno/Field/FieldGimmickAirPlate.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterResManager.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldPlacementSource.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/FieldTeraControllerBWA01.h"
#include "Tarno/Field/FieldTeraControllerCWA01.h"
#include "Tarno/Field/FieldTeraMonster.h"
#include "Tarno/Field/FieldTeraMonsterData.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

namespace fs = std::filesystem;
using Vop::Mobile::Vector3;

class Walker : public FieldObject {
public:
  Walker() : FieldObject(OBJECT_TYPE_PLAYER) {}
  void init(int) override {}
  void exit() override {}
};

// The floor archive the field's resource manager read, as the map hands it to its placement lists.
class LoadedFloor : public FieldPlacementSource {
public:
  explicit LoadedFloor(const FieldResManager* res) : m_res(res) {}
  FBXPosDataFormat::FILE_FORMAT FindFloorMember(const char* name) const override {
    const FieldResManager::ArchiveMember m = m_res->GetFloorMember(name);
    return {static_cast<const unsigned char*>(m.data), m.size};
  }
  bool IsKeyMode() const override { return false; }
  int GetUseMapSectionNo() const override { return 0; }
  bool IsDemo() const override { return false; }
  const FieldFloorData* GetFloorData() const override { return nullptr; }

private:
  const FieldResManager* m_res;
};

constexpr const char* kGiantMaps[] = {"AWA01", "ADD01", "ADD02", "ADD03", "BWA01", "CWA01"};

class SampleTeraDataTest : public Tovix2dEx::test::EngineTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-tera-", {"files", "models", "floor", "placement"}, &s_out));
  }
  static void TearDownTestSuite() { fs::remove_all(s_out); }
  void SetUp() override {
    EngineTest::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    res = std::make_unique<FieldResManager>(&manager);
    monsters = std::make_unique<FieldMonsterResManager>(res.get());
    root = Tovix2dEx::createNode<GfxRenderRoot>();
    objects = std::make_unique<FieldObjectManager>();
    objects->SetResManager(res.get());
    objects->SetRenderRoot(root.get());
    objects->AddPlayer(std::make_unique<Walker>(), 0);
    hit = std::make_unique<FieldMapHit>(nullptr);
    place.InitMap();
    FieldGimmickGenerator::Links& l = gen.links();
    l.objects = objects.get();
    l.res = res.get();
    l.mapHit = [this] { return hit.get(); };
    l.place = [this] { return &place; };
    l.mapKey = [this] { return mapKey.c_str(); };
  }
  void TearDown() override {
    gen.ExitMap();
    objects.reset();
    root = nullptr;
    monsters.reset();
    res.reset();
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }

  // The map's floor archive read as the map starts, its placement lists made from it.
  void loadFloor(const char* map) {
    mapKey = map;
    res->StartLoadFloorData(map);
    ASSERT_TRUE(res->WaitLoadFloorData()) << map;
    pos = std::make_unique<FieldObjectPosData>(&floor);
    ASSERT_EQ(pos->InitMap(map), 1) << map;
  }

  // The hooks a controller needs on the sample map: the real objects, points, gimmicks and
  // monster resources; the schedule time and the map-start position are the fixture's.
  FieldTeraServices giantServices() {
    FieldTeraServices svc;
    svc.objects = objects.get();
    svc.posData = pos.get();
    svc.gimmicks = &gen;
    svc.scheduleTime = [this] { return now; };
    svc.loadMonster = [this](int kind, bool async) {
      return async ? monsters->LoadMonsterAsync(kind) : monsters->LoadMonster(kind);
    };
    svc.isLoadMonster = [this](int kind) { return monsters->GetResourceID(kind) >= 0; };
    svc.resourceId = [this](int kind) { return monsters->GetResourceID(kind); };
    svc.deleteResource = [this](int kind) { monsters->DeleteResource(kind); };
    svc.player = [this]() -> FieldObject* { return objects->GetPlayer(); };
    svc.startKind = [] { return 1; };
    svc.startPos = [this] { return start; };
    svc.setStartPos = [this](const Vector3& p) { start = p; };
    return svc;
  }

  static fs::path s_out;
  float now = 3600.0f;
  Vector3 start{0.0f, 0.0f, -700.0f};
  Resource::Manager manager;
  std::unique_ptr<FieldResManager> res;
  std::unique_ptr<FieldMonsterResManager> monsters;
  tovix2d::RefPtr<GfxRenderRoot> root;
  std::unique_ptr<FieldObjectManager> objects;
  std::unique_ptr<FieldMapHit> hit;
  FieldPlace place;
  FieldGimmickGenerator gen;
  LoadedFloor floor{nullptr};
  std::unique_ptr<FieldObjectPosData> pos;
  std::string mapKey;
};

fs::path SampleTeraDataTest::s_out;

}  // namespace

// Every giant map's kind loads as the controllers load it, with motions 10-15 by clip name and
// every bone the area's data names.
TEST_F(SampleTeraDataTest, TheGiantKindsHaveMotionsTenToFifteenAndTheBonesTheirDataNames) {
  for (const char* map : kGiantMaps) {
    SCOPED_TRACE(map);
    FieldTeraMonsterData data;
    data.Init(map);
    ASSERT_GT(data.monsterKind, 0);
    ASSERT_TRUE(monsters->LoadMonster(data.monsterKind));
    const int id = monsters->GetResourceID(data.monsterKind);
    ASSERT_GE(id, 0);
    Vop::Mobile::ModelBasic* model = res->cloneModel(id + FieldTeraMonster::RESOURCE_SLOT_BASE);
    ASSERT_NE(model, nullptr) << CharacterID::FieldMonsterModelName(data.monsterKind);
    std::vector<std::string> clips;
    for (int i = 0; i < model->getSkeletalAnimsCount(); ++i) clips.push_back(model->getSkeletalAnimName(i));
    for (int motion = 10; motion <= 15; ++motion) {
      EXPECT_GE(FieldTeraMonster::FindMotionIndex(clips, motion), 0) << "motion " << motion;
    }
    std::vector<std::string> bones;
    if (data.awa01) {
      bones.insert(bones.end(), std::begin(data.awa01->hitBoneName), std::end(data.awa01->hitBoneName));
      bones.insert(bones.end(), std::begin(data.awa01->footBoneName), std::end(data.awa01->footBoneName));
      bones.push_back("Hip");  // the far-away animation skip looks at it
    }
    if (data.bwa01) {
      bones.insert(bones.end(), std::begin(data.bwa01->satietyBoneName), std::end(data.bwa01->satietyBoneName));
    }
    if (data.cwa01) {
      for (const std::string* b : {&data.cwa01->sleepHeadBone, &data.cwa01->sleepNoseBone, &data.cwa01->inhaleBone,
                                   &data.cwa01->runawayBone}) {
        bones.push_back(*b);
      }
      bones.push_back("Nose6");  // the inhaled monsters fly to it
    }
    for (const std::string& b : bones) {
      EXPECT_FALSE(b.empty());
      EXPECT_GE(model->getBonesIndex(b.c_str()), 0) << "bone " << b;
    }
    model->cleanup();
    monsters->DeleteResource(data.monsterKind);
  }
}

// Around a battle the generator releases every monster model, the giant's among them; the giant
// is made again afterwards where it stood, at its frame, alpha and activity, from the same slot.
TEST_F(SampleTeraDataTest, AroundABattleTheGiantsModelIsReleasedAndMadeAgain) {
  FieldTeraMonsterData data;
  data.Init("CWA01");
  ASSERT_GT(data.monsterKind, 0);
  FieldMonsterGenerator generator;
  FieldMonsterGenerator::Field f;
  f.objects = objects.get();
  f.res = res.get();
  // As the field wires them: the giant the object manager holds.
  f.teraBackUp = [this] {
    if (auto* t = dynamic_cast<FieldTeraMonster*>(objects->GetTera())) t->ResourceBackUp();
  };
  f.teraRestoration = [this] {
    if (auto* t = dynamic_cast<FieldTeraMonster*>(objects->GetTera())) t->ResourceRestoration();
  };
  generator.SetField(f);
  generator.LoadMap();
  ASSERT_TRUE(generator.GetResManager()->LoadMonster(data.monsterKind));
  const int id = generator.GetResManager()->GetResourceID(data.monsterKind);
  ASSERT_GE(id, 0);
  auto made = std::make_unique<FieldTeraMonster>(data.monsterKind, 12);
  FieldTeraMonster* tera = made.get();
  objects->AddTera(std::move(made));
  tera->init(id);
  ASSERT_NE(tera->getModel(), nullptr);
  tera->setActive(true);
  tera->setPos(Vector3(120.0f, 4.0f, -60.0f));
  tera->setAlpha(0.5f, true, false);
  tera->setAnimFrame(6.0f);
  const int frame = tera->getAnimFrame();
  ASSERT_GT(frame, 0);

  generator.BackUpMonsterResource();
  EXPECT_EQ(tera->getModel(), nullptr) << "no model may outlive the released resources";
  generator.DeleteMonsterResource();
  EXPECT_EQ(res->GetResMonsterKind(id), 0);
  generator.RestorationMonsterResource();
  ASSERT_NE(tera->getModel(), nullptr);
  EXPECT_EQ(res->GetResMonsterKind(id), data.monsterKind) << "the same slot";
  EXPECT_EQ(tera->getAnimFrame(), frame);
  EXPECT_FLOAT_EQ(tera->getAlpha(), 0.5f);
  EXPECT_TRUE(tera->isActive());
  EXPECT_FLOAT_EQ(tera->getPos().x, 120.0f);
  EXPECT_FLOAT_EQ(tera->getPos().z, -60.0f);
  EXPECT_EQ(FieldTeraMonster::MotionNumberOfName(tera->getModel()->getSkeletalAnimName(tera->getAnimMotionId())), 12);
  objects->DeleteTera();
  generator.ExitMap();
}

// The points the controllers index: AWA01 0-5, the back maps' two points, the serpent's 0-22, the
// mammoth's 0-20; the hut's part of the back has none.
TEST_F(SampleTeraDataTest, EveryGiantMapHasTheGiantPointsItsControllerReads) {
  floor = LoadedFloor(res.get());
  const struct {
    const char* map;
    std::size_t points;
  } cases[] = {{"AWA01", 6}, {"ADD01", 2}, {"ADD02", 2}, {"ADD03", 0}, {"BWA01", 23}, {"CWA01", 21}};
  for (const auto& c : cases) {
    ASSERT_NO_FATAL_FAILURE(loadFloor(c.map));
    EXPECT_EQ(pos->teraNulls.size(), c.points) << c.map;
    for (std::size_t i = 0; i < pos->teraNulls.size(); ++i) {
      EXPECT_EQ(pos->GetTeraNullData(static_cast<int>(i))->index, static_cast<int>(i)) << c.map << " point " << i;
    }
    EXPECT_FALSE(pos->playerNulls.empty()) << c.map << " has a start point";
  }
  // The back maps stand the giant where AWA01 has its two points.
  ASSERT_NO_FATAL_FAILURE(loadFloor("AWA01"));
  const Vector3 awa[2] = {pos->GetTeraNullData(0)->pos, pos->GetTeraNullData(1)->pos};
  ASSERT_NO_FATAL_FAILURE(loadFloor("ADD02"));
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(pos->GetTeraNullData(i)->pos.x, awa[i].x) << i;
    EXPECT_FLOAT_EQ(pos->GetTeraNullData(i)->pos.z, awa[i].z) << i;
  }
}

// The gimmicks the controllers place load from their map's placements and make their classes,
// the sleeping giants and the sliders where the giant stands.
TEST_F(SampleTeraDataTest, TheControllersGimmicksLoadFromTheirPlacements) {
  floor = LoadedFloor(res.get());
  const struct {
    const char* map;
    int definition;
    int number;
    int classType;
    int point;  // the giant point the gimmick stands on, -1 none
  } cases[] = {
      {"AWA01", FieldTeraControllerBase::GIMMICK_DEDAZADUZI, 0, FieldGimmick::CLASS_SIMPLE, 0},
      {"AWA01", FieldTeraControllerBase::GIMMICK_DEDAZADUZI, 1, FieldGimmick::CLASS_SIMPLE, 1},
      {"ADD01", FieldTeraControllerBase::GIMMICK_OASIS, 0, FieldGimmick::CLASS_APPEAR_OASIS, -1},
      {"ADD02", FieldTeraControllerBase::GIMMICK_OASIS, 0, FieldGimmick::CLASS_APPEAR_OASIS, -1},
      {"BWA01", FieldTeraControllerBase::GIMMICK_SERPENT, 8, FieldGimmick::CLASS_SIMPLE, 0},
      {"BWA01", FieldTeraControllerBase::GIMMICK_BRIDGE, 2, FieldGimmick::CLASS_DRAGON_BRIDGE, 0},
      {"BWA01", FieldTeraControllerBase::GIMMICK_BRIDGE, 3, FieldGimmick::CLASS_DRAGON_BRIDGE, 0},
      {"CWA01", FieldTeraControllerBase::GIMMICK_SLIDER, 0, FieldGimmick::CLASS_YUKIYA_MAMMOTH, 2},
      {"CWA01", FieldTeraControllerBase::GIMMICK_SLIDER, 1, FieldGimmick::CLASS_YUKIYA_MAMMOTH, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.map) + " " + std::to_string(c.definition) + "/" + std::to_string(c.number));
    ASSERT_NO_FATAL_FAILURE(loadFloor(c.map));
    gen.MakeGimmickList();
    ASSERT_TRUE(gen.LoadGimmickModel(c.definition, c.number)) << "no placement";
    ASSERT_TRUE(gen.IsLoadGimmickModel(c.definition, c.number));
    gen.CreateGimmickObject(c.definition, c.number);
    FieldGimmick* g = gen.GetGimmickObject(c.definition, c.number);
    ASSERT_NE(g, nullptr) << "the model did not load";
    EXPECT_EQ(g->GetClassType(), c.classType);
    EXPECT_NE(g->getModel(), nullptr);
    if (c.point >= 0) {
      const Vector3 at = pos->GetTeraNullData(c.point)->pos;
      EXPECT_FLOAT_EQ(g->getPos().x, at.x);
      EXPECT_FLOAT_EQ(g->getPos().z, at.z);
    }
    gen.DestroyGimmickObject(c.definition, c.number);
    objects->Update();
  }
  const int slot = res->LoadGimmickObjectModel("023a");
  ASSERT_GE(slot, 0);
  res->WaitLoadGimmickObjectModel(slot);
  Vop::Mobile::ModelBasic* sleeping = res->cloneModel(slot);
  ASSERT_NE(sleeping, nullptr);
  sleeping->cleanup();
}

// The mammoth's controller starting on its sample map: asleep on its slider at place 0 by day,
// absent when the player starts in the hide area.
TEST_F(SampleTeraDataTest, TheMammothStartsOnTheSampleMap) {
  floor = LoadedFloor(res.get());
  const struct {
    Vector3 start;
    int state;
    bool placed;
  } cases[] = {{Vector3(0, 0, -700), 2, true}, {Vector3(10, 0, 690), 9, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    ASSERT_NO_FATAL_FAILURE(loadFloor("CWA01"));
    gen.MakeGimmickList();
    FieldTeraMonsterData data;
    data.Init("CWA01");
    ASSERT_NE(data.cwa01, nullptr);
    FieldTeraServices svc;
    svc.objects = objects.get();
    svc.posData = pos.get();
    svc.gimmicks = &gen;
    svc.scheduleTime = [] { return 3600.0f; };
    svc.loadMonster = [this](int kind, bool async) {
      return async ? monsters->LoadMonsterAsync(kind) : monsters->LoadMonster(kind);
    };
    svc.isLoadMonster = [this](int kind) { return monsters->GetResourceID(kind) >= 0; };
    svc.resourceId = [this](int kind) { return monsters->GetResourceID(kind); };
    svc.deleteResource = [this](int kind) { monsters->DeleteResource(kind); };
    svc.player = [this]() -> FieldObject* { return objects->GetPlayer(); };
    Vector3 start = c.start;
    svc.startKind = [] { return 1; };
    svc.startPos = [&start] { return start; };
    svc.setStartPos = [&start](const Vector3& p) { start = p; };
    int slideGroup = -1;
    svc.setPlayerSlideGroup = [&slideGroup](int g) { slideGroup = g; };
    SynGame_SetYukiyaMammothAppear(0);
    SynGame_SetYukiyaMammothPoint(0);
    SynGame_SetEvtBitFlg(FieldTeraControllerCWA01::FLAG_GONE, 0);
    {
      FieldTeraControllerCWA01 cwa(&data, &svc);
      ASSERT_TRUE(cwa.InitMap());
      EXPECT_EQ(cwa.GetState(), c.state);
      EXPECT_EQ(cwa.GetPlace(), 0);
      EXPECT_EQ(cwa.GetMonster() != nullptr, c.placed);
      EXPECT_EQ(gen.GetGimmickObject(FieldTeraControllerBase::GIMMICK_SLIDER, 0) != nullptr, c.placed);
      EXPECT_EQ(slideGroup, c.placed ? FieldGimmickYukiyaMammoth::SLIDER_GROUP_ID : -1) << "the slide camera on its back";
      if (c.placed) {
        // Asleep on the slider of place 0 (giant point 2), its first motion the sleeping one.
        const Vector3 at = pos->GetTeraNullData(2)->pos;
        EXPECT_FLOAT_EQ(cwa.GetMonster()->getPos().x, at.x);
        EXPECT_FLOAT_EQ(cwa.GetMonster()->getPos().z, at.z);
        FieldTeraMonster* m = cwa.GetMonster();
        EXPECT_EQ(m->GetMotion(), 12);
        // The model is made from the scene's resources (it was missing when made before the
        // monster joined the scene); its sleeping motion is the clip numbered 12.
        ASSERT_NE(m->getModel(), nullptr);
        EXPECT_EQ(FieldTeraMonster::MotionNumberOfName(m->getModel()->getSkeletalAnimName(m->getAnimMotionId())), 12);
        // Bones stand where the placed and turned model puts them, and a sphere named after one
        // sits on it.
        m->update();
        const int nose = m->getModel()->getBonesIndex("Nose6");
        ASSERT_GE(nose, 0);
        const auto own = m->getModel()->getBoneWorldMtrixFromIndex(nose).getTranslation();
        ASSERT_GT(std::hypot(own.x, own.z), 1.0f) << "off the model's axis";
        const Vector3 world = m->GetBoneWorldPos("Nose6");
        EXPECT_NEAR((world - m->getPos()).length(), Vector3(own.x, own.y, own.z).length(), 0.01f) << "on the monster";
        EXPECT_LT((m->GetBoneLocalPos("Nose6") - (world - m->getPos())).length(), 0.01f);
        m->SetHitBoneName(0, "Nose6");
        m->setHitSphere(0, Vector3(), 2.0f);
        m->update();
        EXPECT_TRUE(m->IsHitSphere(world, 0.5f)) << "the sphere follows its bone";
        EXPECT_FALSE(m->IsHitSphere(m->getPos(), 0.5f));
      }
      cwa.ExitMap();
    }
    objects->Update();
    EXPECT_EQ(objects->GetTera(), nullptr);
  }
}

namespace {

// A bone effect as the mammoth starts it, with the frame (count of updates) it started on.
struct StartedFx {
  int frame;
  int id;
  std::string bone;
  Vector3 offset;
  float scale;
  bool loop;
};

// The mammoth asleep at place 0 on the sample map, its effects recorded through the hooks.
class SleepingMammoth {
public:
  SleepingMammoth(FieldTeraServices base, FieldTeraMonsterData* data) : m_svc(std::move(base)) {
    m_svc.visibleSphere = [this](const Vector3&, float) { return visible; };
    m_svc.changeEventAllowed = [this] { return eventAllowed; };
    m_svc.boneEffectAt = [this](int id, FieldTeraMonster&, const char* bone, const Vector3& offset, float scale,
                                bool loop) {
      started.push_back({frame, id, bone, offset, scale, loop});
      return 70 + static_cast<int>(started.size());
    };
    m_svc.deleteEffect = [this](int handle) { deleted.push_back(handle); };
    SynGame_SetYukiyaMammothAppear(2);
    SynGame_SetYukiyaMammothPoint(0);
    SynGame_SetEvtBitFlg(FieldTeraControllerCWA01::FLAG_GONE, 0);
    controller = std::make_unique<FieldTeraControllerCWA01>(data, &m_svc);
  }
  void update() {
    ++frame;
    controller->Update();
  }

private:
  FieldTeraServices m_svc;  // outlives the controller

public:
  std::unique_ptr<FieldTeraControllerCWA01> controller;
  bool visible = true;
  bool eventAllowed = false;
  int frame = 0;
  std::vector<StartedFx> started;
  std::vector<int> deleted;
};

}  // namespace

// A snore, a breath and the next snore of the sleeping mammoth, by where the player stands: the
// head effect loops at the middle distance only and starts once; the snore starts on its
// phase's first frame near or at the middle distance; the breath likewise, and out of sight
// too when the player is near; each frame thins the animation out by the level.
TEST_F(SampleTeraDataTest, TheSleepingMammothsEffectsFollowItsPhasesAndTheQualityLevel) {
  floor = LoadedFloor(res.get());
  FieldTeraMonsterData data;
  data.Init("CWA01");
  ASSERT_NE(data.cwa01, nullptr);
  const auto& a = *data.cwa01;
  ASSERT_GT(a.sleepFrame, 1);
  ASSERT_GT(a.inhaleFrame, 1);
  const float nearD = a.animSkipDist[1] * 0.5f, middleD = (a.animSkipDist[0] + a.animSkipDist[1]) * 0.5f,
              farD = a.animSkipDist[0] + 50.0f;
  const int snore = 1, breath = a.sleepFrame + 1, nextSnore = a.sleepFrame + a.inhaleFrame + 1;
  constexpr int H = FieldTeraControllerCWA01::HEAD_EFFECT, N = FieldTeraControllerCWA01::NOSE_EFFECT,
                I = FieldTeraControllerCWA01::INHALE_EFFECT;
  const struct {
    const char* name;
    float distance;
    bool visible;
    int level;
    std::vector<std::pair<int, int>> effects;  // frame, effect
  } cases[] = {
      {"near", nearD, true, 0, {{snore, N}, {breath, I}, {nextSnore, N}}},
      {"middle", middleD, true, 1, {{snore, H}, {snore, N}, {breath, I}, {nextSnore, N}}},
      {"far", farD, true, 2, {}},
      {"unseen near", nearD, false, 3, {{breath, I}}},
      {"unseen far", farD, false, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(loadFloor("CWA01"));
    gen.MakeGimmickList();
    SleepingMammoth m(giantServices(), &data);
    m.visible = c.visible;
    ASSERT_TRUE(m.controller->InitMap());
    ASSERT_EQ(m.controller->GetState(), 2);
    FieldTeraMonster* giant = m.controller->GetMonster();
    ASSERT_NE(giant, nullptr);
    ASSERT_TRUE(giant->hasModel());
    // Away from the trunk, clear of the inhale areas.
    objects->GetPlayer()->setPos(giant->getPos() + Vector3(0.0f, 0.0f, -c.distance));
    EXPECT_EQ(m.controller->GetQualityLevel(true), c.level);
    std::vector<int> states;
    while (m.frame < nextSnore) {
      m.update();
      if (m.frame == a.sleepFrame || m.frame == breath || m.frame == a.sleepFrame + a.inhaleFrame || m.frame == nextSnore) {
        states.push_back(m.controller->GetState());
      }
      ASSERT_EQ(giant->isAnimationSkip(1), c.level == 1) << "frame " << m.frame;
      ASSERT_EQ(giant->isAnimationSkip(2), c.level >= 2) << "frame " << m.frame;
      ASSERT_EQ(giant->isShadowCaster(), c.level != 0) << "frame " << m.frame;
    }
    EXPECT_EQ(states, std::vector<int>({3, 3, 2, 2})) << "snoring, then inhaling, then snoring";
    std::vector<std::pair<int, int>> got;
    for (const StartedFx& f : m.started) {
      got.emplace_back(f.frame, f.id);
      const std::string& bone = f.id == H ? a.sleepHeadBone : f.id == N ? a.sleepNoseBone : a.inhaleBone;
      const float* off = f.id == H ? a.sleepHeadOffset : f.id == N ? a.sleepNoseOffset : a.inhaleOffset;
      EXPECT_EQ(f.bone, bone) << f.id;
      EXPECT_TRUE(f.offset.equals(Vector3(off[0], off[1], off[2]))) << f.id;
      EXPECT_FLOAT_EQ(f.scale, f.id == H ? a.sleepHeadScale : 1.0f) << f.id;
      EXPECT_EQ(f.loop, f.id == H) << f.id;
      EXPECT_GE(giant->getModel()->getBonesIndex(f.bone.c_str()), 0) << f.bone;
    }
    EXPECT_EQ(got, c.effects);
    EXPECT_TRUE(m.deleted.empty());
    EXPECT_EQ(m.controller->GetHeadEffect() != -1, c.level == 1);
    // The flags thin out the model's own animation as the giant updates: every second frame at
    // level 1, two of every three beyond it.
    giant->resetAnimationSkipCnt();
    std::vector<bool> skipped;
    for (int i = 0; i < 3; ++i) {
      giant->update();
      skipped.push_back(giant->isAnimSkipping());
    }
    const std::vector<bool> wantSkipped = c.level == 0   ? std::vector<bool>{false, false, false}
                                          : c.level == 1 ? std::vector<bool>{false, true, false}
                                                         : std::vector<bool>{false, true, true};
    EXPECT_EQ(skipped, wantSkipped);
    m.controller->ExitMap();
    objects->Update();
  }
}

// The looping head effect ends when the player moves out of the middle distance, when the
// mammoth leaves at the change of the time of day, when it is removed for good, and with the map.
TEST_F(SampleTeraDataTest, TheSleepingMammothsHeadEffectEndsWithTheLevelTheMammothOrTheMap) {
  floor = LoadedFloor(res.get());
  FieldTeraMonsterData data;
  data.Init("CWA01");
  ASSERT_NE(data.cwa01, nullptr);
  const auto& a = *data.cwa01;
  enum How { NEARER, FARTHER, UNSEEN, LEAVES, CRUSHED, MAP_EXIT };
  const struct {
    const char* name;
    How how;
    int state;  // afterwards
  } cases[] = {{"nearer", NEARER, 2},  {"farther", FARTHER, 2},  {"unseen", UNSEEN, 2},
               {"leaves", LEAVES, 4},  {"crushed", CRUSHED, 9}, {"map exit", MAP_EXIT, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    now = 3600.0f;
    ASSERT_NO_FATAL_FAILURE(loadFloor("CWA01"));
    gen.MakeGimmickList();
    SleepingMammoth m(giantServices(), &data);
    ASSERT_TRUE(m.controller->InitMap());
    FieldTeraMonster* giant = m.controller->GetMonster();
    ASSERT_NE(giant, nullptr);
    const Vector3 at = giant->getPos();
    auto standAt = [&](float d) { objects->GetPlayer()->setPos(at + Vector3(0.0f, 0.0f, -d)); };
    standAt((a.animSkipDist[0] + a.animSkipDist[1]) * 0.5f);
    m.update();
    const int head = m.controller->GetHeadEffect();
    ASSERT_NE(head, -1);
    switch (c.how) {
      case NEARER: standAt(a.animSkipDist[1] * 0.5f), m.update(); break;
      case FARTHER: standAt(a.animSkipDist[0] + 50.0f), m.update(); break;
      case UNSEEN: m.visible = false, m.update(); break;
      case LEAVES:
        // Night came: it leaves (an event), then goes away.
        now = FieldTeraControllerBase::kNightStart + 100.0f;
        m.eventAllowed = true;
        m.update();
        EXPECT_EQ(m.controller->GetState(), 6);
        EXPECT_TRUE(m.deleted.empty()) << "still there while the event starts";
        m.update();
        EXPECT_EQ(m.controller->GetMonster(), nullptr);
        break;
      case CRUSHED: m.controller->SetCrushTeraMonster(); break;
      case MAP_EXIT: m.controller->ExitMap(); break;
    }
    EXPECT_EQ(m.deleted, std::vector<int>({head}));
    EXPECT_EQ(m.controller->GetHeadEffect(), -1);
    EXPECT_EQ(m.controller->GetState(), c.state);
    m.controller->ExitMap();
    EXPECT_EQ(m.deleted.size(), 1u) << "removed once";
    objects->Update();
  }
}

// The giant's motions fade in over its own blend length on the model: 8 frames for the first
// one, then the lengths the data names for the inhaling and the sleeping motion.
TEST_F(SampleTeraDataTest, TheMammothsMotionsBlendOverTheLengthsItsDataNames) {
  floor = LoadedFloor(res.get());
  ASSERT_NO_FATAL_FAILURE(loadFloor("CWA01"));
  gen.MakeGimmickList();
  FieldTeraMonsterData data;
  data.Init("CWA01");
  ASSERT_NE(data.cwa01, nullptr);
  const auto& a = *data.cwa01;
  ASSERT_GT(a.waitBlendFrame, 0);
  ASSERT_GT(a.inhaleBlendFrame, 0);
  ASSERT_NE(a.waitBlendFrame, FieldTeraMonster::MOTION_BLEND_FRAME);
  SleepingMammoth m(giantServices(), &data);
  ASSERT_TRUE(m.controller->InitMap());
  FieldTeraMonster* giant = m.controller->GetMonster();
  ASSERT_NE(giant, nullptr);
  ASSERT_TRUE(giant->hasModel());
  Tovix2dEx::Animate3DInterpolator* ip = giant->getModel()->getInterpolator();
  ASSERT_NE(ip, nullptr);
  // One frame of a blend from weight 0 gives the new motion 1/length of the weight.
  auto blendOf = [&](int motion, int length) {
    EXPECT_EQ(giant->GetMotion(), motion);
    EXPECT_EQ(FieldTeraMonster::MotionNumberOfName(giant->getModel()->getSkeletalAnimName(giant->getAnimMotionId())),
              motion);
    EXPECT_EQ(giant->getMotionBlendFrame(), length);
    ASSERT_GE(ip->historySize(), 2) << "the earlier motion still fades out";
    ip->update(1.0f / 30.0f);
    EXPECT_NEAR(ip->current()->getWeight(), 1.0f / static_cast<float>(length), 1e-4f) << "motion " << motion;
  };
  {
    SCOPED_TRACE("placed");
    blendOf(12, FieldTeraMonster::MOTION_BLEND_FRAME);
  }
  Tovix2dEx::Animate3D* sleeping = ip->current();
  while (m.frame < a.sleepFrame) m.update();
  EXPECT_EQ(ip->current(), sleeping) << "snoring on does not restart the motion";
  m.update();
  {
    SCOPED_TRACE("inhaling");
    blendOf(13, a.inhaleBlendFrame);
  }
  while (m.frame < a.sleepFrame + a.inhaleFrame + 1) m.update();
  {
    SCOPED_TRACE("snoring again");
    blendOf(12, a.waitBlendFrame);
  }
  m.controller->ExitMap();
  objects->Update();
}

// On the bridge (appearance 7) the player's motion 34 makes the next map start decide anew
// (appearance 0), also while the field waits; other motions and other states leave it; getting
// off the bridge ends it.
TEST_F(SampleTeraDataTest, OnTheSerpentsBridgeThePlayersMotion34ResetsItsAppearance) {
  floor = LoadedFloor(res.get());
  const struct {
    const char* name;
    int appear;
    int motion;
    bool stopWait;
    std::vector<int> actionKinds;  // one per frame
    int wantAppear, wantState;
  } cases[] = {
      {"motion 34 on the bridge", 7, FieldTeraControllerBWA01::PLAYER_MOTION_DODOZ, false, {0, 0}, 0, 11},
      {"another motion", 7, 33, false, {0, 0}, 7, 11},
      {"motion 34 while the field waits", 7, FieldTeraControllerBWA01::PLAYER_MOTION_DODOZ, true, {0}, 0, 11},
      {"on the bridge and off", 7, 0, false, {19, 19, 0}, 7, 12},
      {"motion 34 while swimming", 2, FieldTeraControllerBWA01::PLAYER_MOTION_DODOZ, false, {0, 0}, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(loadFloor("BWA01"));
    gen.MakeGimmickList();
    FieldTeraMonsterData data;
    data.Init("BWA01");
    ASSERT_NE(data.bwa01, nullptr);
    now = FieldTeraControllerBase::kNightStart + 1000.0f;
    FieldTeraServices svc = giantServices();
    int actionKind = 0;
    svc.playerMotion = [&c] { return c.motion; };
    svc.playerActionKind = [&actionKind] { return actionKind; };
    svc.stopWait = [&c] { return c.stopWait; };
    svc.randInt = [](int n) { return n - 1; };  // never a leap or a dive
    SynGame_SetGigaSerpentAppear(static_cast<unsigned char>(c.appear));
    SynGame_SetGigaSerpentPoint(0);
    SynGame_SetGigaSerpentBridgeTime(0.0f);
    for (int f : {FieldTeraControllerBWA01::FLAG_GONE, FieldTeraControllerBWA01::FLAG_BRIDGE_END}) SynGame_SetEvtBitFlg(f, 0);
    FieldTeraControllerBWA01 bwa(&data, &svc);
    ASSERT_TRUE(bwa.InitMap());
    if (c.appear == 7) {
      ASSERT_EQ(bwa.GetState(), 11);
      EXPECT_EQ(bwa.GetBridgePlacement(), 2) << "the stored point's bridge";
      FieldGimmick* bridge = gen.GetGimmickObject(FieldTeraControllerBase::GIMMICK_BRIDGE, 2);
      ASSERT_NE(bridge, nullptr);
      EXPECT_EQ(bridge->GetClassType(), FieldGimmick::CLASS_DRAGON_BRIDGE);
    } else {
      ASSERT_EQ(bwa.GetState(), 2);
      ASSERT_NE(bwa.GetMonster(), nullptr);
    }
    for (int kind : c.actionKinds) {
      actionKind = kind;
      bwa.Update();
    }
    EXPECT_EQ(static_cast<int>(SynGame_GetGigaSerpentAppear()), c.wantAppear);
    EXPECT_EQ(bwa.GetState(), c.wantState);
    bwa.ExitMap();
    objects->Update();
  }
}
