/*
 * Binds the library, then the help display, then registers the viewer, and the destructor undoes
 * them in reverse order. The viewer's callback reads applicazione.HelpFile at each request, so it
 * follows later changes.
 */
#include "processo_launcher.hpp"

#include "zentavo/bridge/libreria_gis.hpp"

namespace zentavo::launcher {

ProcessoLauncher::ProcessoLauncher(FunzioneHtmlHelp visualizzaGuida)
    : visualizzatore([this] { return applicazione.HelpFile; })
{
    bridge::CaricaLibreriaGIS();
    CaricaHtmlHelp(std::move(visualizzaGuida));
    applicazione.gestoreHelp.RegistraVisualizzatore(visualizzatore);
}

ProcessoLauncher::~ProcessoLauncher()
{
    visualizzatore.InternalShutDown();
    ScaricaHtmlHelp();
    bridge::ScaricaLibreriaGIS();
}

}  // namespace zentavo::launcher
