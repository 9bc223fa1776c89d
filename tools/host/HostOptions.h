#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "HostDrawOptions.h"

namespace host {

struct HostOptions {
  std::string dataRoot = "build/rom";
  std::string saveFolder = "build/save";
  int frames = 300;
  int windowWidth = 540;
  int windowHeight = 960;
  std::string inputFile;
  bool trace = true;
  bool realTime = false;
  std::uint32_t seed = 1;
  // The built-in demo instead of the library's application delegate.
  bool demo = false;
  // One wild battle of the sample bestiary (its parties from the seed) instead of the game's
  // story: the battle scene with its view, or with `headless` the battle engine alone, its
  // turns printed.
  bool battle = false;
  bool headless = false;
  // The worlds of the sample custom keys printed instead of the game.
  bool keys = false;
  bool help = false;
  // Replays: the file to record into, the file to play back, hash every N frames (0: not asked).
  std::string recordFile;
  std::string replayFile;
  int hashEvery = 0;
  // The online service: "start" (in the host, with the settings file) or a running one's URL
  // with its certificate.
  std::string service;
  std::string serviceSettings = "data/service/development.conf";
  std::string serviceCertificate;
  // The options given on the command line, as written ("--frames"), in order.
  std::vector<std::string> given;
  DrawOptions draw;
};

// Reads the command line; false with a message in *error on a bad option or value.
bool parseHostOptions(int argc, const char* const argv[], HostOptions* out, std::string* error);
const char* hostUsage();

}  // namespace host
