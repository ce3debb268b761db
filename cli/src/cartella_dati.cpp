/*
 * Picks the data folder the command line uses and explains a missing grid file. A non-empty
 * environment variable wins over the folder the engine reports. VerificaCartellaDati only checks
 * that the grid file exists there. Otherwise it throws an error saying where it looked and how to
 * choose another folder.
 */
#include "zentavo/cli/cartella_dati.hpp"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "zentavo/engine/cartelle_installazione.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/percorso_modulo.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {

namespace {

const char *ValoreVariabile()
{
    const char *valore = std::getenv(kVariabileCartellaDati);
    // An empty value counts as unset, so it never names the current folder.
    return valore && *valore ? valore : nullptr;
}

std::string Elenco(const std::vector<std::string> &cartelle)
{
    std::string testo;
    // {"a", "b"} gives "a", "b", each name quoted.
    for (const std::string &c : cartelle) testo += (testo.empty() ? "\"" : ", \"") + c + "\"";
    return testo;
}

std::string CartelleCercate(const std::filesystem::path &cartella, OrigineCartella origine)
{
    switch (origine) {
    case OrigineCartella::Opzione: return "non è in \"" + cartella.string() + "\" (cartella indicata con --cartella)";
    case OrigineCartella::Variabile:
        return "non è in \"" + cartella.string() + "\" (cartella indicata dalla variabile " + kVariabileCartellaDati + ")";
    case OrigineCartella::Programma: break;
    }
    // When the program chose the folder, the message lists every candidate folder the engine
    // derives from the running module's location.
    return "non è in nessuna delle cartelle cercate: " +
           Elenco(engine::CartelleDatiCandidate(engine::CartellaModuloCorrente()));
}

}  // namespace

std::filesystem::path CartellaDatiPredefinita()
{
    if (const char *valore = ValoreVariabile()) return valore;
    return engine::CartellaDatiCorrente();
}

OrigineCartella OrigineCartellaPredefinita()
{
    return ValoreVariabile() ? OrigineCartella::Variabile : OrigineCartella::Programma;
}

void VerificaCartellaDati(const std::filesystem::path &cartella, OrigineCartella origine)
{
    std::error_code ec;
    // The error_code overload makes a permission or I/O failure count as "not found" instead of
    // throwing filesystem_error.
    if (std::filesystem::exists(cartella / engine::kNomeFileGeoDati, ec)) return;
    throw engine::ErroreZentavo(
        ZENTAVO_ERR_GRIGLIA_MANCANTE,
        std::string("Dati di Zentavo non trovati: ") + engine::kNomeFileGeoDati + " " +
            CartelleCercate(cartella, origine) +
            ". Per usare un'altra cartella: --cartella CARTELLA, oppure la variabile d'ambiente " +
            kVariabileCartellaDati + "=CARTELLA, oppure i dati installati accanto al programma o in " +
            engine::kCartellaDatiInstallata + " del suo prefisso (zentavo importa li prepara)");
}

}  // namespace zentavo::cli
