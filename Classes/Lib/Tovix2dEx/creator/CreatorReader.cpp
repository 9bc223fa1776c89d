/*
 * Builds engine nodes from a binary scene file. The data is checked once and kept in m_data, and
 * tables are read from it in place. createTree() walks the node tables depth first: a create
 * method makes the engine object, its parse method applies the shared node fields through
 * parseNode() and then those of its kind, and buildTree() attaches the children. On the way,
 * animations go to the current animation manager and colliders to the reader's collider manager.
 * setup() comes before building, since it works out the offset that createTree() adds.
 */
#include "Tovix2dEx/creator/CreatorReader.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/creator/ColliderManager.h"
#include "Tovix2dEx/creator/CreatorPageView.h"
#include "Tovix2dEx/creator/RichtextStringVisitor.h"
#include "Tovix2dEx/creator/SceneFileCheck.h"
#include "tovix2d/2d/ClippingNode.h"
#include "tovix2d/2d/DrawNode.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/ParticleSystemQuad.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/2d/TMXTiledMap.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/platform/DataFileReport.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/platform/GLView.h"
#include "tovix2d/platform/SAXParser.h"
#include "tovix2d/renderer/TextureCache.h"
#include "tovix2d/ui/Button.h"
#include "tovix2d/ui/CheckBox.h"
#include "tovix2d/ui/EditBox.h"
#include "tovix2d/ui/ImageView.h"
#include "tovix2d/ui/LoadingBar.h"
#include "tovix2d/ui/RadioButton.h"
#include "tovix2d/ui/RadioButtonGroup.h"
#include "tovix2d/ui/RichText.h"
#include "tovix2d/ui/ScrollView.h"
#include "tovix2d/ui/Slider.h"
#include "tovix2d/ui/VideoPlayer.h"
#include "tovix2d/ui/WebView.h"

namespace creator {

namespace fb = creator::buffers;

// These structs are read in place from the file's bytes, so a change of their size would misread
// each field of that type.
static_assert(sizeof(fb::Point) == 8 && sizeof(fb::Extent) == 8, "scene-file point and extent");
static_assert(sizeof(fb::Color3) == 3 && sizeof(fb::Rectangle) == 16, "scene-file colour and rectangle");

// Used for labels of font type 2, whatever font name the file gives them.
const std::string CreatorReader::ttf_font_file = "2D/font/TBUDRGothicH.ttf";

namespace {

// 16-bit indices address at most 65536 vertices, four per tile.
constexpr double kMaxTiles = 65536 / 4;

tovix2d::Vec2 vec2(const fb::Point& p) { return tovix2d::Vec2(p.x(), p.y()); }
tovix2d::Size size(const fb::Extent& e) { return tovix2d::Size(e.width(), e.height()); }
tovix2d::Color3B color(const fb::Color3& c) { return tovix2d::Color3B(c.r(), c.g(), c.b()); }
tovix2d::Rect rect(const fb::Rectangle& r) { return tovix2d::Rect(r.x(), r.y(), r.width(), r.height()); }
std::string text(const flatbuffers::String* s) { return s != nullptr ? s->str() : std::string(); }

// An engine enumeration from a file's number; a number it does not have keeps the current one.
template <class E>
E enumOf(int value, int last, E current) {
  // The file's numbers must follow the order of the engine's enumeration, with last as its highest
  // value. With last = 3, a 2 is taken, while 7 or -1 keeps current.
  return value >= 0 && value <= last ? static_cast<E>(value) : current;
}

// Goes together with imageName(): both must be given the same flag, or a bare frame name would be
// looked up as a path.
tovix2d::ui::TextureResType kindOf(bool isSpriteFrame) {
  return isSpriteFrame ? tovix2d::ui::TextureResType::PLIST : tovix2d::ui::TextureResType::LOCAL;
}

// Frames are cached under their bare file names; files keep their paths.
std::string imageName(const std::string& path, bool isSpriteFrame) {
  return isSpriteFrame ? creator::CreatorReader::frameFileName(path) : path;
}

template <class T>
tovix2d::RefPtr<T> held(T* autoreleased) {
  // Takes a reference of its own, so the object outlives the autorelease pool for as long as the
  // pointer is kept. A null result of a create call gives an empty pointer, which the callers
  // test.
  return tovix2d::RefPtr<T>(autoreleased);
}

// On the app's native log, once per file, as every data file the game cannot read.
void log(const std::string& fileName, const std::string& what) { tovix2d::reportDataFile("creator", fileName, what); }

template <class Key, class Value>
void copyKeys(const flatbuffers::Vector<flatbuffers::Offset<Key>>* keys, std::vector<Value>& out) {
  // A property the clip does not animate has no list in the file, and its output stays empty.
  if (keys == nullptr) return;
  for (const Key* k : *keys) {
    Value v;
    v.time = k->frame();
    v.value = k->value();
    if (k->curveData() != nullptr) v.bezierPoints.assign(k->curveData()->begin(), k->curveData()->end());
    v.easingName = text(k->curveType());
    out.push_back(std::move(v));
  }
}

// Separate from copyKeys() because the file holds the value as a struct that must be converted.
// Each key needs its value; only the curve data and the easing name may be absent.
template <class Value>
void copyPointKeys(const flatbuffers::Vector<flatbuffers::Offset<fb::KeyFramePoint>>* keys, std::vector<Value>& out) {
  if (keys == nullptr) return;
  for (const fb::KeyFramePoint* k : *keys) {
    Value v;
    v.time = k->frame();
    v.value = vec2(*k->value());
    if (k->curveData() != nullptr) v.bezierPoints.assign(k->curveData()->begin(), k->curveData()->end());
    v.easingName = text(k->curveType());
    out.push_back(std::move(v));
  }
}

// The same as for points, with the three colour bytes converted to the engine's colour.
template <class Value>
void copyColorKeys(const flatbuffers::Vector<flatbuffers::Offset<fb::KeyFrameColor>>* keys, std::vector<Value>& out) {
  if (keys == nullptr) return;
  for (const fb::KeyFrameColor* k : *keys) {
    Value v;
    v.time = k->frame();
    v.value = color(*k->value());
    if (k->curveData() != nullptr) v.bezierPoints.assign(k->curveData()->begin(), k->curveData()->end());
    v.easingName = text(k->curveType());
    out.push_back(std::move(v));
  }
}

}  // namespace

CreatorReader* CreatorReader::createWithFilename(const std::string& fileName) {
  return createWithFilename(fileName, nullptr);
}

CreatorReader* CreatorReader::createWithFilename(const std::string& fileName, std::string* reason) {
  return tovix2d::createAutoreleasedBy<CreatorReader>([&](CreatorReader& r) {
    const bool loaded = r.initWithFilename(fileName);
    // A caller that takes the reason reports it (once, in the error it raises); else it is said here.
    if (!loaded && reason != nullptr) *reason = r.m_loadError;
    if (!loaded && reason == nullptr) log(fileName, r.m_loadError);
    return loaded;
  });
}

CreatorReader::CreatorReader()
    : m_animationManager(AnimationManager::create()),
      m_colliderManager(held(tovix2d::createAutoreleased<ColliderManager>())) {
  // Has to point at a manager before any tree is built, since parseNodeAnimation() uses it without
  // a test.
  m_currentManager = m_animationManager.get();
}

CreatorReader::~CreatorReader() = default;

bool CreatorReader::initWithFilename(const std::string& fileName) {
  tovix2d::FileUtils& files = *tovix2d::FileUtils::getInstance();
  const std::string fullPath = files.fullPathForFilename(fileName);
  if (fullPath.empty()) {
    // The reason stays in the reader until createWithFilename() hands it to the caller or logs it.
    m_loadError = "not found";
    return false;
  }
  // The resolved path is used for reading only; the reader keeps the name it was asked for.
  return initWithData(tovix2d::FileUtils::readWholeFile(fullPath), fileName);
}

// Nothing is stored until the check has passed, so after a failure on a new reader file() gives
// null and createTree() builds nothing. Data must come in this way, because the parse methods
// dereference many tables and lists without testing them.
bool CreatorReader::initWithData(tovix2d::Data data, const std::string& name) {
  std::string reason;
  if (!checkSceneFile(data.getBytes(), data.isNull() ? 0 : data.getSize(), reason)) {
    m_loadError = reason;
    return false;
  }
  // From here on the bytes belong to m_data, and file() reads them there, so the version can only
  // be read after the move.
  m_data = std::move(data);
  m_fileName = name;
  m_version = file()->version()->str();
  return true;
}

// The result points into m_data and is valid only as long as the reader keeps that buffer.
const fb::SceneFile* CreatorReader::file() const {
  return m_data.isNull() ? nullptr : fb::GetSceneFile(m_data.getBytes());
}

// Sets the design resolution and works out how far the layout must move to stay centred. Call it
// before building a tree: createTree() adds the offset as it then stands and does not move earlier
// trees.
void CreatorReader::setup() {
  const fb::SceneFile* scene = file();
  if (scene == nullptr) return;
  const fb::Extent* design = scene->designResolution();
  const bool fitWidth = scene->resolutionFitWidth();
  const bool fitHeight = scene->resolutionFitHeight();
  // Applies when the file asks to fit neither side; fitting both sides shows the whole layout.
  tovix2d::ResolutionPolicy policy = tovix2d::ResolutionPolicy::NO_BORDER;
  if (fitWidth && fitHeight) {
    policy = tovix2d::ResolutionPolicy::SHOW_ALL;
  } else if (fitHeight) {
    policy = tovix2d::ResolutionPolicy::FIXED_HEIGHT;
  } else if (fitWidth) {
    policy = tovix2d::ResolutionPolicy::FIXED_WIDTH;
  }
  tovix2d::GLView* view = tovix2d::Director::getInstance()->getOpenGLView();
  if (design == nullptr || view == nullptr) return;
  view->setDesignResolutionSize(design->width(), design->height(), policy);
  // Read back because the policy may have widened or heightened the design size. If a 960 by 640
  // layout ends up as 1136 by 640, the offset is (88, 0).
  const tovix2d::Size& now = view->getDesignResolutionSize();
  m_offset = tovix2d::Vec2((now.width - design->width()) / 2.0f, (now.height - design->height()) / 2.0f);
}

tovix2d::Node* CreatorReader::createTree(AnimationManager* manager) const {
  const fb::SceneFile* scene = file();
  if (scene == nullptr) return nullptr;
  // The parse methods have no manager parameter and find it in this member, so only one tree can
  // be built at a time with a reader. A null manager means the reader's own.
  m_currentManager = manager != nullptr ? manager : m_animationManager.get();
  tovix2d::RefPtr<tovix2d::Node> root;
  try {
    root = buildTree(scene->root());
  } catch (...) {
    // Put back on this way out as well, or a later tree would add its animations to a manager that
    // belongs to the earlier caller.
    m_currentManager = m_animationManager.get();
    throw;
  }
  m_currentManager = m_animationManager.get();
  if (!root) return nullptr;

  // No node kind of a scene file is a camera, so every root child is part of the layout.
  for (tovix2d::Node* c : root->getChildren()) c->setPosition(c->getPosition() + m_offset);
  for (tovix2d::Node* c : root->getChildren()) {
    if (c->getName() == "memo") {
      // Removing a child changes the list being walked, so the loop must end here. Only the first
      // child of that name goes.
      root->removeChild(c, true);
      break;
    }
  }
  // The local pointer gives up its reference on return. The extra one, handed to the autorelease
  // pool, keeps the tree alive until the caller adds or retains it.
  root->retain();
  root->autorelease();
  return root.get();
}

tovix2d::Node* CreatorReader::createTree() const { return createTree(m_animationManager.get()); }

tovix2d::Node* CreatorReader::getSceneGraph() const {
  // Has to come first: building the tree is what fills both managers.
  tovix2d::Node* root = createTree();
  if (root == nullptr) return nullptr;
  m_animationManager->playOnLoad();
  // One manager can be attached to one tree only; later graphs go without.
  if (m_colliderManager->getParent() == nullptr) root->addChild(m_colliderManager.get());
  if (m_animationManager->getParent() == nullptr) root->addChild(m_animationManager.get());
  // Started only after the tree is complete and the managers are attached. The caller must then
  // put the graph into the running scene, since colliders outside it are dropped at the next
  // collision update.
  m_colliderManager->start();
  return root;
}

// A node is created and parsed before its children are built. A kind that gives no node loses its
// whole subtree: the children are still built, but there is nothing to attach them to and they are
// let go.
tovix2d::RefPtr<tovix2d::Node> CreatorReader::buildTree(const fb::NodeTree* tree) const {
  tovix2d::RefPtr<tovix2d::Node> node = createByKind(tree);
  auto* button = dynamic_cast<tovix2d::ui::Button*>(node.get());
  for (const fb::NodeTree* childTree : *tree->children()) {
    tovix2d::RefPtr<tovix2d::Node> c = buildTree(childTree);
    if (!node || !c) continue;
    if (button != nullptr) {
      // Only a label can be a title; anything else under a button has no place to go.
      if (auto* label = dynamic_cast<tovix2d::Label*>(c.get())) button->setTitleLabel(label);
      continue;
    }
    // Attached before it is adjusted, because adjustPosition() finds the parent through the child.
    node->addChild(c.get());
    adjustPosition(c.get());
  }
  return node;
}

tovix2d::RefPtr<tovix2d::Node> CreatorReader::createByKind(const fb::NodeTree* tree) const {
  switch (tree->object_type()) {
    case fb::NodeObject::Node: return createNode(tree->object_as_Node());
    // A scene node becomes a plain node, so the finished tree can be added to a scene of the
    // caller's.
    case fb::NodeObject::SceneNode: return createNode(tree->object_as_SceneNode());
    case fb::NodeObject::Sprite: return createSprite(tree->object_as_Sprite());
    case fb::NodeObject::Label: return createLabel(tree->object_as_Label());
    case fb::NodeObject::Particle: return createParticle(tree->object_as_Particle());
    case fb::NodeObject::TileMap: return createTileMap(tree->object_as_TileMap());
    case fb::NodeObject::Button: return createButton(tree->object_as_Button());
    case fb::NodeObject::ProgressBar: return createProgressBar(tree->object_as_ProgressBar());
    case fb::NodeObject::ScrollView: return createScrollView(tree->object_as_ScrollView());
    case fb::NodeObject::EditBox: return createEditBox(tree->object_as_EditBox());
    case fb::NodeObject::RichText: return createRichText(tree->object_as_RichText());
    case fb::NodeObject::VideoPlayer: return createVideoPlayer(tree->object_as_VideoPlayer());
    case fb::NodeObject::WebView: return createWebView(tree->object_as_WebView());
    case fb::NodeObject::Slider: return createSlider(tree->object_as_Slider());
    case fb::NodeObject::Toggle: return createToggle(tree->object_as_Toggle());
    case fb::NodeObject::ToggleGroup: return createToggleGroup(tree->object_as_ToggleGroup());
    case fb::NodeObject::PageView: return createPageView(tree->object_as_PageView());
    case fb::NodeObject::Mask: return createMask(tree->object_as_Mask());
    case fb::NodeObject::DragonBones: return createArmatureDisplay(tree->object_as_DragonBones());
    case fb::NodeObject::NONE:
    case fb::NodeObject::Unbuilt10:
    case fb::NodeObject::Unbuilt13: return nullptr;
  }
  // Reached for a number outside the enumeration. The switch has no default, which lets a compiler
  // point out a kind that is added but not handled.
  return nullptr;
}

// The file counts positions from the parent's anchor point, the engine from the parent's lower
// left corner. Under a 200 by 100 parent with its anchor at (0.5, 0.5), a child at (0, 0) moves to
// (100, 50). The parent must have its size and anchor already, and a second call would shift the
// child again.
void CreatorReader::adjustPosition(tovix2d::Node* node) const {
  tovix2d::Node* parent = node->getParent();
  if (parent == nullptr || dynamic_cast<tovix2d::Scene*>(parent) != nullptr) return;
  const tovix2d::Vec2& anchor = parent->getAnchorPoint();
  const tovix2d::Size& content = parent->getContentSize();
  node->setPosition(node->getPosition() + tovix2d::Vec2(anchor.x * content.width, anchor.y * content.height));
}

void CreatorReader::parseNode(tovix2d::Node* node, const fb::Node* table) const {
  // The global z order decides the drawing order across the whole scene.
  node->setGlobalZOrder(table->globalZOrder());
  // Orders the node among its siblings. The optional fields below are applied only if the file has
  // them; otherwise the engine's value stays.
  node->setLocalZOrder(table->localZOrder());
  if (table->name() != nullptr) node->setName(table->name()->str());
  if (table->anchorPoint() != nullptr) node->setAnchorPoint(vec2(*table->anchorPoint()));
  if (table->color() != nullptr) node->setColor(color(*table->color()));
  node->setOpacity(table->opacity());
  node->setCascadeOpacityEnabled(table->cascadeOpacityEnabled());
  node->setOpacityModifyRGB(table->opacityModifyRGB());
  if (table->position() != nullptr) node->setPosition(vec2(*table->position()));
  // The engine has one rotation; the layout tool writes both skews equal to it.
  node->setRotation(table->rotationSkewX());
  node->setScaleX(table->scaleX());
  node->setScaleY(table->scaleY());
  node->setSkewX(table->skewX());
  node->setSkewY(table->skewY());
  node->setTag(table->tag());
  if (table->contentSize() != nullptr) node->setContentSize(size(*table->contentSize()));
  node->setVisible(table->visible());
  // Both keep a reference to the node itself, so later changes to it by the kind's own parse
  // method still count.
  parseNodeAnimation(node, table);
  parseColliders(node, table);
}

// Copies the clips out of the file into one AnimationInfo for this node. A node without animations
// adds nothing to the manager.
void CreatorReader::parseNodeAnimation(tovix2d::Node* node, const fb::Node* table) const {
  const fb::NodeAnimations* animations = table->animations();
  if (animations == nullptr) return;
  AnimationInfo info;
  info.target = node;
  info.playOnLoad = animations->playOnLoad();
  const flatbuffers::String* defaultClip = animations->defaultClip();
  for (const fb::ClipData* data : *animations->clips()) {
    tovix2d::RefPtr<AnimationClip> clip(AnimationClip::create());
    clip->setDuration(data->duration());
    clip->setSpeed(data->speed());
    clip->setSample(data->sample());
    clip->setName(data->name()->str());
    clip->setWrapMode(static_cast<AnimationClip::WrapMode>(data->wrapMode()));
    // The file names the default clip, and the name is matched as the clips are built. If no clip
    // bears it, defaultClip stays unset.
    if (defaultClip != nullptr && defaultClip->str() == clip->getName()) info.defaultClip = clip;
    for (const fb::ClipCurve* curve : *data->curves()) {
      const fb::CurveProperties* p = curve->properties();
      // A fresh set for each curve, so keys of one curve cannot run into the next. Properties
      // without keys stay as empty lists.
      AnimProperties properties;
      copyPointKeys(p->position(), properties.position);
      copyKeys(p->positionX(), properties.positionX);
      copyKeys(p->positionY(), properties.positionY);
      copyKeys(p->rotation(), properties.rotation);
      copyKeys(p->skewX(), properties.skewX);
      copyKeys(p->skewY(), properties.skewY);
      copyKeys(p->scaleX(), properties.scaleX);
      copyKeys(p->scaleY(), properties.scaleY);
      copyColorKeys(p->color(), properties.color);
      copyKeys(p->opacity(), properties.opacity);
      copyKeys(p->anchorX(), properties.anchorX);
      copyKeys(p->anchorY(), properties.anchorY);
      if (curve->path() != nullptr) properties.path = curve->path()->str();
      clip->addAnimProperties(properties);
    }
    info.clips.push_back(clip);
  }
  // This is the manager createTree() selected, which may be the caller's and not the reader's own.
  m_currentManager->addAnimation(info);
}

// Colliders go to the reader's collider manager even when createTree() was given another animation
// manager. All shapes of a node share its group, which picks their row and column in the collision
// matrix.
void CreatorReader::parseColliders(tovix2d::Node* node, const fb::Node* table) const {
  const auto* colliders = table->colliders();
  if (colliders == nullptr || colliders->size() == 0) return;
  const int group = table->groupIndex();
  for (const fb::ColliderData* c : *colliders) {
    const tovix2d::Vec2 offset = vec2(*c->offset());
    tovix2d::RefPtr<Collider> shape;
    switch (c->type()) {
      // The file's type numbers are 0 for a box, 1 for a polygon and 2 for a circle. A box needs
      // its size and a polygon its points; the offset is needed by each type.
      case 0:
        // adoptRef and not held(): an object from new already carries one reference, and a retain
        // on top of it would never be given back.
        shape = tovix2d::adoptRef<Collider>(new BoxCollider(node, group, offset, size(*c->size())));
        break;
      case 1: {
        std::vector<tovix2d::Vec2> points;
        for (const fb::Point* p : *c->points()) points.push_back(vec2(*p));
        shape = tovix2d::adoptRef<Collider>(new PolygonCollider(node, group, offset, std::move(points)));
        break;
      }
      case 2:
        shape = tovix2d::adoptRef<Collider>(new CircleCollider(node, group, offset, c->radius()));
        break;
      // An unknown type leaves shape empty and is passed over, while the node's other colliders
      // are still added.
      default:
        break;
    }
    if (shape) m_colliderManager->addCollider(shape.get());
  }
}

tovix2d::RefPtr<tovix2d::Node> CreatorReader::createNode(const fb::Node* table) const {
  tovix2d::RefPtr<tovix2d::Node> node = held(tovix2d::Node::create());
  if (node) parseNode(node.get(), table);
  return node;
}

tovix2d::RefPtr<tovix2d::Node> CreatorReader::createScene(const fb::Node* table) const {
  tovix2d::RefPtr<tovix2d::Node> scene = held<tovix2d::Node>(tovix2d::Scene::create());
  if (scene) parseScene(scene.get(), table);
  return scene;
}

void CreatorReader::parseScene(tovix2d::Node* /*scene*/, const fb::Node* /*table*/) const {}

// --- sprites ---

tovix2d::RefPtr<tovix2d::Sprite> CreatorReader::createSprite(const fb::Sprite* table) const {
  tovix2d::RefPtr<tovix2d::Sprite> sprite = held(tovix2d::Sprite::create());
  if (sprite) parseSprite(sprite.get(), table);
  return sprite;
}

void CreatorReader::parseSprite(tovix2d::Sprite* sprite, const fb::Sprite* table) const {
  tovix2d::SpriteFrameCache& cache = *tovix2d::SpriteFrameCache::getInstance();
  // Stays null when the sprite names no frame or the cache does not have it. The sliced and tiled
  // types below then leave the sprite as it is.
  tovix2d::SpriteFrame* frame = nullptr;
  if (table->spriteFrameName() != nullptr) {
    const std::string name = frameFileName(table->spriteFrameName()->str());
    frame = cache.getSpriteFrameByName(name);
    if (frame != nullptr) sprite->setSpriteFrame(name);
  }
  // Comes after the frame, because setting a frame gives the sprite the frame's size, which the
  // layout's content size must replace.
  parseNode(sprite, table->node());
  switch (table->spriteType()) {
    // The centre covers the whole image, so all of it stretches to the content size and no borders
    // are kept.
    case 0:
      sprite->setCenterRectNormalized(tovix2d::Rect(0.0f, 0.0f, 1.0f, 1.0f));
      break;
    case 1: {
      const std::string wanted = text(table->spriteFrameName());
      for (const fb::SpriteFrameEntry* entry : *file()->spriteFrames()) {
        if (entry->frameName()->str().find(wanted) == std::string::npos || entry->centerRect() == nullptr) continue;
        if (frame == nullptr) continue;
        // The file gives the rectangle in pixels. Setting it on the frame and reading it back
        // gives the engine's own units for the sprite. The frame is the cached one, so its centre
        // rectangle changes for other users of the frame too.
        frame->setCenterRectInPixels(rect(*entry->centerRect()));
        sprite->setCenterRect(frame->getCenterRect());
      }
      break;
    }
    case 2:
      // tileSprite() uses the frame without a test and fills the content size that parseNode() has
      // set, so both must be in place by now.
      if (frame != nullptr) tileSprite(sprite);
      break;
    default:
      break;
  }
  // Applied for every sprite type, after the frame and mesh are set, so that the file's factors
  // have the last word.
  sprite->setBlendFunc(tovix2d::BlendFunc{static_cast<unsigned int>(table->srcBlend()),
                                          static_cast<unsigned int>(table->dstBlend())});
}

// Fills the content size with copies of the frame in a single mesh, cutting the last column and
// row. Content of 250 by 100 with a tile of 100 by 100 gives across = 2.5 and down = 1, so 3
// columns, 1 row and a last column half a tile wide.
void CreatorReader::tileSprite(tovix2d::Sprite* sprite) const {
  tovix2d::SpriteFrame* frame = sprite->getSpriteFrame();
  const tovix2d::Size content = sprite->getContentSize();
  const tovix2d::Size tile = frame->getRectInPixels().size;
  // A side of 0 would divide by zero; such a frame stays a plain sprite.
  if (!(tile.width > 0.0f) || !(tile.height > 0.0f)) return;
  const double across = static_cast<double>(content.width) / tile.width;
  const double down = static_cast<double>(content.height) / tile.height;
  // Tested while still in double: a value that is not finite or is too large must not reach the
  // casts to int below. A grid of 128 by 128 tiles just fits the limit of 16384; 129 by 128 does
  // not, and the sprite stays untiled.
  if (!std::isfinite(across) || !std::isfinite(down) || across < 0.0 || down < 0.0 ||
      std::ceil(across) * std::ceil(down) > kMaxTiles) {
    return;
  }
  const int columns = static_cast<int>(std::ceil(across));
  const int rows = static_cast<int>(std::ceil(down));
  const float fracX = static_cast<float>(across - std::trunc(across));
  const float fracY = static_cast<float>(down - std::trunc(down));

  // The template quad is read while the sprite has the frame's own size, and the layout's size is
  // put back straight after. The tiles take colours and texture coordinates from the template;
  // their corner positions are replaced.
  sprite->setContentSize(frame->getOriginalSizeInPixels());
  const tovix2d::V3F_C4B_T2F_Quad tmpl = sprite->getQuad();
  sprite->setContentSize(content);

  tovix2d::PolygonInfo polygon;
  polygon.rect = frame->getRectInPixels();
  polygon.vertices.reserve(static_cast<std::size_t>(columns) * rows * 4);
  polygon.indices.reserve(static_cast<std::size_t>(columns) * rows * 6);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      tovix2d::V3F_C4B_T2F_Quad q = tmpl;
      // A tile is whole when the content reaches its far edge. With width 250 and tiles of 100,
      // columns 0 and 1 end at 100 and 200 and are whole; column 2 would end at 300, so it takes
      // fracX = 0.5 and ends at 250.
      const float fx = content.width >= tile.width * static_cast<float>(j + 1) ? 1.0f : fracX;
      const float fy = content.height >= tile.height * static_cast<float>(i + 1) ? 1.0f : fracY;
      const float x = static_cast<float>(j) * tile.width;
      const float y = static_cast<float>(i) * tile.height;
      q.bl.vertices = tovix2d::Vec3(x, y, 0.0f);
      q.br.vertices = tovix2d::Vec3(x + tile.width * fx, y, 0.0f);
      q.tl.vertices = tovix2d::Vec3(x, y + tile.height * fy, 0.0f);
      q.tr.vertices = tovix2d::Vec3(x + tile.width * fx, y + tile.height * fy, 0.0f);
      // A cut tile must show only part of the image, or the whole image would be squeezed into it.
      // With u running from 0.2 to 0.6 and fx = 0.5, the right side is set to 0.4.
      if (fx != 1.0f || fy != 1.0f) {
        const float p = q.bl.texCoords.u;
        const float v0 = q.bl.texCoords.v;
        // Both cut coordinates are worked out before the corners are overwritten, because they are
        // read from those same corners.
        const float u = p + fx * (q.br.texCoords.u - p);
        const float v = v0 + fy * (q.tl.texCoords.v - v0);
        q.br.texCoords = tovix2d::Tex2F(u, v0);
        q.tr.texCoords = tovix2d::Tex2F(u, v);
        q.tl.texCoords.v = v;
      }
      // Index of this tile's first vertex. The tile limit keeps it in 16 bits: the last possible
      // tile starts at 65532 and ends at 65535.
      const auto k = static_cast<unsigned short>(polygon.vertices.size());
      polygon.vertices.push_back(q.tl);
      polygon.vertices.push_back(q.bl);
      polygon.vertices.push_back(q.tr);
      polygon.vertices.push_back(q.br);
      // Two triangles for the four vertices just pushed: top left, bottom left, top right, then
      // bottom right, top right, bottom left. The numbers depend on the push order above.
      for (unsigned short n : {0, 1, 2, 3, 2, 1}) polygon.indices.push_back(static_cast<unsigned short>(k + n));
    }
  }
  sprite->setPolygonInfo(polygon);
}

// --- labels and text ---

tovix2d::RefPtr<tovix2d::Label> CreatorReader::createLabel(const fb::Label* table) const {
  const std::string labelText = table->labelText()->str();
  tovix2d::RefPtr<tovix2d::Label> label;
  // 0 is a system font, 1 a bitmap font and 2 the game's TrueType font. Any other number leaves
  // the label empty, and buildTree() then passes it over.
  switch (table->fontType()) {
    case 0:
      label = held(tovix2d::Label::createWithSystemFont(labelText, text(table->fontName()), table->fontSize(),
                                                        tovix2d::Size::ZERO, tovix2d::TextHAlignment::LEFT,
                                                        tovix2d::TextVAlignment::TOP));
      break;
    case 1:
      label = held(tovix2d::Label::createWithBMFont(text(table->fontName()), labelText, tovix2d::TextHAlignment::LEFT,
                                                    0.0f, tovix2d::Vec2::ZERO));
      // Set separately, as the create call for bitmap fonts is given no size.
      if (label) label->setBMFontSize(table->fontSize());
      break;
    case 2: {
      label = held(tovix2d::Label::create());
      if (!label) break;
      label->setString(labelText);
      label->setTTFConfig(tovix2d::TTFConfig(ttf_font_file, table->fontSize(), tovix2d::GlyphCollection::DYNAMIC,
                                             nullptr, false, 0, false, false, false, false));
      label->enableOutline(tovix2d::Color4B::BLACK, 2);
      break;
    }
    default:
      break;
  }
  // Alignment passed to the create calls is only a start; parseLabel() sets what the file asks
  // for.
  if (label) parseLabel(label.get(), table);
  return label;
}

void CreatorReader::parseLabel(tovix2d::Label* label, const fb::Label* table) const {
  parseNode(label, table->node());
  label->setVerticalAlignment(enumOf(table->verticalAlignment(), 2, label->getVerticalAlignment()));
  label->setHorizontalAlignment(enumOf(table->horizontalAlignment(), 2, label->getHorizontalAlignment()));
  // Must be set before boxed is worked out below, which reads the overflow back from the label. A
  // number out of range has then already fallen back to the label's own setting.
  label->setOverflow(enumOf(table->overflow(), 3, label->getOverflow()));
  label->enableWrap(table->enableWrap());
  // A label that clamps, shrinks, grows or wraps keeps to the box the layout gave it; without
  // one its box is the text's own.
  const fb::Node* node = table->node();
  const bool boxed = label->getOverflow() != tovix2d::Label::Overflow::NONE || table->enableWrap();
  if (boxed && node != nullptr && node->contentSize() != nullptr) {
    const tovix2d::Size box = size(*node->contentSize());
    // One side may be 0, as in a box of 300 by 0 that fixes only the width. A box of 0 by 0 is not
    // applied.
    if (box.width > 0.0f || box.height > 0.0f) label->setDimensions(box.width, box.height);
  }
}

tovix2d::RefPtr<tovix2d::ui::RichText> CreatorReader::createRichText(const fb::RichText* table) const {
  tovix2d::RefPtr<tovix2d::ui::RichText> richText = held(tovix2d::ui::RichText::create());
  if (richText) parseRichText(richText.get(), table);
  return richText;
}

void CreatorReader::parseRichText(tovix2d::ui::RichText* richText, const fb::RichText* table) const {
  parseNode(richText, table->node());
  richText->setFontSize(table->fontSize());
  if (table->fontFilename() != nullptr) richText->setFontFace(table->fontFilename()->str());
  if (table->text() != nullptr) {
    // A copy, because the intrusive parser works inside the buffer it is given and must not write
    // into the scene file's bytes.
    std::string markup = table->text()->str();
    RichtextStringVisitor visitor;
    tovix2d::SAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&visitor);
    parser.parseIntrusive(markup.data(), markup.size());
    // The visitor has collected the file's markup, rewritten, during the parse; the engine's rich
    // text is built from that output and not from the original text.
    richText->initWithXML(visitor.getOutput(), tovix2d::ValueMap(), nullptr);
  }
  // Only whether the width is above 0 matters here; the number itself is not handed on. The text
  // then keeps to the node's content size and no longer sizes itself.
  if (table->maxLineWidth() > 0.0f) richText->ignoreContentAdaptWithSize(false);
}

// --- particles and tile maps ---

tovix2d::RefPtr<tovix2d::ParticleSystemQuad> CreatorReader::createParticle(const fb::Particle* table) const {
  tovix2d::RefPtr<tovix2d::ParticleSystemQuad> particle =
      held(tovix2d::ParticleSystemQuad::create(table->particleFilename()->str()));
  if (particle) parseParticle(particle.get(), table);
  return particle;
}

void CreatorReader::parseParticle(tovix2d::ParticleSystemQuad* particle, const fb::Particle* table) const {
  parseNode(particle, table->node());
  if (table->texturePath() != nullptr) {
    // Replaces the texture the particle file brought along. If the image cannot be loaded, that
    // one stays.
    if (tovix2d::Texture2D* texture = tovix2d::TextureCache::getInstance()->addImage(table->texturePath()->str())) {
      particle->setTexture(texture);
    }
  }
}

tovix2d::RefPtr<tovix2d::TMXTiledMap> CreatorReader::createTileMap(const fb::TileMap* table) const {
  tovix2d::RefPtr<tovix2d::TMXTiledMap> map = held(tovix2d::TMXTiledMap::create(table->tmxFilename()->str()));
  if (map) parseTilemap(map.get(), table);
  return map;
}

void CreatorReader::parseTilemap(tovix2d::TMXTiledMap* map, const fb::TileMap* table) const {
  parseNode(map, table->node());
  const tovix2d::Size desired = size(*table->desiredContentSize());
  // Read after parseNode(), so it is the layout's size if the file gives one and the map's own
  // otherwise.
  const tovix2d::Size& content = map->getContentSize();
  // An empty map keeps its scale rather than taking an infinite one.
  if (content.width != 0.0f) map->setScaleX(desired.width / content.width * map->getScaleX());
  if (content.height != 0.0f) map->setScaleY(desired.height / content.height * map->getScaleY());
}

// --- widgets ---

tovix2d::RefPtr<tovix2d::ui::Button> CreatorReader::createButton(const fb::Button* table) const {
  tovix2d::RefPtr<tovix2d::ui::Button> button;
  // Only the normal frame decides which way the button is made. A missing pressed or disabled
  // frame is passed on as an empty name.
  if (table->spriteFrameNormal() != nullptr) {
    button = held(tovix2d::ui::Button::create(frameFileName(table->spriteFrameNormal()->str()),
                                              frameFileName(text(table->spriteFramePressed())),
                                              frameFileName(text(table->spriteFrameDisabled())),
                                              tovix2d::ui::TextureResType::PLIST));
  } else {
    button = held(tovix2d::ui::Button::create());
  }
  if (button) parseButton(button.get(), table);
  return button;
}

void CreatorReader::parseButton(tovix2d::ui::Button* button, const fb::Button* table) const {
  parseNode(button, table->node());
  button->ignoreContentAdaptWithSize(table->ignoreContentAdaptWithSize());
  // Transition 3 is the one that scales the button when pressed; the others need no setting here.
  // The file holds the full scale and the engine the part added to 1, so 1.2 in the file becomes
  // 0.2.
  if (table->transition() == 3) {
    button->setZoomScale(table->zoomScale() - 1.0f);
    button->setPressedActionEnabled(true);
  }
}

tovix2d::RefPtr<tovix2d::ui::LoadingBar> CreatorReader::createProgressBar(const fb::ProgressBar* table) const {
  tovix2d::RefPtr<tovix2d::ui::LoadingBar> bar = held(tovix2d::ui::LoadingBar::create());
  if (bar) parseProgressBar(bar.get(), table);
  return bar;
}

void CreatorReader::parseProgressBar(tovix2d::ui::LoadingBar* bar, const fb::ProgressBar* table) const {
  parseNode(bar, table->node());
  // The bar keeps the size the layout gave it and does not take that of the texture loaded next.
  bar->ignoreContentAdaptWithSize(false);
  if (table->barSpriteFile() != nullptr) {
    bar->loadTexture(table->barSpriteFile()->str(), tovix2d::ui::TextureResType::LOCAL);
  }
  bar->setPercent(table->percent());
  if (table->barType() == 1) bar->setScale9Enabled(true);
  if (table->backgroundSpriteFile() != nullptr) {
    if (tovix2d::Sprite* background = tovix2d::Sprite::create(table->backgroundSpriteFile()->str())) {
      background->setStretchEnabled(true);
      // The bar has its final size by now. The background is stretched to it from the lower left
      // corner and lies behind the bar through its z order of -1.
      background->setContentSize(bar->getContentSize());
      background->setAnchorPoint(tovix2d::Vec2(0.0f, 0.0f));
      bar->addChild(background, -1);
    }
  }
  if (table->reverse()) bar->setDirection(tovix2d::ui::LoadingBar::Direction::RIGHT);
}

tovix2d::RefPtr<tovix2d::ui::ScrollView> CreatorReader::createScrollView(const fb::ScrollView* table) const {
  tovix2d::RefPtr<tovix2d::ui::ScrollView> view = held(tovix2d::ui::ScrollView::create());
  if (view) parseScrollView(view.get(), table);
  return view;
}

void CreatorReader::parseScrollView(tovix2d::ui::ScrollView* view, const fb::ScrollView* table) const {
  parseNode(view, table->node());
  // The scale-9 flag and the colour count only together with an image, and the file must then hold
  // a colour.
  if (table->backgroundImage() != nullptr) {
    view->setBackGroundImage(frameFileName(table->backgroundImage()->str()), tovix2d::ui::TextureResType::PLIST);
    view->setBackGroundImageScale9Enabled(table->backgroundImageScale9Enabled());
    view->setBackGroundImageColor(color(*table->backgroundImageColor()));
  }
  view->setDirection(enumOf(table->direction(), 3, view->getDirection()));
  view->setBounceEnabled(table->bounceEnabled());
  // Has to precede the two jumps, whose percentages are taken from the size of the inner
  // container.
  view->setInnerContainerSize(size(*table->innerContainerSize()));
  // The vertical figure is the layout tool's own: anchor y 1 jumps to -99 %, 0 to 1 %.
  const tovix2d::Vec2 anchor = vec2(*table->node()->anchorPoint());
  // An anchor x of 0.5 jumps to 50 %. The anchor is read without a test, so a scroll view's node
  // must have one.
  view->jumpToPercentHorizontal(anchor.x * 100.0f);
  view->jumpToPercentVertical(1.0f - 100.0f * anchor.y);
}

tovix2d::RefPtr<tovix2d::ui::EditBox> CreatorReader::createEditBox(const fb::EditBox* table) const {
  // The box is made with its size and background, so here the node's content size is required,
  // although parseNode() treats it as optional.
  tovix2d::RefPtr<tovix2d::ui::EditBox> box =
      held(tovix2d::ui::EditBox::create(size(*table->node()->contentSize()), frameFileName(table->backgroundImage()->str()),
                                        tovix2d::ui::TextureResType::PLIST));
  if (box) parseEditBox(box.get(), table);
  return box;
}

void CreatorReader::parseEditBox(tovix2d::ui::EditBox* box, const fb::EditBox* table) const {
  parseNode(box, table->node());
  // A number beyond the given last value keeps what the new box has; the same holds for the two
  // settings below.
  box->setReturnType(enumOf(table->returnType(), 5, box->getReturnType()));
  box->setInputFlag(enumOf(table->inputFlag(), 5, box->getInputFlag()));
  box->setInputMode(enumOf(table->inputMode(), 6, box->getInputMode()));
  box->setFontSize(static_cast<float>(table->fontSize()));
  box->setFontColor(color(*table->fontColor()));
  box->setPlaceHolder(table->placeholder()->str());
  box->setPlaceholderFontSize(static_cast<float>(table->placeholderFontSize()));
  box->setPlaceholderFontColor(color(*table->placeholderFontColor()));
  // Set before the text, so the limit is already in force when the text goes in.
  box->setMaxLength(table->maxLength());
  box->setText(table->text()->str());
}

tovix2d::RefPtr<tovix2d::ui::VideoPlayer> CreatorReader::createVideoPlayer(const fb::VideoPlayer* table) const {
  tovix2d::RefPtr<tovix2d::ui::VideoPlayer> player = held(tovix2d::ui::VideoPlayer::create());
  if (player) parseVideoPlayer(player.get(), table);
  return player;
}

void CreatorReader::parseVideoPlayer(tovix2d::ui::VideoPlayer* player, const fb::VideoPlayer* table) const {
  parseNode(player, table->node());
  player->setFullScreenEnabled(table->fullScreenEnabled());
  player->setKeepAspectRatioEnabled(table->keepAspectRatioEnabled());
  // The same field holds a file name or a web address; the flag tells which.
  if (table->isLocal()) {
    player->setFileName(table->url()->str());
  } else {
    player->setURL(table->url()->str());
  }
}

tovix2d::RefPtr<tovix2d::ui::WebView> CreatorReader::createWebView(const fb::WebView* table) const {
  tovix2d::RefPtr<tovix2d::ui::WebView> view = held(tovix2d::ui::WebView::create());
  if (view) parseWebView(view.get(), table);
  return view;
}

void CreatorReader::parseWebView(tovix2d::ui::WebView* view, const fb::WebView* table) const {
  parseNode(view, table->node());
  if (table->url() != nullptr) view->loadURL(table->url()->str());
}

tovix2d::RefPtr<tovix2d::ui::Slider> CreatorReader::createSlider(const fb::Slider* table) const {
  tovix2d::RefPtr<tovix2d::ui::Slider> slider = held(tovix2d::ui::Slider::create());
  if (slider) parseSlider(slider.get(), table);
  return slider;
}

void CreatorReader::parseSlider(tovix2d::ui::Slider* slider, const fb::Slider* table) const {
  using tovix2d::ui::TextureResType;
  parseNode(slider, table->node());
  slider->setPercent(table->percent());
  slider->setMaxPercent(100);
  slider->setScale9Enabled(true);
  // Each texture is optional. With a bar texture the file must also give its inset size.
  if (table->barTexturePath() != nullptr) {
    slider->loadBarTexture(table->barTexturePath()->str(), TextureResType::LOCAL);
    const tovix2d::Size insets = size(*table->barCapInsetSize());
    slider->setCapInsetsBarRenderer(tovix2d::Rect(0.0f, 0.0f, insets.width, insets.height));
  }
  // Stays null without a normal ball texture, and the ball is then not scaled, since the scale is
  // worked out from that image.
  tovix2d::Sprite* normalBall = nullptr;
  if (table->normalTexturePath() != nullptr) {
    slider->loadBallTextureNormal(table->normalTexturePath()->str(), TextureResType::LOCAL);
    normalBall = slider->getBallNormalRenderer();
  }
  if (table->pressedTexturePath() != nullptr) {
    slider->loadBallTexturePressed(table->pressedTexturePath()->str(), TextureResType::LOCAL);
  }
  if (table->disabledTexturePath() != nullptr) {
    slider->loadBallTextureDisabled(table->disabledTexturePath()->str(), TextureResType::LOCAL);
  }
  slider->setUnifySizeEnabled(true);
  tovix2d::Node* ball = slider->getBallRenderer();
  if (normalBall != nullptr && ball != nullptr) {
    // ballSize is a size on screen, so it is turned into a scale of the image: 60 by 20 wanted
    // from an image of 40 by 40 gives 1.5 and 0.5.
    const tovix2d::Size image = normalBall->getContentSize();
    const tovix2d::Size wanted = size(*table->ballSize());
    // A ball image of no size keeps its scale.
    if (image.width != 0.0f && image.height != 0.0f) {
      ball->setScale(wanted.width / image.width, wanted.height / image.height);
    }
  }
}

tovix2d::RefPtr<tovix2d::ui::CheckBox> CreatorReader::createToggle(const fb::Toggle* table) const {
  tovix2d::RefPtr<tovix2d::ui::CheckBox> toggle = held(tovix2d::ui::CheckBox::create(
      text(table->backgroundFile()), text(table->checkMarkFile()), tovix2d::ui::TextureResType::LOCAL));
  if (toggle) parseToggle(toggle.get(), table);
  return toggle;
}

void CreatorReader::parseToggle(tovix2d::ui::CheckBox* toggle, const fb::Toggle* table) const {
  parseNode(toggle, table->node());
  toggle->setSelected(table->isChecked());
  toggle->setZoomScale(table->zoomScale());
  toggle->ignoreContentAdaptWithSize(false);
  // Comes after setSelected() above: a disabled toggle that asks for it ends up unchecked even if
  // the file marks it as checked.
  if (!table->interactable()) {
    toggle->setTouchEnabled(false);
    if (table->uncheckWhenDisabled()) toggle->setSelected(false);
  }
}

tovix2d::RefPtr<tovix2d::ui::RadioButtonGroup> CreatorReader::createToggleGroup(const fb::ToggleGroup* table) const {
  tovix2d::RefPtr<tovix2d::ui::RadioButtonGroup> group = held(tovix2d::ui::RadioButtonGroup::create());
  if (group) parseToggleGroup(group.get(), table);
  return group;
}

void CreatorReader::parseToggleGroup(tovix2d::ui::RadioButtonGroup* group, const fb::ToggleGroup* table) const {
  parseNode(group, table->node());
  if (table->allowSwitchOff()) group->setAllowedNoSelection(true);
  // The buttons come from the group's own list and not from the children of the tree, so they are
  // built here and not by buildTree().
  for (const fb::Toggle* t : *table->toggles()) {
    tovix2d::RefPtr<tovix2d::ui::RadioButton> button = held(tovix2d::ui::RadioButton::create(
        text(t->backgroundFile()), text(t->checkMarkFile()), tovix2d::ui::TextureResType::LOCAL));
    // A button that cannot be made is left out and the rest of the group is still built.
    if (!button) continue;
    parseNode(button.get(), t->node());
    button->setSelected(t->isChecked());
    if (!t->interactable()) {
      button->setTouchEnabled(false);
      if (t->uncheckWhenDisabled()) button->setSelected(false);
    }
    button->setZoomScale(t->zoomScale());
    button->ignoreContentAdaptWithSize(false);
    // Two separate ties: this one makes the button part of the group's selection, the next puts it
    // into the node tree. Without the second it would not be drawn.
    group->addRadioButton(button.get());
    group->addChild(button.get());
  }
}

tovix2d::RefPtr<tovix2d::ui::PageView> CreatorReader::createPageView(const fb::PageView* table) const {
  // Made as a CreatorPageView so that the pages keep the sizes parseNode() gives them below.
  tovix2d::RefPtr<tovix2d::ui::PageView> view = held<tovix2d::ui::PageView>(CreatorPageView::create());
  if (view) parsePageView(view.get(), table);
  return view;
}

void CreatorReader::parsePageView(tovix2d::ui::PageView* view, const fb::PageView* table) const {
  parseNode(view, table->node());
  view->setDirection(enumOf(table->direction(), 3, view->getDirection()));
  view->setInertiaScrollEnabled(table->inertia());
  view->setBounceEnabled(table->bounceEnabled());
  const fb::PageIndicator* indicator = table->indicator();
  // The indicator table itself must be present; a missing image in it means that no indicator is
  // shown.
  if (indicator->spriteFrame() != nullptr) {
    // Enabled first, because the settings after it act on the indicator this call creates.
    view->setIndicatorEnabled(true);
    view->setIndicatorIndexNodesTexture(imageName(indicator->spriteFrame()->str(), indicator->isSpriteFrame()),
                                        kindOf(indicator->isSpriteFrame()));
    view->setIndicatorSpaceBetweenIndexNodes(indicator->spacing());
    view->setIndicatorPositionAsAnchorPoint(vec2(*indicator->positionAnchor()));
  }
  for (const fb::PageData* page : *table->pages()) {
    tovix2d::RefPtr<tovix2d::ui::ImageView> image =
        held(tovix2d::ui::ImageView::create(imageName(page->texture()->str(), page->isSpriteFrame()),
                                            kindOf(page->isSpriteFrame())));
    if (!image) continue;
    // Gives the page its size before it is added, and the layout of the page view leaves that size
    // alone.
    parseNode(image.get(), page->node());
    image->setScale9Enabled(page->scale9Enabled());
    view->addPage(image.get());
  }
  const fb::PageBackground* background = table->background();
  // As with the indicator, the table is required and its image is optional.
  if (background->image() != nullptr) {
    view->setBackGroundImage(imageName(background->image()->str(), background->isSpriteFrame()),
                             kindOf(background->isSpriteFrame()));
    view->setBackGroundImageScale9Enabled(true);
  }
}

tovix2d::RefPtr<tovix2d::ClippingNode> CreatorReader::createMask(const fb::Mask* table) const {
  tovix2d::RefPtr<tovix2d::ClippingNode> mask = held(tovix2d::ClippingNode::create());
  if (mask) parseMask(mask.get(), table);
  return mask;
}

void CreatorReader::parseMask(tovix2d::ClippingNode* mask, const fb::Mask* table) const {
  parseNode(mask, table->node());
  mask->setInverted(table->inverted());
  // The stencil is fitted to this size, so the node's fields must have been parsed before.
  const tovix2d::Size content = mask->getContentSize();
  const float w = content.width;
  const float h = content.height;
  tovix2d::RefPtr<tovix2d::Node> stencil;
  if (table->maskType() == 0) {
    tovix2d::DrawNode* draw = tovix2d::DrawNode::create(2.0f);
    if (draw != nullptr) {
      // The four corners of the content box, starting at the lower left and going round
      // anticlockwise.
      const tovix2d::Vec2 corners[] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
      draw->drawPolygon(corners, 4, tovix2d::Color4F::WHITE, 1.0f, tovix2d::Color4F::WHITE);
    }
    stencil = draw;
  } else if (table->maskType() == 1) {
    tovix2d::DrawNode* draw = tovix2d::DrawNode::create(2.0f);
    if (draw != nullptr) {
      // Half the shorter side, so that the circle stays within the box: 200 by 100 gives a radius
      // of 50.
      const float r = std::min(w, h) / 2.0f;
      // A negative count becomes 0 and does not wrap round to a huge unsigned number.
      const unsigned int segments = table->segments() > 0 ? static_cast<unsigned int>(table->segments()) : 0u;
      draw->drawSolidCircle(tovix2d::Vec2(r, r), r, 6.2831855f, segments, tovix2d::Color4F::WHITE);
    }
    stencil = draw;
  } else {
    // Every other mask type is cut by an image, so the file must name a sprite frame for it. Only
    // here does the alpha threshold matter, since it decides which pixels of the image count.
    tovix2d::Sprite* sprite = tovix2d::Sprite::createWithSpriteFrameName(frameFileName(table->spriteFrame()->str()));
    if (sprite != nullptr) sprite->setContentSize(content);
    mask->setAlphaThreshold(table->alphaThreshold());
    stencil = sprite;
  }
  if (stencil) mask->setStencil(stencil.get());
}

tovix2d::RefPtr<tovix2d::Node> CreatorReader::createArmatureDisplay(const fb::DragonBones* /*table*/) const {
  // The engine has no skeletal 2D animation runtime: armatures build no node.
  return nullptr;
}

// --- paths ---

std::string CreatorReader::frameFileName(const std::string& path) {
  std::string name = path;
  std::replace(name.begin(), name.end(), '\\', '/');
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string CreatorReader::repairFileName(const std::string& path) {
  std::string name = path;
  std::replace(name.begin(), name.end(), '\\', '/');
  const std::size_t at = name.find("creator/");
  // Replaces the 7 letters of the folder name and leaves its slash, so "res\creator\a.png" becomes
  // "res/2D/a.png". The backslashes must be turned first, or the search would miss the folder.
  // Only the first match is changed.
  if (at != std::string::npos) name.replace(at, 7, "2D");
  return name;
}

}  // namespace creator
