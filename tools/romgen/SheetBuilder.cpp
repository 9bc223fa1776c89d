// Sprite sheets: data/sample/texture_pack/[<area>/]<name>.json describes a texture of drawn
// shapes and its frames; it becomes 2D/texture_pack/[<area>/]<name>.png and the sheet's
// <name>.plist. A frame's "draw" list paints further shapes over it, each at its own "x", "y",
// "width" and "height" inside the frame, in order (a map picture's fields, roads and ponds).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Builders.h"
#include "JsonSource.h"
#include "PngWriter.h"
#include "SpriteSheetWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

// The digits are read as one number, so red ends up in the top byte and alpha in the lowest:
// "FF800080" is 0xFF800080 with alpha 0x80. The key can be changed for a second colour, such as a
// panel's "edge".
std::uint32_t colourOf(const json::Value& frame, const std::string& where, const char* key = "color") {
  const std::string k = key;
  if (!frame.HasMember(key) || !frame[key].IsString()) json::fail(where, "\"" + k + "\" wants \"RRGGBBAA\"");
  const std::string text = frame[key].GetString();
  // Checked before the conversion because std::stoul would also take a sign or a "0x" prefix, and
  // would stop quietly at the first character that is no hex digit.
  if (text.size() != 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    json::fail(where, "\"" + k + "\" wants \"RRGGBBAA\", not \"" + text + "\"");
  }
  return static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
}

// Scales only the alpha byte and keeps the colour bits: alpha 128 at coverage 0.5 becomes 64.
// Coverage must lie in 0 to 1, or the alpha would spill into the blue byte.
std::uint32_t withAlpha(std::uint32_t colour, float coverage) {
  const auto alpha = static_cast<std::uint32_t>(std::lround(static_cast<float>(colour & 0xFFu) * coverage));
  return (colour & 0xFFFFFF00u) | alpha;
}

// A framed panel: a rectangle with rounded corners of `radius`, its outer `border` pixels in
// the edge colour, the inside in the fill colour.
std::uint32_t panelPixel(float px, float py, float w, float h, float radius, float border, std::uint32_t fill,
                         std::uint32_t edge) {
  // Distance inside the rounded rectangle's outline (negative outside).
  const float qx = std::max(radius - px, px - (w - radius));
  // qx and qy tell how far the point lies beyond a corner circle's centre towards the outline.
  // Both are positive only in the four corner squares; with radius 8 and width 40, px 2.5 gives qx
  // 5.5 and px 20 gives -12.
  const float qy = std::max(radius - py, py - (h - radius));
  float inside;
  if (qx > 0.0f && qy > 0.0f) {
    // In a corner the outline is the arc, so the distance is measured from the circle's centre.
    inside = radius - std::hypot(qx, qy);
  } else {
    // Elsewhere the nearest straight side counts. A radius of 0 leads here for each pixel, giving
    // square corners.
    inside = std::min(std::min(px, w - px), std::min(py, h - py));
  }
  // The outermost pixel centres lie 0.5 inside a straight side and so get full coverage; only the
  // arcs are softened.
  const float shape = std::clamp(inside + 0.5f, 0.0f, 1.0f);
  // The same measure, taken from the border's inner line. With border 2, a pixel centre 1.5 inside
  // gives 0 and takes the edge colour, one 2.5 inside gives 1 and takes the fill.
  const float core = std::clamp(inside - border + 0.5f, 0.0f, 1.0f);
  const std::uint32_t colour = core >= 0.5f ? fill : edge;
  return withAlpha(colour, shape);
}

// For keys that must be present; callers with a fallback test HasMember first.
long long number(const json::Value& o, const char* key, const std::string& where, long long lo, long long hi) {
  if (!o.HasMember(key)) json::fail(where, std::string("\"") + key + "\" is missing");
  return json::integer(o[key], where + "." + key, lo, hi);
}

// Coverage (0 to 1) of a pixel centre by a shape in its frame, edges smoothed over a pixel.
float coverage(const std::string& shape, float px, float py, float w, float h, float outer, float inner) {
  if (shape == "fill") return 1.0f;
  const float d = std::hypot(px - w / 2.0f, py - h / 2.0f);
  // With outer 8, a centre at distance 7.5 is covered fully, at 8 by half and at 8.5 not at all.
  const float in = std::clamp(outer - d + 0.5f, 0.0f, 1.0f);
  if (shape == "disc") return in;
  // A ring is the disc minus its hole, so the lesser coverage wins. With inner 5 the hole's side
  // gives 0 at distance 4.5 and 1 at 5.5.
  return std::min(in, std::clamp(d - inner + 0.5f, 0.0f, 1.0f));
}

// The "draw" shapes of a frame at (fx, fy) of size (fw, fh), painted over its pixels.
void drawShapes(const json::Value& f, const std::string& at, long long fx, long long fy, long long fw, long long fh,
                std::uint32_t width, std::vector<std::uint32_t>& pixels) {
  if (!f.HasMember("draw")) return;
  const json::Value& shapes = json::list(f, "draw", at);
  for (rapidjson::SizeType i = 0; i < shapes.Size(); ++i) {
    const json::Value& d = shapes[i];
    const std::string where = at + " draw " + std::to_string(i);
    if (!d.IsObject()) json::fail(where, "wants an object");
    // The position is read first because it limits the size: in a frame 64 wide, x 50 leaves a
    // width of 1 to 14. This keeps a shape from painting over its frame's neighbours.
    const long long x = number(d, "x", where, 0, fw - 1);
    const long long y = number(d, "y", where, 0, fh - 1);
    const long long w = number(d, "width", where, 1, fw - x);
    const long long h = number(d, "height", where, 1, fh - y);
    const std::string shape = d.HasMember("shape") && d["shape"].IsString() ? d["shape"].GetString() : "fill";
    if (shape != "fill" && shape != "disc" && shape != "ring") json::fail(where, "\"shape\" is fill, disc or ring");
    // The default radius is half the shorter side in whole pixels: a 15 by 20 shape gets 7.
    const float outer = static_cast<float>(d.HasMember("outer") ? number(d, "outer", where, 0, 4096) : std::min(w, h) / 2);
    const float inner = static_cast<float>(d.HasMember("inner") ? number(d, "inner", where, 0, 4096) : 0);
    const std::uint32_t colour = colourOf(d, where);
    for (long long py = 0; py < h; ++py) {
      for (long long px = 0; px < w; ++px) {
        const float c = coverage(shape, static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f,
                                 static_cast<float>(w), static_cast<float>(h), outer, inner);
        // Three offsets add up: the frame in the sheet, the shape in the frame, the pixel in the
        // shape. The row length is the sheet's width, not the frame's.
        std::uint32_t& p = pixels[static_cast<std::size_t>((fy + y + py) * width + (fx + x + px))];
        // Coverage has gone into the alpha, so smoothed rims mix with what is already there, and a
        // later shape covers an earlier one.
        p = blendOver(p, withAlpha(colour, c));
      }
    }
  }
}

void buildSheet(const fs::path& json, const fs::path& target) {
  rapidjson::Document doc;
  // The path parameter and the namespace can share the name json, since a name before "::" is
  // looked up only among namespaces and types.
  json::load(json, doc);
  const std::string where = json.string();
  const auto width = static_cast<std::uint32_t>(number(doc, "width", where, 1, 4096));
  const auto height = static_cast<std::uint32_t>(number(doc, "height", where, 1, 4096));
  // Zero is transparent black, which is what stays wherever no frame is drawn.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
  const std::string name = json.stem().string();
  SpriteSheetWriter sheet(name + ".png");
  sheet.setTextureSize(static_cast<float>(width), static_cast<float>(height));
  const json::Value& frames = json::list(doc, "frames", where);
  for (rapidjson::SizeType i = 0; i < frames.Size(); ++i) {
    const json::Value& f = frames[i];
    const std::string at = where + " frame " + std::to_string(i);
    if (!f.IsObject() || !f.HasMember("name") || !f["name"].IsString()) json::fail(at, "wants an object with a \"name\"");
    // These bounds keep the whole frame inside the texture, and with it each index into pixels
    // computed below.
    const long long x = number(f, "x", at, 0, width - 1);
    const long long y = number(f, "y", at, 0, height - 1);
    const long long w = number(f, "width", at, 1, width - x);
    const long long h = number(f, "height", at, 1, height - y);
    const std::string shape = f.HasMember("shape") && f["shape"].IsString() ? f["shape"].GetString() : "fill";
    if (shape != "fill" && shape != "disc" && shape != "ring" && shape != "panel") {
      json::fail(at, "\"shape\" is fill, disc, ring or panel");
    }
    const float outer = static_cast<float>(f.HasMember("outer") ? number(f, "outer", at, 0, 4096) : std::min(w, h) / 2);
    const float inner = static_cast<float>(f.HasMember("inner") ? number(f, "inner", at, 0, 4096) : 0);
    const std::uint32_t colour = colourOf(f, at);
    const bool panel = shape == "panel";
    // Only a panel needs "edge"; the other shapes neither read it nor fail without it.
    const std::uint32_t edge = panel ? colourOf(f, at, "edge") : 0;
    // Half the shorter side is the limit, so that opposite corners do not run into each other; the
    // border below is held to the same limit.
    const float radius = static_cast<float>(panel && f.HasMember("radius") ? number(f, "radius", at, 0, std::min(w, h) / 2) : 0);
    const float border = static_cast<float>(panel && f.HasMember("border") ? number(f, "border", at, 0, std::min(w, h) / 2) : 0);
    for (long long py = 0; py < h; ++py) {
      for (long long px = 0; px < w; ++px) {
        const float cx = static_cast<float>(px) + 0.5f;
        const float cy = static_cast<float>(py) + 0.5f;
        // The frame's own shape replaces the pixels instead of blending, so a frame that overlaps
        // an earlier one overwrites it, transparent parts included.
        pixels[static_cast<std::size_t>((y + py) * width + (x + px))] =
            panel ? panelPixel(cx, cy, static_cast<float>(w), static_cast<float>(h), radius, border, colour, edge)
                  : withAlpha(colour, coverage(shape, cx, cy, static_cast<float>(w), static_cast<float>(h), outer, inner));
      }
    }
    // Has to follow the loop above, which would otherwise overwrite the shapes.
    drawShapes(f, at, x, y, w, h, width, pixels);
    SpriteSheetWriter::Frame frame;
    frame.name = f["name"].GetString();
    frame.x = static_cast<float>(x);
    frame.y = static_cast<float>(y);
    frame.width = static_cast<float>(w);
    frame.height = static_cast<float>(h);
    sheet.add(frame);
  }
  writeFile(target / (name + ".png"), writePng(width, height, pixels, true));
  const std::string plist = sheet.text();
  writeFile(target / (name + ".plist"), std::vector<unsigned char>(plist.begin(), plist.end()));
}

}  // namespace

// A source without a texture_pack folder is allowed and yields no sheets.
void buildSheets(const fs::path& source, const fs::path& out) {
  const fs::path root = source / "texture_pack";
  if (!fs::exists(root)) return;
  std::vector<fs::path> sources;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file() && e.path().extension() == ".json") sources.push_back(e.path());
  }
  // Directory iteration has no fixed order; sorting makes the sheets, and the first error
  // reported, come in the same order on each run.
  std::sort(sources.begin(), sources.end());
  for (const fs::path& json : sources) {
    // The subfolder is carried over, so equal file names in two areas do not collide:
    // town/map.json goes to 2D/texture_pack/town.
    buildSheet(json, out / "2D" / "texture_pack" / fs::relative(json.parent_path(), root));
  }
}

}  // namespace romgen
