#pragma once
// What the stage maker of the game scene stacks and fills the floors with: every floor kind
// and the four pools of the fillers with the coin bunch. The scene and the tests of the
// filled tower dress their stage maker from here, so both see the same tower.
class stageMaker;

namespace stagepools {

void Dress(stageMaker& maker);

}  // namespace stagepools
