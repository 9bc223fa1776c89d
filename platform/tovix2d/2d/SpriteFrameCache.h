#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "tovix2d/2d/SpriteFrame.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Value.h"

namespace tovix2d {

// Sprite frames by name, most of them from sprite sheets: a property list whose "frames"
// dictionary maps frame names to their place in one texture (formats 0 to 3 of the sheet
// tools, with aliases and polygons in format 3) and whose "metadata" names that texture.
// A frame whose geometry cannot be read is skipped; the others of the sheet still load.
// Main thread only.
class SpriteFrameCache {
public:
  static SpriteFrameCache* getInstance();
  static void destroyInstance();

  // The texture is "metadata"/"textureFileName" beside the sheet, else the sheet's name with
  // ".png". False, and nothing added, when the sheet or its texture cannot be read or the
  // sheet has no frames. A sheet loaded before is not read again (true).
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
  bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
  // A sheet given as text; its frames are not tied to a file.
  bool addSpriteFramesWithFileContent(const std::string& plistContent, Texture2D* texture);
  void addSpriteFrame(SpriteFrame* frame, const std::string& frameName);

  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
  // By name or alias; none when unknown.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  std::size_t getSpriteFrameCount() const { return m_frames.size(); }

  void removeSpriteFrames();
  // Drops the frames that only the cache holds.
  void removeUnusedSpriteFrames();
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeSpriteFramesFromTexture(Texture2D* texture);

  SpriteFrameCache(const SpriteFrameCache&) = delete;
  SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;
  ~SpriteFrameCache();

private:
  SpriteFrameCache();
  // Answers the number of frames added.
  std::size_t addFramesFromDictionary(const ValueMap& sheet, Texture2D* texture, std::vector<std::string>* names);
  void forgetName(const std::string& name);

  std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
  std::unordered_map<std::string, std::string> m_aliases;
  // Full path of each loaded sheet to the names of its frames.
  std::unordered_map<std::string, std::vector<std::string>> m_sheets;
};

}  // namespace tovix2d
