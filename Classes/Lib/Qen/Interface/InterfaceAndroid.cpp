/*
 * Carries the calls of Interface over JNI to one Java object, held in m_qen. initializeImpl
 * creates that object, so it has to run before the request, login, upload and download calls,
 * which reach it through m_qen. Most of those calls run inside mappedCall, which turns a failure
 * into either a service code or a plain std::exception. The instance itself is shared: sharedOrNew
 * hands out the live one as long as somebody still owns it.
 */
#include <cstring>
#include <exception>
#include <memory>

#include "Base/Exception.h"
#include "Jni/ClassId.h"
#include "Jni/ClassObject.h"
#include "Jni/EnvHelper.h"
#include "Jni/EnvHelperHolder.h"
#include "Jni/VMHelper.h"
#include "Qen/Interface/Error.h"
#include "Qen/Interface/Interface.h"

namespace Qen {

namespace {

constexpr const char* kQenClass = "com/harlo_vinte/qen/QEN";

// Holds no ownership: once the last shared_ptr is gone, lock() gives an empty pointer and
// sharedOrNew builds a new instance.
std::weak_ptr<Interface> s_weak_ptr;

// A failed Java call: its service error as an int code, anything else as a plain exception.
template <class F>
auto mappedCall(F body) -> decltype(body()) {
  try {
    return body();
  } catch (const std::exception& e) {
    // A code found here is thrown by value, so callers need a handler for that type besides the
    // one for std::exception.
    if (auto code = Error::androidToWindows(e)) {
      throw *code;
    }
  }
  // Reached only after a caught exception without a code, because success has already returned;
  // the text of the first exception is not passed on.
  throw std::exception();
}

// A size of zero or less gives an empty vector and data is not touched, so it may be null then.
std::vector<int8_t> copied(const int8_t* data, int size) {
  return size > 0 ? std::vector<int8_t>(data, data + size) : std::vector<int8_t>();
}

class QenInterfaceAndroid_Impl : public Interface {
public:
  QenInterfaceAndroid_Impl(JavaVM& vm, int jni_version)
      : m_vm_helper(vm, jni_version),
        m_main_env_helper(m_vm_helper.envHelper()),
        m_class_id(VOP_REF_OF_THROW(m_main_env_helper.get()).classId(kQenClass)) {}

  // m_customize_request is not a member of this class; left to the base destructor it would
  // outlive m_qen.
  ~QenInterfaceAndroid_Impl() override {
    // The request speaks through the Java object: it goes first.
    m_customize_request.reset();
    m_qen.reset();
    m_async_env_helper = Jni::EnvHelperHolder();
    m_main_env_helper = Jni::EnvHelperHolder();
  }

protected:
  void startCustomizeRequestImpl() override {
    // This runs outside mappedCall, so an exception from here reaches the caller unmapped.
    Jni::ClassObject& qen = VOP_REF_OF_THROW(m_qen.get());
    auto request = CustomizeRequest::create(qen);
    m_customize_request = std::move(request);
  }

  void initializeImpl(const char* url, const char* title_code, const char* secret_key, const char* title_name,
                      const char* client_secret, const char* interface_version, const std::string& request_code,
                      bool ssl_check) override {
    mappedCall([&] {
      // The arguments do not follow this method's own parameter order: title_code comes near the
      // end, after "ANDROID".
      auto qen = m_class_id.callStaticMethod<Jni::ClassObject>("newInstance", kQenClass, url, secret_key, title_name,
                                                              client_secret, interface_version, "ANDROID",
                                                              title_code, ssl_check);
      // m_qen changes only once newInstance has succeeded; if setRequestCode then throws, the new
      // object stays in place.
      m_qen = std::move(qen);
      m_qen->callMethod<void>("setRequestCode", request_code);
    });
  }

  std::string getUUIDImpl() override {
    return mappedCall([&] { return qen().callMethod<std::string>("getUUID"); });
  }

  std::string registerQENImpl() override {
    // uuidForImpl() is evaluated inside the body, so its failures are mapped too.
    return mappedCall([&] { return qen().callMethod<std::string>("register", uuidForImpl()); });
  }

  void loginImpl(const std::string& friend_code) override {
    mappedCall([&] {
      // The three calls run in this order and a throw skips the rest; the nonce bytes and the
      // login text are dropped.
      qen().callMethod<void>("setFriendCode", friend_code);
      qen().callMethod<std::vector<int8_t>>("getNonce");
      qen().callMethod<std::string>("login");
    });
  }

  void uploadPublicFileImpl(const char* name, const int8_t* data, int size) override {
    // The vector argument selects the other overload, so this does not call itself.
    uploadPublicFileImpl(name, copied(data, size));
  }
  void uploadPublicFileImpl(const char* name, const std::vector<int8_t>& data) override {
    mappedCall([&] { qen().callMethod<std::string>("uploadCommonFile", name, data); });
  }
  std::vector<int8_t> downloadPublicFileImpl(const char* name) override {
    return mappedCall([&] { return qen().callMethod<std::vector<int8_t>>("downloadCommonFile", name); });
  }

  void uploadPrivateFileImpl(const char* name, const int8_t* data, int size) override {
    uploadPrivateFileImpl(name, copied(data, size));
  }
  void uploadPrivateFileImpl(const char* name, const std::vector<int8_t>& data) override {
    mappedCall([&] { qen().callMethod<std::string>("uploadMyFile", name, data); });
  }
  std::vector<int8_t> downloadPrivateFileImpl(const char* name) override {
    return mappedCall([&] { return qen().callMethod<std::vector<int8_t>>("downloadMyFile", name); });
  }

  void uploadFriendFileImpl(const char* name, const int8_t* data, int size, const std::string& friend_code) override {
    uploadFriendFileImpl(name, copied(data, size), friend_code);
  }
  void uploadFriendFileImpl(const char* name, const std::vector<int8_t>& data,
                            const std::string& friend_code) override {
    mappedCall([&] { qen().callMethod<std::string>("uploadFile", name, data, friend_code); });
  }
  std::vector<int8_t> downloadFriendFileImpl(const char* name, const std::string& friend_code) override {
    return mappedCall(
        [&] { return qen().callMethod<std::vector<int8_t>>("downloadByFilename", name, friend_code); });
  }

  // A JNIEnv is valid only on its own thread, hence a holder apart from m_main_env_helper.
  void attachAsyncThreadImpl() override { m_async_env_helper = m_vm_helper.envHelper(); }
  void detachAsyncThreadImpl() override { m_async_env_helper = Jni::EnvHelperHolder(); }

private:
  Jni::ClassObject& qen() { return VOP_REF_OF_THROW(m_qen.get()); }

  // Members are built in declaration order: the env holder comes from m_vm_helper and m_class_id
  // from the env holder, so these must not be reordered.
  Jni::VMHelper m_vm_helper;
  Jni::EnvHelperHolder m_main_env_helper;
  Jni::EnvHelperHolder m_async_env_helper;
  Jni::ClassId& m_class_id;
  std::unique_ptr<Jni::ClassObject> m_qen;
};

}  // namespace

std::shared_ptr<Interface> Interface::sharedOrNew(JavaVM& vm, int jni_version) {
  // With a live instance, vm and jni_version are ignored.
  if (auto live = s_weak_ptr.lock()) {
    return live;
  }
  auto made = std::make_shared<QenInterfaceAndroid_Impl>(vm, jni_version);
  s_weak_ptr = made;
  return made;
}

}  // namespace Qen
