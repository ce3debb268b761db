/*
 * Keeps the bound display in a function-local static std::function: loading replaces it, unloading
 * empties it, and HtmlHelpW forwards a request only while it is non-empty.
 */
#include "html_help_api.hpp"

#include <utility>

namespace zentavo::launcher {

namespace {
FunzioneHtmlHelp &Funzione()
{
    static FunzioneHtmlHelp funzione;
    return funzione;
}
}  // namespace

void CaricaHtmlHelp(FunzioneHtmlHelp funzione) { Funzione() = std::move(funzione); }
void ScaricaHtmlHelp() { Funzione() = nullptr; }
bool HtmlHelpCaricato() { return static_cast<bool>(Funzione()); }

void HtmlHelpW(uintptr_t finestra, const char16_t *file, uint32_t comando, uintptr_t dati)
{
    if (Funzione()) Funzione()(finestra, file, comando, dati);
}

}  // namespace zentavo::launcher
