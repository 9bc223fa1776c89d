#pragma once

namespace Corvane {
namespace Field {
namespace Menu {
namespace Item {

// What the item rules ask of a field part not built yet, kept here until it exists: byte 84 of
// the field controller's current floor data, which allows the walking item 269. Allows it
// until changed.
struct FieldItemStandIn {
  bool floorAllowsWalkItem = true;

  static FieldItemStandIn& get() {
    static FieldItemStandIn answers;
    return answers;
  }
};

}  // namespace Item
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
