// The launcher's application object: its title, its help file and the help
// manager, and the C object the library's dialog receives so that its help
// requests come back here.
#pragma once

#include <cstdint>
#include <string>

#include "c2_html_help.hpp"
#include "zentavo/applicazione_ospite.h"

namespace zentavo::launcher {

class ApplicazioneLauncher {
public:
    ApplicazioneLauncher();
    ApplicazioneLauncher(const ApplicazioneLauncher &) = delete;
    ApplicazioneLauncher &operator=(const ApplicazioneLauncher &) = delete;

    // Shows the help at `contesto` through the help manager.
    bool HelpContext(int32_t contesto);

    // What VisualizzaDialog receives as the caller's application.
    ZentavoApplicazione *OggettoApplicazione() { return &oggetto_; }

    std::u16string HelpFile;
    GestoreHelp gestoreHelp;

private:
    ZentavoApplicazione oggetto_;
};

}  // namespace zentavo::launcher
