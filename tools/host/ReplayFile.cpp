/*
 * Writes and reads the replay file, a line-based text holding a run's settings, its input and its
 * state hashes, and computes the folder digests stored in it. saveReplay puts the text from
 * formatReplay in place by a rename; loadReplay reads a file of bounded size and gives it to
 * parseReplay, which walks it with a Reader. Writer and parser share one fixed line order, so a
 * change to one needs the same change in the other. The closing "end" line carries a hash of all
 * the bytes before it, which the parser computes again.
 */
#include "ReplayFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace host {

namespace {

// parseReplay compares the whole first line with this, so a file with another number at the end is
// refused at once.
constexpr const char* kHeader = "corvane-replay 1";
constexpr std::size_t kMaxAreas = 256;

// Splits at spaces alone: a tab or a carriage return stays part of its word and makes the later
// checks fail. The views point into the caller's text and are valid only as long as it is.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// Takes digits and nothing else, so no sign, space or base prefix gets through as it would with
// strtoull. Twenty digits are enough for the largest 64-bit value.
bool toUnsigned(std::string_view s, std::uint64_t maxValue, std::uint64_t* out) {
  if (s.empty() || s.size() > 20) return false;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so v cannot wrap first. With a maximum of 4294967295 and v at
    // 429496729, a next digit of 5 gives a limit of 429496729 and passes; a 6 gives 429496728 and
    // is refused.
    if (v > (maxValue - digit) / 10) return false;
    v = v * 10 + digit;
  }
  *out = v;
  return true;
}

// Accepts just the form hex64 writes: 16 digits, lower case, leading zeros kept. Each digit shifts
// the value left by four bits, so 16 of them fill it exactly.
bool toHex64(std::string_view s, std::uint64_t* out) {
  if (s.size() != 16) return false;
  std::uint64_t v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else {
      return false;
    }
    v = (v << 4) | static_cast<std::uint64_t>(d);
  }
  *out = v;
  return true;
}

// For example, 0.1f is written as 0.100000001, which reads back as the same float.
std::string formatFloat(float v) {
  char buf[32];
  // Nine significant digits bring a float back exactly.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

std::string formatInput(const InputEvent& e) {
  std::string s = "input " + std::to_string(e.frame) + " " + inputKindName(e.kind);
  // Relies on the order of InputEvent::Kind, where the four touch kinds come first and Cancel is
  // the last of them. A touch of finger 0 at frame 12 gives "input 12 down 0 100.5 200".
  if (e.kind <= InputEvent::Kind::Cancel) {
    s += " " + std::to_string(static_cast<long long>(e.finger)) + " " + formatFloat(e.x) + " " + formatFloat(e.y);
  } else if (e.kind == InputEvent::Kind::Stick) {
    s += " " + formatFloat(e.x) + " " + formatFloat(e.y);
  } else if (e.kind == InputEvent::Kind::Type) {
    s += " " + e.text;
  }
  return s;
}

// Steps through the text and remembers where it is for messages and for the final check. It keeps
// a reference to the name and a pointer to the error string, so both must outlive it. fail() and
// cut() return false so that the parser can return their result directly.
class Reader {
public:
  Reader(std::string_view text, const std::string& name, std::string* error)
      : m_text(text), m_name(name), m_error(error) {}

  // The next line without its end; false at the end of the text or on a line without one.
  bool next(std::string_view* line) {
    if (m_pos >= m_text.size()) return false;
    const std::size_t end = m_text.find('\n', m_pos);
    // A last line without its newline counts as missing, so a file that stops in the middle of a
    // line is reported by cut() instead of being read as a shorter value.
    if (end == std::string_view::npos) return false;
    // The offset of the line just handed out. For the "end" line this is the number of bytes the
    // check covers.
    m_lineStart = m_pos;
    *line = m_text.substr(m_pos, end - m_pos);
    m_pos = end + 1;
    ++m_line;
    return true;
  }
  bool fail(const std::string& why) {
    *m_error = m_name + ":" + std::to_string(m_line) + ": " + why;
    return false;
  }
  bool cut() {
    *m_error = m_name + ": the file is cut short after line " + std::to_string(m_line) + " (no \"end\" line)";
    return false;
  }
  int line() const { return m_line; }
  std::size_t lineStart() const { return m_lineStart; }
  bool atEnd() const { return m_pos == m_text.size(); }

private:
  std::string_view m_text;
  const std::string& m_name;
  std::string* m_error;
  std::size_t m_pos = 0;
  std::size_t m_lineStart = 0;
  int m_line = 0;
};

}  // namespace

bool operator==(const FolderDigest& a, const FolderDigest& b) { return a.files == b.files && a.digest == b.digest; }

// Padded with zeros to the 16 digits toHex64 insists on: 255 gives 00000000000000ff. The 17th byte
// is for the terminator.
std::string hex64(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// The digest depends on the relative paths, sizes and contents of the regular files, not on where
// the folder lies or on file times. Empty subfolders do not count, and an empty folder is valid
// with 0 files. *out is set only when every file was read.
bool digestFolder(const std::string& root, FolderDigest* out, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    *error = "the folder \"" + root + "\" cannot be read";
    return false;
  }
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    // Lexically: the entries lie below the root as given, and no link needs resolving.
    if (it->is_regular_file(ec)) {
      std::string rel = it->path().lexically_relative(root).generic_string();
      // ReplaySession::finish writes the clock note into the save folder; counting it would change
      // the digest of a folder whose saved data is the same.
      if (rel != kClockNoteFile) files.push_back(std::move(rel));
    }
    // Leaves before the loop's increment(ec), which would overwrite the error.
    if (ec) break;
  }
  if (ec) {
    *error = "the folder \"" + root + "\" cannot be read: " + ec.message();
    return false;
  }
  // Directories are listed in no fixed order, so the paths are sorted to give the same digest on
  // every run.
  std::sort(files.begin(), files.end());
  if (files.size() > std::numeric_limits<std::uint32_t>::max()) {
    *error = "the folder \"" + root + "\" holds too many files";
    return false;
  }
  Vop::StateHash::Writer all;
  std::vector<char> buffer(1 << 16);
  for (const std::string& rel : files) {
    const std::string path = root + "/" + rel;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      *error = "the file \"" + path + "\" cannot be read";
      return false;
    }
    // Each file gets a hash of its own, since its size is known only after reading and goes into
    // the total ahead of the content's digest.
    Vop::StateHash::Writer content;
    std::uint64_t size = 0;
    // The last read usually falls short and sets failbit, but its bytes still count. A file of
    // 100000 bytes comes as 65536 and then 34464, after which the loop ends.
    while (in) {
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      const std::streamsize got = in.gcount();
      if (got <= 0) break;
      content.bytes(buffer.data(), static_cast<std::size_t>(got));
      size += static_cast<std::uint64_t>(got);
    }
    // Reaching the end also stops the loop, so badbit is what tells a read error from a complete
    // file.
    if (in.bad()) {
      *error = "the file \"" + path + "\" cannot be read";
      return false;
    }
    all.text(rel);
    all.u64(size);
    all.u64(content.digest());
  }
  out->files = static_cast<std::uint32_t>(files.size());
  out->digest = all.digest();
  return true;
}

// The lines up to hash-every must keep the order of the items table in parseReplay. After them
// come the optional service line, the inputs and then the hashes; the parser refuses these in
// another order.
std::string formatReplay(const ReplayRecord& r) {
  std::ostringstream o;
  o << kHeader << "\n";
  o << "frames " << r.frames << "\n";
  o << "window " << r.windowWidth << "x" << r.windowHeight << "\n";
  o << "realtime " << (r.realTime ? "on" : "off") << "\n";
  o << "demo " << (r.demo ? "on" : "off") << "\n";
  o << "demo-seed " << r.demoSeed << "\n";
  o << "data " << r.data.files << " " << hex64(r.data.digest) << "\n";
  o << "save " << r.save.files << " " << hex64(r.save.digest) << "\n";
  o << "clock " << r.clockStartMs << "\n";
  o << "game-seed " << r.gameSeed << "\n";
  o << "engine-seed " << r.engineSeed << "\n";
  o << "hash-every " << r.hashEvery << "\n";
  if (r.service) o << "service start\n";
  for (const InputEvent& e : r.input) o << formatInput(e) << "\n";
  for (const StateHashes& h : r.hashes) {
    o << "hash " << h.frame << " " << hex64(h.state);
    for (const auto& a : h.areas) o << " " << a.name << "=" << hex64(a.hash);
    o << "\n";
  }
  std::string text = o.str();
  // The hash is taken before the "end" line is appended, so it covers everything up to and
  // including the newline in front of it.
  text += "end " + hex64(Vop::StateHash::hashBytes(text.data(), text.size())) + "\n";
  return text;
}

// Builds the record in r and moves it to *out only after the "end" line has been checked, so a
// failure leaves *out as it was.
bool parseReplay(std::string_view text, const std::string& name, ReplayRecord* out, std::string* error) {
  Reader in(text, name, error);
  ReplayRecord r;
  std::string_view line;
  if (!in.next(&line)) return in.cut();
  if (line != kHeader) return in.fail("not a replay of this host (the first line must be \"" + std::string(kHeader) + "\")");

  // The fixed items, one line each in this order.
  struct Item {
    // The word a line must begin with, and how many values must follow it.
    const char* key;
    std::size_t values;
  };
  const Item items[] = {{"frames", 1}, {"window", 1},    {"realtime", 1},    {"demo", 1},
                        {"demo-seed", 1}, {"data", 2},   {"save", 2},        {"clock", 1},
                        {"game-seed", 1}, {"engine-seed", 1}, {"hash-every", 1}};
  for (const Item& item : items) {
    if (!in.next(&line)) return in.cut();
    const std::vector<std::string_view> w = words(line);
    if (w.empty() || w[0] != item.key) return in.fail(std::string("\"") + item.key + "\" expected here");
    // An exact count, so the code below may use w[1], and w[2] for the two folder items, without
    // further checks.
    if (w.size() != item.values + 1) {
      return in.fail(std::string("\"") + item.key + "\" wants " + std::to_string(item.values) +
                     (item.values == 1 ? " value" : " values"));
    }
    const std::string key = item.key;
    std::uint64_t n = 0;
    auto onOff = [&](bool* v) {
      if (w[1] == "on") {
        *v = true;
      } else if (w[1] == "off") {
        *v = false;
      } else {
        return in.fail(key + " wants on or off");
      }
      return true;
    };
    // Serves data and save, the items with two values: a file count and a digest.
    auto folder = [&](FolderDigest* d) {
      if (!toUnsigned(w[1], std::numeric_limits<std::uint32_t>::max(), &n)) return in.fail(key + ": bad file count");
      d->files = static_cast<std::uint32_t>(n);
      if (!toHex64(w[2], &d->digest)) return in.fail(key + ": the digest must be 16 hex digits");
      return true;
    };
    auto u32 = [&](std::uint32_t* v) {
      if (!toUnsigned(w[1], std::numeric_limits<std::uint32_t>::max(), &n)) {
        return in.fail(key + " wants a whole number from 0 to 4294967295");
      }
      *v = static_cast<std::uint32_t>(n);
      return true;
    };
    bool ok = true;
    if (key == "frames" || key == "hash-every") {
      // toUnsigned sets no lower bound, so zero is refused separately.
      ok = toUnsigned(w[1], std::numeric_limits<int>::max(), &n) && n >= 1;
      if (!ok) return in.fail(key + " wants a whole number of at least 1");
      (key == "frames" ? r.frames : r.hashEvery) = static_cast<int>(n);
    } else if (key == "window") {
      const std::string_view v = w[1];
      // Split at the first 'x': "800x600" gives 800 and 600. A second 'x' would land in the height
      // and fail there as a non-digit, and a missing side fails as an empty number.
      const std::size_t x = v.find('x');
      std::uint64_t width = 0, height = 0;
      if (x == std::string_view::npos || !toUnsigned(v.substr(0, x), 16384, &width) ||
          !toUnsigned(v.substr(x + 1), 16384, &height) || width == 0 || height == 0) {
        return in.fail("window wants WIDTHxHEIGHT from 1 to 16384");
      }
      r.windowWidth = static_cast<int>(width);
      r.windowHeight = static_cast<int>(height);
    } else if (key == "realtime") {
      ok = onOff(&r.realTime);
    } else if (key == "demo") {
      ok = onOff(&r.demo);
    } else if (key == "demo-seed") {
      ok = u32(&r.demoSeed);
    } else if (key == "data") {
      ok = folder(&r.data);
    } else if (key == "save") {
      ok = folder(&r.save);
    } else if (key == "clock") {
      if (!toUnsigned(w[1], static_cast<std::uint64_t>(kClockStartMax), &n)) {
        return in.fail("clock wants milliseconds since 1970 before 2200");
      }
      r.clockStartMs = static_cast<std::int64_t>(n);
    } else if (key == "game-seed") {
      ok = u32(&r.gameSeed);
    } else if (key == "engine-seed") {
      ok = u32(&r.engineSeed);
    }
    // The helpers have already written the message through fail().
    if (!ok) return false;
  }

  bool ended = false;
  bool first = true;
  while (in.next(&line)) {
    const std::vector<std::string_view> w = words(line);
    if (w.empty()) return in.fail("an empty line");
    // Kept from before the flag is cleared: a service line is accepted only as the first line
    // after the fixed items, which also rules out a second one.
    const bool atFirst = first;
    first = false;
    if (w[0] == "service") {
      if (!atFirst) return in.fail("service belongs right after hash-every");
      if (w.size() != 2 || w[1] != "start") return in.fail("service wants start");
      r.service = true;
    } else if (w[0] == "input") {
      if (!r.hashes.empty()) return in.fail("input after the hashes");
      // The rest of the line has the form of a script line, so parseInputScript checks it with the
      // rules for hand-written scripts.
      const std::string rest(line.substr(line.find("input") + 5));
      // The script parser would drop everything from a '#' on as a comment and the line would lose
      // its tail unnoticed.
      if (rest.find('#') != std::string::npos) return in.fail("input: '#' has no place in a replay");
      std::vector<InputEvent> one;
      std::string why;
      // The script parser's message begins with "input:1: ", its own count within this one line.
      // That prefix is cut off, and fail() puts the replay's name and line there instead.
      if (!parseInputScript(rest, "input", &one, &why)) return in.fail(why.substr(why.find(": ") + 2));
      // A line with nothing after "input" parses as an empty script without an error, so the count
      // has to be checked.
      if (one.size() != 1) return in.fail("input wants FRAME EVENT [ARGS]");
      // Replaces the 1 from the one-line script with the line in the replay.
      one[0].line = in.line();
      // Each line is parsed alone, so the script parser's sort cannot order them. Equal frames are
      // allowed, as several events may belong to one frame.
      if (!r.input.empty() && one[0].frame < r.input.back().frame) return in.fail("input out of frame order");
      r.input.push_back(one[0]);
    } else if (w[0] == "hash") {
      if (w.size() < 3) return in.fail("hash wants FRAME STATE [AREA=HASH ...]");
      // The size was found to be at least 3 above, so the subtraction cannot wrap.
      if (w.size() - 3 > kMaxAreas) return in.fail("hash: too many areas");
      std::uint64_t n = 0;
      StateHashes h;
      if (!toUnsigned(w[1], static_cast<std::uint64_t>(r.frames), &n)) {
        return in.fail("hash: the frame must be a whole number from 0 to the frames of the run");
      }
      h.frame = static_cast<int>(n);
      // Frames must rise strictly: ReplaySession steps through the hashes with one index, and an
      // entry for a frame already passed would never come due.
      if (!r.hashes.empty() && h.frame <= r.hashes.back().frame) return in.fail("hash: frames must rise");
      if (!toHex64(w[2], &h.state)) return in.fail("hash: the state hash must be 16 hex digits");
      for (std::size_t i = 3; i < w.size(); ++i) {
        const std::size_t eq = w[i].find('=');
        if (eq == std::string_view::npos) return in.fail("hash: areas are written NAME=HASH");
        Vop::StateHash::Area a;
        a.name = std::string(w[i].substr(0, eq));
        if (!Vop::StateHash::isAreaName(a.name)) return in.fail("hash: \"" + a.name + "\" is not an area name");
        // Strictly rising names also exclude duplicates. differingAreas walks two such lists side
        // by side and depends on this order.
        if (!h.areas.empty() && a.name <= h.areas.back().name) return in.fail("hash: areas must be in name order");
        if (!toHex64(w[i].substr(eq + 1), &a.hash)) return in.fail("hash: the hash of " + a.name + " must be 16 hex digits");
        h.areas.push_back(std::move(a));
      }
      // The state hash is derived from the areas, so a change to either that breaks the match is
      // reported at its own line, before the check of the whole file.
      if (Vop::StateHash::combine(h.areas) != h.state) return in.fail("hash: the state hash does not match its areas");
      r.hashes.push_back(std::move(h));
    } else if (w[0] == "end") {
      std::uint64_t sum = 0;
      if (w.size() != 2 || !toHex64(w[1], &sum)) return in.fail("end wants the 16 hex digits of the check");
      // Covers the same bytes as in formatReplay: from the start of the text up to the first byte
      // of the "end" line.
      if (Vop::StateHash::hashBytes(text.data(), in.lineStart()) != sum) {
        return in.fail("the check does not match: the file is damaged");
      }
      if (!in.atEnd()) return in.fail("more after the \"end\" line");
      ended = true;
      break;
    } else {
      return in.fail("unknown item \"" + std::string(w[0]) + "\"");
    }
  }
  // The text ran out before a complete "end" line was found.
  if (!ended) return in.cut();
  *out = std::move(r);
  return true;
}

bool loadReplay(const std::string& path, ReplayRecord* out, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    *error = path + ": cannot be read";
    return false;
  }
  f.seekg(0, std::ios::end);
  const std::streamoff size = f.tellg();
  // tellg gives -1 when the size cannot be found. Both cases are refused before memory is set
  // aside for the text.
  if (size < 0 || static_cast<std::uint64_t>(size) > kReplayFileMax) {
    *error = path + ": too big for a replay";
    return false;
  }
  f.seekg(0);
  std::string text(static_cast<std::size_t>(size), '\0');
  // Asks for exactly the size measured, so a file that has shrunk since then fails here.
  if (!f.read(text.data(), size)) {
    *error = path + ": cannot be read";
    return false;
  }
  return parseReplay(text, path, out, error);
}

// Writes to a file beside the target and then renames it, so a failed write leaves an earlier
// replay at this path untouched. The temporary file is removed on failure.
bool saveReplay(const std::string& path, const ReplayRecord& record, std::string* error) {
  const std::string text = formatReplay(record);
  const std::string temp = path + ".part";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    // flush() is part of the test because a full disk may show only when buffered bytes are
    // written out. The block then closes the file before the rename.
    if (!f || !f.write(text.data(), static_cast<std::streamsize>(text.size())) || !f.flush()) {
      *error = "the replay \"" + path + "\" cannot be written";
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    *error = "the replay \"" + path + "\" cannot be written: " + ec.message();
    return false;
  }
  return true;
}

}  // namespace host
