#pragma once

#include <functional>
#include <vector>

#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/RadioButton.h"
#include "tovix2d/ui/Widget.h"

namespace tovix2d {
namespace ui {

// At most one selected radio button among those registered (registering does not add the
// button as a child). Unless no selection is allowed, the first button registered is
// selected; a registered button that is already selected becomes the selection.
class RadioButtonGroup : public Widget {
public:
  enum class EventType { SELECT_CHANGED };
  using GroupCallback = std::function<void(RadioButton*, int, EventType)>;

  static RadioButtonGroup* create();
  ~RadioButtonGroup() override;

  void addRadioButton(RadioButton* button);
  void removeRadioButton(RadioButton* button);
  void removeAllRadioButtons();
  std::size_t getNumberOfRadioButtons() const { return m_buttons.size(); }
  RadioButton* getRadioButtonByIndex(int index) const;
  // -1 without a selection.
  int getSelectedButtonIndex() const;
  void setSelectedButton(int index);
  void setSelectedButton(RadioButton* button);
  void setSelectedButtonWithoutEvent(int index);
  void setSelectedButtonWithoutEvent(RadioButton* button);
  void setAllowedNoSelection(bool allowed) { m_allowedNoSelection = allowed; }
  bool isAllowedNoSelection() const { return m_allowedNoSelection; }
  void addEventListener(const GroupCallback& callback) { m_groupCallback = callback; }

private:
  friend class RadioButton;
  int indexOf(const RadioButton* button) const;
  // False when the change is refused.
  bool select(RadioButton* button);

  std::vector<RefPtr<RadioButton>> m_buttons;
  RadioButton* m_selected = nullptr;
  bool m_allowedNoSelection = false;
  GroupCallback m_groupCallback;
};

}  // namespace ui
}  // namespace tovix2d
