// The signals that ask the process to end (SIGTERM, SIGINT, SIGHUP) become the device's close
// request (platform/system/close_request.h), so that a run they end stores its number and
// finishes its outputs as its close does. A second one while the run closes ends the process
// at once, removing the temporary files of outputs still open.
#pragma once

namespace platform {

// Installs the handlers; before anything runs. False when the handlers cannot be set up.
bool CatchCloseSignals();
// Becomes readable once a close signal has come, for a wait that polls beside other input; -1
// before CatchCloseSignals.
int CloseSignalDescriptor();

}  // namespace platform
