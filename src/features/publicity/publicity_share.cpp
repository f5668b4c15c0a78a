/*
 * Keeps the program's PublicityShare in a slot entry of the container. slotOf's factory starts the
 * slot with a NativePublicityShare. The provider dereferences whatever pointer the slot holds, and
 * setPublicityShare replaces that pointer.
 */
#include "features/publicity/publicity_share.h"

#include "features/publicity/native_publicity_share.h"
#include "runtime/container/app_container.h"

namespace korvi::publicity {

namespace {

// Where the container keeps the program's PublicityShare.
struct PublicityShareSlot
{
    std::shared_ptr<PublicityShare> share;
};

// Both the provider and the setter go through this lookup, so they read and write the same
// pointer.
PublicityShareSlot &slotOf(app::AppContainer &container)
{
    return container.processEntry<PublicityShareSlot>([](app::AppContainer &) {
        return std::make_unique<PublicityShareSlot>(PublicityShareSlot{std::make_shared<NativePublicityShare>()});
    });
}

} // namespace

PublicityShare &publicityShareProvider(app::AppContainer &container)
{
    return *slotOf(container).share;
}

void setPublicityShare(app::AppContainer &container, std::shared_ptr<PublicityShare> share)
{
    slotOf(container).share = std::move(share);
}

} // namespace korvi::publicity
