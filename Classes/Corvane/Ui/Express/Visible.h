#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace tovix2d {
class Node;
}  // namespace tovix2d

namespace Corvane {
namespace Ui {
namespace Express {

// How a widget shows and hides one of its nodes: at once, with a short fade, or by blinking.
// Main thread only.
class Visible {
public:
  enum Type : int32_t {
    Type_Immediate = 0,
    Type_Fade = 1,
    Type_Blink = 2,
  };

  // Immediate by default, without a node.
  static std::shared_ptr<Visible> create();

  Visible() = default;
  Visible(const Visible&) = delete;
  Visible& operator=(const Visible&) = delete;

  // Holds the node (a reference while held); with a visibility, sets it at once.
  virtual void setup(tovix2d::Node* node, Type defaultType, std::optional<bool> visible = std::nullopt) = 0;
  // Stops the action it started last.
  virtual ~Visible();
  // In the given type, else the default one; a type that is none of the three does nothing.
  virtual void express(bool visible, std::optional<Type> type = std::nullopt) = 0;
};

}  // namespace Express
}  // namespace Ui
}  // namespace Corvane
