#pragma once

#include <algorithm>
#include <string>

#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace corvane_test {

// A game message drawn into a label: the drawing lays it out letter by letter under the label,
// whose own string stays empty. Its letters, without spaces and line breaks.
inline std::string drawnLetters(tovix2d::Label& label) {
  std::string out;
  if (tovix2d::Node* holder = label.getChildByName("node_MenuUtilsGameMessage")) {
    Tovix2dEx::foreachChild<tovix2d::Label>(*holder, [&out](tovix2d::Label& piece) {
      out += piece.getString();
      return false;
    });
  }
  out.erase(std::remove_if(out.begin(), out.end(), [](char c) { return c == ' ' || c == '\n'; }), out.end());
  return out;
}

}  // namespace corvane_test
