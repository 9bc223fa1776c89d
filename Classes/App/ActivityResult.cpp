// The activity-result entry points of the three activity packages. The activities declare
// them; the game has nothing to do with the results.
#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL Java_com_harlo_vinte_android_googleplay_PLV2SPjp_AppActivity_nativeOnActivityResult(
    JNIEnv*, jobject, jint, jint, jobject) {}

JNIEXPORT void JNICALL Java_com_murn_CorvaneJ_AppActivity_nativeOnActivityResult(JNIEnv*, jobject, jint, jint,
                                                                                  jobject) {}

JNIEXPORT void JNICALL Java_com_sabro_CorvaneJ_AppActivity_nativeOnActivityResult(JNIEnv*, jobject, jint, jint,
                                                                                   jobject) {}

}  // extern "C"

extern "C" JNIEXPORT void JNICALL Java_org_tovix2dx_cpp_AppActivity_nativeOnActivityResult(JNIEnv*, jclass, jint,
                                                                                         jint, jobject) {}
