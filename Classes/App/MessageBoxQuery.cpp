/*
 * Asks the Java helper's static isShowDialog through JNI, anew on each call.
 */
#include "App/MessageBoxQuery.h"

#include "android/JniGlue.h"

namespace tovix2d {

bool IsShowMessageBox() {
  return JniGlue::callStaticBooleanMethod("org/tovix2dx/lib/Tovix2dxHelper", "isShowDialog");
}

}  // namespace tovix2d
