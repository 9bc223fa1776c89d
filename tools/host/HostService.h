#pragma once

#include <string>

#include "HostOptions.h"
#include "Trace.h"

namespace host {

// The activity's natives, bound by name as the phone binds them when it loads the library
// (the platform account's reports come through them, with or without a service).
bool bindActivityNatives(std::string* error);

// With on, the games helper holds each started job until the next settle: a job started in a
// frame runs after that frame, so its report reaches the game in the next frame in every run,
// however fast the helper's thread is.
void holdGamesJobs(bool on);
// Starts the held jobs and waits until every started job has reported (at most ten seconds).
void settleGamesJobs();

// The online service of a run: started in the host on a free loopback port ("--service
// start", settings from --service-settings), or one already running ("--service URL" with
// its --service-certificate), so that several hosts share one. The Java client is told to
// trust its certificate.
class HostService {
public:
  HostService();
  ~HostService();
  HostService(const HostService&) = delete;
  HostService& operator=(const HostService&) = delete;

  // Nothing to do without --service; false with the reason in *error.
  bool open(const HostOptions& options, Trace& trace, std::string* error);
  const std::string& url() const { return m_url; }

private:
  // The service module's open service (a started one, or none for a running one's URL).
  void* m_service = nullptr;
  std::string m_url;
};

}  // namespace host
