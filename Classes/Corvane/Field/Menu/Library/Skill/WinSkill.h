#pragma once

#include "Corvane/Menu/List/Basic.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"
#include "tovix2d/math/Vec2.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Skill {

// The window of one skill set: its name, its levels as rows (a tap opens the row's help) and the
// holder sub-window.
class WinSkill : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<WinSkill> create(int number);
  static tovix2d::RefPtr<WinSkill> create(const InitializationParameter& param, int number);

  // Off, a decided row opens no notice.
  virtual void setDecideEnabled(bool on) = 0;
  virtual bool isNoticeOpen() const = 0;
  virtual void setListEnabled(bool on) = 0;
  virtual tovix2d::Size getWindowSize() = 0;
  virtual tovix2d::Vec2 getRootPosition() = 0;
  // The level rows, for the page's owners and tests.
  virtual Corvane::Menu::List::RadioButton* getList() const = 0;

protected:
  WinSkill() = default;
};

}  // namespace Skill
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
