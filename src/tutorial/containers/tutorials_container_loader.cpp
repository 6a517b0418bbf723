/*
 * Fetches one container through the content system and keeps it, so that once a load succeeds both
 * load methods return the stored pointer without asking again. Each attempt begins in StartLoad,
 * and failures end in Fail, which logs and clears handle and container so that the next call
 * starts afresh. The blocking and the awaiting path share these fields.
 */
#include "tutorial/containers/tutorials_container_loader.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/base/composite_format.h"
#include "platform/content/content_exceptions.h"
#include "platform/content/engine_asset_loaders.h"
#include "platform/content/i_content_system.h"
#include "platform/engine/debug.h"

namespace pev {

TutorialsContainerLoader::Handle TutorialsContainerLoader::StartLoad() {
    // The member holds a single handle, so an earlier one is given back before it is overwritten.
    if (_loadContainerHandle.IsValid()) _loadContainerHandle.Release();
    auto content = content::IContentSystem::Instance();
    // Both callers start the load inside their try block, so this becomes a logged failure and a
    // null result, not an exception for their caller.
    if (!content) throw std::runtime_error("There is no content system.");
    _loadContainerHandle = content->LoadAssetAsync<TutorialsContainerBase>(_key);
    return _loadContainerHandle;
}

void TutorialsContainerLoader::Fail(std::exception_ptr error) {
    engine::Debug::LogError(Format(kLoadFailed, _key, content::ExceptionText(error)));
    if (_loadContainerHandle.IsValid()) _loadContainerHandle.Release();
    _loadContainerHandle = Handle();
    _loadedContainer = nullptr;
}

std::shared_ptr<TutorialsContainerBase> TutorialsContainerLoader::LoadContainer() {
    if (_loadedContainer) return _loadedContainer;
    try {
        Handle handle = StartLoad();
        auto container = handle.WaitForCompletion();
        // The status is checked before the container, so that the operation's own error reaches
        // the log when there is one.
        if (handle.Status() != content::AsyncOperationStatus::Succeeded) {
            auto error = handle.OperationException();
            Fail(error ? error
                       : std::make_exception_ptr(std::runtime_error("The load did not succeed.")));
            return nullptr;
        }
        if (!container) {
            Fail(std::make_exception_ptr(
                std::runtime_error("The asset is not a tutorial container.")));
            return nullptr;
        }
        _loadedContainer = std::move(container);
    } catch (...) {
        Fail(std::current_exception());
    }
    // Null after a failure, since Fail has cleared the member.
    return _loadedContainer;
}

tasks::Task<std::shared_ptr<TutorialsContainerBase>>
TutorialsContainerLoader::LoadContainerAsync() {
    if (_loadedContainer) co_return _loadedContainer;
    std::exception_ptr failure;
    try {
        Handle handle = StartLoad();
        auto load = handle.Task();
        auto container = co_await load;
        // Thrown to join the shared failure path below.
        if (!container) throw std::runtime_error("The asset is not a tutorial container.");
        _loadedContainer = std::move(container);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) Fail(failure);
    co_return _loadedContainer;
}

void TutorialsContainerLoader::Dispose() {
    if (_loadContainerHandle.IsValid()) _loadContainerHandle.Release();
}

void RegisterTutorialsContainerLoader() {
    content::RegisterEngineAssetLoader<TutorialsContainerBase>(TutorialsContainerBase::kTypeName);
}

}  // namespace pev
