#pragma once

#include <functional>
#include <vector>

#include "Corvane/Menu/Blank.h"

namespace Corvane {
namespace Menu {

// What every encyclopedia list window answers. With the flag the window has a close button and stays
// open after a decision; without it, it goes back by itself.
class LibraryWindow : public Window::WithCreatorHelper {
public:
  using DecidedCallback = std::function<void(int, const std::vector<int>&)>;
  using ReturnCallback = std::function<void()>;

  void returnSetup() override;
  void enable(bool enable) override;

  virtual void selectItemById(int id) = 0;
  virtual void enableFoundOrder(bool allow) = 0;
  virtual void setDecidedCallback(DecidedCallback f) = 0;
  virtual void setReturnCallback(ReturnCallback f) = 0;
  virtual void setPause(bool pause) = 0;

protected:
  LibraryWindow() = default;
  ReturnCallback m_return;
};

}  // namespace Menu
}  // namespace Corvane
