/*
 * Reads a whole file synchronously and shares the result per full path. sharedBinaryFile resolves
 * the name, then asks a static cache, which calls the loader only when no live resource has that
 * path. Success and failure both end up in a promise, so the caller gets a resource either way and
 * meets a failure on isReady or loaded.
 */
#include "BinaryFile.h"

#include <utility>

#include "tovix2d/platform/FileUtils.h"

namespace Tovix2dEx {

namespace {

class BinaryFileImpl final : public Future<tovix2d::Data, BinaryFile> {
public:
  BinaryFileImpl(std::shared_future<tovix2d::Data> future, std::string fullPath)
      : Future(std::move(future)), path(std::move(fullPath)) {}

  // Qualified, since a bare wait() would call this override again without end.
  void wait() const override { std::shared_future<tovix2d::Data>::wait(); }
  std::string notReadyMessage() const override { return "BinaryFile is not ready: " + path; }

  std::string path;
};

struct Loader {
  std::shared_ptr<BinaryFile> operator()(const std::string& fullPath) const {
    auto promise = std::make_shared<std::promise<tovix2d::Data>>();
    tovix2d::Data data = tovix2d::FileUtils::getInstance()->getDataFromFile(fullPath);
    if (data.isNull()) {
      promise->set_exception(std::make_exception_ptr(std::runtime_error(makeStringForException(
          String::format("Loading Binaly via getDataFromFile(\"%s\") failed", fullPath.c_str()), __FILE__,
          __LINE__, __func__))));
    } else {
      promise->set_value(std::move(data));
    }
    // The promise may die here: the shared future keeps the state that was set.
    return std::make_shared<BinaryFileImpl>(promise->get_future().share(), fullPath);
  }
};

std::shared_ptr<BinaryFile> load(const std::string& fullPath) { return Loader()(fullPath); }

std::string fullPathFor(const std::string& name) {
  const tovix2d::FileUtils* files = tovix2d::FileUtils::getInstance();
  std::string fullpath = files->fullPathForFilename(name);
  if (fullpath.empty()) fullpath = files->fullPathInExpansion(name);
  VOP_THROW_IF(fullpath.empty(), "fullPathForFilename() failed: %s", name.c_str());
  return fullpath;
}

}  // namespace

std::shared_ptr<BinaryFile> sharedBinaryFile(const std::string& name) {
  static ResourceCache<BinaryFile> s_cache(&load);
  return s_cache.sharedOrNew(fullPathFor(name));
}

}  // namespace Tovix2dEx
