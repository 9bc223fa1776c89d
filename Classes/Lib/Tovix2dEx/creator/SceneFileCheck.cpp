/*
 * Decides whether raw bytes can be used as a scene file, in stages that rely on each other. Size
 * limits come first, then the FlatBuffers verifier, then the design resolution, and last a
 * depth-first walk over the node tree. The walk follows required fields without null tests, so it
 * may run only after the verifier has accepted the buffer. It stops at the first node that breaks
 * a rule, and the reason for that node is handed back to the caller.
 */
#include "Tovix2dEx/creator/SceneFileCheck.h"

#include <cmath>

#include "Tovix2dEx/creator/SceneFile_generated.h"

namespace creator {

namespace {

namespace fb = creator::buffers;

// Far above any layout, far below the verifier's own limit.
constexpr std::size_t kMaxFileSize = std::size_t{1} << 30;

// Walks one verified file and keeps the text of the first failure. Fields tested against null here
// are those the format leaves optional but some kinds of node need.
class Check {
public:
  // Whether the file has a frame list is a fact about the whole file, so it is taken once and used
  // for each sprite.
  explicit Check(const fb::SceneFile& file) : m_hasSpriteFrames(file.spriteFrames() != nullptr) {}

  bool tree(const fb::NodeTree& t) {
    // The node is checked before its children, so a faulty parent is reported rather than a faulty
    // child.
    if (!object(t)) return false;
    for (const fb::NodeTree* c : *t.children()) {
      if (!tree(*c)) return false;
    }
    return true;
  }

  const std::string& reason() const { return m_reason; }

private:
  // Returns false so that a check can report and leave in one statement. A collider fault on a
  // node named Bar reads: node "Bar": box collider without size. Without a node or a name the
  // quoted part is left out.
  bool fail(const fb::Node* node, const char* what) {
    m_reason = "node";
    if (node != nullptr && node->name() != nullptr) m_reason += " \"" + node->name()->str() + "\"";
    m_reason += ": ";
    m_reason += what;
    return false;
  }

  // The part shared by all kinds of node. Having no collider list is fine; type 0 needs a size,
  // type 1 needs points, and other types pass untested.
  bool node(const fb::Node& n) {
    if (n.colliders() == nullptr) return true;
    for (const fb::ColliderData* c : *n.colliders()) {
      if (c->type() == 0 && c->size() == nullptr) return fail(&n, "box collider without size");
      if (c->type() == 1 && c->points() == nullptr) return fail(&n, "polygon collider without points");
    }
    return true;
  }

  bool object(const fb::NodeTree& t) {
    const fb::NodeObject type = t.object_type();
    // Must come before the switch, whose cases dereference the table without testing it.
    if (type != fb::NodeObject::NONE && t.object() == nullptr) return fail(nullptr, "node kind without its table");
    switch (type) {
      case fb::NodeObject::NONE:
        return true;
      case fb::NodeObject::Node:
      case fb::NodeObject::SceneNode:
      case fb::NodeObject::Unbuilt10:
      case fb::NodeObject::Unbuilt13:
        // object() is an untyped pointer, and these four kinds are all read as a plain Node table.
        return node(*static_cast<const fb::Node*>(t.object()));
      case fb::NodeObject::Sprite: {
        const auto& s = *t.object_as_Sprite();
        // Only type 1 depends on the frame list; other sprite types pass without it.
        if (s.spriteType() == 1 && !m_hasSpriteFrames) return fail(s.node(), "sliced sprite without the frame list");
        return node(*s.node());
      }
      case fb::NodeObject::Label: {
        const auto& l = *t.object_as_Label();
        // A label of font type 2 may leave the name out; every other type must have one.
        if (l.fontType() != 2 && l.fontName() == nullptr) return fail(l.node(), "label without fontName");
        return node(*l.node());
      }
      case fb::NodeObject::Particle: return node(*t.object_as_Particle()->node());
      case fb::NodeObject::TileMap: return node(*t.object_as_TileMap()->node());
      case fb::NodeObject::Button: return node(*t.object_as_Button()->node());
      case fb::NodeObject::ProgressBar: return node(*t.object_as_ProgressBar()->node());
      case fb::NodeObject::ScrollView: {
        const auto& s = *t.object_as_ScrollView();
        if (s.node()->anchorPoint() == nullptr) return fail(s.node(), "scroll view without anchorPoint");
        // The colour is required only together with a background image; a view without the image
        // passes.
        if (s.backgroundImage() != nullptr && s.backgroundImageColor() == nullptr) {
          return fail(s.node(), "scroll view background without backgroundImageColor");
        }
        return node(*s.node());
      }
      case fb::NodeObject::EditBox: {
        const auto& e = *t.object_as_EditBox();
        if (e.node()->contentSize() == nullptr) return fail(e.node(), "edit box without contentSize");
        return node(*e.node());
      }
      case fb::NodeObject::RichText: return node(*t.object_as_RichText()->node());
      case fb::NodeObject::VideoPlayer: return node(*t.object_as_VideoPlayer()->node());
      case fb::NodeObject::WebView: return node(*t.object_as_WebView()->node());
      case fb::NodeObject::Slider: {
        const auto& s = *t.object_as_Slider();
        // Bar and ball are tested separately: each needs its size only when its own texture path
        // is set.
        if (s.barTexturePath() != nullptr && s.barCapInsetSize() == nullptr) {
          return fail(s.node(), "slider bar without barCapInsetSize");
        }
        if (s.normalTexturePath() != nullptr && s.ballSize() == nullptr) return fail(s.node(), "slider ball without ballSize");
        return node(*s.node());
      }
      case fb::NodeObject::Toggle: return node(*t.object_as_Toggle()->node());
      case fb::NodeObject::ToggleGroup: {
        const auto& g = *t.object_as_ToggleGroup();
        // The toggles of a group are held in its own list, not among the children that tree()
        // walks, so their colliders are checked here. The pages of a page view are handled the
        // same way.
        for (const fb::Toggle* toggle : *g.toggles()) {
          if (!node(*toggle->node())) return false;
        }
        return node(*g.node());
      }
      case fb::NodeObject::PageView: {
        const auto& p = *t.object_as_PageView();
        // The anchor matters only for an indicator that has a sprite frame.
        if (p.indicator()->spriteFrame() != nullptr && p.indicator()->positionAnchor() == nullptr) {
          return fail(p.node(), "page indicator without positionAnchor");
        }
        for (const fb::PageData* page : *p.pages()) {
          if (!node(*page->node())) return false;
        }
        return node(*p.node());
      }
      case fb::NodeObject::Mask: {
        const auto& m = *t.object_as_Mask();
        // Types 0 and 1 need no image; any other type does.
        if (m.maskType() != 0 && m.maskType() != 1 && m.spriteFrame() == nullptr) {
          return fail(m.node(), "image mask without spriteFrame");
        }
        return node(*m.node());
      }
      case fb::NodeObject::DragonBones: {
        const auto& d = *t.object_as_DragonBones();
        // The names are required only when both paths are present; with one path or none the node
        // passes.
        if (d.boneDataPath() != nullptr && d.textureDataPath() != nullptr &&
            (d.boneDataName() == nullptr || d.armature() == nullptr)) {
          return fail(d.node(), "armature without boneDataName or armature");
        }
        return node(*d.node());
      }
    }
    // Kinds this reader does not know build no node.
    return true;
  }

  bool m_hasSpriteFrames;
  std::string m_reason;
};

}  // namespace

bool checkSceneFile(const std::uint8_t* bytes, std::size_t size, std::string& reason) {
  if (bytes == nullptr || size == 0) {
    reason = "no data (missing, unreadable or empty)";
    return false;
  }
  // Exactly 1 GiB is still accepted. The test stands before the verifier is built, which has a
  // size limit of its own.
  if (size > kMaxFileSize) {
    reason = "too large for a scene file";
    return false;
  }
  flatbuffers::Verifier verifier(bytes, size);
  if (!fb::VerifySceneFileBuffer(verifier)) {
    reason = "not a scene file, or a damaged one";
    return false;
  }
  const fb::SceneFile& file = *fb::GetSceneFile(bytes);
  // The design resolution may be absent. The finite test is needed beside the sign test because
  // NaN <= 0 is false, so NaN would otherwise pass as a size.
  if (const fb::Extent* design = file.designResolution()) {
    if (!std::isfinite(design->width()) || !std::isfinite(design->height()) || design->width() <= 0.0f ||
        design->height() <= 0.0f) {
      reason = "design resolution is not a size";
      return false;
    }
  }
  // From here on required fields can be followed, as the buffer has been verified. On success the
  // caller's reason is left untouched.
  Check check(file);
  if (!check.tree(*file.root())) {
    reason = check.reason();
    return false;
  }
  return true;
}

}  // namespace creator
