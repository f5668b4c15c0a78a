#pragma once

#include "runtime/router/route_table.h"

namespace korvi::app {

// Every location of the program with its screen: the 37 routes outside the shell, in
// the order tried, then the six sections of the shell (home, cashier, products,
// reports, more, services).
RouteTable buildRouteTable();

} // namespace korvi::app
