/*
 * Builds the folders the command tests run in, and runs the built program through the shell. It
 * provides a demonstration install made once per test program, the build's own install, and a
 * check for real data in that install.
 */
#include "cartelle_prova.hpp"

#include <cstdlib>
#include <fstream>
#include <memory>

#include "zentavo/cli/dati_dimostrativi.hpp"
#include "zentavo/cli/importazione.hpp"

namespace zentavo::cli::prova {
namespace fs = std::filesystem;

const fs::path &InstallazioneDimostrativa()
{
    // Built on the first call only. The demonstration data are generated into the temporary folder
    // and imported into its install subfolder, with progress messages discarded. The static
    // unique_ptr keeps the folder alive until the program ends.
    static const auto cartella = [] {
        auto c = std::make_unique<CartellaTemporanea>("installazione");
        const fs::path dati = c->percorso() / "dati";
        GeneraDatiDimostrativi(dati);
        ImportaCartella({dati, c->percorso() / "install", kEdizioneDimostrativa, true}, [](const std::string &) {});
        return c;
    }();
    static const fs::path install = cartella->percorso() / "install";
    return install;
}

fs::path InstallazioneDellaBuild() { return ZENTAVO_CARTELLA_INSTALLAZIONE; }

bool InstallazioneConDatiReali()
{
    std::ifstream f(InstallazioneDellaBuild() / kFileEdizione);
    std::string riga;
    // True only for a line that is exactly origine=ISTAT. A missing edition file reads no line and
    // gives false.
    while (std::getline(f, riga))
        if (riga == "origine=ISTAT") return true;
    return false;
}

Esito EseguiZentavo(const fs::path &base, const std::string &argomenti, const std::string &ingresso)
{
    // Only the program path is quoted; argomenti reach the shell as written.
    return zentavo::prova::Esegue(base, std::string("'") + ZENTAVO_ESEGUIBILE + "' " + argomenti, ingresso);
}

std::string OpzioneCartellaDimostrativa() { return "--cartella '" + InstallazioneDimostrativa().string() + "'"; }

}  // namespace zentavo::cli::prova
