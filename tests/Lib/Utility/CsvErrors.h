#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "Base/Exception.h"

// The whole run-time error text a CSV read raises, for comparison with what was thrown.
inline std::string csvError(const char* file, const std::string& cond, const std::string& message, int line,
                            const char* function) {
  const std::string body = cond.empty() ? message : "cond: " + cond + "\n" + message;
  return makeStringForException(body, file, line, function);
}

inline std::string thrownText(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(nothing thrown)";
}
