/*
 * Hands its object's own sprite renderer to ThemeManager::Dress, which skips a null one.
 */
#include "presentation/Skinner.h"

#include "platform/core/GameObject.h"
#include "presentation/ThemeManager.h"

using namespace sky;

void Skinner::Awake() { ThemeManager::Dress(skinType, {gameObject().GetComponent<SpriteRenderer>()}); }
