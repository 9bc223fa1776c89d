/*
 * Defines the senders' virtual destructors; the values they point to are not deleted.
 */
#include "Mobile/SendBase.h"

namespace Vop {
namespace Mobile {

SendBase::~SendBase() = default;
SendFloatPtr::~SendFloatPtr() = default;
SendTextureMtx::~SendTextureMtx() = default;

}  // namespace Mobile
}  // namespace Vop
