// Material curves driving texture-matrix records and colour uniforms of the meshes that use
// one material.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Mobile/Animation/CurveFixture.h"
#include "Mobile/Animation/MaterialAnim.h"
#include "Mobile/Animation/VisibilityAnim.h"
#include "SampleData.h"
#include "Resource/AnimSettingAnalysis.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/AutoreleasePool.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/Material.h"

namespace {

using Vop::Mobile::MaterialAnim;
using Vop::Mobile::MaterialAnimManager;
using Vop::Mobile::TextureMtxArray;
using Resource::MaterialAnimSettingBase;

// MaterialAnimManager::update takes seconds while keys are placed in frames, so 15 * kFrame brings
// a fresh curve to frame 15.
constexpr float kFrame = Resource::kFrameToSecond;

// A curve destroyed in front of the test.
class CountedAnim : public MaterialAnim {
public:
  // The counter is held by address, so the int has to live longer than the curve and therefore
  // longer than the manager that comes to own it.
  CountedAnim(Resource::AnimSettingBase* s, int* destroyed) : MaterialAnim(s, true, -1.0f), m_destroyed(destroyed) {}
  ~CountedAnim() override { ++*m_destroyed; }

private:
  int* m_destroyed;
};

// Builds curve settings and two materials that declare different uniforms. The settings, materials
// and records live in the fixture and are handed on as raw pointers, so a manager local to a test
// body is gone before anything it points to.
class MaterialAnimTest : public ::testing::Test {
protected:
  // Texture curve of a sampler: channel 0 S, 1 T, 2 rotation.
  Resource::AnimSettingBase* uv(int sampler, int channel, std::initializer_list<KeySpec> keys, const char* name = "mat") {
    // Each KeySpec reads frame, interpolation, value. Interpolation 0 holds the value until the
    // next key and 1 runs linearly to it, so {0, 1, 0} to {30, 1, 3} gives 1.5 at frame 15.
    auto s = makeCurve<Resource::UVMatrixAnimSetting>(name, 30, keys);
    s->materialAnimKind = MaterialAnimSettingBase::kUV;
    // The sampler picks both the record to write and the matrix uniform that a material must
    // declare to become a target.
    s->param = sampler;
    s->subType = channel;
    m_settings.push_back(std::move(s));
    return m_settings.back().get();
  }
  // Colour curve: parameter 0 diffuse, 1 constant 0, 2 constant 1; channel 0..3 r, g, b, a.
  Resource::AnimSettingBase* colour(int param, int channel, std::initializer_list<KeySpec> keys, const char* name = "mat") {
    auto s = makeCurve<Resource::MaterialColorAnimSetting>(name, 30, keys);
    s->materialAnimKind = MaterialAnimSettingBase::kColor;
    s->param = param;
    s->subType = channel;
    m_settings.push_back(std::move(s));
    return m_settings.back().get();
  }
  // A curve on the mesh (the material with every uniform), pushed into the manager.
  MaterialAnim* add(MaterialAnimManager& manager, Resource::AnimSettingBase* setting) {
    auto curve = std::make_unique<MaterialAnim>(setting, true, -1.0f);
    MaterialAnim* raw = curve.get();
    // The target is attached while this function still owns the curve, because the move below
    // empties the local pointer. The returned raw pointer is good for as long as the manager keeps
    // the curve.
    raw->pushBack(full.get(), &records);
    manager.pushBack(std::move(curve));
    return raw;
  }
  // Reads back what the curves wrote into the first pass of the "normal" technique of the full
  // material. Call it after an update, since several tests dereference the result directly.
  const tovix2d::Vec4* sent(const char* name) const {
    return full->getTechniqueByName("normal")->getPassByIndex(0)->getGLProgramState()->getUniform<tovix2d::Vec4>(name);
  }

  // The listed names become the uniforms the program declares, and these decide whether a curve
  // accepts the material as a target.
  static tovix2d::Material* materialWith(const std::vector<std::string>& uniforms) {
    return tovix2d::Material::createWithGLStateProgram(
        tovix2d::GLProgramState::create(tovix2d::GLProgram::create("mesh", uniforms)));
  }

  // Declared first so that it exists before the materials are created and is destroyed after their
  // references are released.
  tovix2d::AutoreleasePool pool{"material-anim"};
  // Declares two texture matrices and no u_constant_color1, so sampler 2 and colour parameter 2
  // find nothing to drive here.
  tovix2d::RefPtr<tovix2d::Material> full{materialWith(
      {"u_texture_coord_matrix", "u_texture_coord1_matrix", "u_material_color_diffuse", "u_constant_color0"})};
  tovix2d::RefPtr<tovix2d::Material> bare{materialWith({"u_texture_coord_matrix"})};
  TextureMtxArray records;
  // Holding the settings through unique_ptr keeps the raw pointers given to curves valid when the
  // vector grows.
  std::vector<std::unique_ptr<Resource::AnimSettingBase>> m_settings;
};

TEST_F(MaterialAnimTest, RotationOnlyGroupChangesOnlyRotations) {
  // Values other than zero show that a rotation curve leaves the translation as it found it,
  // instead of writing a zero over it.
  records[0].translation = Vop::Mobile::Vector3(0.25f, 0.5f, 0.0f);
  MaterialAnimManager manager;
  add(manager, uv(0, 2, {{0, 1, 0.0f}, {30, 1, 3.0f}}));
  // Halfway between the keys: 3.0 * 15 / 30 = 1.5.
  ASSERT_TRUE(manager.update(15 * kFrame));
  EXPECT_NEAR(records[0].rotation, 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(records[0].translation.x, 0.25f);
  EXPECT_FLOAT_EQ(records[0].translation.y, 0.5f);
  EXPECT_FLOAT_EQ(records[1].rotation, 0.0f);

  // Scroll in S and T of sampler 1 leaves the rotation alone.
  MaterialAnimManager scroll;
  add(scroll, uv(1, 0, {{0, 1, 0.0f}, {30, 1, 1.0f}}));
  // A single step key holds 0.75 from frame 0 on, so T reads 0.75 at frame 15 while the linear S
  // curve is at 0.5.
  add(scroll, uv(1, 1, {{0, 0, 0.75f}}));
  scroll.update(15 * kFrame);
  EXPECT_NEAR(records[1].translation.x, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(records[1].translation.y, 0.75f);
  EXPECT_FLOAT_EQ(records[1].rotation, 0.0f);
}

TEST_F(MaterialAnimTest, ColourStartsFromItsDefaultsWhereAChannelHasNoCurve) {
  struct Case {
    int param;
    const char* uniform;
    tovix2d::Vec4 expected;
  };
  // Just the alpha channel has a curve, so the other three show the defaults: 0 for the constant
  // colour and 1 for the diffuse colour.
  for (const Case& c : {Case{1, "u_constant_color0", {0, 0, 0, 0.4f}}, Case{0, "u_material_color_diffuse", {1, 1, 1, 0.4f}}}) {
    MaterialAnimManager manager;
    add(manager, colour(c.param, 3, {{0, 0, 0.4f}}));
    manager.update(0.0f);
    const tovix2d::Vec4* v = sent(c.uniform);
    // Stops before the dereference below when nothing was sent under that name.
    ASSERT_NE(v, nullptr) << c.uniform;
    EXPECT_EQ(*v, c.expected) << c.uniform;
  }
}

TEST_F(MaterialAnimTest, MeshesLackingTheUniformAreNotRegistered) {
  struct Case {
    Resource::AnimSettingBase* setting;
    tovix2d::Material* material;
    std::size_t targets;
  };
  // The target count depends on the pair of setting and material. The bare material takes a
  // sampler 0 curve but not a diffuse one, and a null material is ignored without an error.
  const Case cases[] = {
      {colour(0, 0, {{0, 0, 1}}), full.get(), 1u},
      {colour(0, 0, {{0, 0, 1}}), bare.get(), 0u},
      {colour(2, 0, {{0, 0, 1}}), full.get(), 0u},  // u_constant_color1 not declared
      {uv(0, 2, {{0, 0, 1}}), bare.get(), 1u},
      {uv(2, 2, {{0, 0, 1}}), full.get(), 0u},
      {colour(0, 0, {{0, 0, 1}}), nullptr, 0u},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    MaterialAnim anim(cases[i].setting, true, -1.0f);
    anim.pushBack(cases[i].material, &records);
    // The index is printed because several cases use the same setting values and would look alike
    // in a failure message.
    EXPECT_EQ(anim.targetCount(), cases[i].targets) << i;
  }
}

TEST_F(MaterialAnimTest, SecondCurveOfOneNameGroupAndChannelReplacesTheFirst) {
  int destroyed = 0;  // outlives the manager, whose curves count into it
  MaterialAnimManager manager;
  auto first = std::make_unique<CountedAnim>(colour(0, 0, {{0, 0, 0.1f}}), &destroyed);
  first->pushBack(full.get(), &records);
  manager.pushBack(std::move(first));
  // Same name, same parameter and same channel as the first curve, so it takes that curve's place.
  add(manager, colour(0, 0, {{0, 0, 0.9f}}));
  // The first curve is destroyed during pushBack itself, before any update has run.
  EXPECT_EQ(destroyed, 1);
  manager.update(0.0f);
  EXPECT_FLOAT_EQ(sent("u_material_color_diffuse")->x, 0.9f);
  // Another name is another packet: nothing replaced.
  add(manager, colour(0, 0, {{0, 0, 0.5f}}, "other"));
  EXPECT_EQ(destroyed, 1);
}

TEST_F(MaterialAnimTest, TypeNumCountsTheKindsReceived) {
  struct Case {
    bool texture, colour;
    int expected;
  };
  for (const Case& c : {Case{true, true, 2}, Case{true, false, 1}, Case{false, true, 1}, Case{false, false, 0}}) {
    MaterialAnimManager manager;
    if (c.texture) add(manager, uv(0, 0, {{0, 0, 1}}));
    if (c.colour) add(manager, colour(0, 0, {{0, 0, 1}}));
    // A second colour curve on another parameter must not raise the count. With both flags set the
    // manager holds three curves, yet typeNum is 2.
    if (c.colour) add(manager, colour(1, 1, {{0, 0, 1}}));
    EXPECT_EQ(manager.typeNum(), c.expected) << c.texture << c.colour;
  }
}

TEST_F(MaterialAnimTest, SpeedOfKindFourSlowsOnlyDiffuseCurves) {
  MaterialAnimManager manager;
  add(manager, colour(0, 3, {{0, 1, 0.0f}, {30, 1, 1.0f}}));
  add(manager, colour(1, 3, {{0, 1, 0.0f}, {30, 1, 1.0f}}));
  // Halves the rate of the diffuse curve alone. After 20 frames of time it stands at frame 10 and
  // gives 10/30, while the constant colour curve has reached frame 20 and gives 20/30.
  manager.setSpeed(0.5f, 4);
  manager.update(20 * kFrame);
  EXPECT_NEAR(sent("u_material_color_diffuse")->w, 10.0f / 30.0f, 1e-4f);
  EXPECT_NEAR(sent("u_constant_color0")->w, 20.0f / 30.0f, 1e-4f);
}

TEST_F(MaterialAnimTest, ParametersWithoutARecordOrUniformAreDroppedAndDirectCallsStillRaise) {
  int destroyed = 0;  // outlives the manager, whose curves count into it
  MaterialAnimManager manager;
  // Sampler 3, colour parameter 3 and sampler -1 all lie outside what the manager accepts.
  for (Resource::AnimSettingBase* s : {uv(3, 2, {{0, 1, 0}, {30, 1, 1}}), colour(3, 0, {{0, 0, 1}}), uv(-1, 0, {{0, 0, 1}})}) {
    auto curve = std::make_unique<CountedAnim>(s, &destroyed);
    curve->pushBack(full.get(), &records);
    manager.pushBack(std::move(curve));
  }
  // All three were destroyed as they were pushed, and none of them counts as a received kind.
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(manager.typeNum(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(manager.update(0.0f));

  MaterialAnim withTarget(uv(0, 2, {{0, 0, 1}}), true, -1.0f);
  withTarget.pushBack(full.get(), &records);
  // The setter does its own range check when it has a target to write, so a bad sampler index
  // raises even though the manager would have filtered such a curve.
  EXPECT_THROW(withTarget.SetTextureMtxRotate(3, 1.0f), std::out_of_range);
  MaterialAnim without(uv(0, 2, {{0, 0, 1}}), true, -1.0f);
  // Without a target the index is never used, so the same call passes quietly.
  EXPECT_NO_THROW(without.SetTextureMtxRotate(3, 1.0f));
}

// The box monster's sample files as the data builder copies them.
class SampleAnimTest : public MaterialAnimTest {
protected:
  void SetUp() override {
    // A fatal assertion inside a helper returns from the helper alone. The wrapper makes it end
    // SetUp as well, and GoogleTest then skips the test body.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-matanim-", {"files"}, &out));
  }
  void TearDown() override { std::filesystem::remove_all(out); }
  // A file that cannot be opened gives an empty string instead of an error, so the caller has to
  // check the result of the analysis.
  std::string text(const char* name) const {
    std::ifstream f(out / "3D/chara/m_box" / name);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  std::filesystem::path out;
};

TEST_F(SampleAnimTest, GlowScrollsTheBodyAndPulsesItsRedAndBlinkHidesTheArm) {
  Resource::MaterialAnimSettingAnalysis glow;
  ASSERT_TRUE(glow.analysisFromString(text("m_box_glow.json").c_str()));
  MaterialAnimManager manager;
  // The settings stay owned by glow, which is declared before the manager and so outlives the
  // curves that point to them.
  for (auto& s : glow.animSettings) add(manager, s.get());
  EXPECT_EQ(manager.typeNum(), 2);
  manager.update(30 * kFrame);
  EXPECT_NEAR(records[0].translation.x, 0.5f, 1e-4f);
  EXPECT_NEAR(sent("u_material_color_diffuse")->x, 1.0f, 1e-4f);  // the red's peak
  // Green stays at 1, the diffuse default, while red is being animated.
  EXPECT_FLOAT_EQ(sent("u_material_color_diffuse")->y, 1.0f);

  Resource::VisibilityAnimSettingAnalysis blink;
  ASSERT_TRUE(blink.analysisFromString(text("m_box_blink.json").c_str()));
  ASSERT_EQ(blink.animSettings.size(), 1u);
  EXPECT_EQ(blink.animSettings[0]->name, "arm_l_part");
  tovix2d::RefPtr<tovix2d::Node> arm(tovix2d::Node::create());
  Vop::Mobile::VisibilityAnimManager visibility;
  auto anim = std::make_unique<Vop::Mobile::VisibilityAnim>(blink.animSettings[0].get(), true, -1.0f);
  anim->pushBack(arm.get());
  visibility.pushBack(std::move(anim));
  visibility.update(kFrame);
  // Frame 1 still shows the arm.
  EXPECT_FALSE(arm->isForceInvisible());
  // Another 24 single-frame steps bring the curve to frame 25, by which time the arm must be
  // hidden.
  for (int f = 2; f <= 25; ++f) visibility.update(kFrame);
  EXPECT_TRUE(arm->isForceInvisible());
}

}  // namespace
