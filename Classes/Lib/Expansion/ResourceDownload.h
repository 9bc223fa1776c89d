#pragma once

#include <cstdint>
#include <string>

// The expansion file's download, mount, permission and clean-up, through the application's
// activity. Results of the Java side are passed on unchanged.
class ResourceDownload {
public:
  static bool checkResorce();
  static void start();
  static void update();
  static float getPercent();
  static bool isEnd();
  static bool isError();
  static int getErrorCode();
  static int getStateAndroid();
  // The downloader's states 6 to 14.
  static bool isPaused();
  // Message 1 of group 4, file 70, with the detail for the error code in its macro place.
  static std::string getDownloadErrorMessage();
  // The game's messages live above this library: App gives the text of message (group, file,
  // number) with message (group, file, detail) in its macro place. Without it the text is empty.
  using MessageHook = std::string (*)(int group, int file, int number, int detail);
  static void setMessageHook(MessageHook hook);
  static std::int64_t getResorceByteSize();
  // Mounts the sub file when the expansion files are delivered, then sets up the expansion
  // file in the engine's file utilities; that result.
  static bool readResorce();
  static void deleteObbFile();
  static bool isMount();
  static bool isErrorMount();
  // Drops the expansion file and deletes the downloaded files, so they are fetched again.
  static void unmount();
  static bool checkPermission();
  static void requestPermission();
  static int getRequestPermissionState();
  static void openConfig();

  static constexpr std::int64_t kResourceByteSize = 1205862400;
  // The detail message of an error code (codes 100 to 105 have their own).
  static int errorDetailMessage(int code);
};
