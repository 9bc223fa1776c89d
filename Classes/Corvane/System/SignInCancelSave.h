#pragma once

#include <string>

namespace Corvane {
namespace System {

// Whether the player declined the platform sign-in, kept in "signin_save" beside the save file.
class SignInCancelSave {
public:
  // Nothing is written when the file cannot be opened.
  static void store(bool declined);
  // False when the file is missing, unreadable or shorter than 8 bytes.
  static bool read();
  static std::string getSaveDataFilePath();
};

}  // namespace System
}  // namespace Corvane
