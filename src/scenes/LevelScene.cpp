#include "scenes/LevelScene.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

void BuildLevelScene(sky::Scene& scene) { scene.CreateObject("levelRoot"); }
