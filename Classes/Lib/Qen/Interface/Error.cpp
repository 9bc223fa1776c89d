#include "Qen/Interface/Error.h"

#include <map>
#include <utility>

#include "Base/Exception.h"

namespace Qen {

namespace {

// The server's error names, in byte order: a name in the message wins over the class.
// Never destroyed: an interface released by a completion at exit still clears it.
std::map<std::string, int>& additionalTable() {
  static auto* s_table = new std::map<std::string, int>();
  return *s_table;
}

// "QENException" last: every other service exception's name contains it.
const std::pair<const char*, int> kJavaTable[] = {
    {"UnsupportedVersionQENException", -300}, {"UnsupportedClientQENException", -301},
    {"InvalidTitleQENException", -302},       {"InvalidDataQENException", -304},
    {"UserExistsQENException", -305},         {"UserNotExistQENException", -303},
    {"FileNotExistQENException", -307},       {"InternalErrorQENException", -306},
    {"OtherClientQENException", -308},        {"QENException", -107},
};

const std::pair<const char*, int> kIOSTable[] = {
    {"UNSUPPORTED_VERSION", -300}, {"UNSUPPORTED_CLIENT", -301}, {"INVALID_TITLE", -302},
    {"INVALID_DATA", -304},        {"USER_NOT_EXIST", -303},     {"FILE_NOT_EXIST", -307},
    {"INTERNAL_ERROR", -306},      {"OTEHR_CLIENT", -308},       {"REQUEST_TIMEOUT", -100},
    {"ASIHTTPRequestErrorDomain", -107},
};

std::optional<int> additionalIn(const std::string& text) {
  for (const auto& [name, code] : additionalTable()) {
    if (text.find(name) != std::string::npos) {
      return code;
    }
  }
  return std::nullopt;
}

}  // namespace

void Error::addErrorCode(const char* name, int code) {
  VOP_THROW_IF(name == nullptr);
  additionalTable().emplace(name, code);
}

void Error::clearAdditionalErrorCode() { additionalTable().clear(); }

std::optional<int> Error::androidToWindows(const std::exception& e) {
  const std::string text = e.what();
  if (auto code = additionalIn(text)) {
    return code;
  }
  for (const auto& [name, code] : kJavaTable) {
    if (text.find(name) != std::string::npos) {
      return code;
    }
  }
  return std::nullopt;
}

std::optional<int> Error::iOSToWindows(const iOS::CppInterface::Exception& e) {
  if (auto code = additionalIn(e.description)) {
    return code;
  }
  for (const auto& [name, code] : kIOSTable) {
    if (e.domain == name || e.description == name) {
      return code;
    }
  }
  return std::nullopt;
}

}  // namespace Qen
