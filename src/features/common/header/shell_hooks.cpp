/*
 * Hands out the container's ShellHooks entry, whose factory makes one with every hook left empty.
 */
#include "features/common/header/shell_hooks.h"

#include "runtime/container/app_container.h"

namespace korvi::common {

ShellHooks &shellHooks(app::AppContainer &container)
{
    return container.processEntry<ShellHooks>([](app::AppContainer &) { return std::make_unique<ShellHooks>(); });
}

} // namespace korvi::common
