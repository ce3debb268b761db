#include "applicazione_launcher.hpp"

namespace zentavo::launcher {

namespace {

// Runs inside the library's modal dialog, on our thread: no exception may
// travel back into the library.
void ZENTAVO_CALL MostraHelpApplicazione(void *contesto, int32_t contestoHelp)
{
    try {
        static_cast<ApplicazioneLauncher *>(contesto)->HelpContext(contestoHelp);
    } catch (...) {
    }
}

}  // namespace

ApplicazioneLauncher::ApplicazioneLauncher() : oggetto_{this, &MostraHelpApplicazione} {}

bool ApplicazioneLauncher::HelpContext(int32_t contesto)
{
    return gestoreHelp.MostraContesto(contesto, HelpFile);
}

}  // namespace zentavo::launcher
