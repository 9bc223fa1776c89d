#pragma once

#include <string>

#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/Widget.h"

namespace tovix2d {
namespace ui {

// A widget that shows one image, sized to the image unless adapting is switched off
// (the image then stretches, or with nine-slice keeps its borders).
class ImageView : public Widget {
public:
  static ImageView* create();
  static ImageView* create(const std::string& imageFileName, TextureResType type = TextureResType::LOCAL);
  bool init() override;
  virtual bool init(const std::string& imageFileName, TextureResType type);

  void loadTexture(const std::string& fileName, TextureResType type = TextureResType::LOCAL);
  bool isTextureLoaded() const { return m_textureLoaded; }
  const std::string& getRenderFile() const { return m_fileName; }
  TextureResType getRenderFileType() const { return m_fileType; }
  void setTextureRect(const Rect& rect);
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_scale9Enabled; }
  void setCapInsets(const Rect& capInsets);
  const Rect& getCapInsets() const { return m_capInsets; }
  Sprite* getImageRenderer() const { return m_imageRenderer.get(); }

  Size getVirtualRendererSize() const override { return m_imageTextureSize; }
  Node* getVirtualRenderer() override { return m_imageRenderer.get(); }

protected:
  void onSizeChanged() override;

private:
  RefPtr<Sprite> m_imageRenderer;
  std::string m_fileName;
  TextureResType m_fileType = TextureResType::LOCAL;
  bool m_textureLoaded = false;
  bool m_scale9Enabled = false;
  Rect m_capInsets;
  Size m_imageTextureSize;
};

}  // namespace ui
}  // namespace tovix2d
