/*
 * Tests how a battle character's display state, motion parameters and drawn model depend on each
 * other. The first group builds characters without a model and checks stored state and static
 * mappings. The second writes small box models, runs Init or Init_Custom and then reads flags,
 * animations and parents back from the drawn model. Characters reach the resource manager, render
 * root and sound callback through the fixture's BattleMain, so that has to be set up before any
 * Init. The combo switch is global, and the one test that uses it turns it off at its end.
 */
#include "BattleView/BattleCharacter.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "BattleView/BattleMain.h"
#include "GameData/PlayerRecords.h"
#include "Graphics/MultiModel.h"
#include "BoxModel.h"
#include "GameData/CharacterID.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/RenderNodeMobile.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

TEST(BattleCharacterTest, ShadowNeedsTheCharacterShownAndAlphaAboveFourteen) {
  BattleCharacter c(0, 0, 12);
  EXPECT_TRUE(c.IsDisp()) << "shown from the start";
  c.SetDisp(false);
  c.SetShadow(true);
  EXPECT_FALSE(c.IsShadowCasting()) << "hidden";
  c.SetDisp(true);
  EXPECT_TRUE(c.IsShadowCasting());
  // The character stays shown and the shadow wish is not set again, so alpha alone decides here.
  // 14 is the highest value without a shadow and 15 the lowest with one.
  c.SetAlpha(14);
  EXPECT_FALSE(c.IsShadowCasting());
  c.SetAlpha(15);
  EXPECT_TRUE(c.IsShadowCasting()) << "restarted";
  c.SetDisp(false);
  EXPECT_FALSE(c.IsShadowCasting());
  c.SetDisp(true);
  EXPECT_TRUE(c.IsShadowCasting()) << "the wish is kept while hidden";
  c.SetShadow(false);
  EXPECT_FALSE(c.IsShadowCasting());
}

TEST(BattleCharacterTest, MotionSoundsPlayAtStepFramesOfOneOnly) {
  struct Case {
    float step;
    bool plays;
  };
  // The results fit a test on the whole part of the step: 1.0 and 1.5 both give 1 and play, while
  // 2.0 gives 2 and 0.5 gives 0, which stay silent.
  for (const Case& c : {Case{1.5f, true}, Case{1.0f, true}, Case{2.0f, false}, Case{0.5f, false}}) {
    EXPECT_EQ(BattleCharacter::PlaysMotionSound(c.step), c.plays) << c.step;
  }
}

TEST(BattleCharacterTest, MonsterSizesMapToTheirScaleIndexes) {
  // Sizes 1 and 2 share index 1, then each group of three sizes moves up one index: 3 to 5, 6 to 8
  // and 9 to 11. Size 12 is past the last group and falls back to 0, as -1 does, instead of
  // staying at 4.
  const int expected[13] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 0};  // sizes 0 to 12
  for (int size = 0; size <= 12; ++size) EXPECT_EQ(BattleCharacter::ScaleIndexOfSize(size), expected[size]) << size;
  EXPECT_EQ(BattleCharacter::ScaleIndexOfSize(-1), 0);
}

TEST(BattleCharacterTest, QuickParametersSpaceTheHitsBySize) {
  MOTPRM attack{};
  // Each entry is a frame, a command kind and a value. The three kind 1 hits lie in slots 0, 5 and
  // 9 with a kind 2 command between them, so the hits have to be found by kind and not by
  // position.
  attack.frmprm[0] = {31, 1, 0};
  attack.frmprm[3] = {12, 2, 77};
  attack.frmprm[5] = {44, 1, 0};
  attack.frmprm[9] = {50, 1, 0};
  struct Case {
    bool large;
    int frames[3];
  };
  // Only the number of hits is taken over, not their frames 31, 44 and 50. The first quick hit is
  // at 20, and the next ones follow 18 frames apart when large (20, 38, 56) or 4 apart otherwise
  // (20, 24, 28).
  for (const Case& c : {Case{true, {20, 38, 56}}, Case{false, {20, 24, 28}}}) {
    const BattleCharacter::QuickMotPrm q = BattleCharacter::MakeQuickMotPrm(&attack, c.large);
    EXPECT_EQ(q[0].attr, 1) << "the wait loops";
    EXPECT_EQ(MotionParam::GetCmdNum(&q[1], 1), 3);
    // The quick hits fill slots 0 to 2 without the gaps of the source block.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(q[1].frmprm[i].frame, c.frames[i]) << c.large << " hit " << i;
    EXPECT_EQ(q[2].frmprm[0].kind, 3);
    EXPECT_EQ(q[3].frmprm[0].frame, 10);
    // One sum covers both kinds: a single hit or a single kind 3 command in the fifth block would
    // make it more than 0.
    EXPECT_EQ(MotionParam::GetCmdNum(&q[4], 1) + MotionParam::GetCmdNum(&q[4], 3), 0);
  }
  // A null attack is valid input. The block is still returned, but with no hits to count its
  // second motion has none.
  const BattleCharacter::QuickMotPrm none = BattleCharacter::MakeQuickMotPrm(nullptr, true);
  EXPECT_EQ(MotionParam::GetCmdNum(&none[1], 1), 0) << "no motion 1: no hits";
}

TEST(BattleCharacterTest, AKindWithoutAPositiveMotionScaleRunsAtOne) {
  struct Case {
    float given;
    float kept;
  };
  // Zero is replaced as well as negative values. The scale is multiplied into the step frame, so a
  // kept 0 would leave the animation standing still.
  for (const Case& k : {Case{1.5f, 1.5f}, Case{0.0f, 1.0f}, Case{-2.0f, 1.0f}}) {
    BattleCharacter c(0, 0, 12 + CharacterID::kMonsterBase);
    c.SetStepFrameScale(k.given);
    EXPECT_FLOAT_EQ(c.GetStepFrameScale(), k.kept) << k.given;
  }
}

// The quick block stands in for a plain monster's own parameters only while a combo runs.
TEST(BattleCharacterTest, QuickParametersServeOnlyMonstersAndOnlyInACombo) {
  OPTIONAL_FEAT traits{};
  MOTPRM own{};
  // The own block keeps attr 0 and the quick wait has attr 1, so attr tells which of the two
  // GetMotPrm returned.
  own.frmprm[0] = {5, 1, 0};
  BattleCharacter monster(0, 0, 12 + CharacterID::kMonsterBase);
  monster.SetMotPrm(0, own);
  monster.SetQuickMotPrm(&traits);
  BtlMain_SetCombo(false);
  ASSERT_NE(monster.GetMotPrm(0), nullptr);
  EXPECT_EQ(monster.GetMotPrm(0)->attr, 0) << "outside a combo: its own";
  // Nothing is set on the monster between the two reads. The choice of block is made when
  // GetMotPrm is called, so switching the combo changes the answer at once.
  BtlMain_SetCombo(true);
  ASSERT_NE(monster.GetMotPrm(0), nullptr);
  EXPECT_EQ(monster.GetMotPrm(0)->attr, 1) << "in a combo: the quick wait, which loops";
  // Spaced by the size that the size trait gives: data size 2 (size 6) is large.
  MOTPRM attack{};
  attack.frmprm[0] = {30, 1, 0};
  attack.frmprm[1] = {40, 1, 0};
  struct Case {
    int sizeFeat;
    int secondHit;
  };
  // The second hit shows the spacing used: 38 is 20 + 18 for a large monster, 24 is 20 + 4 for the
  // others. The monster's own second hit is at 40, so a result of 40 would mean that the quick
  // block was not served.
  for (const Case& k : {Case{29, 38}, Case{28, 24}, Case{238, 24}}) {
    OPTIONAL_FEAT sized{};
    sized.newFeat = static_cast<decltype(sized.newFeat)>(k.sizeFeat);
    // Motion 1 is given before the quick block is made, because the number of quick hits comes
    // from it.
    monster.SetMotPrm(1, attack);
    monster.SetQuickMotPrm(&sized);
    ASSERT_NE(monster.GetMotPrm(1), nullptr);
    EXPECT_EQ(monster.GetMotPrm(1)->frmprm[1].frame, k.secondHit) << "size trait " << k.sizeFeat;
  }
  // The combo is still on here, so the null answer comes from the kind of character and not from
  // the switch.
  BattleCharacter part(0, 1, CharacterID::kCustomPartBase);
  part.SetQuickMotPrm(&traits);
  EXPECT_EQ(part.GetMotPrm(0), nullptr) << "not a monster: no quick block";
  // The switch outlives the characters of this test, and later tests expect to start outside a
  // combo.
  BtlMain_SetCombo(false);
}

}  // namespace

// The box monster under a character id's folder, a scene object lending the resource manager,
// a render root and a recorder of motion sounds.
class BattleCharacterModelTest : public Tovix2dEx::test::EngineTest {
protected:
  static constexpr int kMonster = 12 + CharacterID::kMonsterBase;

  void SetUp() override {
    EngineTest::SetUp();
    m_view = std::make_unique<BattleMain>();
    BattleMain::Services s;
    s.resources = &m_resources;
    // Only the frame is recorded, so `sounds` counts the calls and doesn't tell which parameter
    // block asked for them.
    s.playMotionSound = [this](const MOTPRM*, int frame) { sounds.push_back(frame); };
    m_view->SetServices(s);
    root = Vop::Mobile::RenderNodeMobile::Create();
    scene->addChild(root.get());
    // The view gets a plain pointer. The fixture's own reference keeps the root alive until
    // TearDown.
    m_view->SetGfxRoot(root.get());
  }
  void TearDown() override {
    // The view goes first because its services point to the fixture's members and it was given the
    // root. The root then leaves the scene while the scene still exists, and the engine goes last.
    // The animation cache is cleared because tests write different models under the same id, and
    // one test's animations must not serve the next.
    m_view.reset();
    root->removeFromParent();
    root = nullptr;
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }
  // The box model; `bones` adds an "UpperBody" bone below the head, `effect1` names the glow
  // node "Effect1".
  void writeMonster(int id, bool bones, bool effect1) {
    char folder[128];
    CharacterID::ModelPath<sizeof folder>(id, folder);
    const std::string name = CharacterID::ModelName(id);
    const auto w = [this](const std::string& n, const std::string& b) { writeFile(n, b); };
    std::string settings = boxmodel::settings();
    // The settings refer to the node by name, so the rename is needed here and again in the model
    // below. The quotes in the pattern keep longer names that merely contain the word unchanged.
    if (effect1) settings = std::regex_replace(settings, std::regex("\"glow\""), "\"Effect1\"");
    boxmodel::write(w, folder, name, settings);
    // The plain model and its settings are already written at this point. Only a changed model
    // goes on to replace the .c3b file.
    if (!bones && !effect1) return;
    boxmodel::W m = boxmodel::model();
    if (bones) {
      // The bone is entered twice: as a node of the tree, 0.3 above its parent, and in the bone
      // list of each part of the second node.
      m.nodes[0].children[0].children[0].children.push_back(
          {"UpperBody", true, boxmodel::W::translation(0, 0.3f, 0), {}, {}});
      for (auto& part : m.nodes[1].parts) part.bones.push_back({"UpperBody", boxmodel::W::translation(0, -1.5f, 0)});
    }
    if (effect1) m.nodes[1].children[0].id = "Effect1";
    writeFile(std::string(folder) + "/" + name + ".c3b", boxmodel::text(m.bytes()));
  }

  Resource::Manager m_resources;
  std::unique_ptr<BattleMain> m_view;
  tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> root;
  std::vector<int> sounds;
};

TEST_F(BattleCharacterModelTest, InitBuildsTheModelFillsTheTableAndExitTakesItAway) {
  writeMonster(kMonster, false, false);
  BattleCharacter c(0, 1, 0);
  // Init also answers 1 when the model files are missing, so the result doesn't prove that there
  // is a model. Callers have to look at GetDrawnModel.
  EXPECT_EQ(c.Init(kMonster, false), 1);
  Vop::Mobile::ModelBasic* m = c.GetDrawnModel();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->getParent(), root.get()) << "attached to the render root";
  EXPECT_EQ(c.GetModelId(), kMonster);
  EXPECT_EQ(c.GetMotionId(), kMonster);
  // The list's set 0 (wait) names a material and a visibility animation, set 1 (attack) none.
  ASSERT_EQ(c.GetAnimTableSize(), 2);
  // An index of -1 stands for no animation of that sort, and 0 is a valid one. That is why the
  // wait's entries are checked with >= 0.
  EXPECT_EQ(c.GetAnimTable()[0].skeletal, 0);
  EXPECT_GE(c.GetAnimTable()[0].material, 0);
  EXPECT_GE(c.GetAnimTable()[0].visibility, 0);
  EXPECT_EQ(c.GetAnimTable()[1].material, -1);
  EXPECT_EQ(c.GetAnimTable()[1].visibility, -1);
  // Init has already started motion 0 together with its material animation, without a call to
  // SetMotAnim.
  EXPECT_TRUE(m->isCurrentSkeletalAnim(0));
  EXPECT_NE(m->currentMaterialAnim(), nullptr);
  EXPECT_TRUE(c.IsShadowCasting()) << "shown, opaque, shadow wanted";
  EXPECT_EQ(m->getUserFlags() & BattleCharacter::kUserFlagShadow, BattleCharacter::kUserFlagShadow);

  // The result tells whether a motion was started. Without the second argument a motion that is
  // already running is left alone and the answer is false.
  EXPECT_TRUE(c.SetMotAnim(1, false));
  EXPECT_TRUE(m->isCurrentSkeletalAnim(1));
  EXPECT_EQ(m->currentMaterialAnim(), nullptr) << "motion 1 has none: cleared";
  EXPECT_EQ(m->currentVisibilityAnim(), nullptr);
  EXPECT_FALSE(c.SetMotAnim(1, false)) << "already running";
  // The table has 2 entries, so index 2 is the first one outside it. It is refused even with the
  // restart argument, and motion 1 keeps running.
  EXPECT_FALSE(c.SetMotAnim(2, true)) << "outside the table";
  EXPECT_TRUE(m->isCurrentSkeletalAnim(1));

  // The flag on the model follows alpha and display directly in the setters, with no Update in
  // between.
  c.SetAlpha(14);
  EXPECT_EQ(m->getUserFlags() & BattleCharacter::kUserFlagShadow, 0u);
  c.SetAlpha(31);
  c.SetDisp(false);
  EXPECT_FALSE(m->isVisible());
  EXPECT_EQ(m->getUserFlags() & BattleCharacter::kUserFlagShadow, 0u);

  // Built again, the old model leaves the root.
  const tovix2d::RefPtr<Vop::Mobile::ModelBasic> first(m);
  // `first` keeps the old model alive across the rebuild. Its parent can then still be read, and
  // the new model can't get the same address, which would spoil the comparison below.
  c.Init(kMonster, false);
  EXPECT_EQ(first->getParent(), nullptr);
  ASSERT_NE(c.GetDrawnModel(), nullptr);
  EXPECT_NE(c.GetDrawnModel(), first.get());
  const tovix2d::RefPtr<Vop::Mobile::ModelBasic> held(c.GetDrawnModel());
  c.Exit();
  EXPECT_EQ(held->getParent(), nullptr);
  EXPECT_EQ(c.GetDrawnModel(), nullptr);
  EXPECT_EQ(c.GetAnimTableSize(), 0);
}

TEST_F(BattleCharacterModelTest, MissingModelFilesLeaveAnEmptyCharacter) {
  BattleCharacter c(0, 0, 0);
  // No files were written, so each later call meets a character without a model. They have to
  // return neutral values: false, 0 or a position at the origin.
  EXPECT_EQ(c.Init(kMonster, false), 1);
  EXPECT_EQ(c.GetDrawnModel(), nullptr);
  EXPECT_FALSE(c.SetMotAnim(0, true));
  c.Update();
  c.Pause(true);
  EXPECT_FALSE(c.IsPaused()) << "nothing to pause";
  EXPECT_EQ(c.GetAnimStepFrame(), 0);
  EXPECT_FLOAT_EQ(c.GetBonePos(BattleCharacter::BONE_CAMERA).y, 0.0f);
}

TEST_F(BattleCharacterModelTest, PointsComeFromBonesOrNodes) {
  writeMonster(kMonster, true, true);
  BattleCharacter c(0, 0, 0);
  c.Init(kMonster, false);
  ASSERT_NE(c.GetDrawnModel(), nullptr);
  // A negative index is how a point on a plain node is marked. GetBonePos still finds its
  // position, as the check below shows.
  EXPECT_LT(c.GetBoneIndex(BattleCharacter::BONE_EFFECT1), 0) << "a node, not a bone";
  EXPECT_EQ(c.GetBoneIndex(BattleCharacter::BONE_EFFECT2), 0) << "neither bone nor node: the first bone";
  EXPECT_EQ(c.GetBoneIndex(BattleCharacter::BONE_CAMERA), c.GetDrawnModel()->getBonesIndex("UpperBody"))
      << "no CamPos: the upper body";
  EXPECT_GE(c.GetBoneIndex(BattleCharacter::BONE_CAMERA), 0);
  // The position is only a field. Update has to hand it to the model and a frame has to run before
  // the points are read.
  c.position = {3.0f, 0.0f, 1.0f};
  c.Update();
  frame();
  const Vop::Mobile::Vector3 effect = c.GetBonePos(BattleCharacter::BONE_EFFECT1);
  // x and z are the character's own position. Its y is 0, so the 2.0 comes from where the node
  // sits in the model.
  EXPECT_NEAR(effect.x, 3.0f, 1e-4f);
  EXPECT_NEAR(effect.y, 2.0f, 1e-4f);
  EXPECT_NEAR(effect.z, 1.0f, 1e-4f);
  const Vop::Mobile::Vector3 camera = c.GetBonePos(BattleCharacter::BONE_CAMERA);
  EXPECT_NEAR(camera.x, 3.0f, 1e-3f);
  EXPECT_GT(camera.y, 1.0f) << "above the body and head";
}

TEST_F(BattleCharacterModelTest, AnimationSkipLeavesOneFrameInThreeOrThirteen) {
  writeMonster(kMonster, false, false);
  BattleCharacter c(0, 0, 0);
  c.Init(kMonster, false);
  Vop::Mobile::ModelBasic* m = c.GetDrawnModel();
  ASSERT_NE(m, nullptr);
  c.SetAnimationSkipFlag(true);
  EXPECT_TRUE(c.IsAnimationSkip());
  std::string pattern;
  for (int i = 0; i < 6; ++i) {
    c.Update();
    pattern += (m->getUserFlags() & BattleCharacter::kUserFlagSkip) != 0 ? '1' : '0';
  }
  // The flag is clear in the first and fourth Update and set in the two between, so one frame in
  // three is animated. The first Update after switching on is never skipped here.
  EXPECT_EQ(pattern, "011011");
  writeMonster(1, false, false);
  BattleCharacter human(0, 0, 0);
  human.Init(1, true);
  ASSERT_NE(human.GetDrawnModel(), nullptr);
  human.SetAnimationSkipFlag(true);
  std::string humanPattern;
  // Fourteen Updates are the fewest that show the cycle closing: one clear, twelve set, then clear
  // again.
  for (int i = 0; i < 14; ++i) {
    human.Update();
    humanPattern += (human.GetDrawnModel()->getUserFlags() & BattleCharacter::kUserFlagSkip) != 0 ? '1' : '0';
  }
  EXPECT_EQ(humanPattern, "01111111111110") << "people skip one frame in thirteen";
  c.SetAnimationSkipFlag(false);
  // Switching off clears the flag at once. Otherwise the model would keep skipping until the next
  // Update.
  EXPECT_EQ(m->getUserFlags() & BattleCharacter::kUserFlagSkip, 0u);
  c.Update();
  EXPECT_EQ(m->getUserFlags() & BattleCharacter::kUserFlagSkip, 0u) << "off stays off";
  // A motion restarts the count.
  c.SetAnimationSkipFlag(true);
  c.Update();
  c.Update();
  EXPECT_TRUE(c.SetMotAnim(1, false));
  // The new motion's first frame must be shown, so the flag is already clear before any further
  // Update.
  EXPECT_EQ(m->getUserFlags() & BattleCharacter::kUserFlagSkip, 0u);
}

TEST_F(BattleCharacterModelTest, PauseStopsTheAnimationAndResumesAtTheBattleSpeed) {
  writeMonster(kMonster, false, false);
  BattleCharacter c(0, 0, 0);
  // The scale is set before Init, and the step frame after Init already contains it: 1 times 1.5.
  c.SetStepFrameScale(1.5f);
  c.Init(kMonster, false);
  ASSERT_NE(c.GetDrawnModel(), nullptr);
  EXPECT_FLOAT_EQ(c.GetStepFrame(), 1.5f) << "battle speed 1 times the kind's scale";
  c.Pause(true);
  EXPECT_TRUE(c.IsPaused());
  EXPECT_FLOAT_EQ(c.GetStepFrame(), 0.0f);
  // The character and its model each hold a step frame, so both are checked when pausing and when
  // resuming.
  EXPECT_FLOAT_EQ(c.GetDrawnModel()->getCurrentSkeletalAnimStepFrame(), 0.0f);
  c.Pause(false);
  EXPECT_FALSE(c.IsPaused());
  EXPECT_FLOAT_EQ(c.GetStepFrame(), 1.5f);
  EXPECT_FLOAT_EQ(c.GetDrawnModel()->getCurrentSkeletalAnimStepFrame(), 1.5f);
  // Resuming a running model that went off the battle speed puts it back on it.
  c.SetAnimStepFrame(3.0f);
  // Pause(false) is not a no-op on a character that isn't paused: it sets the step again, here
  // from 3.0 back to 1.5.
  c.Pause(false);
  EXPECT_FLOAT_EQ(c.GetStepFrame(), 1.5f);
}

// The monsters' frame pauses a drawn model by the monster's flags and lifts only its own pause.
TEST_F(BattleCharacterModelTest, TheMonsterFramePausesTheModelByItsFlags) {
  writeMonster(kMonster, false, false);
  BattleCharacter c(0, 0, 0);
  c.Init(kMonster, false);
  ASSERT_NE(c.GetDrawnModel(), nullptr);
  BTLMNS m{};
  m.chr = &c;
  struct Case {
    uint16_t flags;
    int motion;
    bool paused;
  };
  // The cases share one character, so their order matters: the second and fourth also show that
  // the pause of the case before is lifted. The idle flag pauses motion 0 and leaves motion 1
  // running.
  for (const Case& k : {Case{BTLMNS_FLG_PAUSE, 1, true}, Case{0, 1, false}, Case{BTLMNS_FLG_PAUSE_IDLE, 0, true},
                        Case{BTLMNS_FLG_PAUSE_IDLE, 1, false}}) {
    // Motion 1 comes twice in a row, and the restart argument makes the second call succeed too.
    ASSERT_TRUE(c.SetMotAnim(k.motion, true));
    m.btl_flg = k.flags;
    BtlMns_UpdatePause(&m);
    EXPECT_EQ(c.IsPaused(), k.paused) << "flags " << k.flags << " motion " << k.motion;
  }
  // The last case ended unpaused, so the monsters' frame holds no pause of its own that it could
  // lift.
  c.Pause(true);  // paused by someone else
  m.btl_flg = 0;
  BtlMns_UpdatePause(&m);
  EXPECT_TRUE(c.IsPaused());
  c.Pause(false);
}

TEST_F(BattleCharacterModelTest, UpdatePlaysMotionSoundsOnlyAtAStepFrameOfOne) {
  writeMonster(kMonster, false, false);
  BattleCharacter c(0, 0, 0);
  c.Init(kMonster, false);
  MOTPRM wait{};
  wait.frmprm[0] = {0, 2, 0x1000051};
  c.SetMotPrm(0, wait);
  struct Case {
    float step;
    bool displayed;
    std::size_t calls;
  };
  for (const Case& k : {Case{1.0f, true, 1}, Case{1.5f, true, 1}, Case{2.0f, true, 0}, Case{0.5f, true, 0},
                        Case{1.0f, false, 0}}) {
    // Cleared for each case, so the size counts the calls of one Update.
    sounds.clear();
    c.SetDisp(k.displayed);
    c.SetAnimStepFrame(k.step);
    c.Update();
    EXPECT_EQ(sounds.size(), k.calls) << k.step << " shown " << k.displayed;
  }
  BattleCharacter human(0, 0, 0);
  writeMonster(1, false, false);
  human.Init(1, true);
  ASSERT_TRUE(CharacterID::IsHuman(1));
  // Setting parameters on a human raises no error, but they can't be read back: the block is null
  // and the apply frame is -1.
  human.SetMotPrm(0, wait);
  sounds.clear();
  human.Update();
  EXPECT_TRUE(sounds.empty()) << "humans have no motion parameters";
  EXPECT_EQ(human.GetMotPrm(0), nullptr);
  EXPECT_EQ(human.GetMotPrmCmdApplyFrame(0, 2, 0), -1);
  // The last command frame is asked of attack motions only: 0 for the wait and the current (-1).
  MOTPRM hits{};
  hits.frmprm[0] = {15, 1, 0};
  // Both motions get the same hit at frame 15, so the different answers can only come from the
  // motion number.
  c.SetMotPrm(0, hits);
  c.SetMotPrm(1, hits);
  EXPECT_EQ(c.GetMotPrmCmdLastFrame(1, 1), 15);
  EXPECT_EQ(c.GetMotPrmCmdLastFrame(0, 1), 0);
  EXPECT_EQ(c.GetMotPrmCmdLastFrame(-1, 1), 0);
}

TEST_F(BattleCharacterModelTest, CustomMonsterIsTheGamesModelOfPartsWithItsMotionId) {
  BattleCharacter none(0, 0, 0);
  // The kind changes to custom even though the call fails, so the kind alone doesn't say that a
  // model exists.
  EXPECT_FALSE(none.Init_Custom(nullptr)) << "no first part";
  EXPECT_EQ(none.Kind(), BattleCharacter::KIND_CUSTOM);
  EXPECT_EQ(none.GetDrawnModel(), nullptr);

  CUSTOMMONSTER_PARAM param{};
  // The files of all four body parts and of the effect part have to exist before the model is made
  // from their ids.
  for (int p = 0; p < 4; ++p) writeMonster(CharacterID::GetCustomMonster_ChrId(&param, p), false, false);
  writeMonster(CharacterID::GetCustomMonster_Effect_ChrId(&param), false, false);
  StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
  // The current services are copied and one entry is added, so the resource manager and the sound
  // recorder stay in place.
  BattleMain::Services s = m_view->GetServices();
  s.makeCustomModel = [](const CUSTOMMONSTER_PARAM* c,
                         BattleMain::Services::CustomParts& parts) -> Vop::Mobile::ModelBasic* {
    Corvane::MultiModel* m = Corvane::MultiModel::create(
        CharacterID::GetCustomMonster_ChrId(c, 0), CharacterID::GetCustomMonster_ChrId(c, 1),
        CharacterID::GetCustomMonster_ChrId(c, 2), CharacterID::GetCustomMonster_ChrId(c, 3),
        CharacterID::GetCustomMonster_Effect_ChrId(c));
    // Parts 0 to 3 are the body and part 4 is the effect. If the model couldn't be made, the loop
    // is skipped and null is returned with the array untouched.
    for (int p = 0; m != nullptr && p < 5; ++p) parts[static_cast<std::size_t>(p)] = m->getPartsModel(p);
    return m;
  };
  m_view->SetServices(s);
  {
    // The inner block ends the character's life before the shared resource manager is reset below.
    BattleCharacter c(1, 0, 0);
    ASSERT_TRUE(c.Init_Custom(&param));
    EXPECT_EQ(c.GetModelId(), CharacterID::GetCustomMonster_ChrId(&param, 0));
    EXPECT_EQ(c.GetMotionId(), CharacterID::GetCustomMonster_Motion_ChrId(&param));
    // The cast holds because the service above makes a MultiModel.
    auto* m = static_cast<Corvane::MultiModel*>(c.GetCustomModel());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(c.GetDrawnModel(), m);
    EXPECT_EQ(m->getParent(), root.get());
    EXPECT_EQ(c.GetBoneIndex(BattleCharacter::BONE_CAMERA), 0) << "every point is the first bone";
    // The four body parts cast; the effect part is left alone.
    for (int p = 0; p < 4; ++p) {
      EXPECT_EQ(m->getPartsModel(p)->getUserFlags() & BattleCharacter::kUserFlagShadow, 1u) << p;
    }
    EXPECT_EQ(m->getPartsModel(4)->getUserFlags() & BattleCharacter::kUserFlagShadow, 0u);
    EXPECT_TRUE(c.SetMotAnim(1, false));
    // A motion set on the character has to reach each body part, or the body would come apart.
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(m->getPartsModel(p)->isCurrentSkeletalAnim(1)) << p;
    c.SetAlpha(14);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(m->getPartsModel(p)->getUserFlags() & 1u, 0u) << p;
    c.Exit();
    EXPECT_EQ(c.GetDrawnModel(), nullptr);
  }
  StaticInstance::mResourceMgr.reset();
}
