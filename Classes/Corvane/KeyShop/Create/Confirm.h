#pragma once

#include "Corvane/Menu/WindowBase.h"
#include "GameData/KeyRecords.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace KeyShop {
namespace Create {

// The new custom key before it is made: its material, keywords, drawn level and seed, its
// details and price. Yes pays, uses up the material and stores the key; No leaves.
class Confirm : public Corvane::Menu::WindowBase {
public:
  // The material's item id and the trophy ids of the two keywords.
  static tovix2d::RefPtr<Confirm> create(unsigned material, unsigned first, unsigned second);

  // True once the key has been made.
  virtual bool isCreate() = 0;
  // Lets go of the detail pages and the buttons' touches of a window no longer needed.
  virtual void removeAll() = 0;
  // The Yes and No presses.
  virtual void onCreateButton() = 0;
  virtual void onRejectButton() = 0;
  virtual void onNoButton() = 0;
  virtual int getPrice() const = 0;
  // The key as it will be made.
  virtual const KEY_INFO& getPreviewKey() const = 0;

protected:
  Confirm() = default;
};

}  // namespace Create
}  // namespace KeyShop
}  // namespace Corvane
