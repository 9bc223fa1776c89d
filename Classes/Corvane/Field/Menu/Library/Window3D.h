#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Corvane/Menu/Se.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Color.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {

// A modal frame over a black backdrop for a 3D view, with a close button, the back key and an
// optional delay before its contents show. A press closes it once the button's release ends.
class Window3D : public Tovix2dEx::CreatorHelper {
public:
  enum eButton : int32_t { Close = 0 };
  using Callback = std::function<void(Window3D&, eButton)>;
  using CloseCallback = std::function<void()>;
  // Keeps the window alive for the holder.
  using Handle = std::unique_ptr<tovix2d::RefPtr<Window3D>>;

  // Made on the front 2D layer; the flag is not used.
  static tovix2d::RefPtr<Window3D> createAndAddToFront2DLayer(std::vector<eButton> buttons, bool flag);

  virtual void setCallback(Callback f) = 0;
  virtual void setCloseCallback(CloseCallback f) = 0;
  virtual void setBackdropColor(const tovix2d::Color4B& color) = 0;
  virtual void setButtonVisible(eButton button, bool visible) = 0;
  virtual void setButtonEnable(eButton button, bool enable) = 0;
  virtual void bringToFront() = 0;
  virtual void sendToBack() = 0;
  virtual void setButtonSe(eButton button, Corvane::Menu::Se::eID se) = 0;
  virtual void hideContentsFor(float seconds) = 0;
  virtual void close() = 0;
  virtual Handle makeHandle() = 0;

  // For tests: the black backdrop holding the contents.
  virtual tovix2d::Node* backdrop() const = 0;

protected:
  Window3D() = default;
};

}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
