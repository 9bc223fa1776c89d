#pragma once

#include <cstdint>
#include <string>

#include "android/JniGlue.h"

namespace Tovix2dEx {

// Calls into the phone's Java side that the engine does not offer.
class PlatformUtil {
public:
  // Look-ups through the engine's JNI service; on success the caller deletes info.classID.
  struct Common {
    static bool getStaticMethodInfo(tovix2d::JniGlue::MethodInfo& info, const char* classPath,
                                    const char* methodName, const char* signature);
    static bool getMethodInfo(tovix2d::JniGlue::MethodInfo& info, const char* classPath, const char* methodName,
                              const char* signature);
  };

  // The application's activity, "org/tovix2dx/cpp/AppActivity".
  struct AppActivity {
    static bool getStaticMethodInfo(tovix2d::JniGlue::MethodInfo& info, const char* methodName,
                                    const char* signature);
  };

  // True when the activity reports more usable bytes than `size`; false when it cannot be
  // asked or its answer fails. The path is not used: the activity answers for the storage.
  static bool isAvailableDiscSpace(const std::string& path, int32_t size);
};

}  // namespace Tovix2dEx
