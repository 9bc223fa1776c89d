#pragma once

#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Qen/Interface/CustomizeRequest.h"

namespace Qen {

// The native face of the online service's client: argument checks, the account's identity,
// the login, file storage and custom requests. Platform work is in the *Impl operations.
// Failures: a service error as a thrown int code, any other failed Java call as a plain
// std::exception, a broken argument or state as a std::runtime_error ("cond: ...").
class Interface {
public:
  // One request's scope: started on construction, finished on destruction.
  class CustomizeRequestHelper {
  public:
    explicit CustomizeRequestHelper(Interface& iface);
    ~CustomizeRequestHelper();
    CustomizeRequestHelper(const CustomizeRequestHelper&) = delete;
    CustomizeRequestHelper& operator=(const CustomizeRequestHelper&) = delete;

    void addRequestBody(const char* name, const void* data, int size, bool flag);
    void addRequestBody(const char* name, const std::string& value);
    void sendAndReceive(const char* path);
    std::vector<int8_t> responseBody(const char* name);
    std::string responseBodyString(const char* name);

  private:
    Interface& m_interface;
  };

  // The live interface, or a new one bound to the VM (made on the main thread).
  static std::shared_ptr<Interface> sharedOrNew(JavaVM& vm, int jni_version);

  virtual ~Interface();
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;

  void initialize(const char* url, const char* title_code, const char* secret_key, const char* title_name,
                  const char* client_secret, const char* interface_version, const std::string& request_code,
                  bool ssl_check);
  void initializeRegisterQenAndLogin(const char* url, const char* title_code, const char* secret_key,
                                     const char* title_name, const char* client_secret,
                                     const char* interface_version, const std::string& uuid,
                                     const std::string& friend_code, bool ssl_check);
  std::string getUUID();
  std::string registerQEN();
  void login(const std::string& friend_code);

  void uploadPublicFile(const char* file_name, const int8_t* file_buffer, int file_size);
  void uploadPublicFile(const char* file_name, const std::vector<int8_t>& data);
  std::vector<int8_t> downloadPublicFile(const char* file_name);
  void uploadPrivateFile(const char* file_name, const int8_t* file_buffer, int file_size);
  void uploadPrivateFile(const char* file_name, const std::vector<int8_t>& data);
  std::vector<int8_t> downloadPrivateFile(const char* file_name);
  void uploadFriendFile(const char* file_name, const int8_t* file_buffer, int file_size,
                        const std::string& friend_code);
  void uploadFriendFile(const char* file_name, const std::vector<int8_t>& data, const std::string& friend_code);
  std::vector<int8_t> downloadFriendFile(const char* file_name, const std::string& friend_code);

  // Around one job of a worker thread: keeps the thread attached to the VM for the job.
  void attachAsyncThread();
  void detachAsyncThread();

  void addErrorCode(const char* name, int code);

  void addCustomizeRequestBody(const char* name, const void* data, int size, bool flag);
  void addCustomizeRequestBody(const char* name, const std::string& value);
  void sendAndReceiveCustomizeRequest(const char* path);
  std::vector<int8_t> customizeRequestResponseBody(const char* name);
  std::string customizeRequestResponseBodyString(const char* name);
  void finishCustomizeRequest();

  static void throwErrorIf(int code);
  static void throwErrorIf(int code, int allowed);

  const std::string& uuid() const { return m_uuid; }
  const std::string& friendCode() const { return m_friend_code; }
  bool initialized() const { return m_initialized; }

protected:
  Interface() = default;

  virtual void startCustomizeRequestImpl() = 0;
  virtual void initializeImpl(const char* url, const char* title_code, const char* secret_key,
                              const char* title_name, const char* client_secret, const char* interface_version,
                              const std::string& request_code, bool ssl_check) = 0;
  virtual std::string getUUIDImpl() = 0;
  virtual std::string registerQENImpl() = 0;
  virtual void loginImpl(const std::string& friend_code) = 0;
  virtual void uploadPublicFileImpl(const char* name, const int8_t* data, int size) = 0;
  virtual void uploadPublicFileImpl(const char* name, const std::vector<int8_t>& data);
  virtual std::vector<int8_t> downloadPublicFileImpl(const char* name) = 0;
  virtual void uploadPrivateFileImpl(const char* name, const int8_t* data, int size) = 0;
  virtual void uploadPrivateFileImpl(const char* name, const std::vector<int8_t>& data);
  virtual std::vector<int8_t> downloadPrivateFileImpl(const char* name) = 0;
  virtual void uploadFriendFileImpl(const char* name, const int8_t* data, int size,
                                    const std::string& friend_code) = 0;
  virtual void uploadFriendFileImpl(const char* name, const std::vector<int8_t>& data,
                                    const std::string& friend_code);
  virtual std::vector<int8_t> downloadFriendFileImpl(const char* name, const std::string& friend_code) = 0;
  virtual void attachAsyncThreadImpl() {}
  virtual void detachAsyncThreadImpl() {}
  virtual void addErrorCodeImpl(const char*, int) {}

  const std::string& uuidForImpl() const { return m_uuid; }

  std::unique_ptr<CustomizeRequest> m_customize_request;

private:
  CustomizeRequest& currentRequest();

  bool m_initialized = false;
  bool m_attached_async_thread = false;
  std::string m_friend_code;
  std::string m_uuid;
};

}  // namespace Qen
