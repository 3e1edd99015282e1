#pragma once
// The game's facts on each line of the agent mode (`--headless --agent`, see
// platform/app/Agent.h): what the HUD and the knight show a player.
//   "score", "coins" (the saved coin total the HUD shows),
//   "player": {"x", "y", "vx", "vy", "boxMin": [x0, y0], "boxMax": [x1, y1], "grounded", "dead",
//              "facingRight", "boosting", "stomping", "inWater", "inCannon",
//              "invulnerable", "started", "paused"}
// "player" is missing while the scene has no knight (the splash).
namespace sky {
class StateWriter;
}

void WriteAgentFacts(sky::StateWriter& out);
