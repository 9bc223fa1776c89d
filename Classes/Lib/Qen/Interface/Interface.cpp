#include "Qen/Interface/Interface.h"

#include <cstring>

#include "Base/Exception.h"
#include "Qen/Interface/Error.h"

namespace Qen {

namespace {

// A friend code is a login credential: only its length goes into the text.
void checkAndThrowFriendCode(const std::string& friend_code) {
  VOP_THROW_IF(friend_code.length() > 20, "%zu: friend_code", friend_code.length());
}

void checkUpload(const char* file_name, const int8_t* file_buffer, int file_size) {
  VOP_THROW_IF(file_name == nullptr);
  VOP_THROW_IF(file_buffer == nullptr);
  VOP_THROW_IF(file_size < 0);
}

int checkedSize(const std::vector<int8_t>& data) {
  VOP_THROW_IF(data.size() > static_cast<std::size_t>(INT32_MAX), "%zu bytes", data.size());
  return static_cast<int>(data.size());
}

}  // namespace

Interface::~Interface() { Error::clearAdditionalErrorCode(); }

void Interface::initialize(const char* url, const char* title_code, const char* secret_key, const char* title_name,
                           const char* client_secret, const char* interface_version,
                           const std::string& request_code, bool ssl_check) {
  VOP_THROW_IF(url == nullptr);
  VOP_THROW_IF(title_code == nullptr);
  VOP_THROW_IF(secret_key == nullptr);
  VOP_THROW_IF(interface_version == nullptr);
  VOP_THROW_IF(strlen(title_code) != 8, "%s: title_code", title_code);
  // The key's value stays out of the text.
  VOP_THROW_IF(strlen(secret_key) != 16);
  VOP_THROW_IF(ssl_check == false);
  // A null would reach the Java string conversion.
  VOP_THROW_IF(title_name == nullptr);
  VOP_THROW_IF(client_secret == nullptr);
  if (m_initialized) {
    return;
  }
  initializeImpl(url, title_code, secret_key, title_name, client_secret, interface_version, request_code, true);
  m_initialized = true;
}

void Interface::initializeRegisterQenAndLogin(const char* url, const char* title_code, const char* secret_key,
                                              const char* title_name, const char* client_secret,
                                              const char* interface_version, const std::string& uuid,
                                              const std::string& friend_code, bool ssl_check) {
  // The saved UUID is also the request code.
  initialize(url, title_code, secret_key, title_name, client_secret, interface_version, uuid, ssl_check);
  m_uuid = uuid.empty() ? getUUIDImpl() : uuid;
  m_friend_code = friend_code.empty() ? registerQENImpl() : friend_code;
  checkAndThrowFriendCode(m_friend_code);
  loginImpl(m_friend_code);
}

std::string Interface::getUUID() { return getUUIDImpl(); }

std::string Interface::registerQEN() { return registerQENImpl(); }

void Interface::login(const std::string& friend_code) {
  m_friend_code = friend_code;
  checkAndThrowFriendCode(friend_code);
  loginImpl(friend_code);
}

void Interface::uploadPublicFile(const char* file_name, const int8_t* file_buffer, int file_size) {
  checkUpload(file_name, file_buffer, file_size);
  uploadPublicFileImpl(file_name, file_buffer, file_size);
}

void Interface::uploadPublicFile(const char* file_name, const std::vector<int8_t>& data) {
  VOP_THROW_IF(file_name == nullptr);
  uploadPublicFileImpl(file_name, data);
}

std::vector<int8_t> Interface::downloadPublicFile(const char* file_name) {
  VOP_THROW_IF(file_name == nullptr);
  return downloadPublicFileImpl(file_name);
}

void Interface::uploadPrivateFile(const char* file_name, const int8_t* file_buffer, int file_size) {
  checkUpload(file_name, file_buffer, file_size);
  uploadPrivateFileImpl(file_name, file_buffer, file_size);
}

void Interface::uploadPrivateFile(const char* file_name, const std::vector<int8_t>& data) {
  VOP_THROW_IF(file_name == nullptr);
  uploadPrivateFileImpl(file_name, data);
}

std::vector<int8_t> Interface::downloadPrivateFile(const char* file_name) {
  VOP_THROW_IF(file_name == nullptr);
  return downloadPrivateFileImpl(file_name);
}

void Interface::uploadFriendFile(const char* file_name, const int8_t* file_buffer, int file_size,
                                 const std::string& friend_code) {
  checkUpload(file_name, file_buffer, file_size);
  checkAndThrowFriendCode(friend_code);
  uploadFriendFileImpl(file_name, file_buffer, file_size, friend_code);
}

void Interface::uploadFriendFile(const char* file_name, const std::vector<int8_t>& data,
                                 const std::string& friend_code) {
  VOP_THROW_IF(file_name == nullptr);
  checkAndThrowFriendCode(friend_code);
  uploadFriendFileImpl(file_name, data, friend_code);
}

std::vector<int8_t> Interface::downloadFriendFile(const char* file_name, const std::string& friend_code) {
  VOP_THROW_IF(file_name == nullptr);
  checkAndThrowFriendCode(friend_code);
  return downloadFriendFileImpl(file_name, friend_code);
}

void Interface::uploadPublicFileImpl(const char* name, const std::vector<int8_t>& data) {
  uploadPublicFileImpl(name, data.data(), checkedSize(data));
}

void Interface::uploadPrivateFileImpl(const char* name, const std::vector<int8_t>& data) {
  uploadPrivateFileImpl(name, data.data(), checkedSize(data));
}

void Interface::uploadFriendFileImpl(const char* name, const std::vector<int8_t>& data,
                                     const std::string& friend_code) {
  uploadFriendFileImpl(name, data.data(), checkedSize(data), friend_code);
}

void Interface::attachAsyncThread() {
  VOP_THROW_IF(m_attached_async_thread);
  m_attached_async_thread = true;
  attachAsyncThreadImpl();
}

void Interface::detachAsyncThread() {
  VOP_THROW_IF(m_attached_async_thread == false);
  m_attached_async_thread = false;
  detachAsyncThreadImpl();
}

void Interface::addErrorCode(const char* name, int code) {
  Error::addErrorCode(name, code);
  addErrorCodeImpl(name, code);
}

CustomizeRequest& Interface::currentRequest() {
  VOP_THROW_IF(!m_customize_request, "no custom request started");
  return *m_customize_request;
}

void Interface::addCustomizeRequestBody(const char* name, const void* data, int size, bool flag) {
  throwErrorIf(currentRequest().addRequestBody(name, data, size, flag));
}

void Interface::addCustomizeRequestBody(const char* name, const std::string& value) {
  VOP_THROW_IF(value.size() > static_cast<std::size_t>(INT32_MAX), "%zu bytes", value.size());
  addCustomizeRequestBody(name, value.data(), static_cast<int>(value.size()), true);
}

void Interface::sendAndReceiveCustomizeRequest(const char* path) {
  throwErrorIf(currentRequest().sendAndReceive(path));
}

std::vector<int8_t> Interface::customizeRequestResponseBody(const char* name) {
  std::vector<int8_t> out;
  throwErrorIf(currentRequest().responseBody(name, out));
  return out;
}

std::string Interface::customizeRequestResponseBodyString(const char* name) {
  std::string out;
  throwErrorIf(currentRequest().responseBodyString(name, out));
  return out;
}

void Interface::finishCustomizeRequest() { m_customize_request.reset(); }

void Interface::throwErrorIf(int code) {
  if (code != 0) {
    throw code;
  }
}

void Interface::throwErrorIf(int code, int allowed) {
  if (code != 0 && code != allowed) {
    throw code;
  }
}

Interface::CustomizeRequestHelper::CustomizeRequestHelper(Interface& iface) : m_interface(iface) {
  m_interface.startCustomizeRequestImpl();
}

Interface::CustomizeRequestHelper::~CustomizeRequestHelper() { m_interface.finishCustomizeRequest(); }

void Interface::CustomizeRequestHelper::addRequestBody(const char* name, const void* data, int size, bool flag) {
  m_interface.addCustomizeRequestBody(name, data, size, flag);
}

void Interface::CustomizeRequestHelper::addRequestBody(const char* name, const std::string& value) {
  m_interface.addCustomizeRequestBody(name, value);
}

void Interface::CustomizeRequestHelper::sendAndReceive(const char* path) {
  m_interface.sendAndReceiveCustomizeRequest(path);
}

std::vector<int8_t> Interface::CustomizeRequestHelper::responseBody(const char* name) {
  return m_interface.customizeRequestResponseBody(name);
}

std::string Interface::CustomizeRequestHelper::responseBodyString(const char* name) {
  return m_interface.customizeRequestResponseBodyString(name);
}

}  // namespace Qen
