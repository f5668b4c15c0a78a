#include "keyboard_across_screens_support.h"
