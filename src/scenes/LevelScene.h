#pragma once
namespace sky { class Scene; }
// The game scene.
void BuildLevelScene(sky::Scene& scene);
