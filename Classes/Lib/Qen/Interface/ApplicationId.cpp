#include "Qen/Interface/ApplicationId.h"

#include "Base/Exception.h"
#include "Jni/ClassId.h"
#include "Jni/EnvHelper.h"
#include "Jni/VMHelper.h"
#include "android/JniGlue.h"

namespace Corvane {
namespace Network {
namespace Internal {

std::string applicationId() {
  JavaVM* vm = tovix2d::JniGlue::getJavaVM();
  if (vm == nullptr) {
    return "error java vm is null";
  }
  Jni::VMHelper vm_helper(*vm, 0x10004);
  Jni::EnvHelperHolder holder = vm_helper.envHelper();
  Jni::EnvHelper& env = refOfThrow(holder.get(), "m_vm_helper.envHelper().get()", __FILE__, __LINE__, __func__);
  return env.classId("org/tovix2dx/cpp/AppActivity").callStaticMethod<std::string>("getPacageName");
}

}  // namespace Internal
}  // namespace Network
}  // namespace Corvane
