// The scene-file reader on arbitrary bytes, and on a valid scene file with bits flipped: an
// input starting with 'F' names the flips, three bytes each (two of position, one of bit).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "KindsScene.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/creator/CreatorReader.h"
#include "romgen/SceneFileWriter.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/tovix2d.h"

namespace {

struct Engine {
  Engine() {
    tovix2d::Director* director = tovix2d::Director::getInstance();
    director->setOpenGLView(tovix2d::GLView::createWithRect("fuzz", tovix2d::Rect(0, 0, 1280, 640)));
    // Frames the kinds scene names, so that tiling and slicing run.
    texture = tovix2d::adoptRef(new tovix2d::Texture2D());
    texture->initWithSize(64, 32, tovix2d::Texture2D::PixelFormat::RGBA8888);
    auto& cache = *tovix2d::SpriteFrameCache::getInstance();
    cache.addSpriteFrame(tovix2d::SpriteFrame::createWithTexture(texture.get(), tovix2d::Rect(0, 0, 20, 10)), "tile.png");
    cache.addSpriteFrame(tovix2d::SpriteFrame::createWithTexture(texture.get(), tovix2d::Rect(20, 0, 16, 16)), "win.png");
    valid = romgen::SceneFileWriter::fromJson(creatorfuzz::kKindsScene, "kinds");
  }
  tovix2d::RefPtr<tovix2d::Texture2D> texture;
  std::vector<unsigned char> valid;
};

Engine& engine() {
  static Engine* const s_engine = new Engine();  // kept for the process: the fuzzer never returns
  return *s_engine;
}

void build(const std::uint8_t* bytes, std::size_t size) {
  tovix2d::AutoreleasePool pool;
  tovix2d::Data data;
  if (size > 0) data.copy(bytes, size);
  creator::CreatorReader* reader = tovix2d::createAutoreleasedBy<creator::CreatorReader>(
      [&](creator::CreatorReader& r) { return r.initWithData(std::move(data), "fuzz"); });
  if (reader == nullptr) return;
  reader->setup();
  reader->createTree();
  // As node bases build: a manager of the caller's, its clips started. (The reader's scene
  // graph is left out: a root with clips and its manager hold each other.)
  tovix2d::RefPtr<creator::AnimationManager> manager = creator::AnimationManager::create();
  if (reader->createTree(manager.get()) != nullptr) manager->playOnLoad();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine& e = engine();
  if (size > 0 && data[0] == 'F') {
    std::vector<unsigned char> file = e.valid;
    for (std::size_t i = 1; i + 3 <= size; i += 3) {
      const std::size_t at = (static_cast<std::size_t>(data[i]) | static_cast<std::size_t>(data[i + 1]) << 8) % file.size();
      file[at] = static_cast<unsigned char>(file[at] ^ (1u << (data[i + 2] & 7u)));
    }
    build(file.data(), file.size());
  } else {
    build(data, size);
  }
  return 0;
}
