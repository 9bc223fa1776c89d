#pragma once

#include <string>

namespace services {

// A new self-signed certificate for 127.0.0.1 and localhost with its private key, written as
// PEM files into the folder ("service.crt", "service.key", the key readable by the owner
// only). Made at each start, never kept with the sources. Raises a run-time error naming the
// file on failure.
struct CertificateFiles {
  std::string certificate;
  std::string key;
};
CertificateFiles makeCertificate(const std::string& folder);

}  // namespace services
