#include "HostServiceModule.h"

#include <stdlib.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "services/Catalogue.h"
#include "services/GamesServices.h"
#include "services/Service.h"
#include "services/Settings.h"
#include "tovix2d/base/Clock.h"

namespace {

// A service started here and the folder its certificate went to, both gone at close.
struct OpenService {
  std::unique_ptr<services::Service> service;
  std::string folder;

  ~OpenService() {
    service.reset();
    if (!folder.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  }
};

bool open(const host::HostOptions& options, OpenService& open, host::ServiceEndpoint& endpoint, std::string& error) {
  std::string certificate = options.serviceCertificate;
  // The online client logs in, and the games helper signs in, with the deployment settings of
  // the service they speak to.
  services::ServiceSettings settings;
  if (options.service == "start") {
    settings = services::readSettings(options.serviceSettings);
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-host-service-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      error = "--service start: no folder for the certificate";
      return false;
    }
    open.folder = pattern;
    settings.certificateFolder = open.folder;
    // The folder goes at close: a database there would too.
    if (settings.database.empty()) settings.database = ":memory:";
    // Settings naming no seeds take those the data builder wrote beside the game's data.
    const std::filesystem::path seeds = std::filesystem::path(options.dataRoot) / "service";
    if (settings.seedFolder.empty() && std::filesystem::is_directory(seeds)) settings.seedFolder = seeds.string();
    open.service = std::make_unique<services::Service>(settings);
    // The service here keeps the run's time (pinned as the game's: which notices stand, the
    // server time the game stores) and the run's seed draws the account the game saves, so
    // the same input and seed run the same, and a replay repeats its hashes.
    const auto clock = [] { return static_cast<int64_t>(tovix2d::Clock::nowSeconds()); };
    open.service->setClock(clock);
    auto codes = std::make_shared<std::mt19937>(options.seed);
    open.service->setFriendCodeSource([codes] {
      std::string code;
      std::uniform_int_distribution<int> digit(0, 9);
      for (int i = 0; i < 12; ++i) code.push_back(static_cast<char>('0' + digit(*codes)));
      return code;
    });
    services::addGamesServices(*open.service);
    services::addCatalogue(*open.service, clock, settings.seedFolder, settings.ranked);
    open.service->start();
    endpoint.url = open.service->baseUrl();
    endpoint.startedHere = true;
    certificate = open.service->certificatePath();
  } else {
    if (options.service.rfind("https://", 0) != 0) {
      error = "--service wants start or an https:// URL, not \"" + options.service + "\"";
      return false;
    }
    if (certificate.empty()) {
      error = "--service " + options.service + " needs --service-certificate with the service's PEM file";
      return false;
    }
    // A folder opens as a stream too; the client would only fail on it at its first request.
    std::error_code ec;
    const bool exists = std::filesystem::exists(certificate, ec);
    if (exists && !std::filesystem::is_regular_file(certificate, ec)) {
      error = "--service-certificate " + certificate + ": not a file (the service's PEM file)";
      return false;
    }
    if (!std::ifstream(certificate)) {
      error = "--service-certificate " + certificate + (exists ? ": cannot be read" : ": not found (the service's PEM file)");
      return false;
    }
    endpoint.url = options.service;
    // The games helper signs in with the client settings when they are at hand; without
    // them the running service refuses its sign-in.
    if (std::ifstream(options.serviceSettings)) settings = services::readSettings(options.serviceSettings);
  }
  endpoint.certificate = certificate;
  endpoint.titleCode = settings.titleCode;
  endpoint.clientKey = settings.clientKey;
  endpoint.clientSecret = settings.clientSecret;
  endpoint.interfaceVersion = settings.interfaceVersion;
  return true;
}

}  // namespace

extern "C" void* corvaneHostServiceOpen(const host::HostOptions* options, host::ServiceEndpoint* endpoint,
                                        std::string* error) {
  auto service = std::make_unique<OpenService>();
  try {
    if (!open(*options, *service, *endpoint, *error)) return nullptr;
  } catch (const std::exception& e) {
    *error = std::string("--service: ") + e.what();
    return nullptr;
  }
  return service.release();
}

extern "C" void corvaneHostServiceClose(void* service) { delete static_cast<OpenService*>(service); }
