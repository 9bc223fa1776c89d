/*
 * Turns the command line into a HostOptions and holds the help text that describes it. One pass
 * over the arguments fills a local copy, with toLong checking the numbers and parseDrawOption
 * taking the picture options that the chain here does not know. Rules that span several options
 * are checked after that pass, so the order in which options are given does not matter to them.
 * The first problem found ends the parse with false and a message.
 */
#include "HostOptions.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace host {

namespace {
// Reads the whole text as one decimal number within minValue and maxValue, both included. On
// false, *out keeps its old value, so a caller must not use it then.
bool toLong(const std::string& text, long long minValue, long long maxValue, long long* out) {
  // strtoll turns an empty text into 0 with end on the terminator, which the checks below would
  // take as a valid 0 where the minimum is 0, as for --seed.
  if (text.empty()) return false;
  // strtoll sets errno on overflow but never clears it, so a value left by an earlier call would
  // reject a good number.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // The end check refuses trailing characters: "30fps" stops at 'f' and fails. Text without
  // digits, such as "abc", fails too, since end then stays at its start.
  if (errno != 0 || end == nullptr || *end != '\0' || v < minValue || v > maxValue) return false;
  *out = v;
  return true;
}
}  // namespace

// The text is one string literal, so the caller must not free it. Its defaults and limits are
// written by hand: a new option or a changed range needs an edit both here and in the parser.
const char* hostUsage() {
  return "usage: corvane_host [options]\n"
         "  --data DIR        data root: the engine's resource folder (default build/rom)\n"
         "  --save DIR        writable folder, where the save file goes (default build/save)\n"
         "  --frames N        frames to run, 1 or more (default 300)\n"
         "  --window WxH      window size in pixels (default 540x960)\n"
         "  --input FILE      scripted input: lines \"FRAME EVENT [ARGS]\" (see README.md)\n"
         "  --trace on|off    print the trace (default on)\n"
         "  --realtime        pace frames at the frame interval instead of running flat out\n"
         "  --seed N          seed of every random source: the game's, the demo's placement, --battle's\n"
         "                    parties, --keys' worlds (default: drawn, and printed)\n"
         "  --demo            run the built-in demo instead of the game\n"
         "  --battle          run one wild battle (parties from --seed) in the battle scene\n"
         "  --headless        with --battle: the battle engine alone, no scene; print its turns\n"
         "  --keys            print the worlds of the sample custom keys (seeds from --seed)\n"
         "  --record FILE     record the run (options, data digest, seeds, input, hashes) into FILE\n"
         "  --replay FILE     play a recorded run back and compare its state hashes\n"
         "  --hash-every N    hash the game state every N frames and print it (recording: 30)\n"
         "  --screenshot F:FILE  write frame F as a PNG picture (repeatable)\n"
         "  --screenshots DIR  write a numbered series of pictures into DIR ...\n"
         "  --every N         ... one every N frames (default 30)\n"
         "  --show            show the frames live in a window of the --window size\n"
         "  --service start   start the online service on a free loopback port ...\n"
         "  --service-settings FILE  ... with these settings (default data/service/development.conf)\n"
         "  --service URL     use a running online service ...\n"
         "  --service-certificate PEM  ... whose certificate this is\n"
         "  --help            this text\n";
}

// *out is written only when everything has passed; after false it is as the caller left it and
// *error holds the reason. When a plain option is repeated, the last value wins.
bool parseHostOptions(int argc, const char* const argv[], HostOptions* out, std::string* error) {
  HostOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the option's value. It captures i by reference, so the loop's own
    // increment then steps past that value. The value is not examined: one that starts with dashes
    // is taken like any other.
    auto value = [&](std::string* v) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return false;
      }
      *v = argv[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    // Keeps the option's name as typed, without its value.
    o.given.push_back(arg);
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a bad option later in the line still makes the parse
      // fail.
      o.help = true;
    } else if (arg == "--data") {
      if (!value(&o.dataRoot)) return false;
    } else if (arg == "--save") {
      if (!value(&o.saveFolder)) return false;
    } else if (arg == "--input") {
      if (!value(&o.inputFile)) return false;
    } else if (arg == "--frames") {
      if (!value(&v)) return false;
      if (!toLong(v, 1, std::numeric_limits<int>::max(), &n)) {
        *error = "--frames wants a whole number from 1 to " + std::to_string(std::numeric_limits<int>::max()) +
                 ", not \"" + v + "\"";
        return false;
      }
      o.frames = static_cast<int>(n);
    } else if (arg == "--window") {
      if (!value(&v)) return false;
      // The first 'x' splits the text: "540x960" gives "540" and "960". "540x960x2" fails because
      // its second part, "960x2", is not a whole number, and "x960" fails on its empty first part.
      const auto x = v.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !toLong(v.substr(0, x), 1, 16384, &w) || !toLong(v.substr(x + 1), 1, 16384, &h)) {
        *error = "--window wants WIDTHxHEIGHT in pixels (1 to 16384), not \"" + v + "\"";
        return false;
      }
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else if (arg == "--trace") {
      if (!value(&v)) return false;
      if (v == "on") {
        o.trace = true;
      } else if (v == "off") {
        o.trace = false;
      } else {
        *error = "--trace wants on or off, not \"" + v + "\"";
        return false;
      }
    } else if (arg == "--realtime") {
      o.realTime = true;
    } else if (arg == "--demo") {
      o.demo = true;
    } else if (arg == "--battle") {
      o.battle = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--keys") {
      o.keys = true;
    } else if (arg == "--record") {
      if (!value(&o.recordFile)) return false;
    } else if (arg == "--replay") {
      if (!value(&o.replayFile)) return false;
    } else if (arg == "--service") {
      if (!value(&o.service)) return false;
    } else if (arg == "--service-settings") {
      if (!value(&o.serviceSettings)) return false;
    } else if (arg == "--service-certificate") {
      if (!value(&o.serviceCertificate)) return false;
    } else if (arg == "--hash-every") {
      if (!value(&v)) return false;
      // The minimum of 1 lets the combination checks below read a value above 0 as the option
      // having been given.
      if (!toLong(v, 1, std::numeric_limits<int>::max(), &n)) {
        *error = "--hash-every wants a whole number from 1 to " + std::to_string(std::numeric_limits<int>::max()) +
                 ", not \"" + v + "\"";
        return false;
      }
      o.hashEvery = static_cast<int>(n);
    } else if (arg == "--seed") {
      if (!value(&v)) return false;
      if (!toLong(v, 0, std::numeric_limits<std::uint32_t>::max(), &n)) {
        *error = "--seed wants a whole number from 0 to 4294967295, not \"" + v + "\"";
        return false;
      }
      // n is a long long because the top seed, 4294967295, does not fit a 32-bit int.
      o.seed = static_cast<std::uint32_t>(n);
    } else if (const int drawn = parseDrawOption(argc, argv, &i, &o.draw, error)) {
      // A negative result is a failure and a positive one means the option was taken. Zero falls
      // through to the unknown option message. The index is passed by address so that a value can
      // be consumed there as well.
      if (drawn < 0) return false;
    } else {
      *error = "unknown option \"" + arg + "\"";
      return false;
    }
  }
  // A replay's frames come from its file: its screenshots are checked once it is read.
  if (!checkDrawOptions(o.draw, o.replayFile.empty() ? o.frames : std::numeric_limits<int>::max(), error)) {
    return false;
  }
  // This comes before the noFrames check, whose message can then name one mode without doubt.
  if (o.battle && o.keys) {
    *error = "--battle and --keys are two runs of their own: give one";
    return false;
  }
  if (o.headless && !o.battle) {
    *error = "--headless goes with --battle";
    return false;
  }
  // The headless battle and the keys run no game frames: nothing to record, replay, hash, draw,
  // feed or demo. The battle scene takes input and draws, but its run is not a replay's.
  const bool noFrames = (o.battle && o.headless) || o.keys;
  // For example, --keys with --hash-every 5 stops here, since hashEvery is 5. File options count
  // as given when their text is not empty.
  if (noFrames && (o.demo || !o.recordFile.empty() || !o.replayFile.empty() || o.hashEvery > 0 || !o.inputFile.empty())) {
    *error = std::string(o.keys ? "--keys" : "--battle --headless") +
             " cannot be combined with --demo, --input, --record, --replay or --hash-every";
    return false;
  }
  // A service that runs already keeps accounts and time of its own: its run would not repeat.
  if (!o.recordFile.empty() && !o.service.empty() && o.service != "start") {
    *error = "--record takes --service start only: a running service's accounts do not repeat";
    return false;
  }
  // Only a battle with its scene can still fail here, as the headless one was checked above.
  // --input is left out of the list because that scene accepts it.
  if (o.battle && (o.demo || !o.recordFile.empty() || !o.replayFile.empty() || o.hashEvery > 0)) {
    *error = "--battle cannot be combined with --demo, --record, --replay or --hash-every";
    return false;
  }
  *out = o;
  return true;
}

}  // namespace host
