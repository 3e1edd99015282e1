/*
 * Passes a call without arguments on to whatever is bound to the event.
 */
#include "presentation/TriggerSceneEvent.h"

void TriggerSceneEvent::Trigger() { sceneEvents.Raise(); }
