#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// One scripted input: what the platform reports before the given frame runs.
struct InputEvent {
  // Stick: the field display's virtual stick held at x, y (each -1..1; 0 0 lets it go).
  enum class Kind { Down, Move, Up, Cancel, Back, Background, Foreground, Stick, Return, Type, Wait };
  int frame = 0;
  Kind kind = Kind::Down;
  std::intptr_t finger = 0;  // touches only
  float x = 0.0f;            // window pixels from the left
  float y = 0.0f;            // window pixels from the top
  // Type: the text the open keyboard then holds (letters and digits only). Wait: the trace
  // text the later events wait for, at most limit frames.
  std::string text;
  int limit = 0;
  int line = 0;
};

const char* inputKindName(InputEvent::Kind kind);

// Lines "FRAME EVENT [ARGS]": down|move|up|cancel FINGER X Y, back, background, foreground,
// stick X Y, return (the open keyboard's return key), type WORD (the open keyboard's text
// becomes WORD: 1 to 16 letters or digits), wait LIMIT TEXT (the later events wait until a
// trace line holds TEXT, 1 to 64 printable characters with words joined by one space, or LIMIT
// frames have passed; TEXT|OTHER waits for either);
// '#' starts a comment. Events are kept in frame order, file order within a frame.
// False with "file:line: reason" in *error on the first bad line.
bool parseInputScript(const std::string& text, const std::string& name, std::vector<InputEvent>* out,
                      std::string* error);
// The largest script read: far more than any scripted run needs.
constexpr std::size_t kMaxInputScriptBytes = 1 << 20;
constexpr std::size_t kMaxWaitText = 64;
constexpr int kMaxWaitFrames = 1000000;
// An unpaced host sleeps this long after each frame a wait is still waiting.
constexpr int kWaitFrameMillis = 1;
// The least time of every frame once the two players of an online battle have met, waiting
// or not (see HostLoop).
constexpr int kWaitFrameMetMillis = 10;

// Refuses what is not a regular file, or is larger than kMaxInputScriptBytes. Messages show
// the file's bytes other than printable ASCII as \xNN.
bool loadInputScript(const std::string& path, std::vector<InputEvent>* out, std::string* error);

}  // namespace host
