#include "Expansion/ResourceDownload.h"

#include "Base/CallRecorder.h"
#include "android/JniGlue.h"

namespace {
const char* const kActivity = "org/tovix2dx/cpp/AppActivity";
}

bool ResourceDownload::readResorce() {
  Vop::CallRecorder::record("ResourceDownload::readResorce");
  if (checkResorce()) tovix2d::JniGlue::callStaticVoidMethod(kActivity, "mountSubObb");
  return false;
}

bool ResourceDownload::checkResorce() {
  return tovix2d::JniGlue::callStaticBooleanMethod(kActivity, "expansionFilesDelivered");
}
