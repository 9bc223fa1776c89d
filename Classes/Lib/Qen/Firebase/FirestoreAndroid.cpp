#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Base/Exception.h"
#include "Jni/ClassId.h"
#include "Jni/ClassObject.h"
#include "Jni/EnvHelper.h"
#include "Jni/EnvHelperHolder.h"
#include "Jni/VMHelper.h"
#include "Qen/Firebase/Firestore.h"

namespace Qen {
namespace Firebase {

namespace {

std::optional<std::string> nonEmpty(std::string text) {
  if (text.empty()) {
    return std::nullopt;
  }
  return text;
}

class FirestoreImpl : public Firestore {
public:
  FirestoreImpl(JavaVM& vm, int jni_version, std::string text)
      : m_text(std::move(text)),
        m_vm_helper(vm, jni_version),
        m_env_helper(m_vm_helper.envHelper()),
        m_class_id(VOP_REF_OF_THROW(m_env_helper.get()).classId("com/harlo_vinte/qen/firebase/Firestore")),
        m_object(m_class_id.newObject(m_text)) {}

  ~FirestoreImpl() override {
    m_object.reset();
    m_env_helper = Jni::EnvHelperHolder();
  }

  void addMatchingListener(const std::string& key) override { m_object->callMethod<void>("addMatchingListener", key); }
  std::optional<std::string> getMatchingInfo() override {
    return nonEmpty(m_object->callMethod<std::string>("getMatchingInfo"));
  }
  std::optional<std::string> popReceiveData() override {
    return nonEmpty(m_object->callMethod<std::string>("popReceiveData"));
  }
  bool isError() override { return m_object->callMethod<bool>("isError"); }

private:
  std::string m_text;
  Jni::VMHelper m_vm_helper;
  Jni::EnvHelperHolder m_env_helper;
  Jni::ClassId& m_class_id;
  std::unique_ptr<Jni::ClassObject> m_object;
};

}  // namespace

std::shared_ptr<Firestore> Firestore::sharedOrNew(JavaVM& vm, int jni_version, std::string text) {
  if (auto live = s_weak_ptr.lock()) {
    return live;
  }
  auto made = std::make_shared<FirestoreImpl>(vm, jni_version, std::move(text));
  s_weak_ptr = made;
  return made;
}

}  // namespace Firebase
}  // namespace Qen
