#pragma once

#include <string>
#include <vector>

#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {

namespace Top {
class Main;
}

// The encyclopedia's main window: the top pages with their tabs and pager buttons, and the
// choice of the six encyclopedia pages.
class Main : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Main> create();

  virtual std::string getHeaderText() const = 0;
  virtual std::vector<std::string> makeItemTexts() const = 0;
  virtual int getItemNum() const = 0;
  virtual Corvane::Menu::List::Basic::Config makeListConfig() const = 0;
  virtual void onDecided(const Corvane::Menu::List::DecideSingleCallbackInfo& info) = 0;

  virtual Top::Main* topPage() const = 0;
  virtual int currentTabIndex() const = 0;
  // Whether the tab of that table entry shows its selected mark.
  virtual bool tabSelected(int entry) const = 0;
  virtual tovix2d::Node* cover() const = 0;
  virtual Corvane::Menu::List::Basic* choice() const = 0;

protected:
  Main() = default;
};

}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
