#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Jni/ClassId.h"
#include "Jni/EnvHelper.h"
#include "Jni/VMHelper.h"
#include "Qen/Interface/Interface.h"
#include "platform/android/JavaVmFixture.h"
#include "platform/services/ServiceFixture.h"

// A running service, the Java client trusting its certificate, and the call record.
class QenFixture : public ::testing::Test {
protected:
  servicefixture::RunningService service;
  Jni::VMHelper helper{JavaVmFixture::vm(), 0x10004};
  Jni::EnvHelperHolder holder = helper.envHelper();
  std::shared_ptr<Qen::Interface> iface;

  void SetUp() override {
    holder->classId("com/harlo_vinte/qen/QEN").callStaticMethod<void>("setTrustedCertificate",
                                                                     service->certificatePath());
    recorder().callStaticMethod<void>("clear");
    iface = Qen::Interface::sharedOrNew(JavaVmFixture::vm(), 0x10004);
  }

  Jni::ClassId& recorder() { return holder->classId("standin/Recorder"); }

  // The recorded calls since the last clear, one per element.
  std::vector<std::string> calls() {
    std::istringstream in(recorder().callStaticMethod<std::string>("calls"));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
      out.push_back(line);
    }
    return out;
  }
  int count(const std::string& call) {
    int n = 0;
    for (const std::string& c : calls()) {
      n += c == call;
    }
    return n;
  }
  void clearCalls() { recorder().callStaticMethod<void>("clear"); }

  std::string url() { return service->baseUrl(); }

  void login(Qen::Interface& i, const std::string& uuid = "", const std::string& friendCode = "") {
    i.initializeRegisterQenAndLogin(url().c_str(), servicefixture::kTitleCode, servicefixture::kClientKey, "corvane",
                                    servicefixture::kClientSecret, servicefixture::kInterfaceVersion, uuid,
                                    friendCode, true);
  }

  // The server names as the online client registers them.
  void registerNames(Qen::Interface& i) {
    const std::pair<const char*, int> names[] = {
        {"INVALID_TOKEN", -9998}, {"TOKEN_EXPIRED", -9999}, {"MAINTENANCE_MODE", -20000}};
    for (const auto& [name, code] : names) {
      i.addErrorCode(name, code);
    }
  }
};

// What a call threw: "int N", "std::exception", "runtime_error: text" or "(nothing)".
template <class F>
std::string thrown(F fn) {
  try {
    fn();
  } catch (int code) {
    return "int " + std::to_string(code);
  } catch (const std::runtime_error& e) {
    return std::string("runtime_error: ") + e.what();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing)";
}
