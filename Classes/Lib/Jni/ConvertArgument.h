#pragma once

#include <jni.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Jni/Convert.h"
#include "Jni/Reference.h"

namespace Jni {

class VMHelper;

// The arguments of one call as Java values. The Java objects made for them are held by
// global references until the converter goes, after the call.
class ConvertArgument {
public:
  explicit ConvertArgument(VMHelper& vm) : m_vm_helper(vm) {}
  ConvertArgument(const ConvertArgument&) = delete;
  ConvertArgument& operator=(const ConvertArgument&) = delete;

  jboolean convert(bool value) { return value ? JNI_TRUE : JNI_FALSE; }
  jbyte convert(int8_t value) { return value; }
  jchar convert(uint16_t value) { return value; }
  jshort convert(int16_t value) { return value; }
  jint convert(int32_t value) { return value; }
  jlong convert(int64_t value) { return value; }
  jfloat convert(float value) { return value; }
  jdouble convert(double value) { return value; }
  // Modified UTF-8, passed as it is; a null text gives a null string.
  jstring convert(const char* text);
  jstring convert(const std::string& text) { return convert(text.c_str()); }

  template <class Element>
  typename JavaArrayOf<Element>::Type convert(const std::vector<Element>& values) {
    auto array = convertArray(m_vm_helper, values);
    m_references.reserve(m_references.size() + 1);
    auto result = array.release();
    m_references.emplace_back(m_vm_helper, result, true);
    return result;
  }

private:
  VMHelper& m_vm_helper;
  std::vector<Reference<jobject>> m_references;
};

}  // namespace Jni
