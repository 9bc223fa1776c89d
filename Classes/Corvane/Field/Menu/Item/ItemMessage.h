#pragma once

#include <functional>

#include "Corvane/Menu/Window/NoticeWindow.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Item {

// The message box of an item use: message (4, 39, n) under the heading (4, 39, 25); a number
// above 28 shows the heading alone. The caller may attach a closed-callback.
tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> notifyItemUseMsg(int n);
// With none of the item left, the none-left box shows after delay seconds and its button runs
// the callback; otherwise the callback runs at once. An empty callback is skipped.
void checkAndNotifyNoItem(int item, float delay, std::function<void()> callback);

}  // namespace Item
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
