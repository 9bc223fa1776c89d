#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Top {

// Labels of a page with the functions that fill them, in the order they were added.
class Binding {
public:
  using Fill = std::function<void(tovix2d::Node&)>;

  // A missing child raises the lookup's run-time error.
  void add(tovix2d::Node& parent, const std::string& name, Fill fill);
  // An empty fill function raises std::bad_function_call.
  void update() const;

private:
  std::vector<std::pair<tovix2d::Node*, Fill>> m_entries;
};

// "%03d:%02d:%02d" of the play time, capped at 999:59:59.
std::string playTimeText();

// The player's profile page: hero icon, name, title, trophies, gold, play time, party rank and
// the portrait button that opens the 3D player window.
class Player : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Player> create();
  virtual void disableButton() = 0;
  // The figure of the open 3D player window, null while it is closed.
  virtual tovix2d::Node* figure() const = 0;

protected:
  Player() = default;
};

// The player's record page: six lifetime counters.
class Record : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Record> create();

protected:
  Record() = default;
};

}  // namespace Top
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
