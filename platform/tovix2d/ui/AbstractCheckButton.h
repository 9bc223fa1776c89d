/*
 * Declares the shared state and hooks of a checkable widget whose concrete classes must supply
 * dispatchSelectChangedEvent. The loaders fill the sprites and the loaded flags, onSizeChanged
 * derives the resting scales, and the press hooks and showMark read these to decide what is
 * visible. The sprites are null until init has run.
 */
#pragma once

#include <string>

#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/Widget.h"

namespace tovix2d {
namespace ui {

// The common part of check boxes and radio buttons: a box image (with optional selected and
// disabled forms) and a mark image shown while selected. A press shows the selected box or
// zooms the box and mark by the zoom scale. Touch is on from the start.
class AbstractCheckButton : public Widget {
public:
  bool init() override;
  virtual bool init(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                    const std::string& backGroundDisabled, const std::string& frontCrossDisabled, TextureResType type);

  void loadTextures(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                    const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
                    TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGround(const std::string& backGround, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGroundSelected(const std::string& backGroundSelected, TextureResType type = TextureResType::LOCAL);
  void loadTextureFrontCross(const std::string& cross, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGroundDisabled(const std::string& backGroundDisabled, TextureResType type = TextureResType::LOCAL);
  void loadTextureFrontCrossDisabled(const std::string& frontCrossDisabled, TextureResType type = TextureResType::LOCAL);
  const std::string& getBackGroundFile() const { return m_backGroundFile; }
  const std::string& getCrossFile() const { return m_crossFile; }

  virtual void setSelected(bool selected);
  bool isSelected() const { return m_isSelected; }
  void setZoomScale(float scale) { m_zoomScale = scale; }
  float getZoomScale() const { return m_zoomScale; }

  // The sprite getters hand out held sprites without passing on ownership, and give null before
  // init. A scale or visibility set through them can be overwritten by the next layout or press
  // change.
  Sprite* getRendererBackground() const { return m_backGroundBox.get(); }
  Sprite* getRendererBackgroundSelected() const { return m_backGroundSelectedBox.get(); }
  Sprite* getRendererFrontCross() const { return m_frontCross.get(); }
  Sprite* getRendererBackgroundDisabled() const { return m_backGroundBoxDisabled.get(); }
  Sprite* getRendererFrontCrossDisabled() const { return m_frontCrossDisabled.get(); }

  Size getVirtualRendererSize() const override;
  // The normal box stands for the widget, as it does in getVirtualRendererSize, even while another
  // box is shown.
  Node* getVirtualRenderer() override { return m_backGroundBox.get(); }

protected:
  void onSizeChanged() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  virtual void dispatchSelectChangedEvent(bool selected) = 0;
  void showMark();

  RefPtr<Sprite> m_backGroundBox;
  RefPtr<Sprite> m_backGroundSelectedBox;
  RefPtr<Sprite> m_frontCross;
  RefPtr<Sprite> m_backGroundBoxDisabled;
  RefPtr<Sprite> m_frontCrossDisabled;
  // The two names are stored before the load is tried, so they hold the last name asked for even
  // when loading failed.
  std::string m_backGroundFile;
  std::string m_crossFile;
  // Each loaded flag holds the result of the latest load, so a failed reload turns the matching
  // look off again.
  bool m_backGroundSelectedLoaded = false;
  bool m_backGroundDisabledLoaded = false;
  bool m_frontCrossDisabledLoaded = false;
  bool m_isSelected = false;
  // Added to both scale axes during a press, so the default takes a scale of 1 to 1.1.
  float m_zoomScale = 0.1f;
  Vec2 m_backGroundScale{1.0f, 1.0f};
  Vec2 m_crossScale{1.0f, 1.0f};
};

}  // namespace ui
}  // namespace tovix2d
