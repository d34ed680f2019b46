#include "platform/headless_platform.h"
