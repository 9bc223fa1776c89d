/*
 * Creates the page view and lets the list view's layout step bypass the page view's own.
 */
#include "Tovix2dEx/creator/CreatorPageView.h"

namespace creator {

CreatorPageView* CreatorPageView::create() { return tovix2d::createAutoreleased<CreatorPageView>(); }

void CreatorPageView::remedyLayoutParameter(tovix2d::ui::Widget* item) {
  tovix2d::ui::ListView::remedyLayoutParameter(item);
}

}  // namespace creator
