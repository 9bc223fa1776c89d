#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/EditBox.h"
#include "tovix2d/ui/EditBoxDelegate.h"

namespace Corvane {
namespace Menu {
namespace Input {

// A one-line edit box that takes its look from a label of a scene and shows only what the
// game font can draw: every other character becomes a fullwidth question mark.
class NameEditBox : public tovix2d::ui::EditBox, public tovix2d::ui::EditBoxDelegate {
public:
  enum class EditStatus : int32_t { Began = 0, Returned = 1, Changed = 2 };

  struct Config {
    int32_t maxLength = 0;  // UTF-16 units
    int32_t inputMode = 0;
    int32_t returnType = 0;
    tovix2d::Node* touchNode = nullptr;
    tovix2d::Label* label = nullptr;  // required
  };

  // Autoreleased; none without a label.
  static NameEditBox* create(const Config& config);
  ~NameEditBox() override;

  using tovix2d::ui::EditBox::init;
  bool init(const Config& config);
  void setCallback(std::function<void(EditStatus)> f) { m_callback = std::move(f); }
  // The text with what the font lacks replaced; refreshes the game codes (not for an empty text).
  std::string checkText(const std::string& text);
  const std::vector<unsigned char>& getResultByOriginalCode() const { return m_result; }
  const std::string& getEditedString() const { return m_editedString; }
  // Filters the box's text into the edited text, without a report.
  void setEditedString();

  void update(float dt) override;
  void editBoxEditingDidBegin(tovix2d::ui::EditBox* editBox) override;
  void editBoxTextChanged(tovix2d::ui::EditBox* editBox, const std::string& text) override;
  void editBoxReturn(tovix2d::ui::EditBox* editBox) override;

private:
  void report(EditStatus status) {
    if (m_callback) m_callback(status);
  }

  std::function<void(EditStatus)> m_callback;
  bool m_returnPending = false;
  std::string m_editedString;
  std::vector<unsigned char> m_result;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_touchListener;
};

}  // namespace Input
}  // namespace Menu
}  // namespace Corvane
