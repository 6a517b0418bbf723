/*
 * Both getters share one platform test, so a product's store id and its token are picked for the
 * same platform, and each returns a reference into its own object.
 */
#include "purchases/products/product_id.h"

#include "platform/engine/application.h"

namespace pev {
namespace {

bool OnIPhone() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

}  // namespace

const std::string& ProductID::GetProductID() const {
    return OnIPhone() ? ProductIdIOS : ProductIdAndroid;
}

const std::string& AttributionProductIDTokens::GetProductIDToken() const {
    return OnIPhone() ? IOSToken : AndroidToken;
}

}  // namespace pev
