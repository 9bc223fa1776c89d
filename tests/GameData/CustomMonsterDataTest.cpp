/*
 * Tests colour lookup and part naming for custom monsters. The fixture fills a colour table whose
 * values encode their own indices, writes it as CustomColor.bin and loads it before each test.
 * Expected colours can therefore be worked out from the body, shape and colour index alone. The
 * tests then look up valid, overlong and failing cases through parameters built by a small helper.
 */
#include <gtest/gtest.h>

#include <string>

#include "../GameData/TableFiles.h"
#include "GameData/CustomMonsterData.h"
#include "GameData/PlayerRecords.h"
#include "romgen/CustomColorWriter.h"

namespace {

CUSTOMMONSTER_PARAM custom(int body, std::array<int, 4> shapes, std::array<int, 4> colours) {
  CUSTOMMONSTER_PARAM c = {};
  c.kind = static_cast<uint8_t>(body);
  for (std::size_t i = 0; i < 4; ++i) {
    c.parts_id[i] = static_cast<uint8_t>(shapes[i]);
    c.parts_color[i] = static_cast<uint8_t>(colours[i]);
  }
  return c;
}

class CustomMonsterDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int b = 0; b < 6; ++b) {
      for (int s = 0; s < 7; ++s) {
        // Channels are stored in ten-thousandths: body 2, shape 6, colour 11 is written as 200,
        // 600, 1100 and read back as 0.02, 0.06, 0.11.
        for (int c = 0; c < 12; ++c) m_writer.set(b, s, c, 100 * b, 100 * s, 100 * c);
      }
    }
    // One entry breaks the pattern, which would give 0.02, 0.03, 0.01 here, so it also shows that
    // large values scale correctly.
    m_writer.set(2, 3, 1, 7500, 1000, 3000);
    m_files.write("CustomColor.bin", m_writer.bytes());
    ASSERT_TRUE(CustomMonsterData::LoadColorData());
  }

  static void expectColor(const tovix2d::Color4F& got, float r, float g, float b) {
    EXPECT_FLOAT_EQ(got.r, r);
    EXPECT_FLOAT_EQ(got.g, g);
    EXPECT_FLOAT_EQ(got.b, b);
    EXPECT_FLOAT_EQ(got.a, 1.0f);
  }

  TableFiles m_files;
  romgen::CustomColorWriter m_writer;
};

TEST_F(CustomMonsterDataTest, APartTakesTheColourOfItsBodyShapeAndColourIndex) {
  const CUSTOMMONSTER_PARAM c = custom(2, {3, 4, 5, 6}, {1, 2, 3, 11});
  expectColor(CustomMonsterData::GetColor(&c, 0), 0.75f, 0.1f, 0.3f);
  expectColor(CustomMonsterData::GetColor(&c, 3), 0.02f, 0.06f, 0.11f);
  {
    SCOPED_TRACE("another part counts as part 0");
    expectColor(CustomMonsterData::GetColor(&c, 9), 0.75f, 0.1f, 0.3f);
  }
  expectColor(CustomMonsterData::getColorWithColorPatternId(&c, 1, 2), 0.02f, 0.04f, 0.02f);
  // Only the low byte of the pattern id counts: 256 + 5 selects colour 5, hence blue 0.05.
  expectColor(CustomMonsterData::getColorWithColorPatternId(&c, 1, 256 + 5), 0.02f, 0.04f, 0.05f);
}

TEST_F(CustomMonsterDataTest, IndicesPastTheTableReadEntryZero) {
  // Each index falls back to zero on its own: shape 7 is one past the last, yet colour 4 still
  // gives blue 0.04.
  const CUSTOMMONSTER_PARAM c = custom(1, {7, 2, 0, 0}, {4, 12, 0, 0});
  {
    SCOPED_TRACE("shape 7");
    expectColor(CustomMonsterData::GetColor(&c, 0), 0.01f, 0.0f, 0.04f);
  }
  {
    SCOPED_TRACE("colour 12");
    expectColor(CustomMonsterData::GetColor(&c, 1), 0.01f, 0.02f, 0.0f);
  }
  expectColor(CustomMonsterData::getColorWithColorPatternId(&c, 1, 12), 0.01f, 0.02f, 0.0f);
  const CUSTOMMONSTER_PARAM far = custom(9, {1, 0, 0, 0}, {1, 0, 0, 0});
  {
    SCOPED_TRACE("body type 9");
    expectColor(CustomMonsterData::GetColor(&far, 0), 0.0f, 0.01f, 0.01f);
  }
}

TEST_F(CustomMonsterDataTest, AShortColourFileLeavesTheTableAsItWas) {
  // No entry was set in this fresh writer, so a partly loaded file would cost the lookup below its
  // 0.75.
  m_files.write("CustomColor.bin", cut(romgen::CustomColorWriter().bytes(), 4031));
  EXPECT_FALSE(CustomMonsterData::LoadColorData());
  m_files.remove("CustomColor.bin");
  EXPECT_FALSE(CustomMonsterData::LoadColorData());
  const CUSTOMMONSTER_PARAM c = custom(2, {3, 0, 0, 0}, {1, 0, 0, 0});
  expectColor(CustomMonsterData::GetColor(&c, 0), 0.75f, 0.1f, 0.3f);
}

TEST_F(CustomMonsterDataTest, NamesAndPathsOfTheParts) {
  CUSTOMMONSTER_PARAM c = custom(2, {3, 0, 6, 1}, {0, 0, 0, 0});
  EXPECT_STREQ(CustomMonsterData::GetPartsName(&c, 0), "cc03a");
  EXPECT_STREQ(CustomMonsterData::GetPartsPath(&c, 0), "3D/chara/custom/cc03/cc03a");
  // The flag adds "_md" to this part's name; the shape still gives the number and the part index
  // the letter.
  c.no_parts[2] = 1;
  EXPECT_STREQ(CustomMonsterData::GetPartsName(&c, 2), "cc06c_md");
  EXPECT_STREQ(CustomMonsterData::GetPartsName(&c, 4), "");
  EXPECT_STREQ(CustomMonsterData::GetPartsPath(&c, -1), "");
  EXPECT_STREQ(CustomMonsterData::GetEffectName(&c), "cc");
  EXPECT_STREQ(CustomMonsterData::GetEffectPath(&c), "3D/chara/custom/effect/cc");
  EXPECT_STREQ(CustomMonsterData::GetMotionName(&c), "cc_an");
  EXPECT_EQ(CustomMonsterData::GetMonsterKind(&c), 707);
}

}  // namespace
