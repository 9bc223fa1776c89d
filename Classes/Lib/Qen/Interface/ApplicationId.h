#pragma once

#include <string>

namespace Corvane {
namespace Network {
namespace Internal {

// The running application's package name; "error java vm is null" before the VM is known.
std::string applicationId();

}  // namespace Internal
}  // namespace Network
}  // namespace Corvane
