#pragma once

#include <jni.h>

#include <string>

namespace tovix2d {

// What the phone does before the game library starts: brings up the process's one Java VM and
// hands it, with a new activity object, to the engine's JNI glue. Used by the host and tests.
class JavaVm {
public:
  // Starts the VM with the class path (entries separated by ':') on the calling thread, which
  // stays attached as the VM's main thread. A VM that is already running is returned as it is:
  // a process can start only one. Raises a run-time error when the VM cannot start.
  static JavaVM* start(const std::string& classPath);
  // The jar of the Java stand-ins that the build makes.
  static std::string standInJar();
  // Beside it, the same classes unpacked in a folder, which the VM starts faster from.
  static std::string standInClasses();
  // And the build's class-data-sharing archive of the JDK's start-up classes (empty when the
  // build could not make one); the VM starts without it, only slower.
  static std::string standInArchive();
};

}  // namespace tovix2d
