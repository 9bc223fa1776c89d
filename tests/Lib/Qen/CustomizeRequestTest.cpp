#include "Qen/Interface/CustomizeRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <string>
#include <vector>

#include "QenFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class QenCustomizeRequestTest : public QenFixture {
protected:
  void SetUp() override {
    QenFixture::SetUp();
    service->addCustomRequest("corvane/echo", [](const services::Fields& in, services::Fields& out,
                                                 services::RequestContext& context) {
      for (const auto& [name, value] : in) {
        out[name] = value;
        out[name + "-Size"] = std::to_string(value.size());
      }
      out["Body"] = std::string("AB\0C", 4);
      out["Me"] = context.friendCode;
      return std::string();
    });
    login(*iface);
    registerNames(*iface);
    clearCalls();
  }
};

TEST_F(QenCustomizeRequestTest, FieldsGoOutAsTheirBytesAndComeBackByName) {
  {
    Qen::Interface::CustomizeRequestHelper request(*iface);
    request.addRequestBody("Name", std::string("Eyo12"));
    const int8_t raw[] = {0, 1, 2};
    request.addRequestBody("Raw", raw, 3, true);
    request.addRequestBody("None", raw, 0, true);
    request.sendAndReceive("corvane/echo");
    EXPECT_EQ(request.responseBodyString("Name-Size"), "5");
    EXPECT_EQ(request.responseBody("Raw"), (std::vector<int8_t>{0, 1, 2}));
    EXPECT_EQ(request.responseBodyString("None-Size"), "0");
    EXPECT_EQ(request.responseBodyString("Body"), "AB") << "up to the first zero byte";
    EXPECT_EQ(request.responseBody("Body").size(), 4u);
    EXPECT_EQ(request.responseBody("Missing"), std::vector<int8_t>{}) << "a null array";
    EXPECT_EQ(request.responseBodyString("Me"), iface->friendCode());
  }
  EXPECT_THAT(calls(), ElementsAre("QEN.startCustomizeRequest()", "QEN.addCustomizeRequestBody(Name, 5)",
                                   "QEN.addCustomizeRequestBody(Raw, 3)", "QEN.addCustomizeRequestBody(None, 0)",
                                   "QEN.sendAndReceiveCustomizeRequest(corvane/echo)",
                                   "QEN.customizeRequestResponseBody(Name-Size)",
                                   "QEN.customizeRequestResponseBody(Raw)",
                                   "QEN.customizeRequestResponseBody(None-Size)",
                                   "QEN.customizeRequestResponseBody(Body)", "QEN.customizeRequestResponseBody(Body)",
                                   "QEN.customizeRequestResponseBody(Missing)", "QEN.customizeRequestResponseBody(Me)",
                                   "QEN.finishCustomizeRequest()"));
}

TEST_F(QenCustomizeRequestTest, RequestsOneAfterAnotherEachFinishOnce) {
  for (int i = 0; i < 2; ++i) {
    Qen::Interface::CustomizeRequestHelper request(*iface);
    request.addRequestBody("N", std::to_string(i));
    request.sendAndReceive("corvane/echo");
  }
  EXPECT_THAT(calls(), ElementsAre("QEN.startCustomizeRequest()", "QEN.addCustomizeRequestBody(N, 1)",
                                   "QEN.sendAndReceiveCustomizeRequest(corvane/echo)", "QEN.finishCustomizeRequest()",
                                   "QEN.startCustomizeRequest()", "QEN.addCustomizeRequestBody(N, 1)",
                                   "QEN.sendAndReceiveCustomizeRequest(corvane/echo)",
                                   "QEN.finishCustomizeRequest()"));
  EXPECT_THAT(thrown([&] { iface->sendAndReceiveCustomizeRequest("corvane/echo"); }),
              HasSubstr("no custom request started"));
  EXPECT_THAT(thrown([&] {
                Qen::Interface::CustomizeRequestHelper request(*iface);
                request.addRequestBody("N", "x", -1, true);
              }),
              HasSubstr("cond: size < 0"));
}

TEST_F(QenCustomizeRequestTest, FailuresArriveAsCodesOrPlainExceptionsAndStillFinish) {
  using Kind = services::Fault::Kind;
  struct Case {
    const char* what;
    services::Fault fault;
    const char* thrown;
  } cases[] = {
      {"a registered name", {Kind::ErrorName, "custom/corvane/echo", 0, "TOKEN_EXPIRED"}, "int -9999"},
      {"two names", {Kind::ErrorName, "", 0, "TOKEN_EXPIRED/INVALID_TOKEN"}, "int -9998"},
      {"a name not registered", {Kind::ErrorName, "", 0, "NOT_A_NAME"}, "int -107"},
      {"a known exception", {Kind::ErrorName, "", 0, "USER_NOT_EXIST"}, "int -303"},
      {"a damaged body", {Kind::DamageBody, "", 0, ""}, "int -107"},
      {"a hostile count", {Kind::HostileCount, "", 0, ""}, "int -107"},
      {"a cut body", {Kind::CutBody, "", 0, ""}, "std::exception"},
      {"a dropped connection", {Kind::Drop, "", 0, ""}, "std::exception"},
      {"a delay within the time-out", {Kind::Delay, "", 300, ""}, "(nothing)"},
  };
  for (const Case& c : cases) {
    service->addFault(c.fault);
    clearCalls();
    EXPECT_EQ(thrown([&] {
                Qen::Interface::CustomizeRequestHelper request(*iface);
                request.addRequestBody("Name", std::string("Eyo"));
                request.sendAndReceive("corvane/echo");
              }),
              c.thrown)
        << c.what;
    EXPECT_EQ(count("QEN.finishCustomizeRequest()"), 1) << c.what;
  }

  // The service's own expiry, not a scripted one.
  int64_t clock = 1 << 30;
  service->setClock([&] { return clock; });
  iface->login(iface->friendCode());
  clock += 3601;
  EXPECT_EQ(thrown([&] {
              Qen::Interface::CustomizeRequestHelper request(*iface);
              request.sendAndReceive("corvane/echo");
            }),
            "int -9999");
}

// A reply that stalls half-way or runs far past any reply's size is the connection error, within
// the request's time-out, and the client's heap holds none of it.
TEST_F(QenCustomizeRequestTest, AStalledOrHugeReplyFailsWithinTheTimeOut) {
  auto& qen = holder->classId("com/harlo_vinte/qen/QEN");
  qen.callStaticMethod<void>("setTimeoutMillis", int64_t{800});
  using Kind = services::Fault::Kind;
  for (const services::Fault& fault : {services::Fault{Kind::StallBody, "", 1500, ""}, services::Fault{Kind::HugeBody, "", 0, ""}}) {
    service->addFault(fault);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(thrown([&] {
                Qen::Interface::CustomizeRequestHelper request(*iface);
                request.sendAndReceive("corvane/echo");
              }),
              "std::exception");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1400));
  }
  qen.callStaticMethod<void>("setTimeoutMillis", int64_t{10000});
  EXPECT_EQ(thrown([&] {
              Qen::Interface::CustomizeRequestHelper request(*iface);
              request.sendAndReceive("corvane/echo");
            }),
            "(nothing)");
}

// An interface that goes while a request is still open finishes it on the Java client before
// it lets the client go.
TEST_F(QenCustomizeRequestTest, AnInterfaceGoingWithAnOpenRequestFinishesItFirst) {
  // The scope is never closed: only the interface can finish the request.
  alignas(Qen::Interface::CustomizeRequestHelper) unsigned char place[sizeof(Qen::Interface::CustomizeRequestHelper)];
  auto* open = new (place) Qen::Interface::CustomizeRequestHelper(*iface);
  open->addRequestBody("N", "open");
  iface.reset();
  EXPECT_THAT(calls(), ElementsAre("QEN.startCustomizeRequest()", "QEN.addCustomizeRequestBody(N, 4)",
                                   "QEN.finishCustomizeRequest()"));
}

TEST_F(QenCustomizeRequestTest, NamesDieWithTheInterface) {
  iface.reset();
  iface = Qen::Interface::sharedOrNew(JavaVmFixture::vm(), 0x10004);
  login(*iface);
  service->addFault({services::Fault::Kind::ErrorName, "", 0, "MAINTENANCE_MODE"});
  EXPECT_EQ(thrown([&] {
              Qen::Interface::CustomizeRequestHelper request(*iface);
              request.sendAndReceive("corvane/echo");
            }),
            "int -107");
  registerNames(*iface);
  iface->addErrorCode("MAINTENANCE_MODE", -1);
  service->addFault({services::Fault::Kind::ErrorName, "", 0, "MAINTENANCE_MODE"});
  EXPECT_EQ(thrown([&] {
              Qen::Interface::CustomizeRequestHelper request(*iface);
              request.sendAndReceive("corvane/echo");
            }),
            "int -20000")
      << "registered again; the second registration changes nothing";
}

}  // namespace
