#pragma once

#include "Corvane/Field/Menu/Travel/CheckFlg.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Travel {

// The genre list of the travel tips; a genre with an unread tip carries the new icon.
class Main : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Main> create();

  // None before setup.
  virtual Corvane::Menu::List::Basic* getList() const = 0;

protected:
  Main() = default;
};

// The tips of one genre in two columns, and the text of the one selected.
class Detail : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Detail> create(CheckFlg::Genre genre);

  virtual CheckFlg::Genre getGenre() const = 0;
  // None before setup.
  virtual Corvane::Menu::List::Basic* getList() const = 0;

protected:
  Detail() = default;
};

}  // namespace Travel
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
