#include "Jni/Convert.h"

namespace Jni {

std::string convertString(VMHelper& vm, jstring string) {
  if (string == nullptr) {
    return {};
  }
  // The holder first: the local reference must go before the thread may detach.
  EnvHelperHolder holder = vm.envHelper();
  Reference<jobject> local(vm, string, false);
  EnvHelper& env = VOP_REF_OF_THROW(holder.get());
  const char* chars = env.call(&JNIEnv::GetStringUTFChars, string, static_cast<jboolean*>(nullptr));
  VOP_THROW_IF(chars == nullptr, "string not readable");
  std::string text(chars);
  env.call(&JNIEnv::ReleaseStringUTFChars, string, chars);
  return text;
}

}  // namespace Jni
