// skyclimb: the game's entry point. Everything about the command line, the window and the
// headless runner is in platform/launch/App.h; the game supplies its scenes.
#include "platform/launch/App.h"
#include "scenes/AgentFacts.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
  sky::GameDefinition game;
  game.registerScenes = RegisterScenes;
  game.agentFacts = WriteAgentFacts;
  return sky::App::Main(argc, argv, game);
}
