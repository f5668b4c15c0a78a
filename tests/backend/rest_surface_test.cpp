#include "backend/backend_rows.h"
