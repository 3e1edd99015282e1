#pragma once
// The game's facts on each line of the agent mode (`--headless --agent`, see
// platform/agent/Agent.h): what the HUD and the knight show a player, and the few counts a
// long session is checked by.
//   "score", "coins" (the saved coin total the HUD shows),
//   "runId" (the run manager's object id: a new one with each scene load, so each run),
//   "objects" (scene objects alive), "nonFinite" (objects whose position is not a finite
//   number, the knight's body and velocity included: these are written as 0 in the line),
//   "stage": {"floorCount", "floorMax" (the counted floors and their limit), "totalFloorCount"
//             (the running floor number), "floors" (floor objects in the scene), "top" (the
//             height where the next floor will be placed: no floor stands above it)},
//   "hudMin", "hudMax": the corners of the world box the run's interface covers (the band
//             along the bottom of the screen), while it shows,
//   "ledger": the coin ledger (run/CoinLedger.h): "opening" + the entries = "expected",
//   "player": {"x", "y", "vx", "vy", "boxMin": [x0, y0], "boxMax": [x1, y1], "grounded", "dead",
//              "facingRight", "boosting", "stomping", "inWater", "inCannon",
//              "invulnerable", "started", "paused", "killer": the id of what started the
//              last death (as in the lists; 0: none, or the development aid's kill)}
//   "warnings": the bosses' tells a player sees coming, each [x, y] while it shows:
//               "dragonVolley" (a dragon breathing a volley of fireballs: its mouth),
//               "muzzleGlow" (the shield boss's cannon glowing before a drop: the glow),
//               "valkyrieReady": {"<valkyrie id>": [x, y]} (each valkyrie whose crossbow
//               sparks, ready to shoot: the spark)
// Only "frame" and "scene" are there while the scene has no run manager (the splash);
// "player" is missing while it has no knight.
namespace sky {
class Scene;
class StateWriter;
}

void WriteAgentFacts(sky::StateWriter& out);
// The "warnings" entries of the line: the lit tells in `scene`.
void WriteWarnings(const sky::Scene& scene, sky::StateWriter& out);
