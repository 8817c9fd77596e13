#pragma once
// Runs the app in a real window: the mouse is the first finger, keys stand in for the sensors.
#include "app/app_host.h"

namespace pombo {

// Returns the process exit status.
int RunWindow(AppHost& host);

}  // namespace pombo
