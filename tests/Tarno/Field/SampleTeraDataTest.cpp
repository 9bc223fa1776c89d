// The giant monsters' sample data as the field reads it: the models of the kinds the giant table
// names, the giant points of every giant map's floor, the gimmicks the controllers place, and the
// mammoth's controller starting on its sample map.
#include <gtest/gtest.h>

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
#include "Tarno/Field/FieldGimmick.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldMonsterResManager.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldPlacementSource.h"
#include "Tarno/Field/FieldResManager.h"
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

  static fs::path s_out;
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
      }
      cwa.ExitMap();
    }
    objects->Update();
    EXPECT_EQ(objects->GetTera(), nullptr);
  }
}
