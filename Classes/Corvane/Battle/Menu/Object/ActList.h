#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {

class TextWindow;

// The two-column list of one ally's actions during an order: its battle actions or its
// learned skills, names, icons and MP costs, greyed when not usable now, with a help panel
// and a choose button. Only usable actions are reported.
class ActList : public Tovix2dEx::CreatorHelper {
public:
  struct IndividualData {
    int32_t index = 0;  // ally slot 0-3
    int32_t actionCount = 0;
    const uint16_t* actions = nullptr;
    const int16_t* skills = nullptr;  // 64 ids
  };
  struct InputHistory {
    int32_t listKind = 0;  // 0 battle actions, 1 skills
  };

  static tovix2d::RefPtr<ActList> create(tovix2d::Node& parent);

  virtual void setup(const IndividualData& data, const std::function<void(int)>& onDecide,
                     tovix2d::RefPtr<TextWindow> help, std::optional<InputHistory> history) = 0;
  // Deselects every row and leaves the parent.
  virtual void close() = 0;
  virtual InputHistory getInputHistory() const = 0;

  // The action of item `index` in the list shown, -1 for none.
  virtual int actionOf(uint32_t index) const = 0;
  // Rows the current list kind shows.
  virtual uint32_t shownCount() const = 0;
  // The description mode every list of the process starts with (0 off, 1 on).
  static int sharedDescriptionMode();

protected:
  ActList() = default;
};

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
