// Modal messages of the bridge. The bridge never draws a window itself: the
// host program installs a sink that shows each text (the launcher uses a
// message box; tests record the texts). Without a sink the texts go to the
// standard error stream.
#pragma once

#include <functional>
#include <string>

namespace zentavo::bridge {

// Receives one message, in UTF-8; returns when the user has dismissed it.
using DestinazioneMessaggi = std::function<void(const std::string &testo)>;

// Installs the sink for the whole process and returns the previous one. An
// empty function restores the standard-error default.
DestinazioneMessaggi ImpostaDestinazioneMessaggi(DestinazioneMessaggi destinazione);

// Shows one message through the installed sink. Never throws: a sink that
// fails loses its message rather than the caller's work.
void MostraMessaggio(const std::string &testo) noexcept;

}  // namespace zentavo::bridge
