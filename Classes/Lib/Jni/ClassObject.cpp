/*
 * Builds the wrapper, which takes over the reference handed in.
 */
#include "Jni/ClassObject.h"

namespace Jni {

ClassObject::ClassObject(VMHelper& vm, ClassId& classId, Reference<jobject> object)
    : m_vm_helper(vm), m_class_id(classId), m_object(std::move(object)) {}

}  // namespace Jni
