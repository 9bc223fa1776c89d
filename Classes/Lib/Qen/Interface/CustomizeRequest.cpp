#include "Qen/Interface/CustomizeRequest.h"

#include <cstring>
#include <exception>

#include "Base/Exception.h"
#include "Jni/ClassObject.h"
#include "Qen/Interface/Error.h"

namespace Qen {

std::string responseText(const std::vector<int8_t>& bytes) {
  std::vector<int8_t> terminated(bytes);
  terminated.push_back(0);
  return std::string(reinterpret_cast<const char*>(terminated.data()));
}

int CustomizeRequest::responseBodyString(const char* name, std::string& out) {
  std::vector<int8_t> bytes;
  const int code = responseBody(name, bytes);
  out = code == 0 ? responseText(bytes) : std::string();
  return code;
}

namespace {

class CustomizeRequestAndroid : public CustomizeRequest {
public:
  explicit CustomizeRequestAndroid(Jni::ClassObject& qen) : m_qen(qen) {}

  ~CustomizeRequestAndroid() override {
    // Release never throws: the Java side forgets a request it cannot finish.
    try {
      m_qen.callMethod<void>("finishCustomizeRequest");
    } catch (const std::exception&) {
    }
  }

  int addRequestBody(const char* name, const void* data, int size, bool) override {
    VOP_THROW_IF(name == nullptr);
    VOP_THROW_IF(size < 0);
    VOP_THROW_IF(data == nullptr && size > 0);
    return mapped([&] {
      std::vector<int8_t> bytes(static_cast<std::size_t>(size));
      if (size > 0) {
        std::memcpy(bytes.data(), data, bytes.size());
      }
      m_qen.callMethod<void>("addCustomizeRequestBody", name, bytes);
    });
  }

  int sendAndReceive(const char* path) override {
    VOP_THROW_IF(path == nullptr);
    return mapped([&] { m_qen.callMethod<void>("sendAndReceiveCustomizeRequest", path); });
  }

  int responseBody(const char* name, std::vector<int8_t>& out) override {
    VOP_THROW_IF(name == nullptr);
    return mapped([&] { out = m_qen.callMethod<std::vector<int8_t>>("customizeRequestResponseBody", name); });
  }

private:
  // A service error becomes its code; any other failure a plain exception.
  template <class F>
  static int mapped(F body) {
    try {
      body();
      return 0;
    } catch (const std::exception& e) {
      if (auto code = Error::androidToWindows(e)) {
        return *code;
      }
    }
    throw std::exception();
  }

  Jni::ClassObject& m_qen;
};

}  // namespace

std::unique_ptr<CustomizeRequest> CustomizeRequest::create(Jni::ClassObject& qen) {
  // Started before the object exists: a request that did not start is not finished.
  qen.callMethod<void>("startCustomizeRequest");
  return std::make_unique<CustomizeRequestAndroid>(qen);
}

}  // namespace Qen
