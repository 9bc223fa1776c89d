#pragma once

#include <functional>

#include "Corvane/Menu/Blank.h"
#include "Corvane/Ui/TouchCallBackInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class PageViewHelper;
}
namespace Field {
namespace Menu {
namespace Library {
namespace Top {

// The encyclopedia's top page: seven summary pages in a paged view over the window node.
class Main : public Corvane::Menu::Blank {
public:
  using IndicatorCallback = std::function<void(const Ui::TouchCallBackInfo*)>;

  // Builds the pages, adds itself under the window node and lays the pages out there.
  static tovix2d::RefPtr<Main> create(tovix2d::Node& windowNode);

  virtual void scrollNextPage() = 0;
  virtual void scrollPrevPage() = 0;
  virtual void scrollToPage(int index) = 0;
  virtual void setIndicatorCallback(IndicatorCallback callback) = 0;
  // Switches off the player page's 3D-window button; nothing without a player page.
  virtual void disablePlayerButton() = 0;

  virtual Corvane::Menu::PageViewHelper* pageView() const = 0;

protected:
  Main() = default;
};

// The monster plate: joined kinds by family, completion and free places.
class Library1 : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Library1> create();
};

// The skill, trait, action and item plate.
class Library2 : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Library2> create();
};

// The trophy plate by rank.
class Library3 : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Library3> create();
};

// Ranked online play: stage points, stage, rankings and wins.
class CommunicationPage1 : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<CommunicationPage1> create();
};

// Fame rank, wins against foreign masters and the custom key.
class CommunicationPage2 : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<CommunicationPage2> create();
};

// found x 100 / total in single precision, truncated; 0 when total is 0.
int percentage(int found, int total);

}  // namespace Top
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
