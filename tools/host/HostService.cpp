#include "HostService.h"

#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <fstream>

#include "android/JavaVm.h"
#include "android/JniGlue.h"
#include "services/Service.h"
#include "services/Settings.h"

namespace host {

HostService::HostService() = default;

HostService::~HostService() {
  m_service.reset();
  if (!m_folder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
}

bool HostService::open(const HostOptions& options, Trace& trace, std::string* error) {
  if (options.service.empty()) {
    return true;
  }
  std::string certificate = options.serviceCertificate;
  try {
    if (options.service == "start") {
      services::ServiceSettings settings = services::readSettings(options.serviceSettings);
      std::string pattern = (std::filesystem::temp_directory_path() / "corvane-host-service-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) {
        *error = "--service start: no folder for the certificate";
        return false;
      }
      m_folder = pattern;
      settings.certificateFolder = m_folder;
      m_service = std::make_unique<services::Service>(settings);
      m_service->start();
      m_url = m_service->baseUrl();
      certificate = m_service->certificatePath();
    } else {
      if (options.service.rfind("https://", 0) != 0) {
        *error = "--service wants start or an https:// URL, not \"" + options.service + "\"";
        return false;
      }
      if (certificate.empty() || !std::ifstream(certificate)) {
        *error = "--service " + options.service + " needs --service-certificate with the service's PEM file";
        return false;
      }
      m_url = options.service;
    }
    tovix2d::JavaVm::start(tovix2d::JavaVm::standInJar());
  } catch (const std::exception& e) {
    *error = std::string("--service: ") + e.what();
    return false;
  }
  tovix2d::JniGlue::callStaticVoidMethod("com/harlo_vinte/qen/QEN", "setTrustedCertificate", certificate);
  trace.line("service: " + m_url + (m_service ? " (started here)" : " (running)") + ", certificate " + certificate);
  return true;
}

}  // namespace host
