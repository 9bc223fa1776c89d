/*
 * Turns tile-map XML into a filled TMXMapInfo. parseFile loads the bytes and hands them to parse,
 * which runs a SAX parser whose events go to a TMXReader that writes straight into the map info.
 * Flags in the reader record which element is open, and so where properties, tiles and images
 * belong. The first problem the reader finds stops it from handling later events, and parse then
 * empties the half-filled result and keeps only the message.
 */
#include "tovix2d/2d/TMXMapInfo.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include <zlib.h>

#include "tovix2d/base/Base64.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/platform/SAXParser.h"

namespace tovix2d {

namespace {

using Attributes = std::unordered_map<std::string, std::string>;

// The array alternates names and values and ends with a null pointer; a null array gives an empty
// map.
Attributes toMap(const char** atts) {
  Attributes m;
  for (std::size_t i = 0; atts && atts[i] && atts[i + 1]; i += 2) m[atts[i]] = atts[i + 1];
  return m;
}

// A missing optional key succeeds and leaves `out` at the caller's default. A key that is present
// must be a number to its last character, so "12px", an empty value or one too large for a long
// fails, with `out` unchanged.
bool readInt(const Attributes& a, const char* key, long& out, bool required) {
  auto it = a.find(key);
  if (it == a.end()) return !required;
  const std::string& s = it->second;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE) return false;
  out = v;
  return true;
}

// Works like readInt with an optional key. The finite test also refuses "nan", "inf" and values
// that overflow, such as "1e99".
bool readFloat(const Attributes& a, const char* key, float& out) {
  auto it = a.find(key);
  if (it == a.end()) return true;
  char* end = nullptr;
  const float v = std::strtof(it->second.c_str(), &end);
  if (it->second.empty() || end != it->second.c_str() + it->second.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string attr(const Attributes& a, const char* key) {
  auto it = a.find(key);
  return it != a.end() ? it->second : std::string();
}

// Inflates zlib or gzip data into exactly `expected` bytes.
bool inflateExactly(const std::string& in, std::size_t expected, std::string& out) {
  out.assign(expected, '\0');
  z_stream s{};
  // 15 is the largest window; adding 32 lets zlib tell a zlib header from a gzip one, so the
  // caller need not pass on which of the two the file declared.
  if (inflateInit2(&s, 15 + 32) != Z_OK) return false;
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  s.avail_in = static_cast<uInt>(in.size());
  s.next_out = reinterpret_cast<Bytef*>(&out[0]);
  s.avail_out = static_cast<uInt>(expected);
  // With room for just `expected` bytes, a longer stream cannot reach Z_STREAM_END, and a shorter
  // one fails the total_out test. The output therefore never grows beyond what the layer's size
  // calls for.
  const int rc = inflate(&s, Z_FINISH);
  const bool ok = rc == Z_STREAM_END && s.total_out == expected;
  inflateEnd(&s);
  return ok;
}

}  // namespace

// Holds a reference to the map info it fills, so it must not outlive it. Each "in" flag is raised
// only after its entry has been appended, which is what makes the back() calls on the vectors
// valid.
class TMXReader : public SAXDelegator {
public:
  TMXReader(TMXMapInfo& info, std::string folder) : m_info(info), m_folder(std::move(folder)) {}

  void startElement(void*, const char* name, const char** atts) override {
    if (m_failed) return;
    const Attributes a = toMap(atts);
    const std::string element(name);
    if (element == "map") {
      readMap(a);
    } else if (element == "tileset") {
      readTileset(a);
    } else if (element == "image") {
      // Images outside a tileset are skipped; otherwise they would overwrite the source of the
      // last tileset read.
      if (!m_info.m_tilesets.empty() && m_inTileset) {
        TMXTilesetInfo& t = m_info.m_tilesets.back();
        t.sourceImage = m_folder + attr(a, "source");
        float w = 0, h = 0;
        if (!readFloat(a, "width", w) || !readFloat(a, "height", h) || w < 0 || h < 0) return fail("bad image size");
        t.imageSize = Size(w, h);
      }
    } else if (element == "layer") {
      readLayer(a);
    } else if (element == "data") {
      if (!m_inLayer) return fail("data outside a layer");
      m_encoding = attr(a, "encoding");
      m_compression = attr(a, "compression");
      if (!m_encoding.empty() && m_encoding != "csv" && m_encoding != "base64") return fail("unknown data encoding");
      if (!m_compression.empty() && m_compression != "zlib" && m_compression != "gzip") {
        return fail("unknown data compression");
      }
      if (!m_compression.empty() && m_encoding != "base64") return fail("compressed data must be base64");
      m_inData = true;
      m_text.clear();
    } else if (element == "tile") {
      // Tile elements count only inside data without an encoding; those that describe tiles of a
      // tileset are passed over.
      if (m_inData && m_encoding.empty()) {
        long gid = 0;
        if (!readInt(a, "gid", gid, true) || gid < 0 || gid > 0xFFFFFFFFL) return fail("bad tile gid");
        addTile(static_cast<std::uint32_t>(gid));
      }
    } else if (element == "objectgroup") {
      m_info.m_objectGroups.emplace_back();
      m_info.m_objectGroups.back().name = attr(a, "name");
      m_inGroup = true;
    } else if (element == "object") {
      if (!m_inGroup) return fail("object outside an object group");
      ValueMap object;
      // Attributes are stored as the text they had in the file, without conversion to numbers.
      for (const auto& kv : a) object[kv.first] = Value(kv.second);
      m_info.m_objectGroups.back().objects.push_back(Value(std::move(object)));
      m_inObject = true;
    } else if (element == "property") {
      const std::string key = attr(a, "name");
      if (key.empty()) return fail("property without a name");
      ValueMap* target = propertyTarget();
      if (target) (*target)[key] = Value(attr(a, "value"));
    }
  }

  void endElement(void*, const char* name) override {
    if (m_failed) return;
    const std::string element(name);
    if (element == "data") {
      m_inData = false;
      finishData();
    } else if (element == "layer") {
      // Checked when the layer closes rather than when its data does, so a layer with no data
      // element is refused too.
      if (m_inLayer && m_info.m_layers.back().tiles.size() != m_expectedTiles) fail("layer without all its tiles");
      m_inLayer = false;
    } else if (element == "tileset") {
      m_inTileset = false;
    } else if (element == "objectgroup") {
      m_inGroup = false;
    } else if (element == "object") {
      m_inObject = false;
    }
  }

  void textHandler(void*, const char* s, std::size_t len) override {
    if (m_failed || !m_inData) return;
    // A SAX parser may deliver one text in several pieces, so the limit applies to the sum. Twelve
    // characters per tile leave room for the longest CSV entry, "4294967295,", which takes 11.
    if (m_text.size() + len > TMXMapInfo::kMaxTiles * 12) return fail("tile data too long");
    m_text.append(s, len);
  }

  bool failed() const { return m_failed; }
  bool sawMap() const { return m_sawMap; }
  const std::string& error() const { return m_error; }

private:
  void fail(const char* what) {
    // Keeps the first message, the one nearest the cause.
    if (!m_failed) m_error = what;
    m_failed = true;
  }

  // Picks the innermost open element first: an object before its group, then layer, then tileset.
  // Null means that the property is dropped, as happens for tilesets.
  ValueMap* propertyTarget() {
    if (m_inObject && m_inGroup) {
      ValueMap& object = m_info.m_objectGroups.back().objects.back().asValueMap();
      return &object["properties"].asValueMap();
    }
    if (m_inGroup) return &m_info.m_objectGroups.back().properties;
    if (m_inLayer) return &m_info.m_layers.back().properties;
    if (m_inTileset) return nullptr;
    return &m_info.m_properties;
  }

  void readMap(const Attributes& a) {
    if (m_sawMap) return fail("second map element");
    m_sawMap = true;
    long w = 0, h = 0, tw = 0, th = 0;
    if (!readInt(a, "width", w, true) || !readInt(a, "height", h, true) || !readInt(a, "tilewidth", tw, true) ||
        !readInt(a, "tileheight", th, true)) {
      return fail("map without its sizes");
    }
    // Besides the limit per side there is one on the product: 2048 by 2048 is exactly kMaxTiles
    // and passes, while 4096 by 2048 is refused.
    if (w < 1 || h < 1 || tw < 1 || th < 1 || w > 65536 || h > 65536 || tw > 65536 || th > 65536 ||
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > TMXMapInfo::kMaxTiles) {
      return fail("map size out of range");
    }
    m_info.m_mapSize = Size(static_cast<float>(w), static_cast<float>(h));
    m_info.m_tileSize = Size(static_cast<float>(tw), static_cast<float>(th));
    const std::string o = attr(a, "orientation");
    if (o.empty() || o == "orthogonal") {
      m_info.m_orientation = TMXMapInfo::Orientation::ORTHOGONAL;
    } else if (o == "isometric") {
      m_info.m_orientation = TMXMapInfo::Orientation::ISOMETRIC;
    } else if (o == "hexagonal") {
      m_info.m_orientation = TMXMapInfo::Orientation::HEXAGONAL;
    } else if (o == "staggered") {
      m_info.m_orientation = TMXMapInfo::Orientation::STAGGERED;
    } else {
      fail("unknown orientation");
    }
  }

  void readTileset(const Attributes& a) {
    // The map must come first because its tile size is the fallback below.
    if (!m_sawMap) return fail("tileset outside the map");
    TMXTilesetInfo t;
    long firstGid = 1, tw = 0, th = 0;
    float spacing = 0, margin = 0;
    // 0x1FFFFFFF is the largest id that leaves the three top bits free for TMXLayer::kFlipFlags.
    if (!readInt(a, "firstgid", firstGid, false) || firstGid < 1 || firstGid > 0x1FFFFFFFL) return fail("bad firstgid");
    if (!readInt(a, "tilewidth", tw, false) || !readInt(a, "tileheight", th, false) || tw < 0 || th < 0) {
      return fail("bad tileset tile size");
    }
    if (!readFloat(a, "spacing", spacing) || !readFloat(a, "margin", margin)) return fail("bad tileset spacing");
    t.name = attr(a, "name");
    t.firstGid = static_cast<std::uint32_t>(firstGid);
    // The map's tile size replaces both sides if either is missing or 0, as when the element
    // carries only "firstgid" and "source".
    t.tileSize = tw > 0 && th > 0 ? Size(static_cast<float>(tw), static_cast<float>(th)) : m_info.m_tileSize;
    t.spacing = spacing;
    t.margin = margin;
    t.source = attr(a, "source");
    m_info.m_tilesets.push_back(std::move(t));
    m_inTileset = true;
  }

  void readLayer(const Attributes& a) {
    if (!m_sawMap) return fail("layer outside the map");
    TMXLayerInfo layer;
    long w = 0, h = 0;
    if (!readInt(a, "width", w, false) || !readInt(a, "height", h, false)) return fail("bad layer size");
    // A missing or zero side takes the map's, so this has to come before the range check.
    if (w == 0) w = static_cast<long>(m_info.m_mapSize.width);
    if (h == 0) h = static_cast<long>(m_info.m_mapSize.height);
    if (w < 1 || h < 1 || w > 65536 || h > 65536 ||
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > TMXMapInfo::kMaxTiles) {
      return fail("layer size out of range");
    }
    float opacity = 1.0f, ox = 0, oy = 0;
    long visible = 1;
    if (!readFloat(a, "opacity", opacity) || !readInt(a, "visible", visible, false) || !readFloat(a, "offsetx", ox) ||
        !readFloat(a, "offsety", oy)) {
      return fail("bad layer attribute");
    }
    layer.name = attr(a, "name");
    layer.layerSize = Size(static_cast<float>(w), static_cast<float>(h));
    // TMXLayer scales this by 255 into one byte; an opacity of 1.5 becomes 1 here and 255 there.
    layer.opacity = std::fmin(1.0f, std::fmax(0.0f, opacity));
    layer.visible = visible != 0;
    layer.offset = Vec2(ox, oy);
    // Sets the count that addTile, finishData and the check at the layer's end compare against. It
    // has passed the kMaxTiles test, which also bounds the reserve.
    m_expectedTiles = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    layer.tiles.reserve(m_expectedTiles);
    m_info.m_layers.push_back(std::move(layer));
    m_inLayer = true;
  }

  // Needs an open layer. The id is stored with its flip flags; TMXLayer::getTileGIDAt strips them
  // on reading.
  void addTile(std::uint32_t gid) {
    auto& tiles = m_info.m_layers.back().tiles;
    if (tiles.size() >= m_expectedTiles) return fail("more tiles than the layer holds");
    tiles.push_back(gid);
  }

  // Decodes the collected text once the data element closes. Without an encoding the tiles were
  // already added by their own elements, and the text is just dropped.
  void finishData() {
    if (m_encoding == "csv") {
      const char* p = m_text.c_str();
      // Runs of blanks and commas count as one separator, so "1,,2" yields two tiles and the gap
      // shows up only as a wrong tile count.
      while (*p && !m_failed) {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == ',') ++p;
        if (!*p) break;
        char* end = nullptr;
        errno = 0;
        const unsigned long long v = std::strtoull(p, &end, 10);
        // strtoull accepts a minus sign and wraps the value round, hence the separate test for
        // '-'.
        if (end == p || errno == ERANGE || v > 0xFFFFFFFFull || *p == '-') return fail("bad CSV tile");
        addTile(static_cast<std::uint32_t>(v));
        p = end;
      }
    } else if (m_encoding == "base64") {
      std::string bytes;
      if (!base64Decode(m_text, bytes)) return fail("bad base64 tile data");
      const std::size_t expected = m_expectedTiles * 4;
      if (!m_compression.empty()) {
        std::string inflated;
        if (!inflateExactly(bytes, expected, inflated)) return fail("bad compressed tile data");
        bytes.swap(inflated);
      }
      // Inflated data already has this length; the test matters for uncompressed base64.
      if (bytes.size() != expected) return fail("tile data of the wrong length");
      for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i);
        // Ids are stored low byte first: 05 00 00 80 gives 0x80000005, tile 5 with the top flag
        // set. Joining single bytes makes the result independent of the machine's byte order.
        addTile(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
      }
    }
    m_text.clear();
  }

  TMXMapInfo& m_info;
  std::string m_folder;
  std::string m_error;
  std::string m_text;
  std::string m_encoding;
  std::string m_compression;
  std::size_t m_expectedTiles = 0;
  bool m_failed = false;
  bool m_sawMap = false;
  bool m_inTileset = false;
  bool m_inLayer = false;
  bool m_inData = false;
  bool m_inGroup = false;
  bool m_inObject = false;
};

bool TMXMapInfo::parse(const char* data, std::size_t size, const std::string& resourcePath) {
  *this = TMXMapInfo();
  const std::size_t slash = resourcePath.find_last_of('/');
  // Keeps the trailing slash, so "maps/a.tmx" gives "maps/" and an image "t.png" becomes
  // "maps/t.png". A path without a slash gives an empty folder.
  TMXReader reader(*this, slash == std::string::npos ? std::string() : resourcePath.substr(0, slash + 1));
  SAXParser parser;
  parser.setDelegator(&reader);
  std::string error;
  // A parser error takes precedence over the reader's, and a missing map element is reported only
  // when neither failed.
  if (!parser.parse(data, size)) {
    error = parser.getLastError();
  } else if (reader.failed()) {
    error = reader.error();
  } else if (!reader.sawMap()) {
    error = "no map element";
  }
  if (!error.empty()) {
    *this = TMXMapInfo();
    // Must follow the reset, which clears m_error along with everything else; that is why the
    // message waits in a local.
    m_error = error;
    return false;
  }
  return true;
}

bool TMXMapInfo::parseFile(const std::string& tmxFile) {
  const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(tmxFile);
  const Data data = fullPath.empty() ? Data() : FileUtils::getInstance()->getDataFromFile(fullPath);
  if (data.isNull()) {
    *this = TMXMapInfo();
    m_error = "cannot read " + tmxFile;
    return false;
  }
  // Passes the resolved path, not the name asked for, so tileset images are located beside the
  // file actually read.
  return parse(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), fullPath);
}

}  // namespace tovix2d
