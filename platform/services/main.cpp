// The online service on the loopback, on its own: "corvane-service --settings FILE
// [--port N] [--folder DIR]". Prints its base URL and certificate, serves until stopped.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

#include "services/Catalogue.h"
#include "services/GamesServices.h"
#include "services/Service.h"
#include "services/Settings.h"

int main(int argc, char** argv) {
  std::string settingsPath;
  std::string folder;
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 < argc && a == "--settings") {
      settingsPath = argv[++i];
    } else if (i + 1 < argc && a == "--folder") {
      folder = argv[++i];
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
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  try {
    services::ServiceSettings settings = services::readSettings(settingsPath);
    if (folder.empty()) {
      char made[] = "/tmp/corvane-service-XXXXXX";
      if (mkdtemp(made) == nullptr) {
        std::perror("corvane-service: no certificate folder");
        return 1;
      }
      folder = made;
    }
    settings.certificateFolder = folder;
    services::Service service(settings);
    services::addGamesServices(service);
    services::addCatalogue(service, [] { return static_cast<int64_t>(std::time(nullptr)); }, settings.seedFolder);
    service.start(port);
    std::printf("url %s\ncertificate %s\n", service.baseUrl().c_str(), service.certificatePath().c_str());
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
