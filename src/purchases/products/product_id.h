#pragma once

#include <string>

#include "platform/base/json_fields.h"

namespace pev {

// A product's store ids per platform. The iPhone build sells under the iOS id; every other
// platform (Android, the editor, Amazon devices) under the Android id.
struct ProductID {
    std::string ProductIdAndroid;
    std::string ProductIdAmazon;
    std::string ProductIdIOS;

    const std::string& GetProductID() const;

    PEV_JSON_FIELDS(ProductID, ProductIdAndroid, ProductIdAmazon, ProductIdIOS)
};

// A product's attribution event tokens per platform, picked by the same rule as ProductID.
struct AttributionProductIDTokens {
    static constexpr const char* kAndroidKey = "AdjustProductIdAndroidToken";
    static constexpr const char* kAmazonKey = "AdjustProductIdAmazonToken";
    static constexpr const char* kIOSKey = "AdjustProductIdIOSToken";

    std::string AndroidToken;
    std::string AmazonToken;
    std::string IOSToken;

    const std::string& GetProductIDToken() const;
};

}  // namespace pev
