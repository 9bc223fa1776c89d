// One frame of the shadow map's update with 200 receivers (box monsters): a still light sends
// nothing, a moving light sends every receiver its new matrix.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BoxModel.h"
#include "Tovix2dEx/ShadowMapping.h"
#include "tovix2d/tovix2d.h"
#include "BenchTempFolder.h"

namespace {

// Also the number of sprites held in m_models; both benchmarks run with this count.
constexpr int kReceivers = 200;
// The update never reads the caster text; a stand-in text keeps the bench self-contained.
constexpr const char* kCasterText = "uniform mat4 u_MVPMatrix;\nvoid main() {}\n";

// Owns all that one run needs: a temporary folder with the shader and model files, the engine, the
// shadow and its receivers. Director, FileUtils and s_shadow_mapping are shared by the whole
// process and torn down by the destructor, so two scenes must not live at the same time.
class ShadowScene {
public:
  ShadowScene() {
    m_root = BenchTemp::makeFolder("shadow");
    std::filesystem::create_directories(m_root / "Shaders");
    std::ofstream(m_root / "Shaders/ShadowCaster.glsl") << kCasterText;
    boxmodel::write([this](const std::string& n, const std::string& b) {
      const auto p = m_root / n;
      std::filesystem::create_directories(p.parent_path());
      std::ofstream(p, std::ios::binary) << b;
    });
    // The root folder is set once the files are written and before anything is loaded, because the
    // shader and the model are named relative to it.
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
    tovix2d::Director* director = tovix2d::Director::getInstance();
    director->setOpenGLView(tovix2d::GLView::createWithRect("bench", tovix2d::Rect(0, 0, 1280, 720)));
    Tovix2dEx::FrameBuffer::CreationParameter fb(0, 2048, 2048, tovix2d::Texture2D::PixelFormat::RGBA8888, true,
                                                 tovix2d::Color4F(0, 0, 0, 1));
    const Tovix2dEx::CameraWithFrameBuffer::CreationParameter light(
        Tovix2dEx::Projection::Orthographic, 4, 2048.0f, 2048.0f, -4000.0f, 4000.0f, -40, fb.rewriteForDepthTexture());
    shadow = Tovix2dEx::ShadowMapping::retainOrNew("Shaders/ShadowCaster.glsl", "shadow_technique",
                                                   Tovix2dEx::ShadowMapping::DepthAccuracy::High, 128, 16, light);
    shadow->setUniformName({"u_light_vpmatrix", "u_shadow_map_sampler", "u_shadow_depth_bias", "u_shadow_color"});
    for (int i = 0; i < kReceivers; ++i) {
      m_models.emplace_back(tovix2d::Sprite3D::create(std::string(boxmodel::kFolder) + "/m_box.c3b"));
      shadow->receiveAndSetUserObject(*m_models.back(), {});
    }
    // One update before the timed loop gives the receivers their first matrices, so that the
    // still-light case does not count that first sending.
    shadow->update(0.0f);
  }
  // Models go first, then the shadow, then the static pointer to it, all while Director and
  // FileUtils still exist. Clearing the pointer keeps the next scene from meeting this one's
  // instance.
  ~ShadowScene() {
    m_models.clear();
    shadow = nullptr;
    Tovix2dEx::ShadowMapping::s_shadow_mapping = nullptr;
    tovix2d::Director::destroyInstance();
    tovix2d::FileUtils::destroyInstance();
    // The overload with an error code does not throw, which matters in a destructor, where an
    // escaping exception would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
  }
  // A copy's destructor would delete the folder and destroy the engine under the first scene.
  ShadowScene(const ShadowScene&) = delete;
  ShadowScene& operator=(const ShadowScene&) = delete;

  tovix2d::RefPtr<Tovix2dEx::ShadowMapping> shadow;

private:
  std::filesystem::path m_root;
  std::vector<tovix2d::RefPtr<tovix2d::Sprite3D>> m_models;
};

void BM_ShadowUpdateLightStill(benchmark::State& state) {
  ShadowScene s;
  for (auto _ : state) s.shadow->update(1.0f / 30.0f);
}
BENCHMARK(BM_ShadowUpdateLightStill);

void BM_ShadowUpdateLightMoving(benchmark::State& state) {
  ShadowScene s;
  float x = 0.0f;
  for (auto _ : state) {
    // The light stands at x = 1, 2, 3 and so on, so its position differs from that of the pass
    // before.
    x += 1.0f;
    s.shadow->lightCamera().setPosition3D(tovix2d::Vec3(x, 900.0f, 5.0f));
    s.shadow->update(1.0f / 30.0f);
  }
}
BENCHMARK(BM_ShadowUpdateLightMoving);

}  // namespace
