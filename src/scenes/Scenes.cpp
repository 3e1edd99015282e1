/*
 * Ties each scene name to the function that fills a scene under it.
 */
#include "scenes/Scenes.h"

#include "platform/core/SceneRegistry.h"
#include "scenes/LevelScene.h"
#include "scenes/SplashScene.h"

void RegisterScenes() {
  sky::SceneRegistry::Register("splash", BuildSplashScene);
  sky::SceneRegistry::Register("levelScene", BuildLevelScene);
}
