// The one entry through which the launcher shows help pages, bound at
// start-up. The viewer only composes requests; what shows them is bound here
// (the help window in the program, a recorder in tests). While nothing is
// bound, requests are dropped silently.
#pragma once

#include <cstdint>
#include <functional>

namespace zentavo::launcher {

// Commands of a help request.
inline constexpr uint32_t HH_DISPLAY_TOPIC = 0;  // file "::/" page: that page
inline constexpr uint32_t HH_DISPLAY_INDEX = 2;  // dati: the keyword (NUL-terminated UTF-16)
inline constexpr uint32_t HH_HELP_CONTEXT = 15;  // dati: the help context number

// (caller window, help file as a NUL-terminated UTF-16 text, command, data).
using FunzioneHtmlHelp = std::function<void(uintptr_t finestra, const char16_t *file, uint32_t comando, uintptr_t dati)>;

void CaricaHtmlHelp(FunzioneHtmlHelp funzione);
void ScaricaHtmlHelp();
bool HtmlHelpCaricato();

// Forwards one request to the bound entry; does nothing when none is bound.
void HtmlHelpW(uintptr_t finestra, const char16_t *file, uint32_t comando, uintptr_t dati);

}  // namespace zentavo::launcher
