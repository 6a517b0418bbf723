/*
 * Takes a Facebook sign-in from the SDK's answer to the linked server account, and undoes both on
 * logout. Login's callback hands the answer to FaceBookResponse, which turns away unusable answers
 * before it awaits the authenticator. Failures found here go through LoginFail, which ends the
 * SDK's login before it asks for the popup. The running response and logout are kept as tasks, so
 * that others can wait for them.
 */
#include "backend/providers/facebook_connection.h"

#include <optional>
#include <string>
#include <utility>

#include "backend/providers/provider_popups.h"
#include "platform/engine/debug.h"

namespace pev {

FacebookConnection::FacebookConnection(std::shared_ptr<NakamaAuthenticator> nakamaAuthenticator,
                                       di::Optional<PopupManager> popupManager)
    : _nakamaAuthenticator(std::move(nakamaAuthenticator)), _popupManager(popupManager.Get()) {}

void FacebookConnection::Login() {
    sdk::ISocialSdk::Instance()->LogInWithReadPermissions(
        {"public_profile", "email", "user_friends"}, [this](const sdk::SocialLoginResult& result) {
            _lastResponse = FaceBookResponse(&result);
        });
}

tasks::Task<> FacebookConnection::FaceBookResponse(const sdk::SocialLoginResult* result) {
    if (!result) {
        LoginFail();
        engine::Debug::Log("Null Response\n");
        co_return;
    }
    // Copied: the SDK's result lives only for its callback.
    const sdk::SocialLoginResult answer = *result;
    // The order picks the log line: an answer with both an error and the cancelled flag is
    // reported as an error.
    if (!answer.error.empty()) {
        engine::Debug::LogError(answer.error);
        LoginFail();
        co_return;
    }
    if (answer.cancelled) {
        // The SDK's raw text never carries the token.
        engine::Debug::Log(answer.rawResult);
        LoginFail();
        co_return;
    }
    if (answer.rawResult.empty()) {
        engine::Debug::Log("Empty Response\n");
        LoginFail();
        co_return;
    }
    if (!_nakamaAuthenticator) {
        engine::Debug::LogError("FacebookConnection | no authenticator: the sign-in cannot link");
        LoginFail();
        co_return;
    }
    // Linking comes after the SDK's part, so the authenticator is given LoginFail as its failure
    // callback; a null session only skips the log line below.
    std::function<void()> fail = [this] { LoginFail(); };
    auto signIn = _nakamaAuthenticator->AuthenticateWithFacebook(std::move(fail));
    auto session = co_await signIn;
    if (session) {
        engine::Debug::Log(std::string("Authenticate Facebook is new user = ") +
                           (session->Created() ? "True" : "False"));
    }
}

void FacebookConnection::LogOut() {
    sdk::ISocialSdk::Instance()->LogOut();
    _lastLogOut = ProviderLogOut(_nakamaAuthenticator, _popupManager.lock());
}

void FacebookConnection::LoginFail() {
    auto sdk = sdk::ISocialSdk::Instance();
    // When a step after the SDK's login failed, such as a missing authenticator, the SDK can still
    // be logged in.
    if (sdk->IsLoggedIn()) sdk->LogOut();
    ShowSignInFail(_popupManager.lock().get(), "FacebookConnection");
}

}  // namespace pev
