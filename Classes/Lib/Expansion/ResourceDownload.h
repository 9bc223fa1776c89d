#pragma once

// The expansion file that the store delivers beside the application.
class ResourceDownload {
public:
  // Mounts the expansion file when the activity reports it delivered and has the engine's
  // file utilities read it; answers whether that succeeded. This engine reads no expansion
  // file, so the answer is false and every file comes from the search paths.
  static bool readResorce();
  // Whether the activity reports the expansion files delivered.
  static bool checkResorce();
};
