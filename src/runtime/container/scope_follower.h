#pragma once

namespace korvi::app {

class ShopScope;

namespace internal {

// An entry built on the active shop: told when the shop's scope goes and when the
// next one is there.
class ScopeFollower
{
public:
    virtual ~ScopeFollower() = default;
    // The scope is about to close: let go of everything built on it.
    virtual void leaveScope() = 0;
    // The new scope is built: build again on it.
    virtual void enterScope(ShopScope &scope) = 0;
};

} // namespace internal
} // namespace korvi::app
