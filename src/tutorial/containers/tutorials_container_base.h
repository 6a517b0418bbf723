#pragma once

#include <string>

#include "platform/engine/data_asset.h"
#include "tutorial/definitions/tutorial_abstract.h"

namespace pev {

// An authored container of tutorials, loaded once by its content key.
class TutorialsContainerBase : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "TutorialsContainerBase";

    // The first tutorial named so; false and null when the container holds none.
    virtual bool TryGetTutorial(const std::string& tutorialName,
                                TutorialAbstract*& tutorial) const = 0;
};

}  // namespace pev
