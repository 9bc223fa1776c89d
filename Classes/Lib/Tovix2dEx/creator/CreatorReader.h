#pragma once

#include <string>

#include "Tovix2dEx/creator/SceneFile_generated.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Data.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec2.h"

namespace tovix2d {
class ClippingNode;
class Label;
class ParticleSystemQuad;
class Sprite;
class TMXTiledMap;
namespace ui {
class Button;
class CheckBox;
class EditBox;
class LoadingBar;
class PageView;
class RadioButtonGroup;
class RichText;
class ScrollView;
class Slider;
class VideoPlayer;
class WebView;
}  // namespace ui
}  // namespace tovix2d

namespace creator {

class AnimationManager;
class ColliderManager;

// Reads one scene file into memory once and builds new engine node trees from it on request,
// as often as asked; every tree is built straight from the file's bytes. A file is checked
// whole when it is loaded (a damaged or foreign one does not load), so building trusts it.
class CreatorReader : public tovix2d::Ref {
public:
  // TrueType labels use this font whatever the file names.
  static const std::string ttf_font_file;

  // A new reader handed to the autorelease pool; none when the file is missing or not a
  // scene file (the reason is logged with the name).
  static CreatorReader* createWithFilename(const std::string& fileName);
  // The same, with why the file did not load in *reason.
  static CreatorReader* createWithFilename(const std::string& fileName, std::string* reason);

  CreatorReader();
  ~CreatorReader() override;

  bool initWithFilename(const std::string& fileName);
  // The same over bytes already read; `name` is the file's name for the log.
  bool initWithData(tovix2d::Data data, const std::string& name);
  // Puts the view's design resolution in line with the file's and works out the offset that
  // keeps the layout centred.
  void setup();

  // The root of a new tree whose clips are registered with `manager`; handed to the
  // autorelease pool. None before a file was loaded.
  tovix2d::Node* createTree(AnimationManager* manager) const;
  tovix2d::Node* createTree() const;
  // A tree with the reader's own managers attached to its root, clips started, collider
  // tests running.
  tovix2d::Node* getSceneGraph() const;

  AnimationManager* getAnimationManager() const { return m_animationManager.get(); }
  ColliderManager* getColliderManager() const { return m_colliderManager.get(); }
  std::string getVersion() const { return m_version; }
  const tovix2d::Vec2& getCentringOffset() const { return m_offset; }

  // Positions in the file are relative to the parent's anchor point.
  void adjustPosition(tovix2d::Node* node) const;

  void parseNode(tovix2d::Node* node, const buffers::Node* table) const;
  void parseNodeAnimation(tovix2d::Node* node, const buffers::Node* table) const;
  void parseColliders(tovix2d::Node* node, const buffers::Node* table) const;

  tovix2d::RefPtr<tovix2d::Node> createNode(const buffers::Node* table) const;
  tovix2d::RefPtr<tovix2d::Sprite> createSprite(const buffers::Sprite* table) const;
  void parseSprite(tovix2d::Sprite* sprite, const buffers::Sprite* table) const;
  tovix2d::RefPtr<tovix2d::Label> createLabel(const buffers::Label* table) const;
  void parseLabel(tovix2d::Label* label, const buffers::Label* table) const;
  tovix2d::RefPtr<tovix2d::ui::RichText> createRichText(const buffers::RichText* table) const;
  void parseRichText(tovix2d::ui::RichText* richText, const buffers::RichText* table) const;
  tovix2d::RefPtr<tovix2d::ParticleSystemQuad> createParticle(const buffers::Particle* table) const;
  void parseParticle(tovix2d::ParticleSystemQuad* particle, const buffers::Particle* table) const;
  tovix2d::RefPtr<tovix2d::TMXTiledMap> createTileMap(const buffers::TileMap* table) const;
  void parseTilemap(tovix2d::TMXTiledMap* map, const buffers::TileMap* table) const;
  tovix2d::RefPtr<tovix2d::ui::Button> createButton(const buffers::Button* table) const;
  void parseButton(tovix2d::ui::Button* button, const buffers::Button* table) const;
  tovix2d::RefPtr<tovix2d::ui::LoadingBar> createProgressBar(const buffers::ProgressBar* table) const;
  void parseProgressBar(tovix2d::ui::LoadingBar* bar, const buffers::ProgressBar* table) const;
  tovix2d::RefPtr<tovix2d::ui::ScrollView> createScrollView(const buffers::ScrollView* table) const;
  void parseScrollView(tovix2d::ui::ScrollView* view, const buffers::ScrollView* table) const;
  tovix2d::RefPtr<tovix2d::ui::EditBox> createEditBox(const buffers::EditBox* table) const;
  void parseEditBox(tovix2d::ui::EditBox* box, const buffers::EditBox* table) const;
  tovix2d::RefPtr<tovix2d::ui::VideoPlayer> createVideoPlayer(const buffers::VideoPlayer* table) const;
  void parseVideoPlayer(tovix2d::ui::VideoPlayer* player, const buffers::VideoPlayer* table) const;
  tovix2d::RefPtr<tovix2d::ui::WebView> createWebView(const buffers::WebView* table) const;
  void parseWebView(tovix2d::ui::WebView* view, const buffers::WebView* table) const;
  tovix2d::RefPtr<tovix2d::ui::Slider> createSlider(const buffers::Slider* table) const;
  void parseSlider(tovix2d::ui::Slider* slider, const buffers::Slider* table) const;
  tovix2d::RefPtr<tovix2d::ui::CheckBox> createToggle(const buffers::Toggle* table) const;
  void parseToggle(tovix2d::ui::CheckBox* toggle, const buffers::Toggle* table) const;
  tovix2d::RefPtr<tovix2d::ui::RadioButtonGroup> createToggleGroup(const buffers::ToggleGroup* table) const;
  void parseToggleGroup(tovix2d::ui::RadioButtonGroup* group, const buffers::ToggleGroup* table) const;
  tovix2d::RefPtr<tovix2d::ui::PageView> createPageView(const buffers::PageView* table) const;
  void parsePageView(tovix2d::ui::PageView* view, const buffers::PageView* table) const;
  tovix2d::RefPtr<tovix2d::ClippingNode> createMask(const buffers::Mask* table) const;
  void parseMask(tovix2d::ClippingNode* mask, const buffers::Mask* table) const;
  tovix2d::RefPtr<tovix2d::Node> createArmatureDisplay(const buffers::DragonBones* table) const;
  tovix2d::RefPtr<tovix2d::Node> createScene(const buffers::Node* table) const;
  void parseScene(tovix2d::Node* scene, const buffers::Node* table) const;

  // "a\\b/c.png" -> "c.png": the sprite-frame name of an image path.
  static std::string frameFileName(const std::string& path);
  // Backslashes become slashes and the first "creator/" becomes "2D/".
  static std::string repairFileName(const std::string& path);

private:
  const buffers::SceneFile* file() const;
  tovix2d::RefPtr<tovix2d::Node> buildTree(const buffers::NodeTree* tree) const;
  tovix2d::RefPtr<tovix2d::Node> createByKind(const buffers::NodeTree* tree) const;
  void tileSprite(tovix2d::Sprite* sprite) const;

  tovix2d::Data m_data;
  std::string m_fileName;
  std::string m_version;
  std::string m_loadError;
  // The manager clips go to while a tree is being built.
  mutable AnimationManager* m_currentManager = nullptr;
  tovix2d::RefPtr<AnimationManager> m_animationManager;
  tovix2d::RefPtr<ColliderManager> m_colliderManager;
  tovix2d::Vec2 m_offset;
};

}  // namespace creator
