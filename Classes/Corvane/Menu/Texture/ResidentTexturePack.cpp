/*
 * Loads a fixed list of sprite sheets when the first pack is made and drops them when the last one
 * goes. Besides filling the engine's frame cache, it takes its own reference to each frame it
 * finds there, so the pictures survive even when the cache discards frames that nobody uses. The
 * use count and the held frames are shared by all instances, and instances made in between just
 * raise the count.
 */
#include "Corvane/Menu/Texture/ResidentTexturePack.h"

#include <vector>

#include "Base/Exception.h"
#include "tovix2d/2d/SpriteFrame.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Value.h"
#include "tovix2d/platform/PlistParser.h"

namespace Corvane {
namespace Menu {
namespace Texture {
namespace {

constexpr const char* kResidentSheets[] = {
    "2D/texture_pack/common_0.plist",         "2D/texture_pack/common_1.plist",
    "2D/texture_pack/common_2.plist",         "2D/texture_pack/common_3.plist",
    "2D/texture_pack/common_4.plist",         "2D/texture_pack/common_5.plist",
    "2D/texture_pack/common_6.plist",         "2D/texture_pack/common_7.plist",
    "2D/texture_pack/startup_ui_0.plist",     "2D/texture_pack/icon_monster_0.plist",
    "2D/texture_pack/icon_monster_1.plist",   "2D/texture_pack/icon_monster_2.plist",
    "2D/texture_pack/icon_monster_making_0.plist", "2D/texture_pack/icon_monster_making_1.plist",
    "2D/texture_pack/icon_monster_parts_0.plist",  "2D/texture_pack/menu_field_0.plist",
    "2D/texture_pack/menu_field_1.plist",     "2D/texture_pack/map_0.plist",
    "2D/texture_pack/battle_0.plist",
};
static_assert(std::size(kResidentSheets) == 19, "the resident sheets");

int s_useCount = 0;
// The frames held by the pack, released with it (not by name: a later sheet may reuse one).
std::vector<tovix2d::RefPtr<tovix2d::SpriteFrame>>& heldFrames() {
  static std::vector<tovix2d::RefPtr<tovix2d::SpriteFrame>> frames;
  return frames;
}

tovix2d::SpriteFrameCache& getSpriteFrameCache() {
  return ::refOfThrow(tovix2d::SpriteFrameCache::getInstance(), "tovix2d::SpriteFrameCache::getInstance()",
                      "ResidentTexturePack", 51, "getSpriteFrameCache");
}

}  // namespace

int ResidentTexturePack::useCount() { return s_useCount; }

ResidentTexturePack::ResidentTexturePack() {
  if (s_useCount > 0) {
    ++s_useCount;
    return;
  }
  tovix2d::SpriteFrameCache& cache = getSpriteFrameCache();
  for (const char* sheet : kResidentSheets) {
    // A sheet that cannot be read gives no frames; the others still load.
    cache.addSpriteFramesWithFile(sheet);
    // The sheet is parsed again here for its frame names, which are the keys of the "frames" map
    // and are needed to fetch the frames from the cache.
    const tovix2d::ValueMap dict = tovix2d::PlistParser::parseFile(sheet);
    const auto frames = dict.find("frames");
    if (frames == dict.end() || frames->second.getType() != tovix2d::Value::Type::MAP) continue;
    // The extra reference keeps the frames through the cache's purges of unused frames.
    for (const auto& entry : frames->second.asValueMap()) {
      if (tovix2d::SpriteFrame* frame = cache.getSpriteFrameByName(entry.first)) heldFrames().emplace_back(frame);
    }
  }
  // Counted only after loading: if an exception leaves the constructor, no destructor runs and the
  // count stays 0, so the next pack loads again.
  ++s_useCount;
}

ResidentTexturePack::~ResidentTexturePack() {
  if (s_useCount <= 0) return;
  if (--s_useCount > 0) return;
  // Tested for null here instead of going through getSpriteFrameCache, because an exception
  // leaving a destructor would end the program.
  tovix2d::SpriteFrameCache* cache = tovix2d::SpriteFrameCache::getInstance();
  if (cache != nullptr) {
    for (const char* sheet : kResidentSheets) cache->removeSpriteFramesFromFile(sheet);
  }
  // Runs even without a cache, so the pack's own references are given up in either case.
  heldFrames().clear();
}

}  // namespace Texture
}  // namespace Menu
}  // namespace Corvane
