#include "Texture.h"

#include <utility>

#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/renderer/TextureCache.h"

namespace Tovix2dEx {

namespace {

using TexturePtr = tovix2d::RefPtr<tovix2d::Texture2D>;

class TextureImpl final : public Future<TexturePtr, Texture> {
public:
  TextureImpl(std::shared_future<TexturePtr> future, std::string fullPath)
      : Future(std::move(future)), path(std::move(fullPath)) {}

  std::string notReadyMessage() const override { return "Texture is not ready: " + path; }

  std::string path;
};

// The engine's completion; it keeps the promise alive when the texture was released first.
struct Completion {
  void operator()(tovix2d::Texture2D* texture) const {
    if (texture != nullptr) {
      promise->set_value(TexturePtr(texture));
    } else {
      promise->set_exception(std::make_exception_ptr(std::runtime_error(makeStringForException(
          String::format("Loading texture via addImageAsync(\"%s\") failed", path.c_str()), __FILE__, __LINE__,
          __func__))));
    }
  }

  std::shared_ptr<std::promise<TexturePtr>> promise;
  std::string path;
};

std::shared_ptr<Texture> makeFuture(const std::string& fullPath) {
  auto promise = std::make_shared<std::promise<TexturePtr>>();
  std::shared_future<TexturePtr> future = promise->get_future().share();
  tovix2d::TextureCache::getInstance()->addImageAsync(fullPath, Completion{promise, fullPath});
  return std::make_shared<TextureImpl>(std::move(future), fullPath);
}

}  // namespace

std::shared_ptr<Texture> sharedTexture(const std::string& name) {
  static ResourceCache<Texture> s_cache(&makeFuture);
  const tovix2d::FileUtils* files = tovix2d::FileUtils::getInstance();
  std::string fullpath = files->fullPathForFilename(name);
  if (fullpath.empty()) fullpath = files->fullPathInExpansion(name);
  VOP_THROW_IF(fullpath.empty(), "fullPathForFilename() failed: %s", name.c_str());
  return s_cache.sharedOrNew(fullpath);
}

}  // namespace Tovix2dEx
