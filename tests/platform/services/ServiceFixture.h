#pragma once

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "services/Service.h"

// A service on a free loopback port with the tests' own settings; its certificate goes into
// a new folder of the build tree, removed with the fixture.
namespace servicefixture {

constexpr const char* kTitleCode = "20261229";
constexpr const char* kClientKey = "test-key-0123456";
constexpr const char* kClientSecret = "test-secret-0123";
constexpr const char* kInterfaceVersion = "1.0";

class RunningService {
public:
  // Faults as the settings script them; `adjust` changes the other settings before the start.
  explicit RunningService(std::vector<services::Fault> faults = {},
                          const std::function<void(services::ServiceSettings&)>& adjust = {}) {
    std::string pattern = std::string(testpaths::binaryDir()) + "/service-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error(pattern + ": no folder");
    }
    m_folder = pattern;
    services::ServiceSettings settings;
    settings.titleCode = kTitleCode;
    settings.clientKey = kClientKey;
    settings.clientSecret = kClientSecret;
    settings.interfaceVersion = kInterfaceVersion;
    settings.certificateFolder = m_folder;
    settings.faults = std::move(faults);
    if (adjust) adjust(settings);
    m_service = std::make_unique<services::Service>(settings);
    m_service->start();
  }
  ~RunningService() {
    m_service.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  RunningService(const RunningService&) = delete;
  RunningService& operator=(const RunningService&) = delete;

  services::Service& operator*() { return *m_service; }
  services::Service* operator->() { return m_service.get(); }

private:
  std::string m_folder;
  std::unique_ptr<services::Service> m_service;
};

}  // namespace servicefixture
