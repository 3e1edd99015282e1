#pragma once
// The run manager's logical pause, as the enemies and shots read it: no run manager, no pause.
// Read through the run manager's instance rather than handed in: enemies, shots and bosses are
// spawned from templates by floors at any moment, and there is one run manager per scene (a
// reload brings a new one, and the instance follows it), so every reader asks the same one.
#include "run/levelManager.h"

inline bool RunPaused() { return levelManager::instance && levelManager::instance->paused; }
