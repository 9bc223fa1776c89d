/*
 * Asks the application's Java activity for the usable disk space and wraps the engine's JNI
 * look-ups. A query passes from AppActivity, which supplies the class path, through Common to the
 * engine's JNI service.
 */
#include "Tovix2dEx/PlatformUtil.h"

namespace Tovix2dEx {

namespace {
constexpr const char* kActivityClass = "org/tovix2dx/cpp/AppActivity";
}

bool PlatformUtil::Common::getStaticMethodInfo(tovix2d::JniGlue::MethodInfo& info, const char* classPath,
                                               const char* methodName, const char* signature) {
  return tovix2d::JniGlue::getStaticMethodInfo(info, classPath, methodName, signature);
}

bool PlatformUtil::Common::getMethodInfo(tovix2d::JniGlue::MethodInfo& info, const char* classPath,
                                         const char* methodName, const char* signature) {
  return tovix2d::JniGlue::getMethodInfo(info, classPath, methodName, signature);
}

bool PlatformUtil::AppActivity::getStaticMethodInfo(tovix2d::JniGlue::MethodInfo& info, const char* methodName,
                                                    const char* signature) {
  return Common::getStaticMethodInfo(info, kActivityClass, methodName, signature);
}

bool PlatformUtil::isAvailableDiscSpace(const std::string& /*path*/, int32_t size) {
  tovix2d::JniGlue::MethodInfo info;
  // The signature means no arguments and a Java long as the result, which is why
  // CallStaticLongMethod is used below.
  if (!AppActivity::getStaticMethodInfo(info, "getUsableSpace", "()J")) return false;
  const jlong usable = info.env->CallStaticLongMethod(info.classID, info.methodID);
  // A pending exception would break the next JNI call; its answer is no answer.
  const bool failed = tovix2d::JniGlue::checkAndClearException(info.env);
  // Released before the failure test, so both outcomes give the class reference back.
  info.env->DeleteLocalRef(info.classID);
  if (failed) return false;
  // Compared in 64 bits and strictly: 1000 usable bytes for a size of 1000 gives false.
  return static_cast<int64_t>(usable) > static_cast<int64_t>(size);
}

}  // namespace Tovix2dEx
