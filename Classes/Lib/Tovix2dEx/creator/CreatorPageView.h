#pragma once

#include "tovix2d/ui/PageView.h"

namespace creator {

// The page view of scene files: its pages keep the sizes the scene file gives them.
class CreatorPageView : public tovix2d::ui::PageView {
public:
  // A new page view handed to the autorelease pool; none when it cannot be initialised.
  static CreatorPageView* create();

protected:
  // The list view's placement only, without the page view's resize to its own size.
  void remedyLayoutParameter(tovix2d::ui::Widget* item) override;
};

}  // namespace creator
