#pragma once

#include <string>

#include "HostOptions.h"

// The online service's side of the host, built as a module of its own: its HTTPS, TLS and
// SQLite libraries cost every run some milliseconds of loading at start, and only a run with
// --service uses them, so the host loads the module then.
namespace host {

// What the host tells the game and the Java client about the service it speaks to.
struct ServiceEndpoint {
  std::string url;
  std::string certificate;
  bool startedHere = false;
  // The deployment settings the clients log in and sign in with (empty when unknown).
  std::string titleCode;
  std::string clientKey;
  std::string clientSecret;
  std::string interfaceVersion;
};

}  // namespace host

extern "C" {
// Starts the service of "--service start" or checks the running one of "--service URL":
// answers the open service (closed by corvaneHostServiceClose) and fills *endpoint, or null
// with the reason in *error.
void* corvaneHostServiceOpen(const host::HostOptions* options, host::ServiceEndpoint* endpoint, std::string* error);
void corvaneHostServiceClose(void* service);
}
