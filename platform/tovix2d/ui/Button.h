#pragma once

#include <string>

#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/Widget.h"

namespace tovix2d {
namespace ui {

// A push button with normal, pressed and disabled images and an optional title label. While
// pressed (a touch that began on it and is still inside) it shows the pressed image, or,
// without one, the normal image zoomed by the zoom scale; with the pressed action on, the
// pressed image and the title zoom as well. Touch is on from the start.
class Button : public Widget {
public:
  static Button* create();
  static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                        const std::string& disableImage = "", TextureResType type = TextureResType::LOCAL);
  bool init() override;
  virtual bool init(const std::string& normalImage, const std::string& selectedImage, const std::string& disableImage,
                    TextureResType type);

  void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                    TextureResType type = TextureResType::LOCAL);
  void loadTextureNormal(const std::string& normal, TextureResType type = TextureResType::LOCAL);
  void loadTexturePressed(const std::string& selected, TextureResType type = TextureResType::LOCAL);
  void loadTextureDisabled(const std::string& disabled, TextureResType type = TextureResType::LOCAL);
  bool isNormalTextureLoaded() const { return m_normalTextureLoaded; }
  bool isPressedTextureLoaded() const { return m_pressedTextureLoaded; }
  bool isDisabledTextureLoaded() const { return m_disabledTextureLoaded; }
  const std::string& getNormalFile() const { return m_normalFile; }
  const std::string& getPressedFile() const { return m_pressedFile; }
  const std::string& getDisabledFile() const { return m_disabledFile; }

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_scale9Enabled; }
  void setCapInsets(const Rect& capInsets);
  void setCapInsetsNormalRenderer(const Rect& capInsets);
  void setCapInsetsPressedRenderer(const Rect& capInsets);
  void setCapInsetsDisabledRenderer(const Rect& capInsets);
  const Rect& getCapInsetsNormalRenderer() const { return m_capInsetsNormal; }
  const Rect& getCapInsetsPressedRenderer() const { return m_capInsetsPressed; }
  const Rect& getCapInsetsDisabledRenderer() const { return m_capInsetsDisabled; }

  void setPressedActionEnabled(bool enabled) { m_pressedActionEnabled = enabled; }
  bool isPressedActionEnabled() const { return m_pressedActionEnabled; }
  // Added to the scale of the pressed image (0.1 unless set).
  void setZoomScale(float scale) { m_zoomScale = scale; }
  float getZoomScale() const { return m_zoomScale; }

  // The title is a label of its own kept beside the images, centred on the button.
  void setTitleLabel(Label* label);
  Label* getTitleLabel() const { return m_titleRenderer.get(); }
  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleColor(const Color3B& color);
  Color3B getTitleColor() const;
  void setTitleFontSize(float size);
  float getTitleFontSize() const;
  void setTitleFontName(const std::string& fontName);
  std::string getTitleFontName() const;
  void setTitleAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);

  Sprite* getRendererNormal() const { return m_normalRenderer.get(); }
  Sprite* getRendererClicked() const { return m_pressedRenderer.get(); }
  Sprite* getRendererDisabled() const { return m_disabledRenderer.get(); }
  Size getNormalTextureSize() const { return m_normalTextureSize; }

  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override;

protected:
  void onSizeChanged() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;

private:
  void adaptRenderer(Sprite* renderer, bool loaded, const Size& textureSize, Vec2& baseScale) const;
  void ensureTitle();
  void scaleTitle(float factor);

  RefPtr<Sprite> m_normalRenderer;
  RefPtr<Sprite> m_pressedRenderer;
  RefPtr<Sprite> m_disabledRenderer;
  RefPtr<Label> m_titleRenderer;
  std::string m_normalFile;
  std::string m_pressedFile;
  std::string m_disabledFile;
  bool m_normalTextureLoaded = false;
  bool m_pressedTextureLoaded = false;
  bool m_disabledTextureLoaded = false;
  Size m_normalTextureSize;
  Size m_pressedTextureSize;
  Size m_disabledTextureSize;
  Vec2 m_normalScale{1.0f, 1.0f};
  Vec2 m_pressedScale{1.0f, 1.0f};
  Vec2 m_disabledScale{1.0f, 1.0f};
  Vec2 m_titleScale{1.0f, 1.0f};
  bool m_scale9Enabled = false;
  Rect m_capInsetsNormal;
  Rect m_capInsetsPressed;
  Rect m_capInsetsDisabled;
  bool m_pressedActionEnabled = false;
  float m_zoomScale = 0.1f;
};

}  // namespace ui
}  // namespace tovix2d
