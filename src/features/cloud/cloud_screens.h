#pragma once

// What the roof takes of the cloud account: no route of its own, the account menu that
// the banner headers' avatar opens (showAccountMenuSheet).
#include "features/cloud/account_menu_sheet.h"
