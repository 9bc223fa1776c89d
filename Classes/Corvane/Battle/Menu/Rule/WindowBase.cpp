/*
 * Binds the scene's rule labels and fills them from one table of rows, so the titles and values of
 * both rule windows come from the same loops. The order in setup matters: writing to an unbound
 * label silently does nothing, so binding must precede the titles and values. The input list comes
 * last, because derived windows may change the displayed rules from there.
 */
#include "Corvane/Battle/Menu/Rule/WindowBase.h"

#include <stdexcept>

#include "Corvane/Menu/Header.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Rule {
namespace {

constexpr unsigned char kGroup = 4;
constexpr unsigned char kRuleFile = 25;

struct Row {
  const char* title;
  const char* value;
  unsigned short titleText;
  unsigned short valueBase;
  // A pointer to member lets one loop read a different Cursor field for each row.
  int32_t Cursor::*choice;
};
// Indexed by eCursorType, so the order must match that enum. A value's text is valueBase plus the
// cursor's choice: swap choice 1 shows message 24 + 1 = 25.
constexpr Row kRows[WindowBase::kRowNum] = {
    {"lab_round01", "lab_round_name", 3, 19, &Cursor::round},
    {"lab_strategy01", "lab_strategy_name", 4, 22, &Cursor::strategy},
    {"lab_swap01", "lab_swap_name", 5, 24, &Cursor::swap},
    {"lab_family01", "lab_family_name", 6, 27, &Cursor::family},
    {"lab_time01", "lab_time_name", 7, 31, &Cursor::time},
    {"lab_speed01", "lab_speed_name", 38, 39, &Cursor::speed},
};

std::string rule(int number) {
  return Corvane::Ui::Utils::message(kGroup, kRuleFile, static_cast<unsigned short>(number));
}

// Rejects a bad row before it indexes the label array; the highest value slot is 6 + 5 = 11.
size_t checkedRow(WindowBase::eCursorType row) {
  if (row < 0 || row >= WindowBase::kRowNum) throw std::out_of_range("rule row outside 0-5");
  return static_cast<size_t>(row);
}

}  // namespace

WindowBase::WindowBase(Delivery& delivery) : m_delivery(delivery) {}
WindowBase::~WindowBase() = default;

void WindowBase::setup() {
  Corvane::Menu::WindowBase::setup();
  setupHeader();
  m_ruleSetLabel = Tovix2dEx::findChild<tovix2d::Label>(nodeTree(), "lab_crete");
  setupRuleLabelNodes();
  setupRuleItemTitle();
  setRuleDisp();
  setupInputList();
}

std::string WindowBase::getHeaderTitle() { return Corvane::Ui::Utils::message(kGroup, 43, 5); }
// Five leaves the speed row unbound: its labels stay null, and the loops over six rows pass over
// it.
int WindowBase::getRuleItemMax() { return 5; }

void WindowBase::setupHeader() {
  tovix2d::Node* holder = Tovix2dEx::findChild(nodeTree(), "prefab_header");
  if (holder == nullptr) return;
  m_header = Corvane::Menu::Header::create();
  holder->addChild(m_header.get());
  m_header->setTitleName(getHeaderTitle());
}

void WindowBase::setupRuleLabelNodes() {
  // The second bound keeps an override that returns more than 6 from reading past kRows.
  for (int row = 0; row < getRuleItemMax() && row < kRowNum; ++row) {
    const size_t r = static_cast<size_t>(row);
    m_ruleLabels[r] = Tovix2dEx::findChild<tovix2d::Label>(nodeTree(), kRows[r].title);
    // Values sit six slots after their titles: round has its title at 0 and its value at 6.
    m_ruleLabels[kRowNum + r] = Tovix2dEx::findChild<tovix2d::Label>(nodeTree(), kRows[r].value);
  }
}

void WindowBase::setupRuleItemTitle() {
  for (int row = 0; row < kRowNum; ++row) {
    setStringToRuleItemTitle(static_cast<eCursorType>(row), rule(kRows[row].titleText));
  }
}

void WindowBase::setRuleDisp(eRuleItem item, const Cursor& cursor) {
  if (m_ruleSetLabel != nullptr) m_ruleSetLabel->setString(rule(11 + item));
  for (int row = 0; row < kRowNum; ++row) {
    setStringToRuleItemCurrent(static_cast<eCursorType>(row), rule(kRows[row].valueBase + cursor.*kRows[row].choice));
  }
}

void WindowBase::setStringToRuleItemCurrent(eCursorType row, const std::string& text) {
  if (tovix2d::Label* label = m_ruleLabels[kRowNum + checkedRow(row)]) label->setString(text);
}

void WindowBase::setStringToRuleItemTitle(eCursorType row, const std::string& text) {
  if (tovix2d::Label* label = m_ruleLabels[checkedRow(row)]) label->setString(text);
}

}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
