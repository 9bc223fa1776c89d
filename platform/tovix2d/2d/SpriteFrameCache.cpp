/*
 * Turns property-list texture packs into named sprite frames and keeps them for lookup. Loading
 * from a file resolves its full path, parses it and hands the result with a texture to
 * addFramesFromDictionary, which reads the entries by the sheet's format number. Three tables
 * share the state: frames by name, aliases that point at frame names, and for a loaded file the
 * names it brought in. A file listed in the third table is not read again, so the methods that
 * remove frames have to drop sheet records as well.
 */
#include "tovix2d/2d/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "tovix2d/platform/DataFileReport.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/platform/PlistParser.h"
#include "tovix2d/renderer/TextureCache.h"

namespace tovix2d {

namespace {

// The holder is built on first use and may be empty: getInstance fills it and destroyInstance
// empties it, after which getInstance builds a new cache.
std::unique_ptr<SpriteFrameCache>& instanceSlot() {
  static std::unique_ptr<SpriteFrameCache> instance;
  return instance;
}

// Reads exactly `count` numbers from the sheet tools' "{{x,y},{w,h}}" forms.
bool readNumbers(const std::string& text, float* out, int count) {
  int found = 0;
  const char* p = text.c_str();
  while (*p) {
    const char c = *p;
    // Braces, commas and blanks are all skipped alike, so nesting is not checked:
    // "{{2,4},{30,40}}" and "2 4 30 40" both give 2, 4, 30, 40.
    if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t') {
      ++p;
      continue;
    }
    char* end = nullptr;
    const float v = std::strtof(p, &end);
    // The test for a full array comes before the write, so a fifth number where four are wanted
    // fails instead of running past out. Text that is no number, infinities and NaN fail too.
    if (end == p || !std::isfinite(v) || found == count) return false;
    out[found++] = v;
    p = end;
  }
  return found == count;
}

// Leaves out untouched on a missing key, malformed text or a negative width or height, so a caller
// can set its fallback before or after the call.
bool readRect(const ValueMap& dict, const char* key, Rect& out) {
  auto it = dict.find(key);
  if (it == dict.end()) return false;
  float v[4];
  if (!readNumbers(it->second.asString(), v, 4) || v[2] < 0 || v[3] < 0) return false;
  out = Rect(v[0], v[1], v[2], v[3]);
  return true;
}

bool readPoint(const ValueMap& dict, const char* key, Vec2& out) {
  auto it = dict.find(key);
  if (it == dict.end()) return false;
  float v[2];
  if (!readNumbers(it->second.asString(), v, 2)) return false;
  out = Vec2(v[0], v[1]);
  return true;
}

bool readSize(const ValueMap& dict, const char* key, Size& out) {
  Vec2 p;
  if (!readPoint(dict, key, p)) return false;
  // The sign is dropped rather than refused: "{-30,40}" is read as 30 x 40.
  out = Size(std::fabs(p.x), std::fabs(p.y));
  return true;
}

// Changes out only on success. The format 0 branch of readFrame relies on this to keep the
// defaults it sets for the optional keys.
bool readFloat(const ValueMap& dict, const char* key, float& out) {
  auto it = dict.find(key);
  if (it == dict.end()) return false;
  const float v = it->second.asFloat();
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

bool readFlag(const ValueMap& dict, const char* key) {
  auto it = dict.find(key);
  return it != dict.end() && it->second.asBool();
}

// Whitespace-separated integers; false for anything else.
bool readIntegers(const std::string& text, std::vector<long>& out) {
  out.clear();
  const char* p = text.c_str();
  while (*p) {
    if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') {
      ++p;
      continue;
    }
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    // strtol stops at the first character that is not part of an integer, so "1.5" yields 1 and
    // then fails here on ".5". Empty text succeeds with an empty list, which readPolygon refuses
    // by its own count checks.
    if (end == p) return false;
    out.push_back(v);
    p = end;
  }
  return true;
}

// Format 3 polygons: vertices in the untrimmed image (y down), their texture pixels and the
// triangles. A polygon that does not add up is left out and the frame stays a quad.
bool readPolygon(const ValueMap& dict, Texture2D* texture, const Size& sourceSize, PolygonInfo& out) {
  auto v = dict.find("vertices");
  auto uv = dict.find("verticesUV");
  auto tri = dict.find("triangles");
  if (v == dict.end() || uv == dict.end() || tri == dict.end() || texture == nullptr) return false;
  std::vector<long> xy, st, idx;
  if (!readIntegers(v->second.asString(), xy) || !readIntegers(uv->second.asString(), st) ||
      !readIntegers(tri->second.asString(), idx)) {
    return false;
  }
  const std::size_t count = xy.size() / 2;
  // Coordinates must come in pairs, with as many texture values as positions, and indices in
  // threes. The limit of 65535 vertices keeps the largest index within the unsigned short it is
  // cast to below.
  if (xy.size() % 2 != 0 || st.size() != xy.size() || count == 0 || count > 65535 || idx.empty() ||
      idx.size() % 3 != 0) {
    return false;
  }
  for (long i : idx) {
    // Runs before anything is built, so the cast to unsigned short further down cannot change an
    // index and each one names an existing vertex.
    if (i < 0 || static_cast<std::size_t>(i) >= count) return false;
  }
  const float tw = static_cast<float>(texture->getPixelsWide());
  const float th = static_cast<float>(texture->getPixelsHigh());
  PolygonInfo info;
  info.vertices.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    V3F_C4B_T2F& vert = info.vertices[i];
    // Turns y from down to up: in an image 100 high, a vertex at y 30 ends up at 70.
    vert.vertices = Vec3(static_cast<float>(xy[2 * i]), sourceSize.height - static_cast<float>(xy[2 * i + 1]), 0.0f);
    vert.colors = Color4B::WHITE;
    // Texture pixels become fractions of the whole picture, so pixel 64 of a picture 256 wide
    // gives 0.25. This y is not turned round.
    vert.texCoords = Tex2F(static_cast<float>(st[2 * i]) / tw, static_cast<float>(st[2 * i + 1]) / th);
  }
  info.indices.reserve(idx.size());
  for (long i : idx) info.indices.push_back(static_cast<unsigned short>(i));
  info.rect = Rect(0, 0, sourceSize.width, sourceSize.height);
  out = std::move(info);
  return true;
}

// Reads one entry into a frame, by the key names of its format. Only the main rectangle is
// required; a missing offset becomes zero and a missing original size the frame's own size. Null
// means the entry cannot be used, and the caller skips it.
RefPtr<SpriteFrame> readFrame(const ValueMap& dict, int format, Texture2D* texture, std::vector<std::string>& aliases) {
  Rect rect;
  Vec2 offset;
  Size original;
  bool rotated = false;
  switch (format) {
    case 0: {
      float x, y, w, h;
      if (!readFloat(dict, "x", x) || !readFloat(dict, "y", y) || !readFloat(dict, "width", w) ||
          !readFloat(dict, "height", h) || w < 0 || h < 0) {
        return nullptr;
      }
      rect = Rect(x, y, w, h);
      // The defaults must be in place before the reads, whose results are ignored: a key that is
      // missing or not finite leaves its default standing.
      float ox = 0, oy = 0, ow = w, oh = h;
      readFloat(dict, "offsetX", ox);
      readFloat(dict, "offsetY", oy);
      readFloat(dict, "originalWidth", ow);
      readFloat(dict, "originalHeight", oh);
      offset = Vec2(ox, oy);
      original = Size(std::fabs(ow), std::fabs(oh));
      break;
    }
    case 1:
    case 2: {
      if (!readRect(dict, "frame", rect)) return nullptr;
      if (!readPoint(dict, "offset", offset)) offset = Vec2::ZERO;
      if (!readSize(dict, "sourceSize", original)) original = rect.size;
      // Format 1 shares this branch but ignores a "rotated" key.
      rotated = format == 2 && readFlag(dict, "rotated");
      break;
    }
    case 3: {
      Rect textureRect;
      Size spriteSize;
      if (!readRect(dict, "textureRect", textureRect)) return nullptr;
      if (!readSize(dict, "spriteSize", spriteSize)) spriteSize = textureRect.size;
      // The position comes from textureRect but the size from spriteSize: "{{10,20},{32,42}}" with
      // "{30,40}" gives a rectangle at 10, 20 of 30 x 40.
      rect = Rect(textureRect.origin, spriteSize);
      if (!readPoint(dict, "spriteOffset", offset)) offset = Vec2::ZERO;
      if (!readSize(dict, "spriteSourceSize", original)) original = spriteSize;
      rotated = readFlag(dict, "textureRotated");
      auto a = dict.find("aliases");
      if (a != dict.end()) {
        for (const Value& alias : a->second.asValueVector()) {
          if (alias.getType() == Value::Type::STRING) aliases.push_back(alias.asString());
        }
      }
      break;
    }
    // An unknown format fails for each entry, so the sheet adds no frames and its loader answers
    // false.
    default: return nullptr;
  }
  RefPtr<SpriteFrame> frame(SpriteFrame::createWithTexture(texture, rect, rotated, offset, original));
  if (!frame) return nullptr;
  Vec2 anchor;
  if (readPoint(dict, "anchor", anchor)) frame->setAnchorPoint(anchor);
  if (format == 3) {
    PolygonInfo polygon;
    // A refused polygon does not fail the frame, which simply goes without one.
    if (readPolygon(dict, texture, original, polygon)) frame->setPolygonInfo(polygon);
  }
  return frame;
}

// A sheet the engine found but cannot read is said once (one whose frames are an empty list is
// a sheet still); false, as its loaders answer.
bool reportNoSheet(const std::string& fullPath, const ValueMap& sheet) {
  // A file that parsed to an empty map has no "frames" entry and is therefore reported; only an
  // empty "frames" map passes in silence.
  auto frames = sheet.find("frames");
  if (frames != sheet.end() && frames->second.getType() == Value::Type::MAP && frames->second.asValueMap().empty()) {
    return false;
  }
  reportDataFile("tovix2d", fullPath, "is no texture pack (no frames it can read; cut short or damaged)");
  return false;
}

// Takes the picture's name from the metadata, relative to the sheet's folder unless it starts with
// a slash. Without a name the sheet's own path gets the ending .png: "ui/menu.plist" leads to
// "ui/menu.png".
std::string sheetTexturePath(const std::string& plistFullPath, const ValueMap& sheet) {
  std::string textureName;
  auto meta = sheet.find("metadata");
  if (meta != sheet.end()) {
    const ValueMap& m = meta->second.asValueMap();
    auto t = m.find("textureFileName");
    if (t != m.end()) textureName = t->second.asString();
  }
  const std::size_t slash = plistFullPath.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : plistFullPath.substr(0, slash + 1);
  if (!textureName.empty()) return textureName[0] == '/' ? textureName : folder + textureName;
  const std::size_t dot = plistFullPath.find_last_of('.');
  // A dot before the last slash belongs to a folder, not to an ending: "res.v2/menu" becomes
  // "res.v2/menu.png", where cutting at the dot would give "res.png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plistFullPath + ".png";
  return plistFullPath.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new SpriteFrameCache());
  return slot.get();
}

// Pointers got from getInstance before this call must not be used after it.
void SpriteFrameCache::destroyInstance() { instanceSlot().reset(); }

SpriteFrameCache::SpriteFrameCache() = default;
SpriteFrameCache::~SpriteFrameCache() = default;

std::size_t SpriteFrameCache::addFramesFromDictionary(const ValueMap& sheet, Texture2D* texture,
                                                      std::vector<std::string>* names) {
  if (texture == nullptr) return 0;
  auto framesIt = sheet.find("frames");
  if (framesIt == sheet.end() || framesIt->second.getType() != Value::Type::MAP) return 0;
  // A sheet without metadata, or without a format in it, is read as format 0.
  int format = 0;
  auto meta = sheet.find("metadata");
  if (meta != sheet.end()) {
    const ValueMap& m = meta->second.asValueMap();
    auto f = m.find("format");
    if (f != m.end()) format = f->second.asInt();
  }
  std::size_t added = 0;
  for (const auto& entry : framesIt->second.asValueMap()) {
    if (entry.second.getType() != Value::Type::MAP) continue;
    std::vector<std::string> aliases;
    RefPtr<SpriteFrame> frame = readFrame(entry.second.asValueMap(), format, texture, aliases);
    if (!frame) continue;
    // A frame already stored under this name is replaced, so on a clash the sheet loaded last
    // wins. Aliases are entered only once their frame has been read, and lead to its name, not to
    // the object.
    m_frames[entry.first] = frame;
    for (const auto& alias : aliases) m_aliases[alias] = entry.first;
    if (names) names->push_back(entry.first);
    ++added;
  }
  return added;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
  if (fullPath.empty()) {
    if (!plist.empty()) reportDataFile("tovix2d", plist, "not found (a texture pack)");
    return false;
  }
  // The key is the resolved path, so two spellings that resolve to the same file count as one
  // sheet. This comes before parsing, which makes repeated calls cheap.
  if (m_sheets.count(fullPath)) return true;
  const ValueMap sheet = PlistParser::parseFile(fullPath);
  if (sheet.empty()) return reportNoSheet(fullPath, sheet);
  const std::string picture = sheetTexturePath(fullPath, sheet);
  Texture2D* texture = TextureCache::getInstance()->addImage(picture);
  if (texture == nullptr) {
    // One found but unreadable the texture cache says itself.
    if (!FileUtils::getInstance()->isFileExist(picture)) {
      reportDataFile("tovix2d", picture, "not found (the picture of " + dataFileName(fullPath) + ")");
    }
    return false;
  }
  std::vector<std::string> names;
  if (addFramesFromDictionary(sheet, texture, &names) == 0) return reportNoSheet(fullPath, sheet);
  // Recorded only after at least one frame got in; a failed load leaves no record and can be tried
  // again.
  m_sheets[fullPath] = std::move(names);
  return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName) {
  Texture2D* texture = TextureCache::getInstance()->addImage(textureFileName);
  if (texture == nullptr) return false;
  return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
  if (texture == nullptr) return false;
  const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
  if (fullPath.empty()) return false;
  // A sheet already recorded answers true without looking at the texture, so calling again with
  // another texture does not change its frames.
  if (m_sheets.count(fullPath)) return true;
  const ValueMap sheet = PlistParser::parseFile(fullPath);
  std::vector<std::string> names;
  if (addFramesFromDictionary(sheet, texture, &names) == 0) return reportNoSheet(fullPath, sheet);
  m_sheets[fullPath] = std::move(names);
  return true;
}

bool SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& plistContent, Texture2D* texture) {
  const ValueMap sheet = PlistParser::parseDictionary(plistContent.data(), plistContent.size());
  // Content has no path to record it under, hence no name list. removeSpriteFramesFromFile cannot
  // find these frames, and adding the same content again reads it again and replaces them.
  return addFramesFromDictionary(sheet, texture, nullptr) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& frameName) {
  if (frame == nullptr || frameName.empty()) return;
  m_frames[frameName] = frame;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
  return !fullPath.empty() && m_sheets.count(fullPath) > 0;
}

// A real frame name wins over an equal alias. An alias is followed one step, not through further
// aliases, and gives null when its frame is gone. The cache keeps its own reference, so a caller
// that needs the frame beyond its removal must hold one too.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = m_frames.find(name);
  if (it != m_frames.end()) return it->second.get();
  auto alias = m_aliases.find(name);
  if (alias == m_aliases.end()) return nullptr;
  it = m_frames.find(alias->second);
  return it != m_frames.end() ? it->second.get() : nullptr;
}

// Removes the frame together with the aliases that lead to it, so none is left pointing at
// nothing. It does not touch m_sheets; the callers bring that table up to date.
void SpriteFrameCache::forgetName(const std::string& name) {
  m_frames.erase(name);
  for (auto it = m_aliases.begin(); it != m_aliases.end();) {
    if (it->second == name) {
      it = m_aliases.erase(it);
    } else {
      ++it;
    }
  }
}

// The sheet records must go with the frames; if they stayed, loading a sheet again would answer
// true and bring nothing back.
void SpriteFrameCache::removeSpriteFrames() {
  m_frames.clear();
  m_aliases.clear();
  m_sheets.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  std::vector<std::string> unused;
  for (const auto& entry : m_frames) {
    // A count of one means that the cache is the only holder. Names are gathered first because
    // forgetName erases from the map this loop walks.
    if (entry.second->getReferenceCount() == 1) unused.push_back(entry.first);
  }
  for (const auto& name : unused) forgetName(name);
  // A sheet with frames gone counts as not loaded any more, so that it can be loaded again.
  for (auto it = m_sheets.begin(); it != m_sheets.end();) {
    // One missing frame is enough: if 3 of 10 were unused, the record goes while the other 7 stay
    // available, and loading the file again puts new frame objects in place of all 10.
    const bool complete = std::all_of(it->second.begin(), it->second.end(),
                                      [this](const std::string& n) { return m_frames.count(n) > 0; });
    if (complete) {
      ++it;
    } else {
      it = m_sheets.erase(it);
    }
  }
}

// Given an alias, this removes the frame behind it and thus its other aliases too, not just the
// one name.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto alias = m_aliases.find(name);
  // Must be a copy, since the next line may erase the entry that holds the string.
  const std::string target = alias != m_aliases.end() ? alias->second : name;
  if (alias != m_aliases.end()) m_aliases.erase(alias);
  forgetName(target);
  for (auto it = m_sheets.begin(); it != m_sheets.end();) {
    // A sheet that listed the frame is no longer complete and loses its record. Its other frames
    // stay in the cache, but removeSpriteFramesFromFile will no longer find them by that file.
    if (std::find(it->second.begin(), it->second.end(), target) != it->second.end()) {
      it = m_sheets.erase(it);
    } else {
      ++it;
    }
  }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
  auto it = m_sheets.find(fullPath);
  if (it == m_sheets.end()) return;
  // Moved out before the erase, which destroys the list inside the entry.
  const std::vector<std::string> names = std::move(it->second);
  m_sheets.erase(it);
  for (const auto& name : names) forgetName(name);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
  std::vector<std::string> names;
  for (const auto& entry : m_frames) {
    // getTexture may load a picture here, for a frame made from a file name whose texture was not
    // asked for before. The names are collected first since the removal below changes m_frames.
    if (entry.second->getTexture() == texture) names.push_back(entry.first);
  }
  for (const auto& name : names) removeSpriteFrameByName(name);
}

}  // namespace tovix2d
