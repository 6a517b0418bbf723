/*
 * Checks a guid's shape by counting hex digits, with dashes skipped wherever they stand, and lets
 * go of the last load's handle.
 */
#include "platform/content/asset_reference.h"

namespace pev::content {

bool AssetReference::RuntimeKeyIsValid() const {
    int digits = 0;
    for (char c : guid_) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            ++digits;
        } else if (c != '-') {
            return false;
        }
    }
    return digits == 32;
}

void AssetReference::ReleaseAsset() {
    // Releasing an invalid handle would log an error.
    if (handle_.IsValid()) handle_.Release();
    handle_ = {};
}

}  // namespace pev::content
