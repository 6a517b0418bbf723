#pragma once

#include "platform/engine/object.h"

namespace pev::engine {

// A shared data object loaded from an asset document (settings, lists, level data). The
// asset library keeps one instance per key, shared by every user: state kept on it is shared.
class DataAsset : public Object {
  public:
    // Called once after the document's fields (and references) were read.
    virtual void OnLoaded() {}
};

}  // namespace pev::engine
