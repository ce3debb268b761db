/*
 * Fills the install folder from the real data, or from a synthetic demonstration set generated
 * into a temporary subfolder of that destination. Each import progress line is printed indented
 * under a header. The temporary folder is removed whether the import succeeds or fails.
 */
#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/cli/comandi.hpp"
#include "zentavo/cli/dati_dimostrativi.hpp"
#include "zentavo/cli/importazione.hpp"

namespace zentavo::cli {
namespace fs = std::filesystem;

int ComandoImporta(const ArgomentiImporta &a, std::ostream &uscita)
{
    OpzioniImportazione o{a.dati, a.cartella, a.edizione, a.dimostrativi};
    fs::path generati;
    if (a.dimostrativi) {
        generati = a.cartella / ".dati_dimostrativi.tmp";
        // Clears what an interrupted earlier run left before generating anew.
        fs::remove_all(generati);
        uscita << "Dati reali non usati: genero un insieme dimostrativo sintetico (valori inventati)\n";
        GeneraDatiDimostrativi(generati);
        o.dati = generati;
        // A given edition is kept; only an empty one takes the demonstration edition.
        if (o.edizione.empty()) o.edizione = kEdizioneDimostrativa;
    } else {
        uscita << "Importo i dati reali da " << archivio::TestoPercorso(a.dati) << '\n';
    }
    try {
        ImportaCartella(o, [&](const std::string &riga) { uscita << "  " << riga << '\n'; });
    } catch (...) {
        if (!generati.empty()) fs::remove_all(generati);
        throw;
    }
    if (!generati.empty()) fs::remove_all(generati);
    uscita << "Cartella di installazione pronta: " << archivio::TestoPercorso(a.cartella) << '\n';
    return 0;
}

}  // namespace zentavo::cli
