#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Battle/Menu/Rule/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Button {
class Basic;
}
}  // namespace Menu
namespace Battle {
namespace Menu {
namespace Rule {

class CustomButtonList;

// The custom rule set, one row of choice buttons per rule (the speed has none). Edits show at
// once; the save button keeps them as the custom choices and closes the window.
class CustomWindow : public WindowBase {
public:
  struct CustomButtonInfo {
    std::string listNode;
    std::string titleLabel;
    int32_t buttonNum;
    // Missing: every button is available.
    std::function<bool(int)> isEnableButton;
  };

  static tovix2d::RefPtr<CustomWindow> create(Delivery& delivery);

  virtual void changeRound(int index) = 0;
  virtual void changeTactics(int index) = 0;
  virtual void changeExchange(int index) = 0;
  virtual void changeKind(int index) = 0;
  virtual void changeTime(int index) = 0;
  virtual void updateTheChangedRuleItem() = 0;

  // The rows' lists, for tests: none past the last row.
  CustomButtonList* buttonList(size_t row) const;

  ~CustomWindow() override;

protected:
  explicit CustomWindow(Delivery& delivery);

  // One list per row, in row order; the row's title is message (4, 25, titles[row]) and its
  // button initial[row] is selected when the row has it.
  void setupButtonList(const std::vector<CustomButtonInfo>& rows, const std::vector<std::function<void(int)>>& callbacks,
                       const std::vector<int>& initial, const std::vector<unsigned short>& titles);
  // Writes a shown choice and shows it.
  void changeChoice(int32_t Cursor::*choice, int index);
  // Saving makes the table from the shown choices, keeps them as the custom ones and goes back.
  void setupTheSaveChangesButton();

private:
  std::vector<std::unique_ptr<CustomButtonList>> m_lists;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_save;
};

}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
