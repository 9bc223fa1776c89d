#pragma once

#include <jni.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace tovix2d {

// The engine's link to the Java side: the process's Java VM and the running activity, handed
// in at start, and static Java calls by class, method and arguments. It attaches nothing:
// every call runs on the calling thread, which must already be known to the VM, and a call
// from a thread that is not answers the result type's default.
class JniGlue {
public:
  // The engine's method-info record: the environment, a local reference of the class (the
  // caller deletes it) and the method id. Classes and ids are found once and kept.
  struct MethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
  };

  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();
  // Keeps a global reference of the activity; null releases the one held.
  static void setActivity(jobject activity);
  static jobject getActivity();
  // The calling thread's environment, or null when there is no VM or the thread is not attached.
  static JNIEnv* getEnv();

  static bool getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* methodName,
                                  const char* signature);
  static bool getMethodInfo(MethodInfo& info, const char* classPath, const char* methodName,
                            const char* signature);

  // A Java exception must not stay pending into the next JNI call: reports it on the standard
  // error stream and clears it. Answers whether one was pending.
  static bool checkAndClearException(JNIEnv* env);

  template <class... A>
  static void callStaticVoidMethod(const std::string& classPath, const std::string& method, const A&... args);
  template <class... A>
  static bool callStaticBooleanMethod(const std::string& classPath, const std::string& method, const A&... args);
  template <class... A>
  static int32_t callStaticIntMethod(const std::string& classPath, const std::string& method, const A&... args);
  template <class... A>
  static int64_t callStaticLongMethod(const std::string& classPath, const std::string& method, const A&... args);
  template <class... A>
  static float callStaticFloatMethod(const std::string& classPath, const std::string& method, const A&... args);
  template <class... A>
  static std::string callStaticStringMethod(const std::string& classPath, const std::string& method,
                                            const A&... args);

  // Java string to UTF-8 (modified UTF-8 as JNI gives it); null gives an empty text.
  static std::string toString(JNIEnv* env, jstring s);

private:
  // As getStaticMethodInfo, with the kept global reference of the class in info: not deleted.
  static bool keptStaticMethodInfo(MethodInfo& info, const char* classPath, const char* methodName,
                                   const char* signature);

  // The Java values made for one call's arguments, deleted when the call is over.
  class Arguments {
  public:
    explicit Arguments(JNIEnv* env) : m_env(env) {}
    ~Arguments();
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    jboolean convert(bool v) { return v ? JNI_TRUE : JNI_FALSE; }
    jint convert(int32_t v) { return v; }
    jlong convert(int64_t v) { return v; }
    jfloat convert(float v) { return v; }
    jdouble convert(double v) { return v; }
    jstring convert(const char* s);
    jstring convert(const std::string& s) { return convert(s.c_str()); }
    jbyteArray convert(const std::vector<int8_t>& bytes) { return bytes_(bytes.data(), bytes.size()); }
    jbyteArray convert(const std::vector<uint8_t>& bytes) { return bytes_(bytes.data(), bytes.size()); }

  private:
    jbyteArray bytes_(const void* data, std::size_t size);
    JNIEnv* m_env;
    std::vector<jobject> m_locals;
  };

  template <class T, class = void>
  struct Signature;

  template <class... A>
  static std::string signature(const char* result) {
    std::string s = "(";
    ((s += Signature<std::decay_t<A>>::value), ...);
    s += ")";
    s += result;
    return s;
  }

  template <class R, class Call, class... A>
  static R callStatic(const std::string& classPath, const std::string& method, const char* result, Call call,
                      const A&... args);
};

template <>
struct JniGlue::Signature<bool> {
  static constexpr const char* value = "Z";
};
template <>
struct JniGlue::Signature<int32_t> {
  static constexpr const char* value = "I";
};
template <>
struct JniGlue::Signature<int64_t> {
  static constexpr const char* value = "J";
};
template <>
struct JniGlue::Signature<float> {
  static constexpr const char* value = "F";
};
template <>
struct JniGlue::Signature<double> {
  static constexpr const char* value = "D";
};
template <>
struct JniGlue::Signature<const char*> {
  static constexpr const char* value = "Ljava/lang/String;";
};
template <>
struct JniGlue::Signature<char*> {
  static constexpr const char* value = "Ljava/lang/String;";
};
template <>
struct JniGlue::Signature<std::string> {
  static constexpr const char* value = "Ljava/lang/String;";
};
template <>
struct JniGlue::Signature<std::vector<int8_t>> {
  static constexpr const char* value = "[B";
};
template <>
struct JniGlue::Signature<std::vector<uint8_t>> {
  static constexpr const char* value = "[B";
};

template <class R, class Call, class... A>
R JniGlue::callStatic(const std::string& classPath, const std::string& method, const char* result, Call call,
                      const A&... args) {
  MethodInfo info;
  if (!keptStaticMethodInfo(info, classPath.c_str(), method.c_str(), signature<A...>(result).c_str())) {
    return R{};
  }
  R value{};
  {
    Arguments converted(info.env);
    value = call(info, converted.convert(args)...);
  }
  checkAndClearException(info.env);
  return value;
}

template <class... A>
void JniGlue::callStaticVoidMethod(const std::string& classPath, const std::string& method, const A&... args) {
  callStatic<int>(classPath, method, "V",
                  [](MethodInfo& m, auto... j) {
                    m.env->CallStaticVoidMethod(m.classID, m.methodID, j...);
                    return 0;
                  },
                  args...);
}

template <class... A>
bool JniGlue::callStaticBooleanMethod(const std::string& classPath, const std::string& method, const A&... args) {
  return callStatic<bool>(classPath, method, "Z",
                          [](MethodInfo& m, auto... j) {
                            return m.env->CallStaticBooleanMethod(m.classID, m.methodID, j...) != JNI_FALSE;
                          },
                          args...);
}

template <class... A>
int32_t JniGlue::callStaticIntMethod(const std::string& classPath, const std::string& method, const A&... args) {
  return callStatic<int32_t>(classPath, method, "I",
                             [](MethodInfo& m, auto... j) {
                               return static_cast<int32_t>(m.env->CallStaticIntMethod(m.classID, m.methodID, j...));
                             },
                             args...);
}

template <class... A>
int64_t JniGlue::callStaticLongMethod(const std::string& classPath, const std::string& method, const A&... args) {
  return callStatic<int64_t>(classPath, method, "J",
                             [](MethodInfo& m, auto... j) {
                               return static_cast<int64_t>(m.env->CallStaticLongMethod(m.classID, m.methodID, j...));
                             },
                             args...);
}

template <class... A>
float JniGlue::callStaticFloatMethod(const std::string& classPath, const std::string& method, const A&... args) {
  return callStatic<float>(classPath, method, "F",
                           [](MethodInfo& m, auto... j) {
                             return static_cast<float>(m.env->CallStaticFloatMethod(m.classID, m.methodID, j...));
                           },
                           args...);
}

template <class... A>
std::string JniGlue::callStaticStringMethod(const std::string& classPath, const std::string& method,
                                            const A&... args) {
  return callStatic<std::string>(
      classPath, method, "Ljava/lang/String;",
      [](MethodInfo& m, auto... j) {
        auto s = static_cast<jstring>(m.env->CallStaticObjectMethod(m.classID, m.methodID, j...));
        // An exception leaves s null; the check after the call clears it.
        if (m.env->ExceptionCheck()) {
          return std::string();
        }
        std::string text = toString(m.env, s);
        m.env->DeleteLocalRef(s);
        return text;
      },
      args...);
}

}  // namespace tovix2d
