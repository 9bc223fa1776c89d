/*
 * Converts between the game's message code and UTF-8, and does the node, sprite and action work
 * that screens share. Reading goes from a message's start address through the message engine,
 * which expands the code to UTF-16, and then to UTF-8; writing looks up each UTF-16 unit in the
 * response table and packs it into one to three bytes. The general sprite helpers ask the sprite
 * frame cache first and fall back to the image file functions. The functions keep no state of
 * their own: their lasting effects are on the nodes passed in and the actions started on them.
 */
#include "Corvane/Ui/Utils.h"

#include <cmath>
#include <limits>

#include "Base/Exception.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgData.h"
#include "Script/ResponseTbl.h"
#include "Tovix2dEx/Utility.h"
#include "Tovix2dEx/creator/CreatorReader.h"
#include "tovix2d/2d/ActionEase.h"
#include "tovix2d/2d/ActionInstant.h"
#include "tovix2d/2d/ActionInterval.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/StringUtils.h"

namespace Corvane {
namespace Ui {
namespace Utils {

namespace {

constexpr unsigned short kNoMojiId = 0xFFFF;
// Codes 1 to 230 are written as one byte. The next 256, 231 to 486, take a lead byte and an offset
// of 0 to 255, which is why the second limit is 230 + 256.
constexpr unsigned kOneByteCodeMax = 230;
constexpr unsigned kPageCodeMax = 486;
constexpr unsigned char kPageLead = 0xE0;
constexpr unsigned char kRawLead = 0xE4;
constexpr unsigned kActionIdMax = 511;

std::string name(unsigned char group, unsigned char file, int id) {
  // The id is narrowed to 16 bits, so it must lie in 0 to 65535 to reach its own message.
  return message(group, file, static_cast<unsigned short>(id));
}

std::string actionText(unsigned char group, int action) {
  // The cast lets one comparison refuse both ends: -1 becomes the largest unsigned value, far
  // above 511.
  if (static_cast<unsigned>(action) > kActionIdMax) return {};
  return name(group, 0, action);
}

constexpr float kSlideSeconds = 0.2f;
constexpr float kSlideRate = 3.0f;
// Four vertices a tile, named by 16-bit indices.
constexpr std::size_t kTileMax = (std::numeric_limits<unsigned short>::max() + 1u) / 4;

tovix2d::Label& labelOf(tovix2d::Node& node) { return VOP_REF_OF_THROW(dynamic_cast<tovix2d::Label*>(&node)); }

// Null when the frame is not cached, which is what sends createSprite and changeSprite on to the
// image file.
tovix2d::SpriteFrame* cachedFrame(const std::string& name) {
  return tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(creator::CreatorReader::frameFileName(name));
}

// Copies the image only; position, size, colour and name come from copyNodeParam, which cloneNode
// calls afterwards. The frame is set after the texture because it selects the part of the texture
// to show.
tovix2d::RefPtr<tovix2d::Sprite> cloneSprite(tovix2d::Sprite& src) {
  tovix2d::RefPtr<tovix2d::Sprite> copy(src.getTexture() != nullptr ? tovix2d::Sprite::createWithTexture(src.getTexture())
                                                                      : tovix2d::Sprite::create());
  if (tovix2d::SpriteFrame* frame = src.getSpriteFrame()) copy->setSpriteFrame(frame);
  return copy;
}

tovix2d::RefPtr<tovix2d::Label> cloneLabel(tovix2d::Label& src, bool copyLetterColors) {
  tovix2d::RefPtr<tovix2d::Label> copy(tovix2d::Label::create());
  // The text goes in before the letter colours, as the loop below asks the copy for its letters by
  // index.
  copy->setString(src.getString());
  copy->setAlignment(src.getHorizontalAlignment(), src.getVerticalAlignment());
  // A label of another kind keeps no TTF configuration worth applying: it has no font file.
  if (src.getLabelType() == tovix2d::Label::LabelType::TTF) copy->setTTFConfig(src.getTTFConfig());
  copy->setSystemFontName(src.getSystemFontName());
  copy->setSystemFontSize(src.getSystemFontSize());
  copy->setTextColor(src.getTextColor());
  copy->enableOutline(tovix2d::Color4B(src.getEffectColor()), static_cast<int>(src.getOutlineSize()));
  if (copyLetterColors) {
    for (int i = 0;; ++i) {
      tovix2d::Sprite* letter = copy->getLetter(i);
      // The copy decides where the loop ends: the first index without a letter stops it. The
      // source is tested separately, since it may have no letter at that index.
      if (letter == nullptr) break;
      if (tovix2d::Sprite* from = src.getLetter(i)) letter->setColor(from->getColor());
    }
  }
  return copy;
}

tovix2d::Sprite& addSpriteWith(tovix2d::Node& parent, const std::string& name, bool reuse, const std::string& childName,
                               tovix2d::Sprite& (*change)(tovix2d::Sprite&, const std::string&),
                               tovix2d::RefPtr<tovix2d::Sprite> (*create)(const std::string&)) {
  // The caller passes a matching pair of functions, one to change an image and one to create a
  // sprite. A reused sprite keeps its parent and position and only changes its image; without
  // reuse, a further sprite of the same name is added each time.
  if (reuse) {
    if (tovix2d::Sprite* found = Tovix2dEx::findChild<tovix2d::Sprite>(parent, childName)) return change(*found, name);
  }
  tovix2d::RefPtr<tovix2d::Sprite> sprite = create(name);
  sprite->setName(childName);
  const tovix2d::Size& size = sprite->getContentSize();
  // A sprite's anchor is its centre by default, so half its size puts the lower left corner on the
  // origin: a 100 x 40 image goes to (50, 20).
  sprite->setPosition(size.width / 2, size.height / 2);
  parent.addChild(sprite);
  return *sprite;
}

}  // namespace

std::string message(unsigned char group, unsigned char file, unsigned short number) {
  return mesToUtf8(GetMessageStartPoint(group, file, number));
}

std::string mesToUtf8(const unsigned char* text) {
  const std::u16string expanded = CreateAnalysisMessage(text, nullptr, true);
  const unsigned length = GetAnalysisLength(expanded.c_str());
  std::string utf8;
  // Only the length reported by the message engine is converted, not whatever the expanded string
  // may hold after it.
  tovix2d::StringUtils::UTF16ToUTF8(expanded.substr(0, length), utf8);
  return utf8;
}

void extractMessage(std::string& out, const unsigned char* text, int maxLength) {
  extractMessage(out, mesToUtf8(text), maxLength);
}

void extractMessage(std::string& out, const std::string& utf8, int maxLength) {
  std::u16string text;
  tovix2d::StringUtils::UTF8ToUTF16(utf8, text);
  // Zero and negative limits keep nothing. Without the test, -1 would turn into a huge size and
  // the text would not be cut at all.
  const std::size_t keep = maxLength > 0 ? static_cast<std::size_t>(maxLength) : 0;
  if (text.size() > keep) text.resize(keep);
  tovix2d::StringUtils::UTF16ToUTF8(text, out);
}

unsigned short getMojiId(char16_t c) {
  // A linear search that stops at the table's size or its end mark, whichever comes first. The
  // code is the index plus one, so the first entry has code 1 and 0 is never returned; if a
  // character is listed twice, the first entry wins.
  for (std::size_t i = 0; i < kResponseTblSize && ResponseTbl_utf16[i] != kResponseTblEnd; ++i) {
    if (ResponseTbl_utf16[i] == c) return static_cast<unsigned short>(i + 1);
  }
  return kNoMojiId;
}

std::vector<unsigned char> utf16toMes(const std::u16string& text) {
  std::vector<unsigned char> out;
  // Enough for the longest case: three bytes for each unit plus the two of the end code, so 11
  // bytes for 3 units.
  out.reserve(text.size() * 3 + 2);
  for (char16_t c : text) {
    const unsigned code = getMojiId(c);
    if (code == kNoMojiId) continue;
    if (code <= kOneByteCodeMax) {
      out.push_back(static_cast<unsigned char>(code));
    } else if (code <= kPageCodeMax) {
      out.push_back(kPageLead);
      // The offset counts from 231: code 231 gives E0 00, code 300 gives E0 45 and code 486 gives
      // E0 FF.
      out.push_back(static_cast<unsigned char>(code - (kOneByteCodeMax + 1)));
    } else {
      // Above 486 the bytes carry the UTF-16 unit itself, not its table code, high byte first:
      // U+3042 becomes E4 30 42. Being in the table is still required, as units without a code
      // were skipped above.
      out.push_back(kRawLead);
      out.push_back(static_cast<unsigned char>(c >> 8));
      out.push_back(static_cast<unsigned char>(c & 0xFF));
    }
  }
  // Written even for an empty text, because mesToUtf8 relies on an end code to find where a text
  // stops.
  out.push_back(0xE3);
  out.push_back(0x1B);
  return out;
}

std::vector<unsigned char> utf8toMes(const std::string& utf8) {
  std::u16string text;
  tovix2d::StringUtils::UTF8ToUTF16(utf8, text);
  return utf16toMes(text);
}

// In these getters the id is the message number itself, so the group and file numbers alone decide
// which list a text comes from. The two action getters go through actionText for its range check.
std::string getMonsterName(int kind) { return name(2, 0, kind); }
std::string getItemName(int item) { return name(3, 0, item); }
std::string getItemHelp(int item) { return name(10, 0, item); }
std::string getSkillName(int skill) { return name(6, 0, skill); }
std::string getTaiseiName(int tolerance) { return name(7, 0, tolerance); }
std::string getTokuseiName(int trait) { return name(8, 0, trait); }
std::string getTokuseiHelp(int trait) { return name(18, 1, trait); }
std::string getConditionName(int condition) { return name(4, 3, condition); }
std::string getActionName(int action) { return actionText(5, action); }
std::string getActionHelp(int action) { return actionText(9, action); }
std::string getTextQuestion2() { return message(4, 52, 16); }
std::string getTextQuestion4() { return message(4, 52, 17); }

tovix2d::Node* findNode(tovix2d::Node& root, const std::string& path) {
  const std::size_t slash = path.find('/');
  // Without a slash, find gives npos and substr takes the whole path, so the last part needs no
  // case of its own. For "a/b/c" this looks for "a" and then recurses from that node with "b/c".
  tovix2d::Node* found = Tovix2dEx::findChild<tovix2d::Node>(root, path.substr(0, slash));
  if (found == nullptr || slash == std::string::npos) return found;
  return findNode(*found, path.substr(slash + 1));
}

tovix2d::Label& setLabelNum(tovix2d::Node& node, int number) {
  tovix2d::Label& label = labelOf(node);
  label.setString(std::to_string(number));
  return label;
}

tovix2d::Label& setLabelColor(tovix2d::Node& node, const tovix2d::Color4B& color) {
  tovix2d::Label& label = labelOf(node);
  label.setTextColor(color);
  return label;
}

tovix2d::Label& setLabelOutlineColor(tovix2d::Node& node, const tovix2d::Color4B& color) {
  tovix2d::Label& label = labelOf(node);
  label.enableOutline(color, static_cast<int>(label.getOutlineSize()));
  return label;
}

void setCascadeColor(tovix2d::Node& node, const tovix2d::Color3B& color) {
  // The colour is written into each node rather than inherited, so the descendants' earlier
  // colours are lost.
  node.setColor(color);
  for (tovix2d::Node* child : node.getChildren()) setCascadeColor(*child, color);
}

void copyNodeParam(tovix2d::Node& dst, const tovix2d::Node& src) {
  dst.setPosition(src.getPosition());
  dst.setRotation(src.getRotation());
  // The two scales are copied separately because a node may be stretched in one direction only.
  // Properties not listed here, such as skew and local z-order, keep the target's values.
  dst.setScaleX(src.getScaleX());
  dst.setScaleY(src.getScaleY());
  dst.setAnchorPoint(src.getAnchorPoint());
  dst.setContentSize(src.getContentSize());
  dst.setColor(src.getColor());
  dst.setName(src.getName());
  dst.setVisible(src.isVisible());
  dst.setOpacity(src.getOpacity());
}

tovix2d::RefPtr<tovix2d::Node> cloneNode(tovix2d::Node& src, bool copyLetterColors) {
  // The top node is copied as a plain node whatever its type; the type tests below apply to its
  // children.
  tovix2d::RefPtr<tovix2d::Node> copy(tovix2d::Node::create());
  copyNodeParam(*copy, src);
  for (tovix2d::Node* child : src.getChildren()) {
    tovix2d::RefPtr<tovix2d::Node> c;
    if (auto* sprite = dynamic_cast<tovix2d::Sprite*>(child)) {
      c = cloneSprite(*sprite).get();
    } else if (auto* label = dynamic_cast<tovix2d::Label*>(child)) {
      c = cloneLabel(*label, copyLetterColors).get();
    } else {
      c = cloneNode(*child, copyLetterColors);
    }
    // Comes after the copy is made, because setting a sprite frame also sets a content size, which
    // the source's own size must replace.
    copyNodeParam(*c, *child);
    copy->addChild(c);
  }
  return copy;
}

tovix2d::RefPtr<tovix2d::Sprite> createSprite(const std::string& name) {
  if (tovix2d::SpriteFrame* frame = cachedFrame(name)) return tovix2d::Sprite::createWithSpriteFrame(frame);
  return createSpriteFromSingle(name);
}

tovix2d::Sprite& changeSprite(tovix2d::Sprite& sprite, const std::string& name) {
  // The cache is asked first because setting a frame by name needs one that is already there; both
  // calls derive the key with frameFileName.
  if (cachedFrame(name) != nullptr) {
    sprite.setSpriteFrame(creator::CreatorReader::frameFileName(name));
    return sprite;
  }
  return changeSpriteFromSingle(sprite, name);
}

// A file that cannot be read still gives a sprite (without an image), as the engine's empty
// sprite does, so callers need no test.
tovix2d::RefPtr<tovix2d::Sprite> createSpriteFromSingle(const std::string& file) {
  tovix2d::RefPtr<tovix2d::Sprite> sprite(tovix2d::Sprite::create(file));
  if (sprite == nullptr) sprite = tovix2d::Sprite::create();
  return sprite;
}

tovix2d::Sprite& changeSpriteFromSingle(tovix2d::Sprite& sprite, const std::string& file) {
  sprite.setTexture(file);
  return sprite;
}

tovix2d::Sprite& addSprite(tovix2d::Node& parent, const std::string& name, bool reuse, const std::string& childName) {
  return addSpriteWith(parent, name, reuse, childName, changeSprite, createSprite);
}

tovix2d::Sprite& addSpriteFromSingle(tovix2d::Node& parent, const std::string& file, bool reuse,
                                     const std::string& childName) {
  return addSpriteWith(parent, file, reuse, childName, changeSpriteFromSingle, createSpriteFromSingle);
}

// Builds one polygon out of a quad per tile, row by row from the lower left corner. A 64 x 64
// frame filling 150 x 64 needs ceil(150 / 64) = 3 columns and 1 row, the third column being cut.
void resizeTiledSprite(tovix2d::Sprite& sprite, const tovix2d::Size& size) {
  const tovix2d::SpriteFrame* frame = sprite.getSpriteFrame();
  if (frame == nullptr) return;
  const float tw = frame->getRect().size.width;
  const float th = frame->getRect().size.height;
  // Written as negated comparisons so that NaN is refused too. A width or height of 0 passes and
  // gives a polygon without tiles.
  if (!(tw > 0.0f) || !(th > 0.0f) || !(size.width >= 0.0f) || !(size.height >= 0.0f)) return;
  const double columns = std::ceil(size.width / tw);
  const double rows = std::ceil(size.height / th);
  // Tested in double before the casts to int, so a huge size is refused while its tile count can
  // still be represented. The limit is 65536 / 4 = 16384 tiles, whose last vertex has index 65535.
  if (columns * rows > static_cast<double>(kTileMax)) return;
  const int cx = static_cast<int>(columns);
  const int cy = static_cast<int>(rows);

  sprite.setContentSize(frame->getRect().size);
  // The model supplies the colours and texture coordinates of one whole tile; its corner positions
  // are replaced for each tile below.
  const tovix2d::V3F_C4B_T2F_Quad model = sprite.getQuad();
  sprite.setContentSize(size);
  const float ub = model.bl.texCoords.u;
  const float vb = model.bl.texCoords.v;
  const float ur = model.br.texCoords.u;
  const float vt = model.tl.texCoords.v;
  auto fraction = [](float whole, float tile, int index) {
    // A tile that fits entirely is settled here. For an exact multiple, such as 128 over tiles of
    // 64, the fractional part below would be 0 and the last tile would vanish. For 150 over 64,
    // tiles 0 and 1 give 1, and tile 2 gives 0.34375, which is 22 wide and ends at 150.
    if (whole >= tile * static_cast<float>(index + 1)) return 1.0f;
    const float f = whole / tile;
    return f - std::floor(f);
  };

  tovix2d::PolygonInfo polygon;
  polygon.rect = tovix2d::Rect(0.0f, 0.0f, size.width, size.height);
  polygon.vertices.reserve(static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy) * 4);
  polygon.indices.reserve(static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy) * 6);
  for (int i = 0; i < cy; ++i) {
    const float fy = fraction(size.height, th, i);
    for (int j = 0; j < cx; ++j) {
      const float fx = fraction(size.width, tw, j);
      tovix2d::V3F_C4B_T2F_Quad q = model;
      const float left = static_cast<float>(j) * tw;
      const float right = left + tw * fx;
      const float bottom = static_cast<float>(i) * th;
      const float top = bottom + th * fy;
      q.tl.vertices = tovix2d::Vec3(left, top, 0.0f);
      q.bl.vertices = tovix2d::Vec3(left, bottom, 0.0f);
      q.tr.vertices = tovix2d::Vec3(right, top, 0.0f);
      q.br.vertices = tovix2d::Vec3(right, bottom, 0.0f);
      // The texture is shortened by the same fraction as the quad, which cuts the image instead of
      // squeezing it. With u from 0.25 to 0.75 and fx 0.34375, the right edge moves to 0.421875.
      if (fx != 1.0f) {
        q.tr.texCoords.u = ub + fx * (ur - ub);
        q.br.texCoords.u = ub + fx * (ur - ub);
      }
      // Rows grow upwards, so the cut row is the top one: only the upper corners move and the
      // lower edge keeps its coordinate.
      if (fy != 1.0f) {
        q.tl.texCoords.v = vb + fy * (vt - vb);
        q.tr.texCoords.v = vb + fy * (vt - vb);
      }
      // Taken before the four corners are added, so it is the index of this tile's first vertex:
      // 0, 4, 8 and so on.
      const auto k = static_cast<unsigned short>(polygon.vertices.size());
      for (const tovix2d::V3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) polygon.vertices.push_back(*v);
      // These offsets depend on the push order above: 0 top left, 1 bottom left, 2 top right, 3
      // bottom right. They form two triangles that share the diagonal from bottom left to top
      // right and wind the same way.
      for (unsigned short n : {0, 1, 2, 3, 2, 1}) polygon.indices.push_back(static_cast<unsigned short>(k + n));
    }
  }
  sprite.setPolygonInfo(polygon);
}

tovix2d::Action* createActionSlide(tovix2d::Node& node, bool slideIn, const tovix2d::Vec2& offset) {
  const float visible = tovix2d::Director::getInstance()->getVisibleSize().width;
  const float own = node.getContentSize().width;
  // Half the visible width plus half the node's own: 640 and 200 give 420, enough to take a node
  // centred on the screen just past its edge. A node without a width counts as wide as the screen,
  // giving 640.
  const float d = visible / 2 + (own != 0.0f ? own : visible) / 2;
  tovix2d::ActionInterval* move = nullptr;
  if (slideIn) {
    // The node jumps to its start at once and then moves back by the same distance, so it ends at
    // its old position plus the offset. Repeated slide-ins add the offset again; sliding out does
    // not use it.
    node.setPosition(node.getPosition() + offset + tovix2d::Vec2(d, 0.0f));
    move = tovix2d::EaseOut::create(tovix2d::MoveBy::create(kSlideSeconds, tovix2d::Vec2(-d, 0.0f)), kSlideRate);
  } else {
    move = tovix2d::EaseIn::create(tovix2d::MoveBy::create(kSlideSeconds, tovix2d::Vec2(d, 0.0f)), kSlideRate);
  }
  return node.runAction(move);
}

tovix2d::Action* createActionFade(tovix2d::Node& node, float seconds, uint8_t opacity,
                                  const std::function<void()>& callback) {
  node.setCascadeOpacityEnabled(true);
  // Otherwise a blink still running would go on changing the opacity against this fade. It ends
  // the node's other actions too, a slide included.
  node.stopAllActions();
  tovix2d::FiniteTimeAction* fade = tovix2d::FadeTo::create(seconds, opacity);
  // The callback is a step of the sequence, so it is lost if the action is stopped before the fade
  // ends, for instance by another fade on the same node.
  if (callback) return node.runAction(tovix2d::Sequence::create(fade, tovix2d::CallFunc::create(callback)));
  return node.runAction(fade);
}

tovix2d::Action* createActionBlink(tovix2d::Node& node, float seconds1, uint8_t opacity1, float seconds2,
                                   uint8_t opacity2, bool cascade, bool stopOthers) {
  if (cascade) node.setCascadeOpacityEnabled(true);
  if (stopOthers) node.stopAllActions();
  // The first fade starts from the node's current opacity, so the first round can look different
  // from later ones. The action does not end by itself: it runs until it is stopped.
  return node.runAction(tovix2d::RepeatForever::create(
      tovix2d::Sequence::create(tovix2d::FadeTo::create(seconds1, opacity1), tovix2d::FadeTo::create(seconds2, opacity2))));
}

}  // namespace Utils
}  // namespace Ui
}  // namespace Corvane
