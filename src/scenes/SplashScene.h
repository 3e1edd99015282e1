#pragma once
namespace sky { class Scene; }
// The splash: the title over the sky for a moment, then the game scene.
void BuildSplashScene(sky::Scene& scene);
