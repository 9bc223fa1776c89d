/*
 * Creates both kinds of layout parameter as autoreleased objects; init marks the linear kind by
 * its type.
 */
#include "tovix2d/ui/LayoutParameter.h"

namespace tovix2d {
namespace ui {

LayoutParameter* LayoutParameter::create() { return createAutoreleased<LayoutParameter>(); }

LinearLayoutParameter* LinearLayoutParameter::create() { return createAutoreleased<LinearLayoutParameter>(); }

bool LinearLayoutParameter::init() {
  m_type = Type::LINEAR;
  return true;
}

}  // namespace ui
}  // namespace tovix2d
