/*
 * Measures one echo request to a local TLS service by two routes: through the JNI interface and
 * its Java client, and through a plain C++ HTTP client. Both use the same service, started on
 * first use, and send the same 64-character value, so the difference between the figures is the
 * cost of the route. Each registers and logs in before its timed loop.
 */
#include <httplib.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchTempFolder.h"
#include "Jni/ClassId.h"
#include "Jni/EnvHelper.h"
#include "Jni/VMHelper.h"
#include "Qen/Interface/Interface.h"
#include "android/JavaVm.h"
#include "services/FieldCodec.h"
#include "services/Service.h"

namespace {

constexpr const char* kTitle = "20261229";
constexpr const char* kKey = "bench-key-012345";
constexpr const char* kSecret = "bench-secret";
constexpr const char* kVersion = "1.0";

// Started once, on the first call, and kept until exit. Both benchmarks first call it in their
// setup, so the start is never timed.
services::Service& service() {
  static std::unique_ptr<services::Service> s_service = [] {
    services::ServiceSettings settings;
    settings.titleCode = kTitle;
    settings.clientKey = kKey;
    settings.clientSecret = kSecret;
    settings.interfaceVersion = kVersion;
    settings.certificateFolder = BenchTemp::makeFolder("service");
    auto s = std::make_unique<services::Service>(settings);
    // Copies the request fields to the answer, so the reply carries the Name value that was sent.
    s->addCustomRequest("corvane/echo", [](const services::Fields& in, services::Fields& out,
                                           services::RequestContext&) {
      out = in;
      return std::string();
    });
    s->start();
    return s;
  }();
  return *s_service;
}

void BM_CustomRequestThroughJni(benchmark::State& state) {
  JavaVM* vm = tovix2d::JavaVm::start(tovix2d::JavaVm::standInJar());
  Jni::VMHelper helper(*vm, 0x10004);
  Jni::EnvHelperHolder holder = helper.envHelper();
  // The certificate is handed over before the login below, which already talks to the service over
  // TLS.
  holder->classId("com/harlo_vinte/qen/QEN").callStaticMethod<void>("setTrustedCertificate",
                                                                   service().certificatePath());
  auto iface = Qen::Interface::sharedOrNew(*vm, 0x10004);
  iface->initializeRegisterQenAndLogin(service().baseUrl().c_str(), kTitle, kKey, "corvane", kSecret, kVersion, "",
                                       "", true);
  const std::string value(64, 'x');
  for (auto _ : state) {
    // A new helper for each pass, so building the request and its body is part of the time.
    Qen::Interface::CustomizeRequestHelper request(*iface);
    request.addRequestBody("Name", value);
    request.sendAndReceive("corvane/echo");
    benchmark::DoNotOptimize(request.responseBodyString("Name"));
  }
}
BENCHMARK(BM_CustomRequestThroughJni)->Unit(benchmark::kMicrosecond);

// The same request by a plain C++ client, its login done as the Java client's.
void BM_CustomRequestPlainCpp(benchmark::State& state) {
  httplib::SSLClient client("127.0.0.1", service().port());
  client.set_ca_cert_path(service().certificatePath().c_str());
  client.enable_server_certificate_verification(true);
  // As the Java client: one connection kept for every request, no write held back.
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  httplib::Headers headers{{"X-Client-Key", kKey}, {"X-Client-Secret", kSecret}, {"X-Interface-Version", kVersion}};
  // Posts encoded fields to a path below the title and decodes the reply. A failed request or an
  // unreadable reply gives empty fields, so a lookup such as ["Token"] then yields an empty value
  // instead of an error. The headers are captured by reference, so one added later goes out with
  // the calls that follow.
  auto post = [&](const std::string& path, const services::Fields& fields) {
    auto res = client.Post(("/" + std::string(kTitle) + "/" + path).c_str(), headers, services::encodeFields(fields),
                           "application/octet-stream");
    std::string why;
    return res ? services::decodeFields(res->body, why).value_or(services::Fields{}) : services::Fields{};
  };
  const std::string uuid = "bench-plain-uuid";
  const std::string code = post("register", {{"UUID", uuid}})["Friend-Code"];
  const std::string nonce = post("nonce", {{"Friend-Code", code}})["Nonce"];
  // The login proves knowledge of the UUID without sending it again: the digest is the hash of the
  // nonce followed by the hash of the UUID. The three calls must keep their order, as each needs a
  // value from the one before.
  const std::string token =
      post("login", {{"Friend-Code", code}, {"Digest", services::sha256Hex(nonce + services::sha256Hex(uuid))}})["Token"];
  // Added only now because the token comes from the login; from here on post() sends it with every
  // request.
  headers.emplace("Authorization", "Bearer " + token);
  const std::string value(64, 'x');
  for (auto _ : state) {
    benchmark::DoNotOptimize(post("custom/corvane/echo", {{"Name", value}})["Name"]);
  }
}
BENCHMARK(BM_CustomRequestPlainCpp)->Unit(benchmark::kMicrosecond);

}  // namespace
