#pragma once

#include "Corvane/Bank/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Bank {

// Gold from the deposit into the pocket: all, 1,000 or 10,000 at a time.
class Withdrawal : public Base {
public:
  static tovix2d::RefPtr<Withdrawal> create();

protected:
  Withdrawal() = default;
};

}  // namespace Bank
}  // namespace Corvane
