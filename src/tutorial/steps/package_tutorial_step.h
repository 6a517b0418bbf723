#pragma once

namespace pev {

// Authored tutorials name a step either by the game's kind or by the tutorial package's kind
// ("Pevrona." + the same class name); both kinds are one step. A step whose package copy
// behaves differently says so in its MarkPackageCopy.
template <class Step>
class PackageTutorialStep : public Step {
  public:
    PackageTutorialStep() {
        if constexpr (requires { this->MarkPackageCopy(); }) this->MarkPackageCopy();
    }
};

}  // namespace pev
