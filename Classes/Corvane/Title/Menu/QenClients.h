#pragma once

#include <memory>

#include "Corvane/Title/Menu/OperatorInformation/Network.h"
#include "Corvane/Title/Menu/PresentBox/UpdatePresentBox.h"

namespace Corvane {
namespace Title {
namespace Menu {

// The present and notice requests of the title through the shared online client.
std::unique_ptr<PresentClient> createQenPresentClient();
std::unique_ptr<OperatorInformation::NoticeClient> createQenNoticeClient();

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
