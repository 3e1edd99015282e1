#pragma once
// IBoss: what a boss's weak point needs of its boss: one hit landed. The shield boss is the one
// boss that takes its hits this way, so a weak point never depends on the boss's class.
class IBoss {
 public:
  virtual ~IBoss() = default;
  // One hit on the boss.
  virtual void TakeHit() = 0;
};
