/*
 * Builds the sample data once into a folder that is removed after the last test, then checks that
 * the setting readers accept it. The fixture shares that folder through a static path, while the
 * resource manager is a plain member and so starts fresh for each test. Settings loaded through
 * the manager are searched again by path, which shows that loading also registered them. The
 * camera and particle settings are parsed directly from their files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Resource/Effect.h"
#include "Resource/EnvSettingAnalysis.h"
#include "Resource/Manager.h"
#include "Resource/ModelSettingAnalysis.h"
#include "SampleData.h"
#include "Tovix2dEx/File.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

class SampleSettingsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-settings-", {"files"}, &s_out));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_out); }
  // The paths in the tests are relative to this root, so it has to be set before anything loads.
  // TearDown destroys the FileUtils instance, and the root with it, so it is set again for each
  // test.
  void SetUp() override { tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string()); }
  void TearDown() override { tovix2d::FileUtils::destroyInstance(); }

  static std::filesystem::path s_out;
  Resource::Manager manager;
};

std::filesystem::path SampleSettingsTest::s_out;

TEST_F(SampleSettingsTest, SampleModelsLoadWithTheirAnimations) {
  const auto reader = manager.loadSetting(Resource::MONSTER, "3D/chara/m_box", "m_box", ".json");
  ASSERT_NE(manager.searchSettingAnalysisPtr(Resource::MONSTER, "3D/chara/m_box/m_box.json"), nullptr);
  // The cast is to a reference, so a reader of another type throws std::bad_cast and fails the
  // test here.
  const auto& model = dynamic_cast<const Resource::ModelSettingAnalysis&>(*reader);
  EXPECT_EQ(model.modelID, "m_box");
  EXPECT_EQ(model.meshAndMaterial.infos.size(), 3u);
  EXPECT_EQ(model.animList.lists.front().name, "wait");
  EXPECT_TRUE(manager.loadAnimationsFromModelSetting(model));
  EXPECT_NE(manager.searchSettingAnalysisPtr(Resource::MATERIAL_ANIM, "3D/chara/m_box/m_box_glow.json"), nullptr);
  EXPECT_NE(manager.searchSettingAnalysisPtr(Resource::VISIBILITY_ANIM, "3D/chara/m_box/m_box_blink.json"), nullptr);

  manager.loadSetting(Resource::OBJECT, "3D/map/obj/p_crate.json");
  EXPECT_NE(manager.searchSettingAnalysisPtr(Resource::OBJECT, "3D/map/obj/p_crate.json"), nullptr);
}

TEST_F(SampleSettingsTest, SampleEnvironmentCameraAndEffectSettingsRead) {
  const auto env = manager.loadEnvSetting("3D/map/env/field01_env.json");
  ASSERT_NE(manager.searchEnvSettingAnalysis("3D/map/env/field01_env.json"), nullptr);
  const auto& e = dynamic_cast<const Resource::EnvSettingAnalysis&>(*env);
  EXPECT_EQ(e.light.directionals.size(), 2u);
  EXPECT_EQ(e.fog.fogs.size(), 1u);

  // Cameras are read by their users, not through the manager.
  auto file = Tovix2dEx::fileReadSync("Battle/Camera/cam01/cam01_00.json", 0);
  // The size is checked first because the string below is built from it by count, not up to a
  // terminator.
  ASSERT_GT(file->fileSize(), 0);
  std::string text(static_cast<const char*>(file->buf()), static_cast<std::size_t>(file->fileSize()));
  Resource::CameraAnimSettingAnalysis camera;
  ASSERT_TRUE(camera.analysisFromString(text));
  EXPECT_EQ(camera.animSettings.size(), 3u);

  std::string path;
  Effect::makeParticleSettingFilePath(path, 1);
  Effect::PUSettingAnalysis pu;
  ASSERT_TRUE(pu.analysisFromFile(path));
  EXPECT_EQ(pu.getMaterialDataNum(), 2);
}

}  // namespace
