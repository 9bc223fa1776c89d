#pragma once

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Ui {
namespace DemoUi {

// The overlay a screen lays under the breeding demo. Kept here until the demo screens' own
// overlay exists: a plain node with nothing on it.
tovix2d::RefPtr<tovix2d::Node> create();

}  // namespace DemoUi
}  // namespace Ui
}  // namespace Corvane
