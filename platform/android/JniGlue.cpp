#include "android/JniGlue.h"

#include <cstdio>
#include <mutex>

namespace tovix2d {

namespace {
std::mutex s_mutex;
JavaVM* s_vm = nullptr;
jobject s_activity = nullptr;  // a global reference

// A method id asked of a class: the class's local reference stays in info on success.
bool lookUp(JniGlue::MethodInfo& info, const char* classPath, const char* methodName, const char* signature,
            bool isStatic) {
  info = JniGlue::MethodInfo{};
  if (classPath == nullptr || methodName == nullptr || signature == nullptr) {
    return false;
  }
  JNIEnv* env = JniGlue::getEnv();
  if (env == nullptr) {
    return false;
  }
  jclass cls = env->FindClass(classPath);
  if (cls == nullptr) {
    // NoClassDefFoundError, quietly: a missing class is an answer here, not a fault.
    env->ExceptionClear();
    return false;
  }
  jmethodID id = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                          : env->GetMethodID(cls, methodName, signature);
  if (id == nullptr) {
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return false;
  }
  info.env = env;
  info.classID = cls;
  info.methodID = id;
  return true;
}
}  // namespace

void JniGlue::setJavaVM(JavaVM* vm) {
  std::lock_guard<std::mutex> lock(s_mutex);
  s_vm = vm;
}

JavaVM* JniGlue::getJavaVM() {
  std::lock_guard<std::mutex> lock(s_mutex);
  return s_vm;
}

void JniGlue::setActivity(jobject activity) {
  JNIEnv* env = getEnv();
  std::lock_guard<std::mutex> lock(s_mutex);
  if (env == nullptr) {
    return;
  }
  if (s_activity != nullptr) {
    env->DeleteGlobalRef(s_activity);
    s_activity = nullptr;
  }
  if (activity != nullptr) {
    s_activity = env->NewGlobalRef(activity);
  }
}

jobject JniGlue::getActivity() {
  std::lock_guard<std::mutex> lock(s_mutex);
  return s_activity;
}

JNIEnv* JniGlue::getEnv() {
  JavaVM* vm = getJavaVM();
  if (vm == nullptr) {
    return nullptr;
  }
  void* env = nullptr;
  if (vm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) {
    return nullptr;
  }
  return static_cast<JNIEnv*>(env);
}

bool JniGlue::getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* methodName,
                                  const char* signature) {
  return lookUp(info, classPath, methodName, signature, true);
}

bool JniGlue::getMethodInfo(MethodInfo& info, const char* classPath, const char* methodName,
                            const char* signature) {
  return lookUp(info, classPath, methodName, signature, false);
}

bool JniGlue::checkAndClearException(JNIEnv* env) {
  if (env == nullptr || !env->ExceptionCheck()) {
    return false;
  }
  // Prints the throwable with its stack and clears it.
  env->ExceptionDescribe();
  env->ExceptionClear();
  return true;
}

std::string JniGlue::toString(JNIEnv* env, jstring s) {
  if (env == nullptr || s == nullptr) {
    return {};
  }
  const char* chars = env->GetStringUTFChars(s, nullptr);
  if (chars == nullptr) {
    return {};
  }
  std::string text(chars);
  env->ReleaseStringUTFChars(s, chars);
  return text;
}

JniGlue::Arguments::~Arguments() {
  for (jobject o : m_locals) {
    m_env->DeleteLocalRef(o);
  }
}

jstring JniGlue::Arguments::convert(const char* s) {
  if (s == nullptr) {
    return nullptr;
  }
  jstring j = m_env->NewStringUTF(s);
  if (j != nullptr) {
    m_locals.push_back(j);
  }
  return j;
}

jbyteArray JniGlue::Arguments::bytes_(const void* data, std::size_t size) {
  const auto n = static_cast<jsize>(size);
  if (static_cast<std::size_t>(n) != size) {
    return nullptr;
  }
  jbyteArray a = m_env->NewByteArray(n);
  if (a == nullptr) {
    return nullptr;
  }
  if (n > 0) {
    m_env->SetByteArrayRegion(a, 0, n, static_cast<const jbyte*>(data));
  }
  m_locals.push_back(a);
  return a;
}

}  // namespace tovix2d
