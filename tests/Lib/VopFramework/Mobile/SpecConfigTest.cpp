/*
 * Drives the static switches of SpecConfig and reads their effect back through the engine: the
 * semicolon-separated list of extra shader definitions, and a resolution rate that depends on the
 * device density. The settings belong to the process and not to an object, so the fixture puts
 * them back after each test.
 */
#include "Mobile/SpecConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "tovix2d/platform/Device.h"
#include "tovix2d/renderer/GLProgramState.h"

namespace {

class SpecConfigTest : public ::testing::Test {
protected:
  // Without this reset a definition or density set by one test would still be there when the next
  // one compares the whole list.
  void TearDown() override {
    Vop::SpecConfig::SetLowSpecMode(false);
    Vop::SpecConfig::EnableCullingSprite3D(true);
    tovix2d::GLProgram::clearExtraDefines();
    tovix2d::Device::setDPI(160);
  }
  static const std::string& defines() { return tovix2d::GLProgram::getExtraDefines(); }
};

TEST_F(SpecConfigTest, LowSpecModeAddsItsDefinitionsToTheEngineListWithoutAMipmapBias) {
  EXPECT_TRUE(Vop::SpecConfig::IsEnableCullingSprite3D());
  EXPECT_FALSE(Vop::SpecConfig::IsEnableLowSpecMode());
  Vop::SpecConfig::SetLowSpecMode(true);
  EXPECT_TRUE(Vop::SpecConfig::IsEnableLowSpecMode());
  EXPECT_EQ(defines(), "FOG_OFF;LIGHT_OFF;SHADOW_OFF;RIM_LIGHT_OFF;");
  Vop::SpecConfig::SetLowSpecMode(false);
  EXPECT_EQ(defines(), "");
  Vop::SpecConfig::FogOff(true);
  EXPECT_FALSE(Vop::SpecConfig::IsEnableLowSpecMode());
  EXPECT_EQ(defines(), "FOG_OFF;");
}

TEST_F(SpecConfigTest, MipmapBiasKeepsOneDefinitionBelowTenTenths) {
  struct Case {
    int tenths;
    const char* after;
  };
  // The rows run in order on the same list: the repeated 5 must not add a second entry, 3 replaces
  // it, and 0 and 10 both take it away.
  const Case cases[] = {{5, "MIPMAP_BIAS_OFS 0.500000;"}, {5, "MIPMAP_BIAS_OFS 0.500000;"},
                        {3, "MIPMAP_BIAS_OFS 0.300000;"}, {0, ""}, {7, "MIPMAP_BIAS_OFS 0.700000;"}, {10, ""}};
  for (const Case& c : cases) {
    Vop::SpecConfig::MipmapBiasOfs(c.tenths);
    EXPECT_EQ(defines(), c.after) << c.tenths;
  }
}

TEST_F(SpecConfigTest, ResolutionRateFallsWithTheDeviceDensityOnlyInLowSpecMode) {
  struct Case {
    bool low;
    int dpi;
    float rate;
  };
  // The rows fit a fall of 0.175 for each 160 dpi: 1 - 0.175 = 0.825 at 160 and 1 - 0.35 = 0.65 at
  // 320. At 640 the rate stays at 0.65.
  const Case cases[] = {{false, 480, 1.0f}, {true, 0, 1.0f}, {true, 160, 0.825f}, {true, 320, 0.6499999761581421f},
                        {true, 640, 0.6499999761581421f},
                        // A density the device gives as negative never raises the rate past 1.
                        {true, -160, 1.0f}};
  for (const Case& c : cases) {
    Vop::SpecConfig::SetLowSpecMode(c.low);
    tovix2d::Device::setDPI(c.dpi);
    EXPECT_FLOAT_EQ(Vop::SpecConfig::CalcLowModeResolutionRate(), c.rate) << c.low << " " << c.dpi;
  }
}

}  // namespace
