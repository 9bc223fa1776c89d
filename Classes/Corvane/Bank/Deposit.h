#pragma once

#include "Corvane/Bank/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Bank {

// Gold from the pocket into the deposit: all, 1,000 or 10,000 at a time.
class Deposit : public Base {
public:
  static tovix2d::RefPtr<Deposit> create();

protected:
  Deposit() = default;
};

}  // namespace Bank
}  // namespace Corvane
