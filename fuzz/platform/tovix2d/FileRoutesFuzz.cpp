// The engine's readers that take a file by name, on an arbitrary file: the first byte picks
// the route, the rest is the file. Sprite sheets (by name, with a texture file, with a
// texture, from text), the engine's settings, bitmap-font descriptions and textures loaded on
// the task pool. Each input starts with no sheet, font or texture of its own remembered.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../../MemoryFiles.h"
#include "../../ParamFolder.h"
#include "romgen/PngWriter.h"
#include "tovix2d/2d/BMFontConfiguration.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/base/AsyncTaskPool.h"
#include "tovix2d/base/AutoreleasePool.h"
#include "tovix2d/base/Configuration.h"
#include "tovix2d/renderer/TextureCache.h"
#include "tovix2d/tovix2d.h"

namespace {

volatile unsigned sink = 0;

// The sheets' picture, written once: "Param/fuzz.png" beside the input's "Param/fuzz.plist".
struct Pictures {
  Pictures() {
    const std::vector<unsigned char> png = romgen::writePng(64, 32);
    picture = std::make_unique<fuzzing::ParamInput>("fuzz.png", png.data(), png.size());
    texture = tovix2d::adoptRef(new tovix2d::Texture2D());
    texture->initWithSize(64, 32, tovix2d::Texture2D::PixelFormat::RGBA8888);
  }
  std::unique_ptr<fuzzing::ParamInput> picture;
  tovix2d::RefPtr<tovix2d::Texture2D> texture;
};

void sheet(int form, const uint8_t* data, size_t size, tovix2d::Texture2D* texture) {
  // The sheet's frames are made autoreleased: they go with the cache when the input ends, not
  // in the next frame (an input that seems to keep memory is run again for a scan of the heap).
  tovix2d::AutoreleasePool pool;
  auto& cache = *tovix2d::SpriteFrameCache::getInstance();
  bool added = false;
  if (form == 3) {
    added = cache.addSpriteFramesWithFileContent(std::string(reinterpret_cast<const char*>(data), size), texture);
  } else {
    const fuzzing::MemoryInput file("Param/fuzz.plist", data, size);
    if (form == 0) added = cache.addSpriteFramesWithFile("Param/fuzz.plist");
    if (form == 1) added = cache.addSpriteFramesWithFile("Param/fuzz.plist", "Param/fuzz.png");
    if (form == 2) added = cache.addSpriteFramesWithFile("Param/fuzz.plist", texture);
    if (added != cache.isSpriteFramesWithFileLoaded("Param/fuzz.plist") && form != 3) __builtin_trap();
  }
  for (const char* name : {"a.png", "frame.png", "win.png", ""}) {
    if (tovix2d::SpriteFrame* f = cache.getSpriteFrameByName(name)) {
      sink += static_cast<unsigned>(f->getRect().size.width);
    }
  }
  tovix2d::SpriteFrameCache::destroyInstance();
  pool.clear();
  // A sheet names its picture: one named another way each input would stay in the cache.
  tovix2d::TextureCache::getInstance()->removeUnusedTextures();
}

void texture(const uint8_t* data, size_t size) {
  const fuzzing::MemoryInput file("Param/async.png", data, size);
  static std::uint64_t frame = 0;
  bool called = false;
  tovix2d::TextureCache* textures = tovix2d::TextureCache::getInstance();
  textures->addImageAsync("Param/async.png", [&](tovix2d::Texture2D* t) {
    called = true;
    if (t != nullptr) sink += static_cast<unsigned>(t->getPixelsWide());
  });
  tovix2d::AsyncTaskPool::getInstance()->settle();
  tovix2d::AsyncTaskPool::dispatchCompletions(++frame);
  tovix2d::AsyncTaskPool::dispatchCompletions(++frame);
  if (!called) __builtin_trap();
  textures->removeTextureForKey("Param/async.png");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static Pictures* const pictures = new Pictures();  // kept for the process
  const int route = data[0] % 7;
  ++data;
  --size;
  if (route < 4) {
    sheet(route, data, size, pictures->texture.get());
  } else if (route == 4) {
    const fuzzing::MemoryInput file("configs/config.plist", data, size);
    std::string why;
    tovix2d::Configuration* config = tovix2d::Configuration::getInstance();
    if (!config->loadConfigFile("configs/config.plist", &why) && why.empty()) __builtin_trap();
    sink += static_cast<unsigned>(config->getValue("tovix2d.x.fps").getType());
    tovix2d::Configuration::destroyInstance();
  } else if (route == 5) {
    const fuzzing::MemoryInput file("Param/fuzz.fnt", data, size);
    if (auto font = tovix2d::BMFontConfiguration::create("Param/fuzz.fnt")) sink += font->getPageFiles().size();
    tovix2d::BMFontConfiguration::releaseAll();
  } else {
    texture(data, size);
  }
  return 0;
}
