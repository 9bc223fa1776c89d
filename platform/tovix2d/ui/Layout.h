/*
 * Combines three jobs in one widget: placing children, clipping them, and drawing a background
 * behind them. Placing is deferred: requestDoLayout raises a dirty flag that isLayoutDirty
 * reports, and doLayout is the virtual step that derived containers extend. The two linear helpers
 * are static and work on a widget list and a size handed to them, so ListView can reuse them with
 * its own item order. Background settings are kept in fields beside the two renderers, so they can
 * be read back without asking a renderer.
 */
#pragma once

#include <string>

#include "tovix2d/2d/LayerColor.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/Widget.h"

namespace tovix2d {
namespace ui {

// A container widget: it may place its child widgets one below or beside the other (by
// their linear layout parameters), clip them to its rectangle, and show a background colour
// or image. Placing happens when the layout is visited or forced, after children or sizes
// changed.
class Layout : public Widget {
public:
  enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL, RELATIVE };
  enum class ClippingType { STENCIL, SCISSOR };
  enum class BackGroundColorType { NONE, SOLID, GRADIENT };

  static Layout* create();
  bool init() override;

  void setLayoutType(Type type);
  Type getLayoutType() const { return m_layoutType; }
  // Virtual, unlike the clipping type setter, so a derived container can react when clipping is
  // switched; here it just stores the flag.
  virtual void setClippingEnabled(bool enabled) { m_clippingEnabled = enabled; }
  bool isClippingEnabled() const { return m_clippingEnabled; }
  void setClippingType(ClippingType type) { m_clippingType = type; }
  ClippingType getClippingType() const { return m_clippingType; }

  void setBackGroundColorType(BackGroundColorType type);
  BackGroundColorType getBackGroundColorType() const { return m_colorType; }
  void setBackGroundColor(const Color3B& color);
  void setBackGroundColor(const Color3B& startColor, const Color3B& endColor);
  const Color3B& getBackGroundColor() const { return m_color; }
  const Color3B& getBackGroundStartColor() const { return m_startColor; }
  const Color3B& getBackGroundEndColor() const { return m_endColor; }
  void setBackGroundColorOpacity(std::uint8_t opacity);
  std::uint8_t getBackGroundColorOpacity() const { return m_colorOpacity; }
  void setBackGroundColorVector(const Vec2& vector) { m_colorVector = vector; }
  const Vec2& getBackGroundColorVector() const { return m_colorVector; }
  // Hands out a plain pointer while the layout keeps the reference; code that holds on to it
  // longer than the layout does must retain it.
  LayerColor* getBackGroundColorRenderer() const { return m_colorRenderer.get(); }

  void setBackGroundImage(const std::string& fileName, TextureResType type = TextureResType::LOCAL);
  const std::string& getBackGroundImageFile() const { return m_backGroundImageFile; }
  TextureResType getBackGroundImageResType() const { return m_backGroundImageType; }
  void setBackGroundImageScale9Enabled(bool enabled);
  bool isBackGroundImageScale9Enabled() const { return m_backGroundScale9Enabled; }
  void setBackGroundImageCapInsets(const Rect& capInsets);
  const Rect& getBackGroundImageCapInsets() const { return m_backGroundImageCapInsets; }
  void setBackGroundImageColor(const Color3B& color);
  const Color3B& getBackGroundImageColor() const { return m_backGroundImageColor; }
  void setBackGroundImageOpacity(std::uint8_t opacity);
  void removeBackGroundImage();
  Size getBackGroundImageTextureSize() const;
  Sprite* getBackGroundImageRenderer() const { return m_backGroundImage.get(); }

  // Places the children now (as a visit would when something changed).
  void forceDoLayout();
  // Moves nothing by itself. ListView::doLayout also reads this mark on its inner container, so
  // raising it there makes the list place its items again.
  void requestDoLayout() { m_doLayoutDirty = true; }
  bool isLayoutDirty() const { return m_doLayoutDirty; }

  // All four forms are overridden together because in C++ overriding one overload hides the others
  // of the same name from callers using this type.
  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;

protected:
  void onSizeChanged() override;
  // ListView overrides this and calls this version first, so changes here also run at the start of
  // a list's layout pass.
  virtual void doLayout();
  // Stacks the widgets from the top (or the left) of a container of the given size.
  static void layoutLinearVertical(const std::vector<Widget*>& widgets, const Size& container);
  // Being static, it sees neither this layout's children nor its size: the order of the vector is
  // the order of placing, and the caller must pass a container size that is already up to date.
  static void layoutLinearHorizontal(const std::vector<Widget*>& widgets, const Size& container);

  Type m_layoutType = Type::ABSOLUTE;
  // Starts true so that a new layout counts as unplaced even before a child or size change marks
  // it.
  bool m_doLayoutDirty = true;
  bool m_clippingEnabled = false;
  // Kept apart from the enabled flag, so the kind can be chosen while clipping is still off.
  ClippingType m_clippingType = ClippingType::STENCIL;

  BackGroundColorType m_colorType = BackGroundColorType::NONE;
  Color3B m_color = Color3B::WHITE;
  Color3B m_startColor = Color3B::WHITE;
  Color3B m_endColor = Color3B::WHITE;
  std::uint8_t m_colorOpacity = 255;
  // With y growing upwards, (0, -1) points straight down.
  Vec2 m_colorVector{0.0f, -1.0f};
  RefPtr<LayerColor> m_colorRenderer;

  RefPtr<Sprite> m_backGroundImage;
  std::string m_backGroundImageFile;
  TextureResType m_backGroundImageType = TextureResType::LOCAL;
  bool m_backGroundScale9Enabled = false;
  Rect m_backGroundImageCapInsets;
  Color3B m_backGroundImageColor = Color3B::WHITE;
};

}  // namespace ui
}  // namespace tovix2d
