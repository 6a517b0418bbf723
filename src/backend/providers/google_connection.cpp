/*
 * Signs in through the Google SDK, links the id token to the server account and keeps a stored
 * flag that says whether Google is logged in. Login starts the SDK's task under a time limit and
 * passes it to FinishSignIn, which sorts cancelled, faulted and successful ends. The flag is
 * raised before the link starts, and LoginFail lowers it again. LogOut clears the SDK's side and
 * the flag first, then starts the account's logout.
 */
#include "backend/providers/google_connection.h"

#include <cctype>
#include <exception>
#include <stdexcept>
#include <utility>

#include "backend/providers/provider_popups.h"
#include "foundation/async/task_extensions.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"
#include "startup/initialisation/frame_bound.h"

#ifndef PEV_GOOGLE_WEB_CLIENT_ID
#define PEV_GOOGLE_WEB_CLIENT_ID \
    "000000000000-00000000000000000000000000000000.apps.googleusercontent.com"
#endif

namespace pev {

namespace {

constexpr std::string_view kGoogleClientIdSuffix = ".apps.googleusercontent.com";

}  // namespace

std::string GoogleConnection::AuthApi() {
    // A function-local static runs its initialiser once, so a malformed id is logged once per run
    // and not at each call. The id is returned even then.
    static const std::string id = [] {
        std::string value = PEV_GOOGLE_WEB_CLIENT_ID;
        if (!IsWellFormedAuthApi(value)) {
            // The service refuses it anyway; the line says why sign-ins fail.
            engine::Debug::LogError(
                "GoogleConnection | the web client id is not of the form "
                "<12 digits>-<32 letters or digits>" +
                std::string(kGoogleClientIdSuffix));
        }
        return value;
    }();
    return id;
}

bool GoogleConnection::IsWellFormedAuthApi(std::string_view id) {
    // The length check must come first: substr(45) throws on a shorter string, and the loops index
    // up to 44. The parts add up to 72: 12 digits, 1 hyphen, 32 characters and a 27-character
    // suffix.
    if (id.size() != kAuthApiLength) return false;
    if (id.substr(45) != kGoogleClientIdSuffix) return false;
    for (std::size_t i = 0; i < 12; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    if (id[12] != '-') return false;
    for (std::size_t i = 13; i < 45; ++i) {
        const char c = id[i];
        // isdigit is undefined for negative char values, hence the cast. Upper-case letters fail
        // the range test, so an id with 'A' at index 13 is refused.
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'a' && c <= 'z')) return false;
    }
    return true;
}

GoogleConnection::GoogleConnection(std::shared_ptr<NakamaAuthenticator> nakamaAuthenticator,
                                   di::Optional<PopupManager> popupManager)
    : _nakamaAuthenticator(std::move(nakamaAuthenticator)), _popupManager(popupManager.Get()) {
    _signInConfiguration.webClientId = AuthApi();
    _signInConfiguration.requestIdToken = true;
}

bool GoogleConnection::IsGoogleLoggedIn() {
    return engine::Preferences::GetInt(kLoggedInKey) > 0;
}

void GoogleConnection::SetIsGoogleLoggedIn(bool value) {
    engine::Preferences::SetInt(kLoggedInKey, value ? 1 : 0);
}

void GoogleConnection::Login() {
    auto signIn = sdk::IGoogleSignIn::Instance();
    // The configuration goes in only while the SDK has none; a second Login reuses the installed
    // one.
    if (!signIn->HasConfiguration()) {
        sdk::GoogleSignInConfiguration configuration = _signInConfiguration;
        configuration.useGameSignIn = false;
        configuration.requestEmail = true;
        configuration.requestIdToken = true;
        signIn->InstallConfiguration(configuration);
    }
    // A sign-in that never answers ends as cancelled after 15 s of frame time.
    auto bounded =
        TaskExtensions::WithCancellation(signIn->SignIn(), UnscaledTimeoutToken(kSignInSeconds));
    _lastSignIn = FinishSignIn(std::move(bounded));
}

tasks::Task<> GoogleConnection::FinishSignIn(tasks::Task<sdk::GoogleSignInUser> task) {
    sdk::GoogleSignInUser user;
    std::exception_ptr error;
    bool canceled = false;
    // The handlers only note how the wait ended; the popup and the log follow outside them.
    // Cancellation is caught apart, since the catch-all would otherwise report it as a fault.
    try {
        user = co_await task;
    } catch (const tasks::OperationCanceledException&) {
        canceled = true;
    } catch (...) {
        error = std::current_exception();
    }
    if (canceled || task.IsCanceled()) {
        LoginFail();
        engine::Debug::LogException(std::runtime_error("Google SignIn Task canceled"));
        co_return;
    }
    if (error) {
        LoginFail();
        std::string text;
        // Rethrowing is the way to read the text of an exception_ptr; a thrown object not derived
        // from std::exception has no what(), so it gets a fixed text.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            text = e.what();
        } catch (...) {
            text = "unknown error";
        }
        engine::Debug::LogException(
            std::runtime_error("Google SignIn Task faulted : Exception " + text));
        co_return;
    }
    // Raised before the authenticator is tried, so that LoginFail finds the flag set and clears it
    // if the link cannot be made.
    SetIsGoogleLoggedIn(true);
    if (!_nakamaAuthenticator) {
        engine::Debug::LogError("GoogleConnection | no authenticator: the sign-in cannot link");
        LoginFail();
        co_return;
    }
    std::function<void()> fail = [this] { LoginFail(); };
    auto signIn = _nakamaAuthenticator->AuthenticateWithGoogle(user.idToken, std::move(fail));
    auto session = co_await signIn;
    if (session) {
        engine::Debug::Log(std::string("Authenticate Google is new user = ") +
                           (session->Created() ? "True" : "False"));
    }
}

void GoogleConnection::LogOut() {
    auto signIn = sdk::IGoogleSignIn::Instance();
    signIn->SignOut();
    signIn->Disconnect();
    // Cleared without waiting for the server: a failed account logout does not bring the flag
    // back.
    SetIsGoogleLoggedIn(false);
    _lastLogOut = ProviderLogOut(_nakamaAuthenticator, _popupManager.lock());
}

void GoogleConnection::LoginFail() {
    // A cancelled first sign-in never raised the flag, so nothing is written; a flag left from an
    // earlier login is cleared.
    if (IsGoogleLoggedIn()) SetIsGoogleLoggedIn(false);
    ShowSignInFail(_popupManager.lock().get(), "GoogleConnection");
}

}  // namespace pev
