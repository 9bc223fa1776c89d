/*
 * Timer's constructor and destructor are defined here because its unique_ptr needs the complete
 * Vop::Timer to make and delete it.
 */
#include "Debug/Hooks.h"

#include "Math/Timer.h"

namespace Debug {

namespace {
constexpr unsigned kTimerHistory = 60;
}  // namespace

Timer::Timer(bool flag) : m_flag(flag), m_timer(std::make_unique<Vop::Timer>(kTimerHistory)) {}

Timer::~Timer() = default;

}  // namespace Debug
