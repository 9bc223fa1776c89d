#pragma once

#include <memory>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

// One page of the status window: it owns its node tree and answers the node the page view shows.
class Base {
public:
  virtual ~Base() = default;
  virtual tovix2d::Node* getRootNode() = 0;

protected:
  Base() = default;
};

// The templates the pages of one status window clone, so each scene file is read once per window.
class Resource {
public:
  static std::shared_ptr<Resource> create();

  Tovix2dEx::CreatorHelper& skillWindow() { return *m_skillWindow; }
  Tovix2dEx::CreatorHelper& characteristicWindow() { return *m_characteristicWindow; }
  Tovix2dEx::CreatorHelper& resistanceWindow() { return *m_resistanceWindow; }
  Tovix2dEx::CreatorHelper& skillLargeRow() { return *m_skillLargeRow; }
  Tovix2dEx::CreatorHelper& statusChangeRow() { return *m_statusChangeRow; }

  // A deep copy of the template's "node_root".
  static tovix2d::RefPtr<tovix2d::Node> cloneRoot(Tovix2dEx::CreatorHelper& templ);

private:
  Resource() = default;

  tovix2d::RefPtr<Tovix2dEx::CreatorHelper> m_skillWindow;
  tovix2d::RefPtr<Tovix2dEx::CreatorHelper> m_characteristicWindow;
  tovix2d::RefPtr<Tovix2dEx::CreatorHelper> m_resistanceWindow;
  tovix2d::RefPtr<Tovix2dEx::CreatorHelper> m_skillLargeRow;
  tovix2d::RefPtr<Tovix2dEx::CreatorHelper> m_statusChangeRow;
};

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
