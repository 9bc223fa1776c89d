#include "Qen/Interface/Error.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace {

class QenErrorTest : public ::testing::Test {
protected:
  void TearDown() override { Qen::Error::clearAdditionalErrorCode(); }

  static void registerAsTheClient() {
    const std::pair<const char*, int> names[] = {
        {"INVALID_TOKEN", -9998},     {"TOKEN_EXPIRED", -9999},          {"MASTER_DATA_NOT_EXIST", -10000},
        {"NPC_NOT_EXIST", -10001},    {"PRESENT_NOT_EXIST", -10002},     {"PRESENT_ALREADY_RECEIVED", -10003},
        {"ALREADY_MATCHED", -10004},  {"MESSAGE_NOT_EXIST", -10005},     {"MAINTENANCE_MODE", -20000},
    };
    for (const auto& [name, code] : names) {
      Qen::Error::addErrorCode(name, code);
    }
  }
  static std::optional<int> mapped(const std::string& text) {
    return Qen::Error::androidToWindows(std::runtime_error(text));
  }
};

TEST_F(QenErrorTest, JavaClassesAndServerNamesGiveTheirCodes) {
  struct Case {
    const char* text;
    std::optional<int> before;  // nothing registered
    std::optional<int> after;   // the client's names registered
  } cases[] = {
      {"com.harlo_vinte.qen.UserNotExistQENException : USER_NOT_EXIST (login)", -303, -303},
      {"com.harlo_vinte.qen.QENException : SOMETHING_ELSE", -107, -107},
      {"com.harlo_vinte.qen.UnsupportedVersionQENException : x", -300, -300},
      {"com.harlo_vinte.qen.UnsupportedClientQENException : x", -301, -301},
      {"com.harlo_vinte.qen.InvalidTitleQENException : x", -302, -302},
      {"com.harlo_vinte.qen.InvalidDataQENException : x", -304, -304},
      {"com.harlo_vinte.qen.UserExistsQENException : x", -305, -305},
      {"com.harlo_vinte.qen.InternalErrorQENException : x", -306, -306},
      {"com.harlo_vinte.qen.FileNotExistQENException : x", -307, -307},
      {"com.harlo_vinte.qen.OtherClientQENException : x", -308, -308},
      // A server name in the message wins over the class, whatever the class.
      {"java.lang.IllegalStateException : TOKEN_EXPIRED", std::nullopt, -9999},
      {"com.harlo_vinte.qen.UserNotExistQENException : MAINTENANCE_MODE", -303, -20000},
      // Two names: the one first in byte order.
      {"com.harlo_vinte.qen.QENException : TOKEN_EXPIRED INVALID_TOKEN", -107, -9998},
      {"java.lang.NoSuchMethodError : login", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mapped(c.text), c.before) << c.text;
  }
  registerAsTheClient();
  for (const Case& c : cases) {
    EXPECT_EQ(mapped(c.text), c.after) << c.text;
  }
}

TEST_F(QenErrorTest, FirstRegistrationWinsUntilCleared) {
  registerAsTheClient();
  Qen::Error::addErrorCode("TOKEN_EXPIRED", -1);
  EXPECT_EQ(mapped("x : TOKEN_EXPIRED"), -9999);
  Qen::Error::clearAdditionalErrorCode();
  EXPECT_EQ(mapped("x : MAINTENANCE_MODE"), std::nullopt);
  Qen::Error::addErrorCode("TOKEN_EXPIRED", -1);
  EXPECT_EQ(mapped("x : TOKEN_EXPIRED"), -1);
  EXPECT_THROW(Qen::Error::addErrorCode(nullptr, -1), std::runtime_error);
}

TEST_F(QenErrorTest, IOSFormComparesNamesWhole) {
  using E = Qen::iOS::CppInterface::Exception;
  EXPECT_EQ(Qen::Error::iOSToWindows(E{"REQUEST_TIMEOUT", ""}), -100);
  EXPECT_EQ(Qen::Error::iOSToWindows(E{"x", "USER_NOT_EXIST"}), -303);
  EXPECT_EQ(Qen::Error::iOSToWindows(E{"ASIHTTPRequestErrorDomain", "timed out"}), -107);
  EXPECT_EQ(Qen::Error::iOSToWindows(E{"USER_NOT_EXIST!", "x"}), std::nullopt);
  registerAsTheClient();
  // The registered names are searched in the description only.
  EXPECT_EQ(Qen::Error::iOSToWindows(E{"x", "server: TOKEN_EXPIRED"}), -9999);
  EXPECT_EQ(Qen::Error::iOSToWindows(E{"TOKEN_EXPIRED", "x"}), std::nullopt);
}

}  // namespace
