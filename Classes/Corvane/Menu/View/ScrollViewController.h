#pragma once

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec2.h"
#include "tovix2d/ui/ScrollView.h"

namespace Corvane {
namespace Menu {
namespace View {

// Takes over the momentum of an engine scroll view: the engine's inertia goes off, the finger's
// last movements are measured, and after release the content glides with a per-frame decay,
// optionally held inside a rectangle of allowed positions.
class ScrollViewController : public tovix2d::Node {
public:
  static tovix2d::RefPtr<ScrollViewController> create();

  virtual void setTarget(tovix2d::ui::ScrollView* view) = 0;
  virtual bool isTouching() const = 0;
  virtual void setEnabled(bool on) = 0;
  // All four components zero means no limit.
  virtual void setLimit(const tovix2d::Vec2& min, const tovix2d::Vec2& max) = 0;
  virtual void resetLimit() = 0;
  // Off also ends a drag at once.
  virtual void setTouchEnabled(bool on) = 0;

protected:
  ScrollViewController() = default;
};

}  // namespace View
}  // namespace Menu
}  // namespace Corvane
