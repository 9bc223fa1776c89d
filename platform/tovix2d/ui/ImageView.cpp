#include "tovix2d/ui/ImageView.h"

namespace tovix2d {
namespace ui {

ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& imageFileName, TextureResType type) {
  return createAutoreleasedBy<ImageView>([&](ImageView& v) { return v.init(imageFileName, type); });
}

bool ImageView::init() { return init("", TextureResType::LOCAL); }

bool ImageView::init(const std::string& imageFileName, TextureResType type) {
  if (!Widget::init()) return false;
  m_imageRenderer = Sprite::create();
  addProtectedChild(m_imageRenderer.get(), -1);
  m_ignoreSize = true;
  loadTexture(imageFileName, type);
  return true;
}

void ImageView::loadTexture(const std::string& fileName, TextureResType type) {
  m_fileName = fileName;
  m_fileType = type;
  m_textureLoaded = loadSpriteTexture(m_imageRenderer.get(), fileName, type);
  m_imageTextureSize = m_imageRenderer->getContentSize();
  setRendererScale9(m_imageRenderer.get(), m_scale9Enabled, m_capInsets);
  updateSizeFromRenderer();
  onSizeChanged();
}

void ImageView::setTextureRect(const Rect& rect) {
  m_imageRenderer->setTextureRect(rect);
  m_imageTextureSize = m_imageRenderer->getContentSize();
  updateSizeFromRenderer();
  onSizeChanged();
}

void ImageView::setScale9Enabled(bool enabled) {
  m_scale9Enabled = enabled;
  setRendererScale9(m_imageRenderer.get(), enabled, m_capInsets);
  if (enabled) {
    ignoreContentAdaptWithSize(false);
  } else {
    onSizeChanged();
  }
}

void ImageView::setCapInsets(const Rect& capInsets) {
  m_capInsets = capInsets;
  setRendererScale9(m_imageRenderer.get(), m_scale9Enabled, capInsets);
}

void ImageView::onSizeChanged() {
  if (!m_imageRenderer) return;
  m_imageRenderer->setPosition(Vec2(m_contentSize.width / 2, m_contentSize.height / 2));
  if (!m_textureLoaded) return;
  if (m_scale9Enabled) {
    m_imageRenderer->setScale(1.0f);
    m_imageRenderer->setContentSize(m_contentSize);
  } else if (!m_ignoreSize && m_imageTextureSize.width > 0 && m_imageTextureSize.height > 0) {
    m_imageRenderer->setScale(m_contentSize.width / m_imageTextureSize.width,
                              m_contentSize.height / m_imageTextureSize.height);
  } else {
    m_imageRenderer->setScale(1.0f);
  }
}

}  // namespace ui
}  // namespace tovix2d
