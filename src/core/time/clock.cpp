#include "core/time/clock.h"
