/*
 * Runs the custom monster scene from the opening of its maker menu to the return to the field, and
 * compares the game data before and after. Event number 120 picks the monster slot, and event
 * flags 946 and 947 tell whether slot 0 or 1 was made before, which decides between a first making
 * and a paid remaking. A test loads its kinds and items first, then start() points the file root
 * at the sample data and enters the scene, and make() plays the player's part. The scene acts once
 * the maker has left the menu manager, so the checks come after those frames.
 */
#include "App/SceneCustom.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstring>
#include <string>

#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "SampleData.h"
#include "tovix2d/platform/FileUtils.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "SettingSceneFixture.h"

namespace {

using Corvane::Menu::Base;
using CharacterMake = Corvane::Common::Menu::CharacterMake::Main;

// The item that a remaking uses up, one each time; a first making leaves the count alone.
constexpr int kOrb = 476;
constexpr int kWeapon = 600;
constexpr int kWeaponType = 2;
constexpr int kPersonality = 3;
// The made monster: personality 3, sex 1.
const CUSTOMMONSTER_PARAM kMade = {{1, 2, 3, 4}, {5, 6, 7, 8}, {0, 0, 0, 0}, kPersonality, 1, 1, 0};

class SceneCustomTest : public SettingSceneTest {
protected:
  // The maker is built from its scene files.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-custom-scene-", {"scenes", "fonts", "messages"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  // Tests with a table of cases call this between cases, and gtest calls it once more at the end.
  // An empty m_tableRoot means that the root was never switched or is already given back, so the
  // restore is skipped.
  void TearDown() override {
    SettingSceneTest::TearDown();
    if (!m_tableRoot.empty()) tovix2d::FileUtils::getInstance()->setRootFolder(m_tableRoot);
    m_tableRoot.clear();
  }
  // Kind 705 and the row of its personality 3; trait 27 in that row when asked.
  void loadCustomKind(bool canHoldWeapon, bool anyWeaponTrait) {
    romgen::EnmyKindRow custom = kind();
    custom.baseMax = {300, 200, 150, 140, 130, 120};
    // weaponTypes is a bit mask indexed by the weapon's category1: type 2 gives 1 << 2 = 4, and 0
    // means that the kind can hold no weapon of any type.
    custom.weaponTypes = canHoldWeapon ? 1u << kWeaponType : 0u;
    romgen::EnmyKindRow personality = kind();
    personality.feat[0] = anyWeaponTrait ? 27 : 0;
    // Personality rows stand from 1110 on, so personality 3 is row 1113. It has to agree with the
    // personality in kMade, or the remade monster would not get the trait set here.
    ASSERT_NO_FATAL_FAILURE(loadKinds({{kCustomMonsterKind0, custom}, {1110 + kPersonality, personality}}));
  }
  void loadItems() {
    setStackLimit(kOrb, 99);
    makeWeapon(kWeapon);
    itemRow(kWeapon).category1 = kWeaponType;
  }
  // The kept first custom monster, made before: all six skills, optional traits, parameters
  // above any maximum and a weapon.
  MONSTER_INFO* keptMonster() {
    const unsigned uid = SynGame_AddMonster(kCustomMonsterKind0, 0);
    MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    EXPECT_NE(m, nullptr);
    if (m == nullptr) return nullptr;
    // The ids run from 10 to 15, so a test can tell which skills a remaking kept: 10, 11 and 12
    // stay and the last three become 0.
    for (int i = 0; i < 6; ++i) m->skill[i] = MONSTER_SKILL{static_cast<uint16_t>(10 + i), 5};
    m->optional_feat.sp_feat[0] = 3;
    m->optional_feat.demeritFeat[0] = 4;
    for (int16_t* v : {&m->prm.hpmax, &m->prm.hp, &m->prm.mpmax, &m->prm.mp, &m->prm.attack, &m->prm.defense,
                       &m->prm.quick, &m->prm.wise}) {
      *v = 5000;
    }
    // The opposite of the sex in kMade, so that the change made by a remaking is visible.
    m->sex = 0;
    const auto equip = static_cast<unsigned>(SynGame_AddItem(kWeapon, 1));
    EXPECT_NE(equip, 0u);
    SynGame_SetEquip(uid, equip);
    // Marks slot 0 as made, without which the scene would treat the next making as the first and
    // leave this monster and the orbs alone.
    SynGame_SetEvtBitFlg(946, 1);
    return m;
  }
  // After the test's own tables are read: the maker reads its scenes from the sample data.
  SceneCustom* start() {
    // The old root has to be read before the switch, as TearDown puts back what is kept here.
    m_tableRoot = tovix2d::FileUtils::getInstance()->getRootFolder();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    SceneCustom* scene = enter<SceneCustom>(SceneCustom::Create);
    EXPECT_NE(scene, nullptr);
    return scene;
  }
  static inline std::filesystem::path s_root;
  // The folder of the test's own tables, given back when the test ends.
  std::string m_tableRoot;
  void make() {
    ASSERT_NE(dynamic_cast<CharacterMake*>(topMenu()), nullptr);
    *PlayerSetting::GetInstance()->mCustomMonster = kMade;
    // Result 1 tells the scene that a monster was made. The monster must already be in
    // mCustomMonster, because the scene takes it from there when the menu has gone.
    leaveTop(1);
    // The maker ends after its fade.
    for (int i = 0; i < 20 && menuManager() != nullptr && menuManager()->getMenuCount() > 0; ++i) frames(1);
  }
};

TEST_F(SceneCustomTest, MakerOpensWithTheOrbOnlyForAMadeSlot) {
  struct Case {
    int num;
    bool made946, made947;
    int32_t createType;
  };
  // Only the flag of the chosen slot counts: number 1 with just 946 set is still a first making.
  // Number 2 has no flag among these two, so it opens as a first making even with both set.
  const Case cases[] = {
      {0, false, false, CharacterMake::eCreateType_First}, {0, true, false, CharacterMake::eCreateType_Again},
      {1, true, false, CharacterMake::eCreateType_First},  {1, false, true, CharacterMake::eCreateType_Again},
      {2, true, true, CharacterMake::eCreateType_First},
  };
  for (const Case& c : cases) {
    // gtest has already called SetUp, so each case begins by tearing down the state before it, and
    // the last case is left to gtest's own TearDown.
    TearDown();
    SetUp();
    SynGame_SetEvtNumFlg(120, static_cast<unsigned char>(c.num));
    SynGame_SetEvtBitFlg(946, c.made946);
    SynGame_SetEvtBitFlg(947, c.made947);
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(PlayerSetting::GetInstance()->mIsNewGame);
    auto* maker = dynamic_cast<CharacterMake*>(topMenu());
    ASSERT_NE(maker, nullptr) << c.num;
    EXPECT_EQ(maker->getCreateType(), c.createType) << c.num << c.made946 << c.made947;
  }
}

TEST_F(SceneCustomTest, FirstMakingSetsTheSlotFlagAndTakesNoOrb) {
  ASSERT_NO_FATAL_FAILURE(loadItems());
  SynGame_AddItem(kOrb, 2);
  // Set beforehand so that the clearing at the scene's creation can be seen; the finished making
  // then sets it again.
  SynGame_SetEvtBitFlg(2042, 1);
  ASSERT_NE(start(), nullptr);
  EXPECT_EQ(SynGame_GetEvtBitFlg(2042), 0) << "cleared when the scene is made";
  make();
  EXPECT_EQ(std::memcmp(SynGame_GetCustomMonsterData(0), &kMade, sizeof(kMade)), 0);
  EXPECT_GT(SynGame_GetEvtBitFlg(946), 0);
  EXPECT_EQ(SynGame_GetEvtBitFlg(947), 0);
  EXPECT_GT(SynGame_GetEvtBitFlg(2042), 0);
  EXPECT_EQ(SynGame_GetItemNum(kOrb), 2);
  EXPECT_TRUE(bgmStopped());
  frames(2);
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back(), "SceneField");
  EXPECT_EQ(PlayerSetting::GetInstance(), nullptr);
  EXPECT_EQ(menuManager(), nullptr);
}

TEST_F(SceneCustomTest, MakingAgainTakesAnOrbAndResetsTheKeptMonster) {
  ASSERT_NO_FATAL_FAILURE(loadCustomKind(true, false));
  ASSERT_NO_FATAL_FAILURE(loadItems());
  SynGame_AddItem(kOrb, 2);
  MONSTER_INFO* m = keptMonster();
  ASSERT_NE(m, nullptr);
  ASSERT_NE(start(), nullptr);
  make();
  EXPECT_EQ(SynGame_GetItemNum(kOrb), 1);
  EXPECT_GT(SynGame_GetEvtBitFlg(2042), 0);
  EXPECT_EQ(std::memcmp(SynGame_GetCustomMonsterData(0), &kMade, sizeof(kMade)), 0);
  EXPECT_EQ(m->sex, kMade.sex);
  const OPTIONAL_FEAT none = {};
  EXPECT_EQ(std::memcmp(&m->optional_feat, &none, sizeof(none)), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m->skill[i].id, 10 + i) << i;
  for (int i = 3; i < 6; ++i) EXPECT_EQ(m->skill[i].id, 0) << i;
  const auto hp = static_cast<int16_t>(EnmyKind_GetHpMaxByMonsterInfo(m));
  // Guards the checks below: with a maximum of 5000 or more, the kept value would not need
  // lowering and they would prove nothing.
  ASSERT_LT(hp, 5000);
  EXPECT_EQ(m->prm.hpmax, hp);
  EXPECT_EQ(m->prm.hp, hp);
  EXPECT_EQ(m->prm.mp, static_cast<int16_t>(EnmyKind_GetMpMaxByMonsterInfo(m)));
  EXPECT_EQ(m->prm.wise, static_cast<int16_t>(EnmyKind_GetKashikosaMaxByMonsterInfo(m)));
  EXPECT_NE(m->prm.equip_info.uid, 0u) << "a weapon the kind can hold stays";
}

TEST_F(SceneCustomTest, RemadeMonsterLosesAWeaponItsKindCannotHoldUnlessTrait27) {
  struct Case {
    bool canHold;
    bool trait27;
    bool keeps;
  };
  // The weapon goes only when both reasons to keep it are missing: the kind's mask lacks its type
  // and the personality row lacks trait 27.
  for (const Case& c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(loadCustomKind(c.canHold, c.trait27));
    ASSERT_NO_FATAL_FAILURE(loadItems());
    SynGame_AddItem(kOrb, 1);
    MONSTER_INFO* m = keptMonster();
    ASSERT_NE(m, nullptr);
    // Cleared after the monster is added, so that a record of trait 27 can only come from what the
    // scene does.
    std::memset(&game().feat_record, 0, sizeof(game().feat_record));
    ASSERT_NE(start(), nullptr);
    make();
    EXPECT_EQ(m->prm.equip_info.uid != 0, c.keeps) << c.canHold << c.trait27;
    EXPECT_EQ(SynGame_GetFeatFoundRecord(27) > 0, c.trait27) << "the traits are recorded as seen";
  }
}

TEST_F(SceneCustomTest, LeavingWithoutAMonsterStillReturnsToTheField) {
  struct Case {
    int32_t proc;
    int32_t result;
    int flag2042;  // after the scene acts, set to 1 before
  };
  for (const Case& c : {Case{Base::Back, 2, 0}, Case{Base::Close, 2, 0}, Case{Base::Close, 0, 1}}) {
    TearDown();
    SetUp();
    ASSERT_NE(start(), nullptr);
    // Set after start(), since the scene's creation clears the flag. Leaving with result 2 clears
    // it again, while result 0 leaves it at 1.
    SynGame_SetEvtBitFlg(2042, 1);
    leaveTop(c.result, c.proc);
    frames(1);
    // The maker ends after its fade.
    for (int i = 0; i < 20 && menuManager() != nullptr && menuManager()->getMenuCount() > 0; ++i) frames(1);
    EXPECT_EQ(SynGame_GetEvtBitFlg(2042), c.flag2042) << c.proc << "/" << c.result;
    EXPECT_EQ(SynGame_GetEvtBitFlg(946), 0);
    EXPECT_TRUE(bgmStopped());
    frames(2);
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "SceneField");
  }
}

TEST_F(SceneCustomTest, ActsOnlyOnTheFirstLeaving) {
  ASSERT_NO_FATAL_FAILURE(loadCustomKind(true, false));
  ASSERT_NO_FATAL_FAILURE(loadItems());
  SynGame_AddItem(kOrb, 5);
  ASSERT_NE(keptMonster(), nullptr);
  m_tableRoot = tovix2d::FileUtils::getInstance()->getRootFolder();
  tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
  // The scene is a local object driven through OnUpdate by hand, so it is still there to meet a
  // second leaving after it has acted on the first.
  SceneCustom scene;
  ASSERT_TRUE(scene.OnInitialize());
  for (int i = 0; i < 2; ++i) {
    // The first round uses the maker that OnInitialize opened; the second needs a new one, as the
    // first has left the manager.
    if (i > 0) menuManager()->push(CharacterMake::create(CharacterMake::eCreateType_Again).get());
    *PlayerSetting::GetInstance()->mCustomMonster = kMade;
    PlayerSetting::GetInstance()->mResult = 1;
    menusteps::leave(menuManager(), [&scene] { scene.OnUpdate(); }, Corvane::Menu::Base::Close);
    // The maker ends after its fade.
    for (int f = 0; f < 20 && menuManager()->getMenuCount() > 0; ++f) scene.OnUpdate();
    scene.OnUpdate();
  }
  // Five orbs less one for the first leaving; acting on both would leave 3.
  EXPECT_EQ(SynGame_GetItemNum(kOrb), 4);
}

TEST_F(SceneCustomTest, ParametersAreLoweredToTheKindMaximaAndLowerValuesStay) {
  const unsigned uid = SynGame_AddMonster(1, 0);
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  ASSERT_NE(m, nullptr);
  const auto hpMax = static_cast<int16_t>(EnmyKind_GetHpMaxByMonsterInfo(m));
  const auto wiseMax = static_cast<int16_t>(EnmyKind_GetKashikosaMaxByMonsterInfo(m));
  // Keeps the sum hpMax + 100 below within the range of int16_t, whose top is 32767.
  ASSERT_LT(hpMax, 30000);
  m->prm.hpmax = static_cast<int16_t>(hpMax + 100);
  m->prm.hp = static_cast<int16_t>(hpMax + 1);
  m->prm.wise = static_cast<int16_t>(wiseMax - 1);
  SceneCustom::CheckCustomMonsterParamMax(uid);
  EXPECT_EQ(m->prm.hpmax, hpMax);
  EXPECT_EQ(m->prm.hp, hpMax);
  EXPECT_EQ(m->prm.wise, wiseMax - 1);
  // There is no monster to compare for uid 0, so this call only has to return.
  SceneCustom::CheckCustomMonsterParamMax(0);
}

}  // namespace
