/*
 * Hands the text to a static Java method through JNI.
 */
#include "App/Clipboard.h"

#include "android/JniGlue.h"

void Clipboard::copy(const std::string& text) {
  tovix2d::JniGlue::callStaticVoidMethod("clipboard/Clipboard", "copy", text);
}
