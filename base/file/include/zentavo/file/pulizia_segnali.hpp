// Temporary files removed when the program is stopped by Ctrl+C or a kill.
#pragma once

namespace zentavo::file {

// Installs handlers for SIGINT, SIGTERM and SIGHUP that remove the
// temporary of every FileAtomico still being written, then end the process
// as the signal would have (same signal, same exit status). A signal the
// process was started ignoring (nohup, a background job) stays ignored. For
// programs only: a library leaves a host's signals to the host. Nothing on
// Windows.
void RimuoveTemporaneiAlSegnale();

}  // namespace zentavo::file
