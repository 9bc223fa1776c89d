#pragma once

#include <memory>
#include <string>

#include "Corvane/Coupling/Menu/Coupling/Search/Base.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Window/TitleAndChoice.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

// What the four condition screens share: the condition's title, a back button and no close
// button, one list row per value; deciding a row while enabled is the screen's own step.
// P is the screen's public class (a TitleAndChoice), Item the row class.
template <typename P, typename Item>
class ConditionList : public P {
public:
  ConditionList(eSearch search, unsigned items) : m_search(search), m_items(items) {}

  std::string titleName() const override { return Search::Base::getTextRequire(m_search); }
  unsigned int itemNum() const override { return m_items; }
  bool hasCloseButton() const override { return false; }

  void makeConfig(Corvane::Menu::List::Basic::Config& config) const override {
    config.itemNum = m_items;
    config.columnNum = 1;
    config.rowNum = m_items;
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Item::create()); };
  }

  void setup() override {
    P::setup();
    this->addBackButton(true);
  }

  void setupCallback() override {
    Corvane::Menu::Choice::Main* list = this->getChoice();
    if (list == nullptr) return;
    list->setup(
        [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
          if (auto* item = dynamic_cast<Item*>(info.item.get())) setupItem(*item, info.index);
        },
        nullptr);
    list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
      if (!this->isEnable() || info.index >= m_items) return;
      decideItem(info.index);
    });
  }

  void enableCallback(bool on) override {
    if (Corvane::Menu::Choice::Main* list = this->getChoice()) list->setEnableItemAll(on, true);
  }

protected:
  virtual void setupItem(Item& item, unsigned index) = 0;
  virtual void decideItem(unsigned index) = 0;

private:
  eSearch m_search;
  unsigned m_items;
};

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
