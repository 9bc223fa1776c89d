#pragma once

#include "tovix2d/ui/PageView.h"

namespace creator {

// The page view of scene files.
class CreatorPageView : public tovix2d::ui::PageView {
public:
  // A new page view handed to the autorelease pool; none when it cannot be initialised.
  static CreatorPageView* create();
};

}  // namespace creator
