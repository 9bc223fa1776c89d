/*
 * Turns C text into a Java string that the converter keeps alive.
 */
#include "Jni/ConvertArgument.h"

namespace Jni {

jstring ConvertArgument::convert(const char* text) {
  if (text == nullptr) {
    return nullptr;
  }
  EnvHelperHolder holder = m_vm_helper.envHelper();
  Reference<jstring> string =
      globalFromLocal(m_vm_helper, VOP_REF_OF_THROW(holder.get()).call(&JNIEnv::NewStringUTF, text));
  VOP_THROW_IF(!string, "no Java string");
  // Room is made first: a failed allocation after release() would leave the reference without an
  // owner.
  m_references.reserve(m_references.size() + 1);
  jstring result = string.release();
  m_references.emplace_back(m_vm_helper, result, true);
  return result;
}

}  // namespace Jni
