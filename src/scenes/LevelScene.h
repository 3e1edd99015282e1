#pragma once
namespace sky { class Scene; }
// The game scene. The launch's seed and starting floor are read from the engine that loads it
// (Engine::current()): the scene registry hands a build function only the scene.
void BuildLevelScene(sky::Scene& scene);
