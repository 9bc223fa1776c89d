/*
 * Keeps one map from key to texture and one from full path to the callers waiting for a read.
 * Paths are resolved to a full path first, so different spellings of one file share an entry.
 * Synchronous loads read the PNG header in place; asynchronous ones read it on a pool task and
 * come back through finishAsync, which fills the cache and then answers the waiters. Cached
 * textures stay referenced by the map until their entry is removed or replaced.
 */
#include "tovix2d/renderer/TextureCache.h"

#include "tovix2d/base/AsyncTaskPool.h"
#include "tovix2d/platform/DataFileReport.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/platform/PngHeader.h"

namespace tovix2d {

namespace {
std::unique_ptr<TextureCache>& instanceSlot() {
  static std::unique_ptr<TextureCache> instance;
  return instance;
}

// A picture the engine found but cannot use is said once; one that is not there is the
// caller's to say (some are optional).
void reportUnread(const std::string& fullPath, const Data& data) {
  reportDataFile("tovix2d", fullPath, data.isNull() || data.getSize() == 0 ? "is empty or cannot be read"
                                                                             : "is no PNG picture (cut short or damaged)");
}

std::string& etc1Suffix() {
  static std::string suffix = "@alpha";
  return suffix;
}
}  // namespace

// Shared by the two halves of an asynchronous load: the reading task fills it, then the completion
// hands it to finishAsync.
struct TextureCache::LoadResult {
  bool read = false;
  Data data;  // kept only when the picture was not read, to say why
  PngHeader header;
};

TextureCache* TextureCache::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new TextureCache());
  return slot.get();
}

void TextureCache::destroyInstance() { instanceSlot().reset(); }

void TextureCache::setETC1AlphaFileSuffix(const std::string& suffix) { etc1Suffix() = suffix; }

std::string TextureCache::getETC1AlphaFileSuffix() { return etc1Suffix(); }

// The cache holds the sole lasting strong reference to this pointer; completions take weak ones,
// so their lock fails once the cache is gone.
TextureCache::TextureCache() : m_self(std::make_shared<TextureCache*>(this)) {}

TextureCache::~TextureCache() = default;

std::string TextureCache::keyFor(const std::string& path) const {
  // An empty result means "no such file" to the callers, which test for it before they load
  // anything.
  if (path.empty()) return {};
  return FileUtils::getInstance()->fullPathForFilename(path);
}

RefPtr<Texture2D> TextureCache::makeTexture(const std::string& fullPath, const PngHeader& header) {
  const bool alpha = header.hasAlpha();
  // The format follows the header alone: RGBA8888 with premultiplied alpha when it has alpha,
  // otherwise RGB888 without. A failed init, such as a width of 0, has to be expected by callers,
  // which test the result.
  return RefPtr<Texture2D>(createAutoreleasedBy<Texture2D>([&](Texture2D& t) {
    return t.initWithImageInfo(fullPath, static_cast<int>(header.width), static_cast<int>(header.height),
                               alpha ? Texture2D::PixelFormat::RGBA8888 : Texture2D::PixelFormat::RGB888, alpha);
  }));
}

Texture2D* TextureCache::addImage(const std::string& path) {
  const std::string fullPath = keyFor(path);
  if (fullPath.empty()) return nullptr;
  auto it = m_textures.find(fullPath);
  if (it != m_textures.end()) return it->second.get();
  const Data data = FileUtils::getInstance()->getDataFromFile(fullPath);
  PngHeader header;
  if (data.isNull() || !PngHeader::read(data.getBytes(), data.getSize(), header)) {
    reportUnread(fullPath, data);
    return nullptr;
  }
  RefPtr<Texture2D> texture = makeTexture(fullPath, header);
  if (!texture) return nullptr;
  // The map's reference keeps the texture alive after the local one ends, so the raw pointer
  // returned is good only while the entry stays or the caller holds its own reference.
  m_textures[fullPath] = texture;
  attachAlpha(*texture, fullPath);
  return texture.get();
}

void TextureCache::attachAlpha(Texture2D& texture, const std::string& fullPath) {
  const std::string& suffix = etc1Suffix();
  if (suffix.empty()) return;
  const std::string alphaPath = fullPath + suffix;
  FileUtils* files = FileUtils::getInstance();
  // Most images may have no alpha companion, so a missing one is passed over silently. With the
  // default suffix, "a.png" looks for "a.png@alpha".
  if (!files->isFileExist(alphaPath)) return;
  const Data data = files->getDataFromFile(alphaPath);
  PngHeader header;
  if (data.isNull() || !PngHeader::read(data.getBytes(), data.getSize(), header)) return;
  // Not cached on its own: it lives with its colour texture.
  if (RefPtr<Texture2D> alpha = makeTexture(alphaPath, header)) texture.setAlphaTexture(alpha.get());
}

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
  // The path as the caller wrote it, not the full path, becomes the key that unbindImageAsync must
  // be given.
  addImageAsync(path, std::move(callback), path);
}

void TextureCache::addImageAsync(const std::string& path, Callback callback, const std::string& callbackKey) {
  const std::string fullPath = keyFor(path);
  if (fullPath.empty()) {
    if (callback) callback(nullptr);
    return;
  }
  auto it = m_textures.find(fullPath);
  if (it != m_textures.end()) {
    // Holds the texture through the callback, which may itself remove it from the cache.
    RefPtr<Texture2D> keep = it->second;
    if (callback) callback(keep.get());
    return;
  }
  auto pending = m_pending.find(fullPath);
  if (pending != m_pending.end()) {
    pending->second.push_back(Waiter{std::move(callback), callbackKey});
    return;
  }
  // Registered before the task is queued, so finishAsync finds this waiter, and later requests for
  // the file join it instead of starting another read.
  m_pending[fullPath].push_back(Waiter{std::move(callback), callbackKey});

  auto result = std::make_shared<LoadResult>();
  std::weak_ptr<TextureCache*> self = m_self;
  const bool queued = AsyncTaskPool::getInstance()->enqueue(
      AsyncTaskPool::TaskType::TASK_IO,
      [result, fullPath] {
        // Works only on its captured path and result and never touches the cache's maps, which
        // belong to the main thread.
        const Data data = FileUtils::readWholeFile(fullPath);
        if (!data.isNull()) result->read = PngHeader::read(data.getBytes(), data.getSize(), result->header);
        if (!result->read) result->data = data;
      },
      [self, result, fullPath] {
        if (auto alive = self.lock()) (*alive)->finishAsync(fullPath, *result);
      });
  if (!queued) {
    // The loader is stopped: load here so that no waiter is left behind.
    LoadResult now;
    const Data data = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (!data.isNull()) now.read = PngHeader::read(data.getBytes(), data.getSize(), now.header);
    if (!now.read) now.data = data;
    // On this route the callbacks run before addImageAsync returns.
    finishAsync(fullPath, now);
  }
}

void TextureCache::finishAsync(const std::string& fullPath, const LoadResult& result) {
  RefPtr<Texture2D> texture;
  // The file may have been cached by addImage or addTexture during the read; that texture wins, so
  // users of one path don't end up with two.
  auto cached = m_textures.find(fullPath);
  if (cached != m_textures.end()) {
    texture = cached->second;
  } else if (result.read) {
    texture = makeTexture(fullPath, result.header);
    if (texture) {
      m_textures[fullPath] = texture;
      attachAlpha(*texture, fullPath);
    }
  } else {
    reportUnread(fullPath, result.data);
  }
  std::vector<Waiter> waiters;
  auto it = m_pending.find(fullPath);
  if (it != m_pending.end()) {
    // The list is taken out and its entry erased before any callback runs, because a callback may
    // start new loads and change m_pending. After a failed read, asking again from a callback thus
    // starts a fresh one.
    waiters.swap(it->second);
    m_pending.erase(it);
  }
  for (auto& w : waiters) {
    if (w.callback) w.callback(texture.get());
  }
}

void TextureCache::unbindImageAsync(const std::string& callbackKey) {
  for (auto& entry : m_pending) {
    for (auto& w : entry.second) {
      // Only the callback is cleared; the waiter and its entry stay, so the read still finishes
      // and later requests can still join it.
      if (w.key == callbackKey) w.callback = nullptr;
    }
  }
}

void TextureCache::unbindAllImageAsync() {
  for (auto& entry : m_pending) {
    for (auto& w : entry.second) w.callback = nullptr;
  }
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
  if (key.empty() || texture == nullptr) return;
  // The key is stored as given, without path resolution, and an existing entry under it is
  // replaced.
  m_textures[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = m_textures.find(key);
  if (it != m_textures.end()) return it->second.get();
  // Tried second, so a key from addTexture is found without asking the file system.
  const std::string fullPath = keyFor(key);
  if (fullPath.empty()) return nullptr;
  it = m_textures.find(fullPath);
  return it != m_textures.end() ? it->second.get() : nullptr;
}

std::string TextureCache::getTextureFilePath(const Texture2D* texture) const {
  for (const auto& entry : m_textures) {
    if (entry.second.get() == texture) return entry.first;
  }
  return {};
}

void TextureCache::removeTexture(const Texture2D* texture) {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (it->second.get() == texture) {
      // The scan goes on after a match, since addTexture can put one texture under several keys.
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  if (m_textures.erase(key) > 0) return;
  const std::string fullPath = keyFor(key);
  if (!fullPath.empty()) m_textures.erase(fullPath);
}

void TextureCache::removeUnusedTextures() {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    // A count of 1 is the map's own reference, so nobody else holds the texture.
    if (it->second->getReferenceCount() == 1) {
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

// Pending reads are not cancelled and still add their textures when they finish.
void TextureCache::removeAllTextures() { m_textures.clear(); }

}  // namespace tovix2d
