#pragma once

#include <string>

namespace services {

// The service's self-signed certificate for 127.0.0.1 and localhost with its private key, as
// PEM files in the folder ("service.crt", "service.key", the key readable by the owner only).
// Kept from one start to the next, so a client that pinned it still trusts the service; made
// anew when missing, damaged, not of its key, or expiring within a day. Never kept with the
// sources. Raises a run-time error naming the file on failure.
struct CertificateFiles {
  std::string certificate;
  std::string key;
};
CertificateFiles certificateIn(const std::string& folder);

}  // namespace services
