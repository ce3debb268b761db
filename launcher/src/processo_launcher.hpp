// What Zentavo_App sets up before its first window and takes down at its end,
// in that order: the library binding, the help display, the help viewer
// registered with the application's help manager.
#pragma once

#include "applicazione_launcher.hpp"
#include "c2_html_help.hpp"
#include "html_help_api.hpp"

namespace zentavo::launcher {

class ProcessoLauncher {
public:
    // `visualizzaGuida` shows help pages (the help window in the program).
    explicit ProcessoLauncher(FunzioneHtmlHelp visualizzaGuida);
    ~ProcessoLauncher();
    ProcessoLauncher(const ProcessoLauncher &) = delete;
    ProcessoLauncher &operator=(const ProcessoLauncher &) = delete;

    ApplicazioneLauncher applicazione;
    TC2HelpViewer visualizzatore;
};

}  // namespace zentavo::launcher
