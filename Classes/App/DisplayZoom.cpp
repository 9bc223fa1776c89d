// The Java renderer reports a display zoom; the running application adjusts its design
// resolution (tovix2d::Application::applicationDisplayZoom).
#include <jni.h>

#include "tovix2d/platform/Application.h"

extern "C" JNIEXPORT void JNICALL Java_org_tovix2dx_lib_Tovix2dxRenderer_nativeDisplayZoom(JNIEnv*, jclass,
                                                                                            jfloat zoom) {
  if (tovix2d::Application* application = tovix2d::Application::getInstance()) {
    application->applicationDisplayZoom(zoom);
  }
}
