#pragma once

#include <string>

#include "Corvane/Menu/Window/Modal/Base.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace Modal {

// The help box; in mode 2 it shows the looping save icon.
class NodeHelp : public Base {
public:
  static tovix2d::RefPtr<NodeHelp> create();

  void initializeCallback() override;
  void setMode(eMode mode) override;
  virtual void setText(const std::string& text);

protected:
  NodeHelp() = default;

private:
  tovix2d::Node* m_saveIcon = nullptr;
};

// The short help box.
class NodeHelpS : public Base {
public:
  static tovix2d::RefPtr<NodeHelpS> create();

  void initializeCallback() override;
  virtual void setText(const std::string& text);

protected:
  NodeHelpS() = default;
};

// The standard box with a heading and a close button.
class NodeModalStd : public ButtonBase {
public:
  static tovix2d::RefPtr<NodeModalStd> create();

  void initializeCallback() override;
  virtual void setText(const std::string& text);
  virtual void setHeader(const std::string& text);

protected:
  NodeModalStd() = default;
};

}  // namespace Modal
}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
