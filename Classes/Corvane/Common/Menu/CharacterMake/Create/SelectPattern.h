#pragma once

#include <cstdint>

#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
class Main;
namespace Create {

// Seven whole-body patterns of one body type; each tap shows its pattern on the stage at once.
class SelectPattern : public SequenceWindowBase {
public:
  static constexpr int kPatternNum = 7;
  static const char* const kPlaces[kPatternNum];

  static tovix2d::RefPtr<SelectPattern> create(Main* main, int displayIndex);

  // The body type's display index the window was opened for.
  virtual int getDisplayIndex() const = 0;
  virtual int32_t getSelectPattern() const = 0;
  virtual void tapPattern(int pattern) = 0;
  virtual void tapDecide() = 0;

protected:
  explicit SelectPattern(Main* main) : SequenceWindowBase(main) {}
};

}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
