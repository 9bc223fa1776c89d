#pragma once

#include <functional>
#include <memory>

#include <string>

#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "GameData/FieldText.h"

namespace tovix2d {
class Label;
}

namespace Corvane {
namespace Menu {
namespace Choice {
class Main;
}
}  // namespace Menu
namespace OnlineForeignMaster {
namespace Menu {

// A fixed-size text field of a record, up to its first NUL.
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
  return std::string(FieldText::View(field));
}

// Hides what "prefab_header" holds and puts a titled header under it.
tovix2d::RefPtr<Corvane::Menu::Header> addHeader(tovix2d::Node& holder, const std::string& title);

// The list's frame grows about its middle as its rows are added: the rows follow it.
void centreRowsInFrame(Corvane::Menu::Choice::Main& list);

// A row of the masters' lists over the shared two-tap row: the framed panel with one label and
// a decision button shown only while the row is selected (and the row may be decided).
class ListRow : public Corvane::Menu::List::Item::Panel {
public:
  static std::shared_ptr<ListRow> create();
  ~ListRow() override;

  tovix2d::Node* getResource() override;
  void load() override;
  bool onInitSub() override;
  void onSetupSub() override;
  void onSelectSub(bool on) override;

  // The row's label: "lab_list_details_02".
  tovix2d::Label& label() const;
  tovix2d::Node& node(const char* name) const;
  // What the decision button does; a row that may not be decided hides it.
  void setDecide(std::function<void()> fn) { m_decide = std::move(fn); }
  void setDecidable(bool on) { m_decidable = on; }
  bool isDecideButtonVisible() const;

protected:
  ListRow() = default;

private:
  void hideUnused();

  std::shared_ptr<Corvane::Menu::Button::Basic> m_button;
  std::function<void()> m_decide;
  bool m_decidable = true;
};

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
