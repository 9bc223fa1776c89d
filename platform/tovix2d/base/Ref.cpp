/*
 * Counts references and deletes the object when the last one is released.
 */
#include "tovix2d/base/Ref.h"

#include "tovix2d/base/AutoreleasePool.h"
#include "tovix2d/base/Macros.h"

namespace tovix2d {

Ref::~Ref() = default;

void Ref::retain() {
  TOVIX2D_ASSERT(m_referenceCount > 0, "retain of a released object");
  ++m_referenceCount;
}

void Ref::release() {
  TOVIX2D_ASSERT(m_referenceCount > 0, "release of a released object");
  // When the count was 1, the object is gone after this, so no member may be used below.
  if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::current().addObject(this);
  return this;
}

}  // namespace tovix2d
