#pragma once

#include <string>

#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/Widget.h"

namespace tovix2d {
namespace ui {

// A progress bar: the bar image shown from one end up to the percent (0 to 100) of its
// length; the part shown is the bar renderer's texture rectangle (or, with nine-slice,
// its width).
class LoadingBar : public Widget {
public:
  enum class Direction { LEFT, RIGHT };

  static LoadingBar* create();
  static LoadingBar* create(const std::string& textureName, float percentage = 0.0f);
  static LoadingBar* create(const std::string& textureName, TextureResType type, float percentage = 0.0f);
  bool init() override;

  void setDirection(Direction direction);
  Direction getDirection() const { return m_direction; }
  void loadTexture(const std::string& texture, TextureResType type = TextureResType::LOCAL);
  bool isTextureLoaded() const { return m_textureLoaded; }
  const std::string& getRenderFile() const { return m_fileName; }
  // Kept within 0 to 100.
  void setPercent(float percent);
  float getPercent() const { return m_percent; }
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_scale9Enabled; }
  void setCapInsets(const Rect& capInsets);
  const Rect& getCapInsets() const { return m_capInsets; }
  Sprite* getBarRenderer() const { return m_barRenderer.get(); }

  Size getVirtualRendererSize() const override { return m_barTextureSize; }
  Node* getVirtualRenderer() override { return m_barRenderer.get(); }

protected:
  void onSizeChanged() override;

private:
  void updateProgress();

  RefPtr<Sprite> m_barRenderer;
  Direction m_direction = Direction::LEFT;
  std::string m_fileName;
  bool m_textureLoaded = false;
  float m_percent = 100.0f;
  bool m_scale9Enabled = false;
  Rect m_capInsets;
  Size m_barTextureSize;
  Rect m_fullTextureRect;
  bool m_fullRectRotated = false;
};

}  // namespace ui
}  // namespace tovix2d
