#pragma once

// ToastNotificationManager lives with ToastNotifier, the only thing it makes.
#include "ToastNotifier.h"
