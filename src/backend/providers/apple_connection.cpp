/*
 * Signs a player in with Apple and passes the resulting token to the authenticator for a
 * game-server session. Login starts the Apple request, whose success callback runs FinishLogin as
 * a detached coroutine; the outcome lands in the completion source kept in _lastLogin. A user id
 * stored in the preferences marks the player as signed in, and LogOut and DeleteAccount remove it.
 * The popup manager is held weakly and may be gone when a failure is shown.
 */
#include "backend/providers/apple_connection.h"

#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "backend/providers/provider_popups.h"
#include "foundation/async/task_extensions.h"
#include "platform/content/content_hash.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {

namespace {

// What a failed Apple sign-in carries.
class AppleAuthenticationException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace

AppleConnection::AppleConnection(std::shared_ptr<NakamaAuthenticator> nakamaAuthenticator,
                                 di::Optional<PopupManager> popupManager)
    : _nakamaAuthenticator(std::move(nakamaAuthenticator)), _popupManager(popupManager.Get()) {
    auto service = sdk::IAppleSignIn::Instance();
    // A null manager is how the rest of the class knows that the platform is unsupported: Tick
    // then does nothing and Login fails at once.
    if (service->IsCurrentPlatformSupported()) _appleAuthManager = service->CreateManager();
}

bool AppleConnection::IsAppleLoggedIn() {
    // Goes by the stored id alone; no session is checked.
    return engine::Preferences::HasKey(AppleUserIdKey);
}

void AppleConnection::Tick() {
    if (_appleAuthManager) _appleAuthManager->Update();
}

std::string AppleConnection::NewNonce() {
    std::array<unsigned char, 32> bytes{};
    // RAND_bytes reports success with 1 only. Anything else must stop the sign-in, as the buffer
    // would still hold its zeros and the nonce would be predictable.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("no random bytes for the sign-in nonce");
    }
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Two digits and the terminator. "%02x" keeps the leading zero, so byte 10 becomes "0a" and 32
    // bytes always give 64 characters.
    char pair[3];
    for (unsigned char byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

std::string AppleConnection::HashOfNonce(const std::string& rawNonce) {
    // Hashes the 64-character hex text, not the 32 bytes behind it. The same text is sent as the
    // raw nonce, so the two must stay in step.
    return content::ContentHash::OfText(rawNonce);
}

void AppleConnection::Login() {
    tasks::TaskCompletionSource<server::SessionPtr> done;
    // Stored before the first check, so even an immediate failure can be read from _lastLogin. A
    // later Login replaces it, while callbacks of the earlier one still complete their own `done`.
    _lastLogin = done;
    if (!_appleAuthManager) {
        engine::Debug::LogError("AppleConnection | the sign-in is not supported here");
        done.TrySetException(std::make_exception_ptr(
            AppleAuthenticationException("Apple sign-in is not supported on this platform")));
        LoginFail();
        return;
    }
    std::string rawNonce;
    try {
        rawNonce = NewNonce();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("AppleConnection | ") + e.what());
        done.TrySetException(std::current_exception());
        LoginFail();
        return;
    }
    // The token carries the nonce's hash; the server checks it against the raw value, so a
    // token taken from elsewhere cannot be replayed.
    sdk::AppleAuthLoginArgs args;
    args.options = sdk::kAppleLoginIncludeFullName | sdk::kAppleLoginIncludeEmail;
    args.nonce = HashOfNonce(rawNonce);
    _appleAuthManager->LoginWithAppleId(
        args,
        [this, rawNonce, done](std::shared_ptr<const sdk::AppleCredential> credential) {
            engine::Debug::Log("Login succeeded");
            TaskExtensions::FireAndForget(FinishLogin(std::move(credential), rawNonce, done));
        },
        [this, done](const sdk::AppleError& error) {
            engine::Debug::Log("Login failed, user must authenticate manually.");
            // Captures are const in a lambda that is not mutable, so the result is set through a
            // copy.
            auto copy = done;
            copy.TrySetException(std::make_exception_ptr(
                AppleAuthenticationException(error.localizedFailureReason)));
            LoginFail();
        });
}

// Takes its arguments by value: they live in the coroutine's frame and stay valid after the
// callback that started it has returned.
tasks::Task<> AppleConnection::FinishLogin(std::shared_ptr<const sdk::AppleCredential> credential,
                                           std::string rawNonce,
                                           tasks::TaskCompletionSource<server::SessionPtr> done) {
    // Points into `credential`. Null covers both a missing credential and one of another kind.
    const sdk::AppleIdCredential* appleId = credential ? credential->AsAppleId() : nullptr;
    if (!appleId) {
        done.TrySetException(
            std::make_exception_ptr(AppleAuthenticationException("Unsupported Apple credential.")));
        LoginFail();
        co_return;
    }
    if (!_nakamaAuthenticator) {
        engine::Debug::LogError("AppleConnection | no authenticator: the sign-in cannot link");
        done.TrySetException(
            std::make_exception_ptr(AppleAuthenticationException("no authenticator")));
        LoginFail();
        co_return;
    }
    const std::string token(appleId->identityToken.begin(), appleId->identityToken.end());
    const std::string userId = appleId->User();
    NakamaAuthenticator::ProviderVars vars;
    // The raw nonce goes here, while Apple was given only its hash.
    vars["nonce"] = rawNonce;
    // Named first: temporaries inside a co_await expression are not safe with this compiler.
    std::function<void()> storeUserId = [userId] {
        // An id already stored is left alone; it stays until LogOut or DeleteAccount removes it.
        if (!engine::Preferences::HasKey(AppleUserIdKey)) {
            engine::Preferences::SetString(AppleUserIdKey, userId);
        }
    };
    std::function<void()> fail = [this] { LoginFail(); };
    auto signIn = _nakamaAuthenticator->AuthenticateWithApple(token, std::move(storeUserId),
                                                              std::move(fail), std::move(vars));
    auto session = co_await signIn;
    engine::Debug::Log("User ID: " + userId);
    done.TrySetResult(session);
}

void AppleConnection::LogOut() {
    // Removed first, so IsAppleLoggedIn is false already while the log-out is still running.
    engine::Preferences::DeleteKey(AppleUserIdKey);
    _lastLogOut = ProviderLogOut(_nakamaAuthenticator, _popupManager.lock());
}

void AppleConnection::LoginFail() {
    // The locked pointer is a temporary that lives until the call returns, which keeps the manager
    // alive throughout it; the pointer is null when there is none.
    ShowSignInFail(_popupManager.lock().get(), "AppleConnection");
}

void AppleConnection::DeleteAccount() {
    engine::Preferences::DeleteKey(AppleUserIdKey);
    if (!_nakamaAuthenticator) {
        engine::Debug::LogError("AppleConnection | no authenticator: the account is not deleted");
        return;
    }
    // The lambda object is gone once this statement ends, while its coroutine may still be
    // waiting. The authenticator is therefore a parameter, copied into the coroutine's frame; a
    // capture would dangle.
    TaskExtensions::FireAndForget(
        [](std::shared_ptr<NakamaAuthenticator> authenticator) -> tasks::Task<> {
            co_await authenticator->DeleteAccount();
        }(_nakamaAuthenticator));
}

}  // namespace pev
