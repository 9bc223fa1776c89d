#pragma once

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

// The equipment menu's page control for the monster status pages, made for a node of the
// caller's scene. Kept here until the field menus exist: it shows no pages yet.
class PageControl : public tovix2d::Node {
public:
  static tovix2d::RefPtr<PageControl> create(tovix2d::Node& /*node*/) {
    tovix2d::RefPtr<PageControl> p = tovix2d::adoptRef(new PageControl());
    p->init();
    return p;
  }
};

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
