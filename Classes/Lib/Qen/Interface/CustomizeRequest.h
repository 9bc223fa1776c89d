#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Jni {
class ClassObject;
}

namespace Qen {

// One custom request: named fields out, named response fields back. Its state lives on the
// Java side; each operation answers 0 or a service error code.
class CustomizeRequest {
public:
  // Starts the request on the Java client object, which must outlive it.
  static std::unique_ptr<CustomizeRequest> create(Jni::ClassObject& qen);

  virtual ~CustomizeRequest() = default;
  CustomizeRequest(const CustomizeRequest&) = delete;
  CustomizeRequest& operator=(const CustomizeRequest&) = delete;

  virtual int addRequestBody(const char* name, const void* data, int size, bool flag) = 0;
  virtual int sendAndReceive(const char* path) = 0;
  // On failure out is left as it was.
  virtual int responseBody(const char* name, std::vector<int8_t>& out) = 0;

  // The field's text up to its first zero byte.
  int responseBodyString(const char* name, std::string& out);

protected:
  CustomizeRequest() = default;
};

// The text of a response field's bytes: up to the first zero byte.
std::string responseText(const std::vector<int8_t>& bytes);

}  // namespace Qen
