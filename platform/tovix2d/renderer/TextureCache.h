#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tovix2d/base/RefPtr.h"
#include "tovix2d/renderer/Texture2D.h"

namespace tovix2d {

struct PngHeader;

// Textures by the full path of their image file. Images are PNG files; the stand-in reads
// only their header, which gives the size, so a file that is not a valid PNG gives no texture.
// Main thread only, except the file reads of addImageAsync, which run on the task pool.
class TextureCache {
public:
  using Callback = std::function<void(Texture2D*)>;

  static TextureCache* getInstance();
  static void destroyInstance();

  // The suffix of the alpha images of ETC1 textures; stored for the platform.
  static void setETC1AlphaFileSuffix(const std::string& suffix);
  static std::string getETC1AlphaFileSuffix();

  // The texture of an image file, read on first use; none when the file is missing or no PNG.
  Texture2D* addImage(const std::string& path);
  // The callback runs on the main thread: at once with the texture when it is cached, at once
  // without one when the file does not exist, otherwise in a later frame, once the task pool
  // has read the file. Requests for one file while it is being read share that read.
  void addImageAsync(const std::string& path, Callback callback);
  void addImageAsync(const std::string& path, Callback callback, const std::string& callbackKey);
  // Drops the callbacks of a pending read (of a path, or those given the key); the texture
  // still lands in the cache.
  void unbindImageAsync(const std::string& callbackKey);
  void unbindAllImageAsync();

  // Puts a texture made elsewhere under a key of its own.
  void addTexture(const std::string& key, Texture2D* texture);
  // By the key given to addTexture or by the path given to addImage (or its full path).
  Texture2D* getTextureForKey(const std::string& key) const;
  std::string getTextureFilePath(const Texture2D* texture) const;

  void removeTexture(const Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  // Drops the textures that only the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  std::size_t getCachedTextureCount() const { return m_textures.size(); }
  std::size_t getPendingLoadCount() const { return m_pending.size(); }

  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

private:
  struct Waiter {
    Callback callback;
    std::string key;
  };
  struct LoadResult;

  TextureCache();
  std::string keyFor(const std::string& path) const;
  void finishAsync(const std::string& fullPath, const LoadResult& result);
  static RefPtr<Texture2D> makeTexture(const std::string& fullPath, const PngHeader& header);
  // Gives a new texture the image of its path plus the alpha file suffix, when there is one.
  void attachAlpha(Texture2D& texture, const std::string& fullPath);

  std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
  std::unordered_map<std::string, std::vector<Waiter>> m_pending;
  // Completions that arrive after the cache was destroyed find this gone.
  std::shared_ptr<TextureCache*> m_self;
};

}  // namespace tovix2d
