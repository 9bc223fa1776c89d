#pragma once

#include "Corvane/Menu/Window/TitleAndChoice.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CloudSave {

// The cloud copy's choice window the title opens: upload, download and, where the platform
// has one, its own saved-games screen. The transfer rows read the cloud copy first, behind a
// waiting box, then open the upload or the download screen over this window.
class Top : public Corvane::Menu::Window::TitleAndChoice {
public:
  enum eRow : int { UploadRow = 0, DownloadRow = 1, SavedGamesRow = 2 };

  static tovix2d::RefPtr<Top> create();
  // The flow's state (CloudCopy.h's TopFlow::eState).
  virtual int state() const = 0;

protected:
  Top() = default;
};

}  // namespace CloudSave
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
