#pragma once

#include "Corvane/Bank/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Bank {

// The bank's top menu: deposit or withdraw, each opening its window on the same manager.
class Main : public Base {
public:
  static tovix2d::RefPtr<Main> create();

protected:
  Main() = default;
};

}  // namespace Bank
}  // namespace Corvane
