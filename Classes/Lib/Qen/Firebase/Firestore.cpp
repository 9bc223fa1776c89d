#include "Qen/Firebase/Firestore.h"

#include "Base/Exception.h"

namespace Qen {
namespace Firebase {

std::weak_ptr<Firestore> Firestore::s_weak_ptr;

Firestore* Firestore::instance() {
  VOP_THROW_IF(s_weak_ptr.expired(), "no Qen::Firebase::Firestore instance");
  return s_weak_ptr.lock().get();
}

}  // namespace Firebase
}  // namespace Qen
