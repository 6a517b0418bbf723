#pragma once

#include <cctype>
#include <memory>
#include <string>

#include "platform/content/i_content_system.h"

namespace pev::content {

// A reference to one asset by its guid, as content data holds them. The runtime key is the
// guid's text, which is what the catalogue lists. The reference keeps the handle of its last
// load so it can release it.
class AssetReference {
  public:
    AssetReference() = default;
    explicit AssetReference(std::string guid) : guid_(std::move(guid)) {}

    const std::string& AssetGUID() const { return guid_; }
    const std::string& RuntimeKey() const { return guid_; }
    // A guid of 32 hex digits (dashes allowed, as in 8-4-4-4-12).
    bool RuntimeKeyIsValid() const;

    template <class T>
    AsyncOperationHandle<std::shared_ptr<T>> LoadAssetAsync(IContentSystem& content) {
        auto h = content.LoadAssetAsync<T>(guid_);
        handle_ = h;
        return h;
    }
    const AsyncOperationHandle<>& OperationHandle() const { return handle_; }
    // Releases the last load; nothing when there is none.
    void ReleaseAsset();

  private:
    std::string guid_;
    AsyncOperationHandle<> handle_;
};

}  // namespace pev::content
