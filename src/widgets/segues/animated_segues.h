// Segue classes that switch view controllers with an animated transition chosen by the segue
// identifier's first "_"-separated piece ("SlideLeft_next" slides left). Forms name them by class:
// "AnimationSegue" (the parent swaps source for destination and drops the first child when done),
// "AnimationSegueChild" (the source embeds its first child, then swaps children),
// "AnimationSeguePop" and "AnimationSegueWin" (the parent swaps and drops the first child at once;
// the window takes the destination's size, keeping its centre) and "AnimationSegueSub" (the source
// swaps and keeps every child).
#pragma once

#include <string>

#include "platform/ui/storyboard.h"

namespace wk {

// The transition options for an identifier; 0 for keys outside the table.
int segueTransitionOptions(const std::string& identifier);

class AnimationSegue : public Segue {
 public:
  using Segue::Segue;
  void perform() override;
};

class AnimationSegueChild : public Segue {
 public:
  using Segue::Segue;
  void perform() override;
};

class AnimationSeguePop : public Segue {
 public:
  using Segue::Segue;
  void perform() override;
};

class AnimationSegueSub : public Segue {
 public:
  using Segue::Segue;
  void perform() override;
};

class AnimationSegueWin : public Segue {
 public:
  using Segue::Segue;
  void perform() override;
};

// Registers the five classes under their names with the storyboards. Idempotent.
void registerAnimatedSegues();

}  // namespace wk
