// The scene-file reader on arbitrary bytes, and on a valid scene file with bits flipped: an
// input starting with 'F' names the flips, three bytes each (two of position, one of bit).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../../ParamFolder.h"
#include "KindsScene.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/creator/CreatorReader.h"
#include "romgen/PngWriter.h"
#include "romgen/SceneFileWriter.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/base/Scheduler.h"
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
    // The particle description and tile map the kinds scene names, in the data folder.
    const std::vector<unsigned char> png = romgen::writePng(16, 16);
    const std::string particle = creatorfuzz::kParticle;
    const std::string map = creatorfuzz::kTileMap;
    files.push_back(std::make_unique<fuzzing::ParamInput>("fx.png", png.data(), png.size()));
    files.push_back(std::make_unique<fuzzing::ParamInput>("fx.plist", bytes(particle), particle.size()));
    files.push_back(std::make_unique<fuzzing::ParamInput>("map.tmx", bytes(map), map.size()));
    tovix2d::FileUtils::getInstance()->addSearchPath(fuzzing::paramRoot() + "/Param");
  }
  static const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }
  tovix2d::RefPtr<tovix2d::Texture2D> texture;
  std::vector<std::unique_ptr<fuzzing::ParamInput>> files;
  std::vector<unsigned char> valid;
};

Engine& engine() {
  static Engine* const s_engine = new Engine();  // kept for the process: the fuzzer never returns
  return *s_engine;
}

void build(const std::uint8_t* bytes, std::size_t size, bool withManager) {
  tovix2d::AutoreleasePool pool;
  tovix2d::Data data;
  if (size > 0) data.copy(bytes, size);
  creator::CreatorReader* reader = tovix2d::createAutoreleasedBy<creator::CreatorReader>(
      [&](creator::CreatorReader& r) { return r.initWithData(std::move(data), "fuzz"); });
  if (reader == nullptr) return;
  reader->setup();
  // One tree an input (two would double its cost): the reader's own scene graph, or, as node
  // bases build, a manager of the caller's with its clips started. (The reader's graph is left
  // out there: a root with clips and its manager hold each other.)
  if (!withManager) {
    reader->createTree();
    return;
  }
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
    build(file.data(), file.size(), (size & 1) != 0);
  } else {
    build(data, size, (size & 1) != 0);
  }
  // The engine remembers every file name it looked up; the names come from the input, and an
  // input that leaves memory behind is run again and the heap scanned for leaks.
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  // Likewise the per-frame updates of the particle systems an input made: the scheduler drops
  // them at its next step.
  tovix2d::Director::getInstance()->getScheduler()->update(0.0f);
  return 0;
}
