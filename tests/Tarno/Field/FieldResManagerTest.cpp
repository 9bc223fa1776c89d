/*
 * Checks how a resource manager hands out numbered slots for monsters, NPCs, gimmicks, surfaces,
 * custom parts and map models, and how it finds members inside the archives it reads. The plain
 * tests work on slots and paths alone: an id goes in, a slot comes back, and the path stored in
 * that slot shows which model was chosen. The fixture tests build small archives and model files
 * in a temporary folder, so that loading from disk can be followed from the request through the
 * wait to the data. Each test makes its own manager, because slots stay taken until they are
 * released. Refused requests answer -1, false or null.
 */
#include "Tarno/Field/FieldResManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameData/SynGamePlayer.h"
#include "Resource/Manager.h"
#include "Tovix2dEx/Bundle3DFile.h"
#include "romgen/GzipWriter.h"
#include "romgen/ModelFileWriter.h"
#include "romgen/XbbWriter.h"
#include "tovix2d/platform/FileUtils.h"
#include "TempFolder.h"

namespace {

// An empty slot has no path, so "" stands for it in the comparisons below.
std::string path(const FieldResManager& res, int slot) { return res.getPath(slot).value_or(""); }

TEST(FieldResManagerTest, TheNameTableIsCheckedAndFollowsItsRanges) {
  struct Case {
    int id;
    const char16_t* name;
  };
  // The rows sit at the edges of the ranges in one shared table. NPC numbers start at id 44: NPC 0
  // is "m524", and NPC 460 is 44 + 460 = 504, "eyo00". Gimmick numbers start at 698, so the last
  // one is 1127 - 698 = 429. The two null rows lie one step outside either end.
  const Case cases[] = {
      {0, u"eyo/eyo00"},  {41, u"vuse/vuse20"}, {42, u"field_eyo"}, {44, u"m524"},   {45, u"n000"},
      {504, u"eyo00"},    {545, u"vuse20"},     {698, u"o_000a"},   {1127, u"o_351a"}, {-1, nullptr},
      {1128, nullptr},
  };
  for (const Case& c : cases) {
    const char16_t* name = FieldResManager::GetResName(c.id);
    if (c.name == nullptr) {
      EXPECT_EQ(name, nullptr) << c.id;
    } else {
      // Has to stop the test on null, since building a std::u16string from a null pointer is
      // undefined.
      ASSERT_NE(name, nullptr) << c.id;
      EXPECT_EQ(std::u16string(name), c.name) << c.id;
    }
  }
  EXPECT_EQ(FieldResManager::GetNpcModelFileName(-1), nullptr);
  // The NPC range ends at 501, which is table id 44 + 501 = 545, "vuse20".
  EXPECT_EQ(FieldResManager::GetNpcModelFileName(502), nullptr);
  std::string suffix;
  EXPECT_TRUE(FieldResManager::GetGimmickModelName(0, suffix));
  // The suffix is the part of the name "o_000a" after "o_".
  EXPECT_EQ(suffix, "000a");
  // One past the last gimmick, 429.
  EXPECT_FALSE(FieldResManager::GetGimmickModelName(430, suffix));
}

TEST(FieldResManagerTest, OneMonsterKindTwiceTakesOneSlotAndLoadsOnce) {
  FieldResManager res;
  // Monster calls count from 0 within their own range, so the path is read at kSlotMonster plus
  // the index. NPC calls in the next test return the whole slot number instead.
  const int first = res.StartLoadMonster(7, -1, false);
  ASSERT_EQ(first, 0);
  const std::string loaded = path(res, FieldResManager::kSlotMonster);
  // The second call asks for index 5, but kind 7 is already held at index 0. The holder wins over
  // the requested index, and index 5 stays empty.
  EXPECT_EQ(res.StartLoadMonster(7, 5, true), first);
  EXPECT_EQ(path(res, FieldResManager::kSlotMonster), loaded);
  EXPECT_EQ(path(res, FieldResManager::kSlotMonster + 5), "");
  EXPECT_EQ(res.StartLoadMonsterAsync(8, false), 1);
  // Kind 0 is refused, and it is also what GetResMonsterKind answers for a released index, so 0
  // has to keep meaning "no monster".
  EXPECT_EQ(res.StartLoadMonster(0, -1, false), -1);
  EXPECT_EQ(res.IsLoadMonster(1), 1);
  EXPECT_EQ(res.GetResMonsterKind(1), 8);
  // Takes the index, not the kind: this frees kind 8, which sits at index 1.
  res.ReleaseMonster(1);
  EXPECT_EQ(res.IsLoadMonster(1), -1);
  EXPECT_EQ(res.GetResMonsterKind(1), 0);
}

TEST(FieldResManagerTest, TwentyNpcSlotsAndAReleasedOneIsTakenAgain) {
  FieldResManager res;
  for (int npc = 1; npc <= 20; ++npc) {  // twenty slots
    // Slots fill in order of request, so NPC 1 gets offset 0 and NPC 20 gets offset 19.
    EXPECT_EQ(res.StartLoadNpc(npc), FieldResManager::kSlotNpc + npc - 1) << npc;
  }
  EXPECT_EQ(res.StartLoadNpc(3), FieldResManager::kSlotNpc + 2);  // already held
  EXPECT_EQ(res.StartLoadNpc(21), -1);
  // Waiting for an NPC that got no slot has to return instead of waiting for a load that was not
  // started.
  EXPECT_EQ(res.WaitLoadNpc(21), -1);
  res.ReleaseNpc(5);
  // NPC 5 held offset 4, which is now the one free slot, so NPC 21 lands there. Its name is n020
  // because the n names start at n000 for NPC 1.
  EXPECT_EQ(res.StartLoadNpc(21), FieldResManager::kSlotNpc + 4);
  EXPECT_EQ(path(res, FieldResManager::kSlotNpc + 4), "3D/chara/npc/n020/n020");
  // Numbers from scripts outside the table get no slot.
  EXPECT_EQ(res.StartLoadNpc(-1), -1);
  EXPECT_EQ(res.StartLoadNpc(600), -1);
}

TEST(FieldResManagerTest, NpcPathsByNameKind) {
  FieldResManager res;
  // The folder follows from the kind of name: an "m" name is looked up under monster, and the
  // player names under player. The "n" names go under npc, as the test above shows.
  EXPECT_EQ(path(res, res.StartLoadNpc(0)), "3D/chara/monster/m524/m524");
  EXPECT_EQ(path(res, res.StartLoadNpc(460)), "3D/chara/player/eyo00");
  EXPECT_EQ(path(res, res.StartLoadNpc(501)), "3D/chara/player/vuse20");
}

TEST(FieldResManagerTest, AddedMotionsAndSubPlayer) {
  FieldResManager res;
  EXPECT_EQ(res.LoadAddMotion(12), FieldResManager::kSlotAddMotion);
  EXPECT_EQ(res.LoadAddMotion(12), FieldResManager::kSlotAddMotion);
  EXPECT_EQ(res.LoadAddMotion(30), FieldResManager::kSlotAddMotion);  // overwrites entry 0
  res.ReleaseAddMotion();

  // The player type decides how a clothes id becomes a model id. For type 0 it is shifted by 21,
  // so 3 becomes 24 and 21 becomes 42, which is past the last outfit, 41. For other types it is
  // used unchanged, so 3 stays 3 and 42 itself is the first bad id.
  const signed char type = SynGame_GetPlayerType();
  if (type == 0) {
    EXPECT_EQ(res.LoadSubPlayerByClothesID(21), -1);  // id 42 is no outfit
    EXPECT_EQ(res.LoadSubPlayerByClothesID(3), 24);
  } else {
    EXPECT_EQ(res.LoadSubPlayerByClothesID(42), -1);
    EXPECT_EQ(res.LoadSubPlayerByClothesID(3), 3);
  }
  // Clothes id 4 is valid for either type; it is refused because a sub-player is still held. The
  // direct call with id 5 fails for the same reason, and succeeds after the release.
  EXPECT_EQ(res.LoadSubPlayerByClothesID(4), -1);  // one sub-player at a time
  EXPECT_FALSE(res.LoadSubPlayer(5));
  res.ReleaseSubPlayer();
  EXPECT_TRUE(res.LoadSubPlayer(5));
  // A player model's id is its slot number too, so id 5 is read back from slot 5.
  EXPECT_EQ(path(res, 5), "3D/chara/player/eyo/eyo05");
  // Ids 0 to 20 are the eyo outfits and 21 is the first vuse one.
  EXPECT_FALSE(FieldResManager::IsEyo(21));
  EXPECT_TRUE(FieldResManager::IsVuse(21));
}

TEST(FieldResManagerTest, GimmickEntries) {
  FieldResManager res;
  EXPECT_GE(res.GetGimId("020b"), 0);
  const int bundleOnly = res.LoadGimmickObjectModel("020b");
  ASSERT_EQ(bundleOnly, FieldResManager::kSlotGimmick);
  // No model in the entry's first slot: only the bundle, and its file does not exist here.
  EXPECT_EQ(path(res, bundleOnly), "");
  // State 1 is a requested entry; waiting for it moves it to 2, as checked on entry 1 below.
  EXPECT_EQ(res.GetGimmickInfo(0).state, 1);
  EXPECT_EQ(res.LoadGimmickObjectModel("020b"), bundleOnly);
  const int model = res.LoadGimmickObjectModel("001a");
  // Each entry owns four slots in a row, so entry 1 starts at offset 4 and entry 2 at offset 8.
  // Callers get the first slot of the entry, not the entry's index.
  EXPECT_EQ(model, FieldResManager::kSlotGimmick + 4);
  EXPECT_EQ(path(res, model), "3D/object/o_001a/o_001a");
  const int byName = res.LoadGimmickObjectModel("door");
  EXPECT_EQ(byName, FieldResManager::kSlotGimmick + 8);
  // "door" has no number in the gimmick table, so its index is -1. It still takes an entry, which
  // is then found again by its name.
  EXPECT_EQ(res.GetGimmickInfo(2).index, -1);
  EXPECT_EQ(res.GetResIdGimInfo("door"), byName);
  res.WaitLoadGimmickObjectModel(model);
  EXPECT_EQ(res.GetGimmickInfo(1).state, 2);
  res.ReleaseGimmickModel(model);
  // Entry 0 and entry 2 are still held, so the released entry 1 is the first empty one.
  EXPECT_EQ(res.GetEmptyIdxGimInfo(), 1);
  EXPECT_EQ(path(res, model), "");
  EXPECT_EQ(res.GetGimId("toolong"), -1);
  EXPECT_EQ(res.LoadGimmickResID(-1, false), -1);
  // "o_020c" is a bundle only too; its neighbour "o_021a" is a model.
  const int second = res.LoadGimmickObjectModel("020c");
  EXPECT_EQ(second, FieldResManager::kSlotGimmick + 4) << "the freed entry";
  EXPECT_EQ(path(res, second), "");
  const int next = res.LoadGimmickObjectModel("021a");
  EXPECT_EQ(path(res, next), "3D/object/o_021a/o_021a");
}

TEST(FieldResManagerTest, AFailedArchiveReadEndsTheWait) {
  FieldResManager res;
  // No such file exists, so the wait has to end with false. A wait that looked for success alone
  // would hang here.
  res.StartLoadFloorData("nowhere");
  EXPECT_FALSE(res.WaitLoadFloorData());
  res.StartLoadHitData("nowhere");
  EXPECT_FALSE(res.WaitLoadHitData());
  res.ReleaseFloorData();
  res.ReleaseHitData();
  // After a release there is nothing pending, and waiting still returns at once with false.
  EXPECT_FALSE(res.WaitLoadFloorData());
}

TEST(FieldResManagerTest, ItemsSurfacesIconsAndCustomPartsTakeTheirSlots) {
  FieldResManager res;
  EXPECT_EQ(path(res, res.LoadObjectSurface(3)), "3D/object/o_surface003/o_surface003");
  EXPECT_EQ(res.LoadObjectSurface(3), FieldResManager::kSlotSurface) << "held once";
  for (int object = 4; object < 8; ++object) {
    // Object 3 holds offset 0, so objects 4 to 7 take offsets 4 - 3 = 1 up to 7 - 3 = 4 and fill
    // the range.
    EXPECT_EQ(res.LoadObjectSurface(object), FieldResManager::kSlotSurface + object - 3);
  }
  EXPECT_EQ(res.LoadObjectSurface(9), -1) << "all five held";
  EXPECT_EQ(res.LoadObjectSurface(152), -1) << "no such object";
  EXPECT_EQ(res.LoadObjectSurface(-1), -1);
  // Releases all five surfaces together, so object 9 then starts again at the first slot.
  res.ReleaseObjectSurface();
  EXPECT_EQ(res.LoadObjectSurface(9), FieldResManager::kSlotSurface);

  res.StartLoadActionIcon();
  EXPECT_EQ(path(res, FieldResManager::kSlotActionIconA), "3D/object/o_actioniconA/o_actioniconA");
  EXPECT_EQ(path(res, FieldResManager::kSlotActionIconB), "3D/object/o_actioniconB/o_actioniconB");
  res.ReleaseActionIcon();
  EXPECT_EQ(path(res, FieldResManager::kSlotActionIconA), "");

  // No item model file exists here: none is loaded.
  res.WaitLoadItemAll();
  for (int i = 0; i < FieldResManager::kItemNum; ++i) EXPECT_FALSE(res.IsLoaded(FieldResManager::kSlotItem + i)) << i;

  // A part without a name takes no slot.
  EXPECT_EQ(res.StartLoadCustomParts(2, nullptr), -1);
  EXPECT_EQ(res.StartLoadCustomParts(2, "horn03"), FieldResManager::kSlotCustomParts + 2);
  EXPECT_EQ(path(res, FieldResManager::kSlotCustomParts + 2), "rom:/data/Model/Custom/horn03.mres");
  // This wait does more than block: it marks part 2 as ready in its present slot, which changes
  // the slots the next call hands out.
  EXPECT_EQ(res.WaitLoadCustomParts(2, 1), FieldResManager::kSlotCustomParts + 2);
  int slots[5] = {0, 0, 0, 0, 0};
  EXPECT_TRUE(res.LoadCustomMonsterResource(nullptr, slots, 1));
  // The waited part keeps its slot; the others take the second set's.
  const int expected[5] = {761, 762, 757, 764, 765};
  // Part 2 stays at 757, the slot that was waited for. Part 3 was not waited for and gets 761 + 3
  // = 764.
  for (int part = 0; part < 5; ++part) EXPECT_EQ(slots[part], expected[part]) << part;
  res.ReleaseCustomParts();
  EXPECT_FALSE(res.IsLoaded(FieldResManager::kSlotCustomParts + 2));
  // The release forgets the waited part too.
  EXPECT_TRUE(res.LoadCustomMonsterResource(nullptr, slots, 1));
  for (int part = 0; part < 5; ++part) EXPECT_EQ(slots[part], 761 + part) << part;

  res.StartLoadPlayer(42);
  EXPECT_EQ(path(res, 42), "3D/chara/player/field_eyo");
  EXPECT_FALSE(res.IsLoaded(42)) << "players' slots have no loaded flag";
  res.ReleaseFldPlayer(42);
  EXPECT_EQ(path(res, 42), "");
  res.StartLoadSkyModel(3);
  EXPECT_EQ(path(res, FieldResManager::kSlotSky), "3D/map/sky/sky03/sky03");
}

TEST(FieldResManagerTest, MapModelsWithoutFilesAreSkipped) {
  FieldResManager res;
  // The piece number is padded to three digits, so piece 7 becomes 007, while the level stays a
  // single digit.
  EXPECT_EQ(FieldResManager::LevelPiecePath("AWA01", 2, 7),
            "3D/map/field/AreaData/AWA01/AWA01_L2_007/AWA01_L2_007_E");
  res.StartLoadMapData("AWA01");
  EXPECT_EQ(path(res, FieldResManager::kSlotMapGround), "");
  res.StartLoadAreaOne("AWA01", 0);
  EXPECT_EQ(path(res, FieldResManager::kSlotAreaOne), "");
  // True means that the wait is over, not that a model is there. Callers tell a missing model
  // apart by IsFailedAreaOne.
  EXPECT_TRUE(res.IsLoadAreaOne()) << "a wait on a missing area model ends";
  EXPECT_TRUE(res.IsFailedAreaOne());
  res.StartLoadScenery("AWA01", 1);
  for (int i = 0; i < FieldResManager::kSceneryNum; ++i) EXPECT_FALSE(res.IsLoadScenery(i)) << i;
  EXPECT_FALSE(res.IsLoadScenery(-1));
  // Indexes run from 0 to kSceneryNum - 1; both neighbours of that range answer false.
  EXPECT_FALSE(res.IsLoadScenery(FieldResManager::kSceneryNum));
}

namespace fs = std::filesystem;

class FieldEncountDataTest : public ::testing::Test {
protected:
  // FileUtils is one shared instance, so its root folder is remembered here and put back in
  // TearDown. Otherwise later tests would look for their files in a deleted folder.
  void SetUp() override {
    m_oldRoot = tovix2d::FileUtils::getInstance()->getRootFolder();
    m_root = corvane_test::makeTempFolder("field_encount");
    fs::create_directories(m_root / "Param" / "EncountData");
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
  }
  void TearDown() override {
    tovix2d::FileUtils::getInstance()->setRootFolder(m_oldRoot);
    // Cached lookups still name files in the temporary folder, so they are dropped before it goes.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    fs::remove_all(m_root);
  }
  void write(const char* area, const std::vector<unsigned char>& bytes) {
    std::ofstream out(m_root / "Param" / "EncountData" / ("Encount_" + std::string(area) + ".xbb.gz_kiv"),
                      std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The file is closed before the cache is purged, so that the next lookup meets a complete
    // file.
    out.close();
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  std::string m_oldRoot;
  fs::path m_root;
};

TEST_F(FieldEncountDataTest, TheArchiveOfAnAreaIsKeptInflated) {
  romgen::XbbWriter xbb;
  xbb.add("Single.bin", std::vector<unsigned char>(20, 3));
  write("AWA", romgen::writeGzip(xbb.bytes()));
  // Valid gzip data whose content is no archive: inflating works, and finding members has to fail.
  write("BAD", romgen::writeGzip(std::vector<unsigned char>(40, 9)));
  FieldResManager res;
  ASSERT_TRUE(res.LoadEncountData("AWA"));
  ASSERT_NE(res.GetEncountData("Single.bin"), nullptr);
  EXPECT_EQ(res.GetEncountDataSize("Single.bin"), 20u);
  // Byte 19 is the last of the 20, so the member is complete.
  EXPECT_EQ(res.GetEncountData("Single.bin")[19], 3);
  EXPECT_EQ(res.GetEncountData("Group.bin"), nullptr);
  EXPECT_EQ(res.GetEncountDataSize("Group.bin"), 0u);
  // Another area replaces it; a missing file answers false and keeps none.
  EXPECT_TRUE(res.LoadEncountData("BAD")) << "the file exists";
  EXPECT_EQ(res.GetEncountData("Single.bin"), nullptr) << "not an archive: no members";
  ASSERT_TRUE(res.LoadEncountData("AWA"));
  // The failed load also drops the archive of "AWA" read just before, so stale data of another
  // area can't be served.
  EXPECT_FALSE(res.LoadEncountData("NONE"));
  EXPECT_EQ(res.GetEncountData("Single.bin"), nullptr);
  EXPECT_FALSE(res.LoadEncountData(nullptr));
  res.ReleaseEncountData();
  EXPECT_EQ(res.GetEncountDataSize("Single.bin"), 0u);
}

TEST_F(FieldEncountDataTest, FloorAndCollisionMembersComeFromTheReadArchives) {
  fs::create_directories(m_root / "Field" / "FloorData");
  fs::create_directories(m_root / "Field" / "HitData");
  // Unlike the fixture's write, this leaves the cache alone; one purge after the last file serves
  // them all. The stream closes when the lambda ends.
  const auto put = [](const fs::path& file, const std::vector<unsigned char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  romgen::XbbWriter floor;
  floor.add("AWA01_M.bin", std::vector<unsigned char>(8, 1));
  floor.add("AWA01_P.bin", std::vector<unsigned char>(4, 2));
  put(m_root / "Field" / "FloorData" / "AWA01.xbb", floor.bytes());
  romgen::XbbWriter hit;
  hit.add("a.bin", std::vector<unsigned char>(16, 5));
  hit.add("c.bin", {});
  put(m_root / "Field" / "HitData" / "AWA01_HIT.xbb", hit.bytes());
  put(m_root / "Field" / "FloorData" / "BAD.xbb", std::vector<unsigned char>(12, 0xEE));
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();

  FieldResManager res;
  EXPECT_FALSE(res.GetMapMonsterPosData("AWA01")) << "nothing read yet";
  res.StartLoadFloorData("AWA01");
  ASSERT_TRUE(res.WaitLoadFloorData());
  // The call chooses the member by its suffix: monster positions come from AWA01_M.bin with 8
  // bytes, player positions from AWA01_P.bin with 4. The archive has no other members, so the next
  // two lookups are empty.
  EXPECT_EQ(res.GetMapMonsterPosData("AWA01").size, 8u);
  EXPECT_EQ(static_cast<const unsigned char*>(res.GetMapPlayerPosData("AWA01").data)[3], 2);
  EXPECT_FALSE(res.GetMapTeraPosData("AWA01"));
  EXPECT_FALSE(res.GetMapMonsterPosData_Key("AWA01"));
  EXPECT_FALSE(res.GetMapMonsterPosData(nullptr));
  res.StartLoadHitData("AWA01");
  ASSERT_TRUE(res.WaitLoadHitData());
  EXPECT_EQ(res.GetHitData_HitA().size, 16u);
  EXPECT_FALSE(res.GetHitData_HitC()) << "an empty member is none";
  res.StartLoadFloorData("BAD");
  // The wait reports that the bytes were read, not that they form an archive. The members of the
  // earlier floor archive are gone all the same.
  EXPECT_TRUE(res.WaitLoadFloorData());
  EXPECT_FALSE(res.GetMapMonsterPosData("AWA01")) << "bytes that are no archive";
  res.ReleaseHitData();
  EXPECT_FALSE(res.GetHitData_HitA());
}

// Builds a model of one node, whose id later tells which file was loaded.
std::vector<unsigned char> nodeModel(const std::string& node) {
  romgen::ModelFileWriter w;
  romgen::ModelFileWriter::Node n;
  n.id = node;
  w.nodes.push_back(n);
  return w.bytes();
}

TEST_F(FieldEncountDataTest, ThePlacementModelOfAMapPartPrefersItsLitFile) {
  const fs::path dir = m_root / "3D" / "map" / "field" / "MapData" / "AWA01A" / "AWA01A_null";
  fs::create_directories(dir);
  const auto put = [&dir](const std::string& file, const std::vector<unsigned char>& bytes) {
    std::ofstream out(dir / file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  put("AWA01A_02_null.c3b", nodeModel("plain"));
  put("AWA01A_03_null.c3b", nodeModel("plain"));
  // Part 03 has both files and must give "lit"; part 02 has the plain one alone and falls back to
  // it; part 04 has neither.
  put("AWA01A_03_null_E_0.c3b", nodeModel("lit"));
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  FieldResManager res;
  struct Case {
    const char* name;
    const char* node;  // none: no model
  };
  for (const Case& c : {Case{"AWA01A_02", "plain"}, Case{"AWA01A_03", "lit"}, Case{"AWA01A_04", nullptr}}) {
    const std::shared_ptr<Tovix2dEx::Bundle3DFile> model = res.getMapNullData(c.name);
    if (c.node == nullptr) {
      EXPECT_EQ(model, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(model, nullptr) << c.name;
    // The loader may sort the single root node into the skeleton or into the plain nodes, so the
    // two lists are counted together and the id is read from whichever is filled.
    ASSERT_EQ(model->nodeData().skeleton.size() + model->nodeData().nodes.size(), 1u) << c.name;
    EXPECT_EQ(model->nodeData().nodes.empty() ? model->nodeData().skeleton[0]->id : model->nodeData().nodes[0]->id,
              c.node)
        << c.name;
  }
  EXPECT_EQ(res.getMapNullData(nullptr), nullptr);
  EXPECT_EQ(res.getNullData("3D/nowhere.c3b"), nullptr);
}

TEST(FieldResManagerTest, ExtraMotionsNeedAModelAndASettingsManager) {
  FieldResManager plain;
  EXPECT_EQ(plain.getExtAnimId(nullptr, "walk"), -1);
  Resource::Manager settings;
  FieldResManager withSettings(&settings);  // the settings file is missing here: nothing is read
  // A settings manager alone is not enough: without a model the answer stays -1.
  EXPECT_EQ(withSettings.getExtAnimId(nullptr, "walk"), -1);
}

}  // namespace

// Item models and scenery pieces load only where their files are, each into its own slot.
TEST_F(FieldEncountDataTest, ItemModelsAndSceneryPiecesThatExistTakeTheirSlots) {
  // Each file needs its own folder, so the parent folders are made first.
  const auto put = [this](const fs::path& file) {
    fs::create_directories((m_root / file).parent_path());
    std::ofstream out(m_root / file, std::ios::binary | std::ios::trunc);
    const std::vector<unsigned char> bytes = nodeModel("piece");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  put("3D/item/o_item01A/o_item01A.c3b");
  put("3D/item/o_tbox01B/o_tbox01B_C.c3b");
  put("3D/item/o_well/o_well_C.c3b");
  put("3D/map/field/MapData/AWA01/AWA01_ground/AWA01_G_E_0.c3b");
  put("3D/map/field/AreaData/AWA01/AWA01_L1_007/AWA01_L1_007_E.c3b");
  put("3D/map/field/AreaData/AWA01/AWA01_L1_249/AWA01_L1_249_E.c3b");
  // Piece 8 exists for level 2 alone. The scenery is loaded for level 1 below, so this file must
  // not be picked up.
  put("3D/map/field/AreaData/AWA01/AWA01_L2_008/AWA01_L2_008_E.c3b");
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  FieldResManager res;
  res.StartLoadItemAll();
  res.WaitLoadItemAll();
  struct Item {
    int index;
    const char* path;  // "": not loaded
  };
  // Indexes 0, 21 and 25 have files. Their neighbours 1, 20 and 24 have none and stay empty, which
  // shows that a missing file does not shift later models into its slot.
  for (const Item& c : {Item{0, "3D/item/o_item01A/o_item01A"}, Item{1, ""}, Item{20, ""},
                        Item{21, "3D/item/o_tbox01B/o_tbox01B_C"}, Item{24, ""}, Item{25, "3D/item/o_well/o_well_C"}}) {
    const int slot = FieldResManager::kSlotItem + c.index;
    EXPECT_EQ(path(res, slot), c.path) << c.index;
    EXPECT_EQ(res.IsLoaded(slot), *c.path != '\0') << c.index;
  }
  res.ReleaseItemAll();
  EXPECT_FALSE(res.IsLoaded(FieldResManager::kSlotItem + 25));

  res.StartLoadScenery("AWA01", 1);
  res.WaitLoadScenery();
  EXPECT_EQ(path(res, FieldResManager::kSlotSceneryGround), "3D/map/field/MapData/AWA01/AWA01_ground/AWA01_G_E_0");
  struct Piece {
    int index;
    bool loaded;
  };
  for (const Piece& c : {Piece{7, true}, Piece{249, true}, Piece{8, false}, Piece{0, false}}) {
    EXPECT_EQ(res.IsLoadScenery(c.index), c.loaded) << c.index;
    // The slot number is worked out from the index even when nothing is loaded, as for pieces 8
    // and 0. Callers have to ask IsLoadScenery first.
    EXPECT_EQ(res.GetSceneryData(c.index), FieldResManager::kSlotScenery + c.index);
  }
  EXPECT_EQ(path(res, FieldResManager::kSlotScenery + 7), "3D/map/field/AreaData/AWA01/AWA01_L1_007/AWA01_L1_007_E");
  res.ReleaseScenery();
  EXPECT_FALSE(res.IsLoadScenery(7));
  EXPECT_EQ(path(res, FieldResManager::kSlotSceneryGround), "");
}
