#include "Tovix2dEx/creator/CreatorPageView.h"

namespace creator {

CreatorPageView* CreatorPageView::create() { return tovix2d::createAutoreleased<CreatorPageView>(); }

}  // namespace creator
