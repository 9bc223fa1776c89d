#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {
class Label;
}

namespace Corvane {
namespace Menu {
class Header;
}
namespace Battle {
namespace Menu {
namespace Rule {

// What both rule windows show: a header, the rule set's name and the rule rows with their
// values. They work on a Delivery their caller owns.
class WindowBase : public Corvane::Menu::WindowBase {
public:
  // A rule row, in the order round, strategy, swap, family, time, speed.
  enum eCursorType : int32_t { Round = 0, Strategy, Swap, Family, Time, Speed };
  static constexpr int kRowNum = 6;

  ~WindowBase() override;

  // Binds the scene: header, rule set label, rows, their titles and values, the input list.
  void setup() override;

  virtual void setRuleDisp() = 0;
  virtual void setupInputList() = 0;
  virtual std::string getHeaderTitle();
  // Rows from 0 below this are bound; the speed row needs 6.
  virtual int getRuleItemMax();

  void setRuleDisp(eRuleItem item, const Cursor& cursor);
  // An unbound row changes nothing; a row above 5 raises std::out_of_range.
  void setStringToRuleItemCurrent(eCursorType row, const std::string& text);
  void setStringToRuleItemTitle(eCursorType row, const std::string& text);

  Delivery& delivery() const { return m_delivery; }

protected:
  explicit WindowBase(Delivery& delivery);

private:
  void setupHeader();
  void setupRuleLabelNodes();
  void setupRuleItemTitle();

  Delivery& m_delivery;
  tovix2d::Label* m_ruleSetLabel = nullptr;
  // Six row titles, then six row values.
  std::array<tovix2d::Label*, 2 * kRowNum> m_ruleLabels{};
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
};

}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
