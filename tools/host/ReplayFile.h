#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Base/StateHash.h"
#include "InputScript.h"

namespace host {

// The files of a folder, digested: for each regular file below it in byte order of its path
// (relative, '/'-separated), the path as 32-bit length and bytes, the size in 64 bits and the
// XXH64 of the content, all hashed with XXH64 (Vop::StateHash::Writer).
struct FolderDigest {
  std::uint32_t files = 0;
  std::uint64_t digest = 0;
};
bool operator==(const FolderDigest& a, const FolderDigest& b);
// The file of the save folder where a run of the game leaves its clock at its last frame: the
// next run on the folder that is not a replay starts no earlier, so the save's own times never
// lie ahead of its clock. No folder digest counts it.
inline constexpr const char* kClockNoteFile = "host_clock";

// False with a message naming the folder or the file that cannot be read.
bool digestFolder(const std::string& root, FolderDigest* out, std::string* error);

// The state hashes taken after one frame (frame 0: after the launch, before the first frame).
struct StateHashes {
  int frame = 0;
  std::uint64_t state = 0;  // Vop::StateHash::combine of the areas
  std::vector<Vop::StateHash::Area> areas;
};

// What decides a run, and what it hashed to: the host options that change the game, the
// sample data and the save folder it started from, the seed of every random source, the
// input, and the state hashes.
struct ReplayRecord {
  int frames = 300;
  int windowWidth = 540;
  int windowHeight = 960;
  bool realTime = false;
  bool demo = false;
  std::uint32_t demoSeed = 1;
  FolderDigest data;
  FolderDigest save;
  std::int64_t clockStartMs = 0;  // the injectable clock at the launch, ms since the epoch
  std::uint32_t gameSeed = 0;     // the game's random numbers from the first frame on
  std::uint32_t engineSeed = 0;   // the free engine beside them
  int hashEvery = 0;
  bool service = false;  // the online service started in the host (--service start)
  std::vector<InputEvent> input;
  std::vector<StateHashes> hashes;  // frames rising
};

// Clock starts a replay may hold: the years 1970 to 2199, so a frame's time stays in range.
constexpr std::int64_t kClockStartMax = 7258118400000LL;
// A replay file bigger than this is refused before it is read.
constexpr std::size_t kReplayFileMax = 64u << 20;

// The text form: one line per item, led by its key, in the order written here ("service start"
// only for a run with the service, after "hash-every"); it ends with
// "end" and the XXH64 of every byte before that line, so a damaged or cut file is refused.
std::string formatReplay(const ReplayRecord& record);
// False with "name:line: reason" in *error on anything that is not a whole, sound replay.
bool parseReplay(std::string_view text, const std::string& name, ReplayRecord* out, std::string* error);
bool loadReplay(const std::string& path, ReplayRecord* out, std::string* error);
// Writes a file beside the target, then puts it in its place.
bool saveReplay(const std::string& path, const ReplayRecord& record, std::string* error);

std::string hex64(std::uint64_t v);

}  // namespace host
