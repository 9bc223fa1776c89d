#include "HostService.h"

#include <stdlib.h>

#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>

#include "Corvane/Network/Qen.h"
#include "android/JavaVm.h"
#include "android/JniGlue.h"
#include "services/Catalogue.h"
#include "services/Service.h"
#include "services/Settings.h"

namespace host {

HostService::HostService() = default;

HostService::~HostService() {
  if (!m_url.empty()) Corvane::Network::Qen::setLoginSettings({});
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
  services::ServiceSettings settings;
  try {
    // The client logs in with the same deployment settings as the service it speaks to.
    const bool start = options.service == "start";
    if (start || std::ifstream(options.serviceSettings)) settings = services::readSettings(options.serviceSettings);
    if (start) {
      std::string pattern = (std::filesystem::temp_directory_path() / "corvane-host-service-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) {
        *error = "--service start: no folder for the certificate";
        return false;
      }
      m_folder = pattern;
      settings.certificateFolder = m_folder;
      m_service = std::make_unique<services::Service>(settings);
      services::addCatalogue(*m_service, [] { return static_cast<int64_t>(std::time(nullptr)); });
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
  Corvane::Network::Qen::LoginSettings login;
  // Without the settings the client stays offline.
  login.url = settings.titleCode.empty() ? std::string() : m_url;
  login.titleCode = settings.titleCode;
  login.clientKey = login.developmentClientKey = settings.clientKey;
  login.clientSecret = login.developmentClientSecret = settings.clientSecret;
  login.interfaceVersion = settings.interfaceVersion;
  Corvane::Network::Qen::setLoginSettings(login);
  trace.line("service: " + m_url + (m_service ? " (started here)" : " (running)") + ", certificate " + certificate);
  return true;
}

}  // namespace host
