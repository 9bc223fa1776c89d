// The activity's reports of the games services. They run on the thread the activity reports
// on; the account takes them on the main thread (Account::post).
#include <jni.h>

#include <string>
#include <vector>

#include "Corvane/Title/Account.h"
#include "android/JniGlue.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_tovix2dx_cpp_AppActivity_nativeOnSignIn(JNIEnv*, jclass, jboolean success) {
  // A jboolean is a whole byte; comparing with JNI_FALSE takes any nonzero value as true.
  const bool ok = success != JNI_FALSE;
  Account::post([ok](Account& a) { a.OnSignIn(ok); });
}

JNIEXPORT void JNICALL Java_org_tovix2dx_cpp_AppActivity_nativeOnOpenAchievement(JNIEnv*, jclass, jboolean success,
                                                                                 jint a, jint b) {
  const bool ok = success != JNI_FALSE;
  // The Android handler ignores all three values and only ends the job.
  Account::post([ok, a, b](Account& account) { account.OnOpenAchievement(ok, a, b); });
}

JNIEXPORT void JNICALL Java_org_tovix2dx_cpp_AppActivity_nativeOnShowCloudSaveUI(JNIEnv*, jclass, jboolean success,
                                                                                 jint a, jint b) {
  const bool ok = success != JNI_FALSE;
  // Of these values only ok reaches the stored callback.
  Account::post([ok, a, b](Account& account) { account.OnShowCloudSaveUI(ok, a, b); });
}

JNIEXPORT void JNICALL Java_org_tovix2dx_cpp_AppActivity_nativeOnReadCloudSaveData(JNIEnv* env, jclass,
                                                                                   jboolean success, jbyteArray data,
                                                                                   jstring name) {
  // The Java references are valid only during this call and on this thread, so the text and the
  // bytes are copied before the report is queued.
  const std::string text = tovix2d::JniGlue::toString(env, name);
  std::vector<unsigned char> bytes;
  // A null array counts as empty and so ends as a failure below.
  const jsize size = data != nullptr ? env->GetArrayLength(data) : 0;
  if (size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    // Copies straight into the vector, so there is no pinned array to release.
    env->GetByteArrayRegion(data, 0, size, reinterpret_cast<jbyte*>(bytes.data()));
  }
  // No bytes is a failure, whatever the activity says.
  const bool ok = success != JNI_FALSE && !bytes.empty();
  // The bytes move into the report, so ok has to be worked out before this.
  Account::post([ok, bytes = std::move(bytes), text](Account& a) {
    // The activity sends no second text and no flag; an empty string and false stand in their
    // places.
    a.OnReadCloudSaveData(ok, bytes, text, std::string(), false);
  });
}

JNIEXPORT void JNICALL Java_org_tovix2dx_cpp_AppActivity_nativeOnWriteCloudSaveData(JNIEnv*, jclass,
                                                                                    jboolean success) {
  const bool ok = success != JNI_FALSE;
  Account::post([ok](Account& a) { a.OnWriteCloudSaveData(ok); });
}

JNIEXPORT void JNICALL Java_org_tovix2dx_cpp_AppActivity_nativeOnFinishCommon(JNIEnv*, jclass) {
  // Reports run in the order they arrive, so a result reported before this one reaches its
  // callback before the job ends.
  Account::post([](Account& a) { a.OnFinishCommon(); });
}

}  // extern "C"
