#pragma once

#include <cstdint>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {
namespace Detail {

// The key-detail pages, made for a node of the caller's scene. Kept here until the key worlds'
// menus exist: it shows no pages yet.
class PageControl : public tovix2d::Node {
public:
  enum eCreateType : int32_t { Item = 0 };

  static tovix2d::RefPtr<PageControl> create(tovix2d::Node& /*node*/, eCreateType type, bool, bool, bool) {
    tovix2d::RefPtr<PageControl> p = tovix2d::adoptRef(new PageControl(type));
    p->init();
    return p;
  }
  eCreateType getCreateType() const { return m_type; }

private:
  explicit PageControl(eCreateType type) : m_type(type) {}
  eCreateType m_type;
};

}  // namespace Detail
}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
