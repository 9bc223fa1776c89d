#include "Jni/Reference.h"

#include <cstdio>
#include <exception>

#include "Base/Exception.h"
#include "Jni/EnvHelper.h"
#include "Jni/VMHelper.h"

namespace Jni {
namespace Internal {

jobject newGlobalReference(VMHelper& vm, jobject object) {
  EnvHelperHolder holder = vm.envHelper();
  return VOP_REF_OF_THROW(holder.get()).call(&JNIEnv::NewGlobalRef, object);
}

void deleteReference(VMHelper& vm, bool isLocal, jobject object) {
  EnvHelperHolder holder = vm.envHelper();
  EnvHelper& env = VOP_REF_OF_THROW(holder.get());
  if (isLocal) {
    env.call(&JNIEnv::DeleteLocalRef, object);
  } else {
    env.call(&JNIEnv::DeleteGlobalRef, object);
  }
}

void deleteReferenceNoThrow(VMHelper& vm, bool isLocal, jobject object) noexcept {
  try {
    deleteReference(vm, isLocal, object);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Jni: a Java reference was not deleted: %s\n", e.what());
    std::fflush(stderr);
  }
}

}  // namespace Internal
}  // namespace Jni
