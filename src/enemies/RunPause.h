#pragma once
// The run manager's logical pause, as the enemies and shots read it: no run manager, no pause.
#include "run/levelManager.h"

inline bool RunPaused() { return levelManager::instance && levelManager::instance->paused; }
