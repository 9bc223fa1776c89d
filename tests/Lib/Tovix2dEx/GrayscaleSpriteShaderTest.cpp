/*
 * Checks that grayscale shaders share one cached program while each object has its own state,
 * which holds the gray rate as a uniform. Changing one object's rate therefore leaves the other's
 * alone.
 */
#include "Tovix2dEx/GrayscaleSpriteShader.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "tovix2d/renderer/GLProgramCache.h"

namespace {

using Tovix2dEx::GrayscaleSpriteShader;

class GrayscaleSpriteShaderTest : public Tovix2dEx::test::EngineTest {
protected:
  static float rateOf(const tovix2d::GLProgramState& state) {
    // An unset uniform reads as -100, far from the rates used here, so it cannot pass for a real
    // value.
    const float* v = state.getUniform<float>("u_grayrate");
    return v ? *v : -100.0f;
  }
};

TEST_F(GrayscaleSpriteShaderTest, ObjectsShareOneCachedProgramButNotTheirStates) {
  GrayscaleSpriteShader a(1.0f);
  GrayscaleSpriteShader b(1.0f);
  EXPECT_EQ(a.program(), b.program());
  EXPECT_EQ(tovix2d::GLProgramCache::getInstance()->getGLProgram("Tovix2dEX GrayscaleShader"), a.program());
  EXPECT_TRUE(a.program()->hasUniform("u_grayrate"));
  EXPECT_NE(a.programState(), b.programState());
  a.setGrayRate(0.0f);
  EXPECT_FLOAT_EQ(rateOf(*a.programState()), 0.0f);
  EXPECT_FLOAT_EQ(rateOf(*b.programState()), 1.0f);
}

TEST_F(GrayscaleSpriteShaderTest, RatesReachTheUniformUnchanged) {
  GrayscaleSpriteShader shader(0.25f);
  EXPECT_FLOAT_EQ(rateOf(*shader.programState()), 0.25f);
  // Rates outside 0 to 1 are included to show that nothing is clamped.
  for (float rate : {0.0f, 0.5f, 1.5f, -0.5f}) {
    shader.setGrayRate(rate);
    EXPECT_FLOAT_EQ(rateOf(*shader.programState()), rate);
  }
  // The static form works on a state alone, without the shader object.
  GrayscaleSpriteShader::setGrayRate(*shader.programState(), 2.0f);
  EXPECT_FLOAT_EQ(rateOf(*shader.programState()), 2.0f);
  EXPECT_FLOAT_EQ(rateOf(*GrayscaleSpriteShader(1.5f).programState()), 1.5f) << "nor when made";
}

}  // namespace
