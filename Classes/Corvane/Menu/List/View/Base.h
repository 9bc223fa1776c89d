#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Corvane/Ui/TouchCallBackInfo.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Touch.h"

namespace Corvane {
namespace Menu {
namespace List {
namespace View {

// Holds the row groups a list hands it and places them on screen.
class Base {
public:
  virtual ~Base() = default;
  virtual void setSelectedCallback(std::function<void(Ui::TouchCallBackInfo*)> /*fn*/) {}
  virtual void setCanceledCallback(std::function<void()> /*fn*/) {}
  virtual void enable(bool /*on*/) {}
  virtual void refreshList() = 0;
  virtual void jumpToTop() {}
  virtual void jumpToItem(int32_t /*index*/) {}
  // The cell of that index, or none.
  virtual tovix2d::Node* getListItem(int32_t index) = 0;
  virtual void addListItem(tovix2d::Node* node, bool centre) = 0;
  virtual void removeListItem(int32_t index) = 0;
  virtual void removeAllListItems() = 0;
  virtual int32_t getTopItemIndex() { return 0; }
  virtual bool touchInViewArea(tovix2d::Touch& /*touch*/) { return true; }

protected:
  Base() = default;
};

// A static column that never scrolls.
class Basic : public Base {
public:
  static std::unique_ptr<Basic> create(tovix2d::Node* parent, unsigned rowNum);

protected:
  Basic() = default;
};

// A scrolling list over a menu list view.
class Scroll : public Base {
public:
  static std::unique_ptr<Scroll> create(tovix2d::Node* parent);

protected:
  Scroll() = default;
};

}  // namespace View
}  // namespace List
}  // namespace Menu
}  // namespace Corvane
