#include "Qen/Interface/Interface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <string>
#include <vector>

#include "QenFixture.h"
#include "Qen/Interface/ApplicationId.h"
#include "android/JniGlue.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class QenInterfaceTest : public QenFixture {};

TEST_F(QenInterfaceTest, InitializeChecksItsArgumentsBeforeAnyJavaCall) {
  struct Case {
    const char* title;
    const char* key;
    bool ssl;
    const char* cond;
  } cases[] = {
      {"2026122", servicefixture::kClientKey, true, "cond: strlen(title_code) != 8\n2026122: title_code"},
      {"202612290", servicefixture::kClientKey, true, "cond: strlen(title_code) != 8"},
      {servicefixture::kTitleCode, "test-key-012345", true, "cond: strlen(secret_key) != 16"},
      {servicefixture::kTitleCode, "test-key-01234567", true, "cond: strlen(secret_key) != 16"},
      {servicefixture::kTitleCode, servicefixture::kClientKey, false, "cond: ssl_check == false"},
      {nullptr, servicefixture::kClientKey, true, "cond: title_code == nullptr"},
      {"2026122", "test-key-012345", false, "cond: strlen(title_code) != 8"},
  };
  auto initialize = [&](const Case& c) {
    return thrown([&] {
      iface->initialize(url().c_str(), c.title, c.key, "corvane", servicefixture::kClientSecret,
                        servicefixture::kInterfaceVersion, "", c.ssl);
    });
  };
  for (const Case& c : cases) {
    const std::string text = initialize(c);
    EXPECT_THAT(text, HasSubstr(c.cond)) << c.cond;
    // The key's value stays out of the text.
    EXPECT_THAT(text, Not(HasSubstr("test-key"))) << c.cond;
  }
  EXPECT_TRUE(calls().empty());
  EXPECT_FALSE(iface->initialized());

  const Case good{servicefixture::kTitleCode, servicefixture::kClientKey, true, ""};
  EXPECT_EQ(initialize(good), "(nothing)");
  EXPECT_THAT(calls(), ElementsAre("QEN.newInstance(" + url() + ", 20261229, ANDROID, true)", "QEN.setRequestCode()"));
  clearCalls();
  EXPECT_EQ(initialize(good), "(nothing)");
  EXPECT_TRUE(calls().empty()) << "a second initialize reaches nothing";
  EXPECT_THAT(initialize(cases[0]), HasSubstr("cond: strlen(title_code) != 8")) << "still checked";
}

TEST_F(QenInterfaceTest, FreshLoginRegistersAndSavedLoginDoesNot) {
  login(*iface);
  EXPECT_THAT(calls(), ElementsAre("QEN.newInstance(" + url() + ", 20261229, ANDROID, true)", "QEN.setRequestCode()",
                                   "QEN.getUUID()", "QEN.register(36 chars)", "QEN.setFriendCode(12 chars)",
                                   "QEN.getNonce()", "QEN.login()"));
  const std::string uuid = iface->uuid();
  const std::string friendCode = iface->friendCode();
  EXPECT_EQ(uuid.size(), 36u);
  EXPECT_EQ(friendCode.size(), 12u);

  // A later start: the saved account logs in without registering.
  iface.reset();
  iface = Qen::Interface::sharedOrNew(JavaVmFixture::vm(), 0x10004);
  clearCalls();
  login(*iface, uuid, friendCode);
  EXPECT_THAT(calls(), ElementsAre("QEN.newInstance(" + url() + ", 20261229, ANDROID, true)",
                                   "QEN.setRequestCode(36 chars)", "QEN.setFriendCode(12 chars)", "QEN.getNonce()",
                                   "QEN.login()"));
  EXPECT_EQ(iface->uuid(), uuid);
  EXPECT_EQ(iface->friendCode(), friendCode);

  // Another account's friend code with this UUID does not log in.
  auto other = Qen::Interface::sharedOrNew(JavaVmFixture::vm(), 0x10004);
  EXPECT_EQ(other.get(), iface.get()) << "one live interface";
  iface.reset();
  other.reset();
  iface = Qen::Interface::sharedOrNew(JavaVmFixture::vm(), 0x10004);
  EXPECT_EQ(thrown([&] { login(*iface, "not-the-uuid", friendCode); }), "int -107");
}

// A Java failure of a login step: a known service exception as its code, anything else as a
// plain exception that carries no text of the Java side.
TEST_F(QenInterfaceTest, ALoginFailureArrivesAsItsCodeOrAPlainException) {
  using Kind = services::Fault::Kind;
  struct Case {
    const char* what;
    services::Fault fault;
    const char* thrown;
  } cases[] = {
      {"a known exception at login", {Kind::ErrorName, "login", 0, "USER_NOT_EXIST"}, "int -303"},
      {"a known exception at register", {Kind::ErrorName, "register", 0, "INVALID_TITLE"}, "int -302"},
      {"a dropped login", {Kind::Drop, "login", 0, ""}, "std::exception"},
      {"a cut register", {Kind::CutBody, "register", 0, ""}, "std::exception"},
  };
  for (const Case& c : cases) {
    iface.reset();
    iface = Qen::Interface::sharedOrNew(JavaVmFixture::vm(), 0x10004);
    service->addFault(c.fault);
    EXPECT_EQ(thrown([&] { login(*iface); }), c.thrown) << c.what;
  }
}

// The service's own certificate, re-signed with its key to have ended yesterday.
std::string expiredCopy(const std::string& certificate) {
  const std::string folder = certificate.substr(0, certificate.rfind('/'));
  FILE* in = std::fopen(certificate.c_str(), "r");
  X509* cert = in ? PEM_read_X509(in, nullptr, nullptr, nullptr) : nullptr;
  if (in) std::fclose(in);
  in = std::fopen((folder + "/service.key").c_str(), "r");
  EVP_PKEY* key = in ? PEM_read_PrivateKey(in, nullptr, nullptr, nullptr) : nullptr;
  if (in) std::fclose(in);
  const std::string path = folder + "/expired.crt";
  if (cert != nullptr && key != nullptr) {
    X509_gmtime_adj(X509_getm_notBefore(cert), -2L * 24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), -24L * 3600);
    X509_sign(cert, key, EVP_sha256());
    if (FILE* out = std::fopen(path.c_str(), "w")) {
      PEM_write_X509(out, cert);
      std::fclose(out);
    }
  }
  X509_free(cert);
  EVP_PKEY_free(key);
  return path;
}

TEST_F(QenInterfaceTest, AnExpiredPinnedCertificateIsRefused) {
  auto& qen = holder->classId("com/harlo_vinte/qen/QEN");
  qen.callStaticMethod<void>("setTrustedCertificate", expiredCopy(service->certificatePath()));
  EXPECT_THAT(thrown([&] { login(*iface); }), Not("(nothing)"));
  iface.reset();
  iface = Qen::Interface::sharedOrNew(JavaVmFixture::vm(), 0x10004);
  qen.callStaticMethod<void>("setTrustedCertificate", service->certificatePath());
  EXPECT_EQ(thrown([&] { login(*iface); }), "(nothing)") << "the same certificate within its dates";
}

TEST_F(QenInterfaceTest, FriendCodeOfMoreThanTwentyCharactersNeverReachesJava) {
  login(*iface);
  clearCalls();
  const std::string twenty(20, '7');
  EXPECT_EQ(thrown([&] { iface->login(twenty); }), "int -303") << "passes the check; the service knows no such user";
  EXPECT_EQ(count("QEN.setFriendCode(20 chars)"), 1);

  clearCalls();
  const std::string twentyOne(21, '7');
  for (auto call : std::vector<std::function<void()>>{
           [&] { iface->login(twentyOne); },
           [&] { iface->downloadFriendFile("f", twentyOne); },
           [&] { iface->uploadFriendFile("f", std::vector<int8_t>{1}, twentyOne); },
       }) {
    const std::string text = thrown(call);
    EXPECT_THAT(text, HasSubstr("cond: friend_code.length() > 20\n21: friend_code"));
    // A login credential: only its length is shown.
    EXPECT_THAT(text, Not(HasSubstr(twentyOne)));
  }
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(iface->friendCode(), twentyOne) << "login keeps what it was given";
}

TEST_F(QenInterfaceTest, FilesTravelWholeAndSizesAreChecked) {
  login(*iface);
  const int8_t bytes[] = {1, 0, -1};
  clearCalls();
  // The common files are the service's: players read them and write none.
  EXPECT_EQ(thrown([&] { iface->uploadPublicFile("empty.bin", bytes, 0); }), "int -308");
  EXPECT_THAT(calls(), ElementsAre("QEN.uploadCommonFile(empty.bin, 0)"));
  service->store().putFile("", "empty.bin", "");
  EXPECT_EQ(iface->downloadPublicFile("empty.bin"), std::vector<int8_t>{});
  EXPECT_THAT(thrown([&] { iface->uploadPublicFile("x", bytes, -1); }), HasSubstr("cond: file_size < 0"));
  EXPECT_THAT(thrown([&] { iface->uploadPrivateFile("x", nullptr, 1); }), HasSubstr("cond: file_buffer == nullptr"));
  EXPECT_THAT(thrown([&] { iface->downloadPrivateFile(nullptr); }), HasSubstr("cond: file_name == nullptr"));

  iface->uploadPrivateFile("mine.bin", bytes, 3);
  EXPECT_EQ(iface->downloadPrivateFile("mine.bin"), (std::vector<int8_t>{1, 0, -1}));
  iface->uploadFriendFile("gift.bin", std::vector<int8_t>{9}, iface->friendCode());
  EXPECT_EQ(iface->downloadFriendFile("gift.bin", iface->friendCode()), std::vector<int8_t>{9});
  EXPECT_EQ(thrown([&] { iface->downloadPublicFile("absent.bin"); }), "int -307");
  EXPECT_EQ(thrown([&] { iface->downloadFriendFile("gift.bin", "000000000000"); }), "int -303");
}

TEST_F(QenInterfaceTest, OneJobAtATimeIsAttached) {
  EXPECT_THAT(thrown([&] { iface->detachAsyncThread(); }), HasSubstr("cond: m_attached_async_thread == false"));
  login(*iface);
  service->addCustomRequest("corvane/echo", [](const services::Fields& in, services::Fields& out,
                                               services::RequestContext&) {
    out = in;
    return std::string();
  });
  std::string answer;
  JavaVmFixture::runWithin(std::chrono::seconds(60), [&] {
    iface->attachAsyncThread();
    EXPECT_THAT(thrown([&] { iface->attachAsyncThread(); }), HasSubstr("cond: m_attached_async_thread\n"));
    {
      Qen::Interface::CustomizeRequestHelper request(*iface);
      request.addRequestBody("Name", "worker");
      request.sendAndReceive("corvane/echo");
      answer = request.responseBodyString("Name");
    }
    iface->detachAsyncThread();
    EXPECT_THAT(thrown([&] { iface->detachAsyncThread(); }), HasSubstr("cond: m_attached_async_thread == false"));
    // The next job of the queue attaches again.
    EXPECT_EQ(thrown([&] { iface->attachAsyncThread(); }), "(nothing)");
    EXPECT_EQ(thrown([&] { iface->detachAsyncThread(); }), "(nothing)");
  });
  EXPECT_EQ(answer, "worker");
}

TEST_F(QenInterfaceTest, NoVmGivesTheErrorTextAndAVmThePackageName) {
  JavaVM* const vm = tovix2d::JniGlue::getJavaVM();
  tovix2d::JniGlue::setJavaVM(nullptr);
  EXPECT_EQ(Corvane::Network::Internal::applicationId(), "error java vm is null");
  tovix2d::JniGlue::setJavaVM(&JavaVmFixture::vm());
  EXPECT_EQ(Corvane::Network::Internal::applicationId(), "org.tovix2dx.cpp");
  tovix2d::JniGlue::setJavaVM(vm);
}

}  // namespace
