#pragma once

#include <string>

class SaveFileSystem;

namespace Corvane {
namespace System {

// Whether the player declined the platform sign-in, kept in "signin_save" beside the save file.
class SignInCancelSave {
public:
  // Replaces the file as the save file is replaced (a synced temporary file renamed over it),
  // so a write that stops leaves the old flag or the new one; nothing changes when it fails.
  static void store(bool declined);
  static void store(bool declined, SaveFileSystem& files);
  // False when the file is missing, unreadable, shorter than 8 bytes or without its tag.
  static bool read();
  static bool read(SaveFileSystem& files);
  static std::string getSaveDataFilePath();
};

}  // namespace System
}  // namespace Corvane
