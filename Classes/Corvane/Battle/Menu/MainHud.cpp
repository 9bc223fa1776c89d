#include "Corvane/Battle/Menu/MainHud.h"

Corvane::Battle::Menu::MainHud::~MainHud() = default;
