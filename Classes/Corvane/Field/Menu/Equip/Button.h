#pragma once

#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

// The equipment menu's button row on a node of the caller's scene. Kept here until the field
// menus exist: it holds the node and has no buttons yet.
class Button : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Button> create(const InitializationParameter& parameter) {
    return Tovix2dEx::createNode<Button>(parameter);
  }
  explicit Button(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}
  InitializationParameter initializationParameter() override { return m_parameter; }

private:
  InitializationParameter m_parameter;
};

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
