#pragma once
// The game's scenes: "splash" (the first one) and "levelScene" (the game).

// Registers every scene with the engine's scene registry.
void RegisterScenes();
