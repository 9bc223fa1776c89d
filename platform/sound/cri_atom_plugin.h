#pragma once

// The kit's engine plug-in: the library context that brings the kit up and down, the
// conversion of the game's file names into paths the kit opens, and the procedures for the
// application going to the background and coming back.
#include <memory>
#include <string>

namespace criplugin {

struct HcaMxConfig {
  int max_voices = 16;
  int max_sampling_rate = 32000;
  int output_sampling_rate = 32000;
};

struct AtomExConfig {
  int max_voice_limit_groups = 16;
  int max_categories = 16;
  int categories_per_playback = 4;
};

struct LibraryConfig {
  // The plug-in's short form; what each value means is the kit's.
  int form[5] = {};
  HcaMxConfig hca_mx;
  AtomExConfig atom_ex;
  bool follow_engine_audio = true;
};

// The configuration from the plug-in's five-value form.
LibraryConfig makeLibraryConfig(int v0, int v1, int v2, int v3, int v4);

class LibraryContext {
public:
  // The kit is usable from here until the context is destroyed; one context at a time.
  static std::unique_ptr<LibraryContext> create(const LibraryConfig& config);
  ~LibraryContext();
  LibraryContext(const LibraryContext&) = delete;
  LibraryContext& operator=(const LibraryContext&) = delete;

  // Output stops and playbacks hold in the background, and go on in the foreground.
  void procBackground();
  void procForeground();

private:
  LibraryContext() = default;
};

// The path the kit opens for a file name of the game: the engine's full path of it, or the
// name as it stands when the engine finds no such file.
std::string resourcePath(const std::string& name);

}  // namespace criplugin
