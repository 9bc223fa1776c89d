/*
 * Checks that CloudShader keeps one GL program in the shared cache under a fixed name while each
 * shader has a program state of its own. Through that state a shader passes on an alpha mask and
 * the UV rectangle of a sprite; the tests read them back by uniform name and count the uploads.
 */
#include "Corvane/Field/Menu/CloudShader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "tovix2d/renderer/GLProgramCache.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/Texture2D.h"

namespace {

using Corvane::Field::Menu::CloudShader;

TEST(FieldCloudShaderTest, TheProgramIsBuiltOnceAndSharedByLaterShaders) {
  tovix2d::GLProgramCache* cache = tovix2d::GLProgramCache::getInstance();
  std::unique_ptr<CloudShader> first = CloudShader::create();
  tovix2d::GLProgram* program = cache->getGLProgram("NavimapGrayoutShader");
  ASSERT_NE(program, nullptr);
  for (const char* uniform : {"u_alphatexture", "u_uv_start", "u_uv_size"}) EXPECT_TRUE(program->hasUniform(uniform)) << uniform;
  // Counted after the first shader has put its program in, so a second program under any name
  // would show.
  const std::size_t programs = cache->size();
  std::unique_ptr<CloudShader> second = CloudShader::create();
  EXPECT_EQ(cache->getGLProgram("NavimapGrayoutShader"), program);
  EXPECT_EQ(cache->size(), programs);
  EXPECT_NE(first->getGLProgramState(), second->getGLProgramState()) << "a state of its own each";
}

TEST(FieldCloudShaderTest, ANewMaskIsClearAndAnUploadReplacesAllTexels) {
  std::unique_ptr<CloudShader> shader = CloudShader::create();
  const uint8_t* mask = shader->getMask();
  EXPECT_TRUE(std::all_of(mask, mask + CloudShader::kMaskBytes, [](uint8_t a) { return a == 0; }));
  EXPECT_EQ(shader->getUploadCount(), 0);
  const tovix2d::RefPtr<tovix2d::Texture2D>* texture =
      shader->getGLProgramState()->getUniform<tovix2d::RefPtr<tovix2d::Texture2D>>("u_alphatexture");
  ASSERT_NE(texture, nullptr);
  // A8 holds one byte per texel, so a full mask is 32 * 32 = 1024 bytes.
  EXPECT_EQ((*texture)->getPixelsWide(), 32);
  EXPECT_EQ((*texture)->getPixelsHigh(), 32);
  EXPECT_EQ((*texture)->getPixelFormat(), tovix2d::Texture2D::PixelFormat::A8);

  std::array<uint8_t, CloudShader::kMaskBytes> bytes{};
  bytes.fill(255);
  // Row 12, column 21, which is index 405: a single clear texel among opaque ones.
  bytes[12 * 32 + 21] = 0;
  shader->updateMask(bytes.data());
  EXPECT_EQ(shader->getUploadCount(), 1);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), shader->getMask()));
  shader->updateMask(nullptr);
  EXPECT_EQ(shader->getUploadCount(), 1) << "no bytes, no upload";
}

TEST(FieldCloudShaderTest, TheRectangleOfAnAtlasSpriteGoesToItsUniforms) {
  std::unique_ptr<CloudShader> shader = CloudShader::create();
  // Start and size differ, so swapped uniforms would be noticed.
  shader->setUvRect(tovix2d::Vec2(0.25f, 0.5f), tovix2d::Vec2(0.5f, 0.25f));
  const tovix2d::Vec2* start = shader->getGLProgramState()->getUniform<tovix2d::Vec2>("u_uv_start");
  const tovix2d::Vec2* size = shader->getGLProgramState()->getUniform<tovix2d::Vec2>("u_uv_size");
  ASSERT_NE(start, nullptr);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(*start, tovix2d::Vec2(0.25f, 0.5f));
  EXPECT_EQ(*size, tovix2d::Vec2(0.5f, 0.25f));
}

}  // namespace
