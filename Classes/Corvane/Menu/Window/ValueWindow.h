#pragma once

#include <memory>
#include <string>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {

// A frame with one value label, built on a node of the caller's scene.
class ValueWindow : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<ValueWindow> create(const InitializationParameter& param);

  InitializationParameter initializationParameter() override { return m_param; }
  void setValue(const std::string& text);

protected:
  explicit ValueWindow(const InitializationParameter& param) : m_param(param) {}

private:
  InitializationParameter m_param;
};

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
