#pragma once
// The knight's animation states: every state the player's code plays, as key poses of the
// eight body parts (ART: 4 to 6 poses at about 12 poses a second, arms and legs in opposition).
#include <memory>

#include "platform/animation/AnimatorController.h"

std::shared_ptr<const sky::AnimatorController> MakePlayerAnimations();
