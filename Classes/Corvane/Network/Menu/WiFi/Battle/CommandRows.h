#pragma once

#include <cstdint>
#include <memory>

#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/List/Basic.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// A one-column list of that many plain command rows.
inline Corvane::Menu::List::Basic::Config commandRowsConfig(uint32_t rows) {
  Corvane::Menu::List::Basic::Config config;
  config.itemNum = rows;
  config.columnNum = 1;
  config.rowNum = rows;
  config.createItem = [] {
    return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create());
  };
  return config;
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
