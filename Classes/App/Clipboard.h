#pragma once

#include <string>

// The device clipboard, on the Java side.
class Clipboard {
public:
  // Copies the UTF-8 text; nothing is reported back.
  static void copy(const std::string& text);
};
