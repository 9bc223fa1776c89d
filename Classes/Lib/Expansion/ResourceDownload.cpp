/*
 * Passes download, mount and permission requests to static methods of the Java activity and turns
 * its numbers into pause and error answers. The state is kept on the Java side; only the message
 * hook is held here. Once the files are delivered, reading asks for the sub file's mount and hands
 * the main file to the archive reader, while unmounting releases the reader and deletes files from
 * storage.
 */
#include "Expansion/ResourceDownload.h"

#include <cstdio>

#include "Expansion/ObbFileUtils.h"
#include "android/JniGlue.h"

namespace {

const char kActivity[] = "org/tovix2dx/cpp/AppActivity";
ResourceDownload::MessageHook g_messageHook = nullptr;

bool callBool(const char* method) { return tovix2d::JniGlue::callStaticBooleanMethod(kActivity, method); }
void callVoid(const char* method) { tovix2d::JniGlue::callStaticVoidMethod(kActivity, method); }
int callInt(const char* method) { return tovix2d::JniGlue::callStaticIntMethod(kActivity, method); }

}  // namespace

bool ResourceDownload::checkResorce() { return callBool("expansionFilesDelivered"); }

void ResourceDownload::start() { callVoid("startDownload"); }

void ResourceDownload::update() {}

float ResourceDownload::getPercent() { return tovix2d::JniGlue::callStaticFloatMethod(kActivity, "getPercent"); }

bool ResourceDownload::isEnd() { return callBool("isEndDownload"); }

bool ResourceDownload::isError() { return callBool("isErrorDownload"); }

int ResourceDownload::getErrorCode() { return callInt("getDownloadErrorCode"); }

int ResourceDownload::getStateAndroid() { return callInt("getDownloadState"); }

// Both ends count: 6 and 14 are paused, 5 and 15 are not.
bool ResourceDownload::isPaused() {
  const int state = getStateAndroid();
  return state >= 6 && state <= 14;
}

// Codes 100 to 105 map to 13 to 18, so 103 gives 16; any other code gives 12.
int ResourceDownload::errorDetailMessage(int code) { return code >= 100 && code <= 105 ? code - 87 : 12; }

// Without a hook the message is empty, so the hook must be set before a text is wanted.
std::string ResourceDownload::getDownloadErrorMessage() {
  const int detail = errorDetailMessage(getErrorCode());
  return g_messageHook != nullptr ? g_messageHook(4, 70, 1, detail) : std::string();
}

void ResourceDownload::setMessageHook(MessageHook hook) { g_messageHook = hook; }

std::int64_t ResourceDownload::getResorceByteSize() { return kResourceByteSize; }

bool ResourceDownload::readResorce() {
  // The result of the mount is not looked at here; isMount and isErrorMount report it. The value
  // returned speaks for the main file alone.
  if (checkResorce()) callVoid("mountSubObb");
  return obb::readObbFile();
}

void ResourceDownload::deleteObbFile() { callVoid("deleteObbFile"); }

bool ResourceDownload::isMount() { return callBool("isMountSubObb"); }

bool ResourceDownload::isErrorMount() { return callBool("isErrorMount"); }

void ResourceDownload::unmount() {
  // The lookup is cut off first, so that resources are no longer sought in a file about to be
  // deleted.
  obb::releaseObbFile();
  if (!checkResorce()) return;
  const std::string mainPath = tovix2d::JniGlue::callStaticStringMethod(kActivity, "getDownloadMainFilePath");
  if (!mainPath.empty()) std::remove(mainPath.c_str());
  // The sub file is deleted only when it is not mounted.
  if (!isMount()) {
    const std::string subPath = tovix2d::JniGlue::callStaticStringMethod(kActivity, "getDownloadSubFilePath");
    if (!subPath.empty()) std::remove(subPath.c_str());
  }
}

bool ResourceDownload::checkPermission() { return callBool("checkPermission"); }

void ResourceDownload::requestPermission() { callVoid("requestPermission"); }

int ResourceDownload::getRequestPermissionState() { return callInt("getRequestPermissionState"); }

void ResourceDownload::openConfig() { callVoid("openConfig"); }
