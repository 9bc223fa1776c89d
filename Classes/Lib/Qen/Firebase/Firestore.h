#pragma once

#include <jni.h>

#include <memory>
#include <optional>
#include <string>

namespace Qen {
namespace Firebase {

// The native face of one Java document-store object: the matching listener, the match
// information and the queue of received texts. It reads none of the texts it passes.
class Firestore {
public:
  // The live object (the new text is then ignored), or a new one made with the text.
  static std::shared_ptr<Firestore> sharedOrNew(JavaVM& vm, int jni_version, std::string text);
  // The live object, not owned: the caller holds a shared pointer elsewhere.
  static Firestore* instance();

  virtual ~Firestore() = default;
  Firestore(const Firestore&) = delete;
  Firestore& operator=(const Firestore&) = delete;

  virtual void addMatchingListener(const std::string& key) = 0;
  // Nothing for an empty text: no match yet.
  virtual std::optional<std::string> getMatchingInfo() = 0;
  // The next received text; nothing when the queue is empty.
  virtual std::optional<std::string> popReceiveData() = 0;
  virtual bool isError() = 0;

protected:
  Firestore() = default;

  static std::weak_ptr<Firestore> s_weak_ptr;
};

}  // namespace Firebase
}  // namespace Qen
