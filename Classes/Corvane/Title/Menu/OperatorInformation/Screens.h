#pragma once

#include <memory>

#include "Corvane/Menu/List/Item/Button.h"
#include "Corvane/Menu/WindowBase.h"
#include "Corvane/Title/Menu/OperatorInformation/Main.h"
#include "GameData/OnlineRecords.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace OperatorInformation {

// The saved notices as a list; a row opens its page and marks it read.
class List : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<List> create();

protected:
  List() = default;
};

// One notice's page: its title, date, category and body (scrolling when the body has 19 line
// breaks or more). Opening it marks the notice read and no longer forced, and saves.
class Details : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Details> create(const OperatorInformationData& record, int index, Main::eType type);
  // The result of the save-file write (2 without a save operator).
  virtual int saveResult() const = 0;
  virtual bool isLongLayout() const = 0;

protected:
  Details() = default;
};

}  // namespace OperatorInformation
}  // namespace Menu
}  // namespace Title

namespace Menu {
namespace Choice {
namespace Item {
namespace OperatorInformation {

// One row of the notice list: title, category, date and time, and the new badge while unread.
class Node : public Corvane::Menu::List::Item::Button {
public:
  // Empty when the row cannot be made.
  static std::shared_ptr<Node> create();
  tovix2d::Node* getResource() override;
  void load() override;
  bool onInitSub() override { return true; }
  void setData(const OperatorInformationData& record);

protected:
  Node() = default;

private:
  tovix2d::RefPtr<tovix2d::Node> m_newBadge;
};

}  // namespace OperatorInformation
}  // namespace Item
}  // namespace Choice
}  // namespace Menu
}  // namespace Corvane
