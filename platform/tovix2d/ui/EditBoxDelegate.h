#pragma once

#include <string>

namespace tovix2d {
namespace ui {

class EditBox;

// Hears what happens while the platform keyboard edits an edit box.
class EditBoxDelegate {
public:
  enum class EditBoxEndAction { UNKNOWN, TAB_TO_NEXT, TAB_TO_PREVIOUS, RETURN };

  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox*) {}
  virtual void editBoxTextChanged(EditBox*, const std::string&) {}
  virtual void editBoxEditingDidEndWithAction(EditBox*, EditBoxEndAction) {}
  // Editing ended, however it ended.
  virtual void editBoxReturn(EditBox* editBox) = 0;
};

}  // namespace ui
}  // namespace tovix2d
