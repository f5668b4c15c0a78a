#pragma once

namespace korvi::data {

// The events of the backend's authentication client, as its listeners receive them.
enum class CloudAuthEvent {
    InitialSession, // the session restored (or not) at start; the first event
    SignedIn,
    SignedOut,
    TokenRefreshed,
    UserUpdated,
};

} // namespace korvi::data
