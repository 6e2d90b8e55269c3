// The Back key held down on the desktop: the device's Back-key takeover gets the press when the
// key goes down and the release when it comes up, as on the phone (the script's `back` line
// gives both at once).
#pragma once

namespace platform {

void HoldBackKey();
void ReleaseBackKey();

}  // namespace platform
