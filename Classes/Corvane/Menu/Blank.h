#pragma once

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/WindowBase.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// An empty menu, for a screen's menu slot that needs one.
class Blank : public Base {
public:
  static tovix2d::RefPtr<Blank> create();
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_blank.ccreator"; }
};

// The backdrop behind menus; not a menu itself.
class Background : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Background> create();
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_background.ccreator"; }
};

namespace Window {

// A window that shows a separately built content node inside the blank scene's root.
class WithCreatorHelper : public WindowBase {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_blank.ccreator"; }
  void initializeCallback() override {}
  void setup() override;
  void enable(bool enable) override;

  virtual void setupCallback() {}
  virtual void enableCallback(bool /*enable*/) {}
  virtual bool hasCloseButton() const { return false; }

protected:
  WithCreatorHelper() = default;

  tovix2d::RefPtr<Tovix2dEx::CreatorHelper> m_content;
};

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
