#include "processo_launcher.hpp"

#include "zentavo/ponte/libreria_gis.hpp"

namespace zentavo::launcher {

ProcessoLauncher::ProcessoLauncher(FunzioneHtmlHelp visualizzaGuida)
    : visualizzatore([this] { return applicazione.HelpFile; })
{
    ponte::CaricaLibreriaGIS();
    CaricaHtmlHelp(std::move(visualizzaGuida));
    applicazione.gestoreHelp.RegistraVisualizzatore(visualizzatore);
}

ProcessoLauncher::~ProcessoLauncher()
{
    visualizzatore.InternalShutDown();
    ScaricaHtmlHelp();
    ponte::ScaricaLibreriaGIS();
}

}  // namespace zentavo::launcher
