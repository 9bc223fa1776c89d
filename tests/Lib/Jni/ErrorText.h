#pragma once

#include <functional>
#include <stdexcept>
#include <string>

// The text of the run-time error fn raises, or "(no error)".
inline std::string errorText(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}
