/*
 * Keeps the one online context in a static owning pointer; Update lowers its countdown, which
 * stops at zero.
 */
#include "GameData/WiFiContext.h"

std::unique_ptr<WiFiContext> WiFiContext::msInstance;

void WiFiContext::Construct() {
  if (!msInstance) msInstance = std::make_unique<WiFiContext>();
}

void WiFiContext::Destroy() { msInstance.reset(); }

void WiFiContext::SetInstance(std::unique_ptr<WiFiContext> context) { msInstance = std::move(context); }

void WiFiContext::Update() {
  if (mCountDown > 0) --mCountDown;
}
