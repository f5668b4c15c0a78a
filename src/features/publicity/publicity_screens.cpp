/*
 * Builds the publicity page's screen for the route table; the caller owns it.
 */
#include "features/publicity/publicity_screens.h"

#include "features/publicity/publicity_screen.h"

namespace korvi::publicity {

QWidget *publicityScreen(app::AppContainer &container, app::Router &router)
{
    return new PublicityScreen(container, router);
}

} // namespace korvi::publicity
