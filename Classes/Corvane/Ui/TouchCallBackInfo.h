#pragma once

#include <cstdint>

namespace tovix2d {
class Node;
}  // namespace tovix2d

namespace Corvane {
namespace Ui {

// What list views and page indicators report: 2 an item was tapped (index = the item); 3 the
// touch was cancelled by a scroll (index -1), or a page changed (index = the page).
struct TouchCallBackInfo {
  tovix2d::Node* node = nullptr;
  void* data = nullptr;
  int32_t kind = 0;
  int32_t index = 0;
};

}  // namespace Ui
}  // namespace Corvane
