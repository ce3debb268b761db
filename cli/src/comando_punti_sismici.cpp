#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/cli/comandi.hpp"
#include "zentavo/punti_sismici/punti_sismici.hpp"

namespace zentavo::cli {
namespace fs = std::filesystem;

int ComandoPuntiSismici(const ArgomentiPuntiSismici &a, std::ostream &uscita)
{
    Calcolatore calcolatore(a.cartella);
    const fs::path file = a.uscita.empty() ? a.cartella / punti_sismici::kNomePuntiSismici : a.uscita;
    punti_sismici::ScrivePuntiSismici(calcolatore.Griglia(), file, a.forza);
    uscita << "Scritto " << archivio::TestoPercorso(file) << " (" << engine::kPuntiGriglia * engine::kNumTR << " righe di dati)\n";
    if (!a.tabella.empty()) {
        punti_sismici::ScriveTabellaGriglia(calcolatore.Griglia(), a.tabella, a.forza);
        uscita << "Scritto " << archivio::TestoPercorso(a.tabella) << " (foglio \"Griglia NTC 2008\", "
               << engine::kPuntiGriglia * engine::kNumTR << " righe di dati)\n";
    }
    return 0;
}

}  // namespace zentavo::cli
