#include "android/JniGlue.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tovix2d {

namespace {
std::mutex s_mutex;
JavaVM* s_vm = nullptr;
jobject s_activity = nullptr;  // a global reference

// Classes and method ids found so far, as JNI code keeps them: a class by a global reference
// (a loaded class stays while it is referenced, so its ids stay valid), a method by its class,
// name, signature and kind. They belong to s_vm and go with it.
std::mutex s_cacheMutex;
std::unordered_map<std::string, jclass> s_classes;
std::unordered_map<std::string, jmethodID> s_methods;

void forgetCache() {
  std::lock_guard<std::mutex> lock(s_cacheMutex);
  s_classes.clear();
  s_methods.clear();
}

// A class's global reference, found once; null (nothing pending) when there is none. The
// lock is not held over the VM's calls: loading a class may run Java that calls back in.
jclass classOf(JNIEnv* env, const char* classPath) {
  {
    std::lock_guard<std::mutex> lock(s_cacheMutex);
    const auto kept = s_classes.find(classPath);
    if (kept != s_classes.end()) return kept->second;
  }
  jclass local = env->FindClass(classPath);
  if (local == nullptr) {
    // NoClassDefFoundError, quietly: a missing class is an answer here, not a fault.
    env->ExceptionClear();
    return nullptr;
  }
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  if (global == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(s_cacheMutex);
  const auto [kept, added] = s_classes.emplace(classPath, global);
  // Another thread kept it first.
  if (!added) env->DeleteGlobalRef(global);
  return kept->second;
}

jmethodID methodOf(JNIEnv* env, jclass cls, const char* classPath, const char* methodName, const char* signature,
                   bool isStatic) {
  std::string key;
  key.reserve(std::strlen(classPath) + std::strlen(methodName) + std::strlen(signature) + 4);
  key.append(isStatic ? "s " : "i ").append(classPath).append(" ").append(methodName).append(" ").append(signature);
  {
    std::lock_guard<std::mutex> lock(s_cacheMutex);
    const auto kept = s_methods.find(key);
    if (kept != s_methods.end()) return kept->second;
  }
  jmethodID id = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                          : env->GetMethodID(cls, methodName, signature);
  if (id == nullptr) {
    env->ExceptionClear();
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(s_cacheMutex);
  s_methods.emplace(std::move(key), id);
  return id;
}

// A method id asked of a class; info.classID is the kept global reference.
bool lookUpKept(JniGlue::MethodInfo& info, const char* classPath, const char* methodName, const char* signature,
                bool isStatic) {
  info = JniGlue::MethodInfo{};
  if (classPath == nullptr || methodName == nullptr || signature == nullptr) {
    return false;
  }
  JNIEnv* env = JniGlue::getEnv();
  if (env == nullptr) {
    return false;
  }
  jclass cls = classOf(env, classPath);
  if (cls == nullptr) {
    return false;
  }
  jmethodID id = methodOf(env, cls, classPath, methodName, signature, isStatic);
  if (id == nullptr) {
    return false;
  }
  info.env = env;
  info.classID = cls;
  info.methodID = id;
  return true;
}

// The same with a local reference of the class in info, which the caller deletes.
bool lookUp(JniGlue::MethodInfo& info, const char* classPath, const char* methodName, const char* signature,
            bool isStatic) {
  if (!lookUpKept(info, classPath, methodName, signature, isStatic)) return false;
  info.classID = static_cast<jclass>(info.env->NewLocalRef(info.classID));
  return info.classID != nullptr;
}
}  // namespace

void JniGlue::setJavaVM(JavaVM* vm) {
  {
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_vm == vm) return;
    s_vm = vm;
  }
  forgetCache();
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

bool JniGlue::keptStaticMethodInfo(MethodInfo& info, const char* classPath, const char* methodName,
                                   const char* signature) {
  return lookUpKept(info, classPath, methodName, signature, true);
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
