/*
 * Reads a service's settings from a text file of "name = value" lines into one ServiceSettings.
 * Each line loses its comment and outer blanks, is split at its first "=", and is then converted
 * and range-checked by the branch for its name. Scalar settings named twice keep the last value,
 * while fault lines add up in file order. What the whole file must supply is checked after the
 * last line. A problem raises a run-time error that names the file, so a caller gets checked
 * settings or none.
 */
#include "services/Settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace services {

namespace {

// Scripted faults are for tests: a handful, each short.
constexpr long long kMaxFaults = 1000;
constexpr long long kMaxFaultMillis = 10000;

// Strips "\r" too, so files with Windows line ends read the same. Blank text gives an empty
// string; past that check both searches must find a character, so the length holds: " a b " gives
// begin 1, last 3, length 3.
std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) {
    return {};
  }
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

ServiceSettings readSettings(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    throw std::runtime_error(path + ": not readable");
  }
  ServiceSettings s;
  std::string line;
  int number = 0;
  // Never returns: the code after each call relies on the throw and goes on as if the check had
  // passed. It captures the line number by reference, so it reports the current line.
  auto fail = [&](const std::string& why) {
    throw std::runtime_error(path + ": line " + std::to_string(number) + ": " + why);
  };
  while (std::getline(in, line)) {
    ++number;
    // A "#" ends the line wherever it stands, so no value can contain one. Without a "#", find
    // gives npos and substr keeps the whole line.
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) {
      continue;
    }
    // Only the first "=" splits, so a value may hold more of them: "a=b=c" gives "a" and "b=c".
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      fail("no \"=\"");
    }
    const std::string name = trimmed(line.substr(0, eq));
    const std::string value = trimmed(line.substr(eq + 1));
    if (name == "title_code") {
      s.titleCode = value;
    } else if (name == "client_key") {
      s.clientKey = value;
    } else if (name == "client_secret") {
      s.clientSecret = value;
    } else if (name == "interface_version") {
      s.interfaceVersion = value;
    } else if (name == "seeds") {
      // Relative to the settings file, so one file serves from any working folder.
      const std::filesystem::path seeds(value);
      // An empty value stays empty, which means no seeds; joined, it would name the settings
      // file's own folder. For "conf/service.txt", "../seeds" becomes "seeds".
      s.seedFolder = seeds.is_absolute() || value.empty()
                         ? value
                         : (std::filesystem::path(path).parent_path() / seeds).lexically_normal().string();
    } else if (name == "database") {
      s.database = value;
    } else if (name == "token_seconds") {
      try {
        s.tokenSeconds = std::stoll(value);
      } catch (const std::exception&) {
        fail("token_seconds is not a number");
      }
      // Outside the try, because the error fail raises would be caught there and reported as not a
      // number.
      if (s.tokenSeconds <= 0) {
        fail("token_seconds is not positive");
      }
    } else if (name == "disk_budget_mib" || name == "disk_floor_mib") {
      // Whole MiB, so a slip of units shows: 1 to 2^30 (a PiB).
      long long mib = 0;
      std::size_t used = 0;
      try {
        mib = std::stoll(value, &used);
      } catch (const std::exception&) {
        fail(name + " is not a number");
      }
      // Comparing used with the length rejects trailing text such as "10GiB", which stoll would
      // read as 10. The upper bound keeps the shift to bytes within 64 bits: 2^30 MiB is 2^50
      // bytes.
      if (used != value.size() || mib < 1 || mib > (1LL << 30)) {
        fail(name + " must be a whole number of MiB, 1 to 1073741824");
      }
      (name == "disk_budget_mib" ? s.disk.budgetBytes : s.disk.floorBytes) = static_cast<uint64_t>(mib) << 20;
    } else if (name == "shortest_duel_seconds" || name == "new_account_seconds") {
      // For tests only: hosts that run flat out fight a duel of a minute's frames in seconds,
      // and accounts made for a test are minutes old.
      long long seconds = -1;
      try {
        std::size_t used = 0;
        seconds = std::stoll(value, &used);
        if (used != value.size()) seconds = -1;
      } catch (const std::exception&) {
      }
      // Text that does not parse, or has a tail, leaves -1 and is refused here with the
      // out-of-range numbers. Zero is allowed.
      if (seconds < 0 || seconds > RankedRule::kDay * 30) fail(name + " must be 0 to " + std::to_string(RankedRule::kDay * 30));
      (name == "shortest_duel_seconds" ? s.ranked.shortestDuelSeconds : s.ranked.newAccountSeconds) = seconds;
    } else if (name == "fault") {
      // "delay|drop PATH COUNT [MILLIS]": the next COUNT requests of PATH ("*": any) are held
      // back MILLIS, or answered and then cut off.
      std::istringstream words(value);
      std::string kind, faultPath, extra;
      long long count = 0, millis = 0;
      if (!(words >> kind >> faultPath >> count) || (kind != "delay" && kind != "drop")) {
        fail("fault wants delay|drop PATH COUNT [MILLIS]");
      }
      if (kind == "delay" && !(words >> millis)) fail("a delay fault wants its MILLIS");
      // A drop never reads MILLIS, so "drop login 2 500" is refused here.
      if (words >> extra) fail("fault has more than delay|drop PATH COUNT [MILLIS]");
      if (count < 1 || count > kMaxFaults || millis < 0 || millis > kMaxFaultMillis) {
        fail("fault COUNT must be 1 to " + std::to_string(kMaxFaults) + ", MILLIS 0 to " +
             std::to_string(kMaxFaultMillis));
      }
      // The limit holds for all fault lines together. COUNT is already known to be 1 or more, so
      // the cast cannot wrap.
      if (s.faults.size() + static_cast<std::size_t>(count) > kMaxFaults) fail("more than " + std::to_string(kMaxFaults) + " faults");
      Fault f;
      f.kind = kind == "delay" ? Fault::Kind::Delay : Fault::Kind::Drop;
      f.path = faultPath == "*" ? std::string() : faultPath;
      f.delayMillis = static_cast<int>(millis);
      // One copy for each request to be hit: "delay login 3 250" queues three faults of 250 ms.
      s.faults.insert(s.faults.end(), static_cast<std::size_t>(count), f);
    } else {
      fail("unknown setting \"" + name + "\"");
    }
  }
  // Checked only now, since the lines may come in any order and a missing one shows only at the
  // end; an unset title_code is empty and fails the length test.
  if (s.titleCode.size() != 8 || s.titleCode.find_first_not_of("0123456789") != std::string::npos) {
    throw std::runtime_error(path + ": title_code is not 8 digits");
  }
  if (s.clientKey.size() != 16) {
    // The key itself stays out of the text.
    throw std::runtime_error(path + ": client_key is not 16 characters");
  }
  if (s.clientSecret.empty() || s.interfaceVersion.empty()) {
    throw std::runtime_error(path + ": client_secret or interface_version missing");
  }
  return s;
}

}  // namespace services
