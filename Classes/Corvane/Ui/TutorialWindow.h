#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Ui {

// Message numbers of group 4, file 83.
using MSGID_tutorial = int32_t;

// A short paged tutorial: each page a heading, a picture and a text. The decision button or
// the back key turns the page; after the last one the window runs its end callback and leaves
// (back, -200).
class TutorialWindow : public Menu::Base {
public:
  struct PageParam {
    // The text, a message of group 4, file 83.
    MSGID_tutorial number = 0;
    // One image file.
    std::string picture;
  };

  // One heading per page, in page order; fewer headings than pages are refused.
  static tovix2d::RefPtr<TutorialWindow> create(std::vector<MSGID_tutorial> headings, std::vector<PageParam> pages);

  // Replaces the end callback, run once when the last page is left.
  virtual void setEndCallback(std::function<void()> callback) = 0;

  virtual const std::vector<MSGID_tutorial>& messages() const = 0;
  virtual const std::vector<PageParam>& pages() const = 0;
  virtual int pageIndex() const = 0;

protected:
  TutorialWindow() = default;
};

}  // namespace Ui
}  // namespace Corvane
