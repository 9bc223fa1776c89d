// The online service on the loopback, on its own (the usage below). Prints its base URL,
// certificate and folder, serves until stopped (SIGINT, SIGTERM or SIGHUP: it closes its
// database and leaves nothing behind).
#include <malloc.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <filesystem>
#include <string>
#include <system_error>

#include "services/Catalogue.h"
#include "services/Folder.h"
#include "services/GamesServices.h"
#include "services/Service.h"
#include "services/Settings.h"

namespace {

// The folder kept from one start to the next when none is given: the user's state folder.
std::string defaultFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/corvane-service";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/corvane-service";
  return "corvane-service";
}

constexpr const char* kUsage =
    "usage: corvane-service --settings FILE [--data DIR] [--folder DIR] [--port N]\n"
    "  --settings FILE  the deployment settings (title code, client key and secret, ...)\n"
    "  --data DIR       the game's data built by the data builder: the catalogue's seeds in DIR/service\n"
    "  --folder DIR     the service's own folder (database, certificate, key), kept between starts;\n"
    "                   by default $XDG_STATE_HOME/corvane-service or ~/.local/state/corvane-service\n"
    "  --port N         the loopback port, 1-65535 (by default a free one)\n"
    "  --help           this text\n";

// A port as given: digits only, 1-65535.
int portOf(const std::string& text) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  const int port = std::stoi(text);
  return port <= 65535 ? port : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string settingsPath;
  std::string folder;
  std::string data;
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    const bool valued = a == "--settings" || a == "--folder" || a == "--data" || a == "--port";
    if (!valued) {
      std::fprintf(stderr, "corvane-service: unknown argument \"%s\" (see --help)\n", a.c_str());
      return 2;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "corvane-service: %s wants a value (see --help)\n", a.c_str());
      return 2;
    }
    const std::string value = argv[++i];
    if (a == "--settings") {
      settingsPath = value;
    } else if (a == "--folder") {
      folder = value;
    } else if (a == "--data") {
      data = value;
    } else if ((port = portOf(value)) == 0) {
      std::fprintf(stderr, "corvane-service: --port \"%s\": not a port (a number 1-65535)\n", value.c_str());
      return 2;
    }
  }
  if (settingsPath.empty()) {
    std::fputs("corvane-service: --settings FILE is needed (see --help)\n", stderr);
    return 2;
  }
  // Large bodies are mapped and given back when freed: left to grow, the allocator's bound for
  // that would keep them in each thread's heap, past what the gate counts in memory.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A client gone in the middle of its reply is that connection's end, not the service's.
  signal(SIGPIPE, SIG_IGN);
  // The connections served and those waiting at accept (1,024 each, Gate.h) take more
  // descriptors than the usual first bound of 1,024: short of them, accepts would stall for all.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  try {
    services::ServiceSettings settings = services::readSettings(settingsPath);
    if (folder.empty()) folder = defaultFolder();
    std::error_code ignored;
    // Files made from here on are the owner's alone, as those found are made below.
    ::umask(077);
    std::filesystem::create_directories(folder, ignored);
    if (!std::filesystem::is_directory(folder, ignored)) {
      throw std::runtime_error(folder + ": not a folder to keep the service in");
    }
    // Taken first: a second service refuses before it changes anything in the folder.
    const services::FolderLock lock(folder);
    services::ownFolder(folder);
    settings.certificateFolder = folder;
    // Settings naming no seeds take those the data builder wrote beside the game's data.
    if (settings.seedFolder.empty() && !data.empty()) {
      settings.seedFolder = (std::filesystem::path(data) / "service").string();
      if (!std::filesystem::is_directory(settings.seedFolder)) {
        std::fprintf(stderr, "corvane-service: %s: no seeds (build the data first)\n", settings.seedFolder.c_str());
        return 1;
      }
    }
    if (settings.seedFolder.empty()) {
      std::fprintf(stderr,
                   "corvane-service: warning: no seeds (--data DIR or seeds = in %s): online battles are closed\n",
                   settingsPath.c_str());
    }
    services::Service service(settings);
    services::addGamesServices(service);
    services::addCatalogue(service, [] { return static_cast<int64_t>(std::time(nullptr)); }, settings.seedFolder,
                           settings.ranked);
    service.start(port);
    std::printf("url %s\ncertificate %s\nfolder %s\n", service.baseUrl().c_str(), service.certificatePath().c_str(),
                folder.c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    service.stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvane-service: %s\n", e.what());
    return 1;
  }
  return 0;
}
