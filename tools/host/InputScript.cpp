/*
 * Turns a text script of timed input into a list of events sorted by frame. loadInputScript checks
 * the file's type and size, reads it whole and passes the text to parseInputScript, which makes
 * one event of each line that holds words. Both fill *out only on success and otherwise put the
 * reason in *error. One table ties event words to kinds, and inputKindName reads it the other way
 * round for code that writes events out.
 */
#include "InputScript.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include <sys/stat.h>

namespace host {

namespace {
// *out changes only on success. errno is cleared first because strtoll reports overflow through it
// and never resets it; the check of *end refuses a tail, as in "12x".
bool toInt(const std::string& s, long long lo, long long hi, long long* out) {
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (s.empty() || errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// strtof also reads "inf" and "nan". isfinite turns them away, so range checks on the result
// compare real numbers.
bool toCoordinate(const std::string& s, float* out) {
  errno = 0;
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (s.empty() || errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// Bytes from the file as they may be shown on a terminal: anything but printable ASCII as
// \xNN, and no more than a line's worth.
std::string shown(const std::string& s) {
  constexpr std::size_t kMaxShown = 64;
  std::string out;
  // Taken as unsigned, so a byte such as 0xE9 is not negative: c >> 4 gives 14 and c & 15 gives 9,
  // shown as \xe9. A backslash is escaped too, which keeps a \x typed in the file apart from one
  // written here.
  for (const unsigned char c : s.substr(0, kMaxShown)) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (s.size() > kMaxShown) out += "...";
  return out;
}

// One row per event word; touch marks the events that take FINGER X Y.
struct KindName {
  const char* name;
  InputEvent::Kind kind;
  bool touch;
};
constexpr KindName kKinds[] = {
    {"down", InputEvent::Kind::Down, true},         {"move", InputEvent::Kind::Move, true},
    {"up", InputEvent::Kind::Up, true},             {"cancel", InputEvent::Kind::Cancel, true},
    {"back", InputEvent::Kind::Back, false},        {"background", InputEvent::Kind::Background, false},
    {"foreground", InputEvent::Kind::Foreground, false}, {"stick", InputEvent::Kind::Stick, false},
    {"return", InputEvent::Kind::Return, false},    {"type", InputEvent::Kind::Type, false},
    {"wait", InputEvent::Kind::Wait, false},
};
}  // namespace

// The result is a string literal, so callers need not free or copy it. A kind without a row in the
// table gives "?".
const char* inputKindName(InputEvent::Kind kind) {
  for (const auto& k : kKinds) {
    if (k.kind == kind) return k.name;
  }
  return "?";
}

bool parseInputScript(const std::string& text, const std::string& name, std::vector<InputEvent>* out,
                      std::string* error) {
  std::vector<InputEvent> events;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so messages and InputEvent::line give
    // the line's place in the file.
    ++lineNo;
    const auto hash = line.find('#');
    // Cut before the split into words, so a '#' ends the text of a wait as well.
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    // Returns false so that a caller can leave with "return fail(...)". Words from the script go
    // through shown() before they become part of why.
    auto fail = [&](const std::string& why) {
      *error = shown(name) + ":" + std::to_string(lineNo) + ": " + why;
      return false;
    };
    InputEvent e;
    e.line = lineNo;
    long long n = 0;
    // The upper bound is int's own maximum, so the cast below loses nothing.
    if (!toInt(w[0], 1, std::numeric_limits<int>::max(), &n)) return fail("frame \"" + shown(w[0]) + "\" is not a number of at least 1");
    e.frame = static_cast<int>(n);
    if (w.size() < 2) return fail("an event is missing after the frame");
    const KindName* kind = nullptr;
    for (const auto& k : kKinds) {
      if (w[1] == k.name) kind = &k;
    }
    if (kind == nullptr) return fail("unknown event \"" + shown(w[1]) + "\"");
    e.kind = kind->kind;
    if (kind->touch) {
      // Five words in all, as in "12 down 0 100 200": frame, event, finger, X, Y.
      if (w.size() != 5) return fail(std::string(kind->name) + " wants FINGER X Y");
      if (!toInt(w[2], 0, std::numeric_limits<int>::max(), &n)) return fail("finger \"" + shown(w[2]) + "\" is not a number");
      e.finger = static_cast<std::intptr_t>(n);
      if (!toCoordinate(w[3], &e.x) || !toCoordinate(w[4], &e.y)) return fail("coordinates must be numbers");
    } else if (e.kind == InputEvent::Kind::Stick) {
      if (w.size() != 4) return fail("stick wants X Y");
      if (!toCoordinate(w[2], &e.x) || !toCoordinate(w[3], &e.y) || std::fabs(e.x) > 1.0f || std::fabs(e.y) > 1.0f)
        return fail("stick X and Y must be numbers from -1 to 1");
    } else if (e.kind == InputEvent::Kind::Type) {
      // Plain words only: a replay line holds the text as it stands.
      if (w.size() != 3 || w[2].size() > 16 ||
          !std::all_of(w[2].begin(), w[2].end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
        return fail("type wants one word of 1 to 16 letters or digits");
      e.text = w[2];
    } else if (e.kind == InputEvent::Kind::Wait) {
      if (w.size() < 4 || !toInt(w[2], 1, kMaxWaitFrames, &n))
        return fail("wait wants LIMIT (1 to " + std::to_string(kMaxWaitFrames) + " frames) and TEXT");
      e.limit = static_cast<int>(n);
      // Rebuilt from words, so any run of white space becomes one space: "5 wait 100 a   b" gives
      // the text "a b". The length is checked after joining, with the spaces counted.
      for (std::size_t i = 3; i < w.size(); ++i) e.text += (i > 3 ? " " : "") + w[i];
      if (e.text.size() > kMaxWaitText ||
          !std::all_of(e.text.begin(), e.text.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
        return fail("wait wants a text of 1 to " + std::to_string(kMaxWaitText) + " printable characters");
    } else if (w.size() != 2) {
      return fail(std::string(kind->name) + " takes no arguments");
    }
    events.push_back(e);
  }
  // Must be stable: a down and an up in the same frame have to stay in the order they were
  // written.
  std::stable_sort(events.begin(), events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  *out = std::move(events);
  return true;
}

bool loadInputScript(const std::string& path, std::vector<InputEvent>* out, std::string* error) {
  // A device or a pipe could give bytes without end, and a folder reads as nothing.
  struct stat st {};
  // Looked at before opening, because opening a pipe could block.
  if (::stat(path.c_str(), &st) != 0) {
    *error = shown(path) + ": cannot be read";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    *error = shown(path) + ": not a regular file";
    return false;
  }
  if (st.st_size > static_cast<off_t>(kMaxInputScriptBytes)) {
    *error = shown(path) + ": larger than " + std::to_string(kMaxInputScriptBytes) + " bytes";
    return false;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    *error = shown(path) + ": cannot be read";
    return false;
  }
  // The file may grow after the check: read one byte past the bound at most.
  std::string text(kMaxInputScriptBytes + 1, '\0');
  // A file shorter than the buffer sets eofbit and failbit here, which is the normal case; badbit
  // alone means a read error.
  f.read(&text[0], static_cast<std::streamsize>(text.size()));
  if (f.bad()) {
    *error = shown(path) + ": cannot be read";
    return false;
  }
  // Cut to the bytes that came. If the extra byte was filled too, the text is over the bound and
  // is refused below.
  text.resize(static_cast<std::size_t>(f.gcount()));
  if (text.size() > kMaxInputScriptBytes) {
    *error = shown(path) + ": larger than " + std::to_string(kMaxInputScriptBytes) + " bytes";
    return false;
  }
  return parseInputScript(text, path, out, error);
}

}  // namespace host
