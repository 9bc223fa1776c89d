// The online service on the loopback, on its own: "corvane-service --settings FILE
// [--data DIR] [--folder DIR] [--port N]". Prints its base URL, certificate and folder, serves
// until stopped (SIGINT, SIGTERM or SIGHUP: it closes its database and leaves nothing behind).
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "services/Catalogue.h"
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

}  // namespace

int main(int argc, char** argv) {
  std::string settingsPath;
  std::string folder;
  std::string data;
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 < argc && a == "--settings") {
      settingsPath = argv[++i];
    } else if (i + 1 < argc && a == "--folder") {
      folder = argv[++i];
    } else if (i + 1 < argc && a == "--data") {
      data = argv[++i];
    } else if (i + 1 < argc && a == "--port") {
      port = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "corvane-service: unknown argument \"%s\"\n", a.c_str());
      return 2;
    }
  }
  if (settingsPath.empty()) {
    std::fputs("corvane-service: --settings FILE is needed\n", stderr);
    return 2;
  }
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A client gone in the middle of its reply is that connection's end, not the service's.
  signal(SIGPIPE, SIG_IGN);
  try {
    services::ServiceSettings settings = services::readSettings(settingsPath);
    if (folder.empty()) folder = defaultFolder();
    std::error_code error;
    const bool made = std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
      std::fprintf(stderr, "corvane-service: %s: not a folder to keep the service in\n", folder.c_str());
      return 1;
    }
    // A folder made here holds the database and the key: the owner's alone.
    if (made) ::chmod(folder.c_str(), 0700);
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
    services::addCatalogue(service, [] { return static_cast<int64_t>(std::time(nullptr)); }, settings.seedFolder);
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
