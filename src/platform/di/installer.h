#pragma once

#include "platform/di/container.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/data_asset.h"

namespace pev::di {

// Registers bindings into a container; the composition root. An installer is injected
// (by its dynamic type, see injectable_registry.h) right before InstallBindings runs, so
// it may use services bound by earlier installers of its context or by a parent.
class IInstaller {
  public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
};

// An installer placed on a context's object; its fields are editor references (scene
// objects, templates, data assets, plain values) set by the scene builder or template.
class ComponentInstaller : public engine::Behaviour, public IInstaller {};

// An installer that is a data asset listed by a context.
class DataAssetInstaller : public engine::DataAsset, public IInstaller {};

}  // namespace pev::di
