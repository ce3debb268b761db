/*
 * Finds the grid's data folder and the helper modules from the folder of the running module, and
 * chooses where user files go. Each search builds an ordered list of candidate folders: the
 * starting folder itself, then installed layouts one or two levels up. The first candidate holding
 * the wanted file wins; otherwise the starting folder is returned unchanged. User files leave the
 * data folder only when it is a system share/zentavo folder and a personal folder is known.
 */
#include "zentavo/engine/cartelle_installazione.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/percorso_modulo.hpp"
#include "zentavo/file/file_atomico.hpp"

namespace zentavo::engine {

namespace {

// `cartella` + `relativa` without "..", ending in a separator, so messages
// name the folder a person would type.
std::string Unisce(const std::string &cartella, const std::string &relativa)
{
    // lexically_normal folds each "..", so "a/bin/" joined with "../d" gives "a/d/" rather than
    // "a/bin/../d/".
    const std::filesystem::path percorso = (file::PercorsoDaTesto(cartella) / relativa).lexically_normal();
    std::string testo = file::TestoPercorso(percorso);
    if (!testo.empty() && testo.back() != '/' && testo.back() != '\\') testo += '/';
    return testo;
}

bool EsisteFile(const std::string &percorso)
{
    std::error_code ec;
    // With the error_code overload, a path that cannot be examined counts as absent instead of
    // throwing.
    return std::filesystem::exists(file::PercorsoDaTesto(percorso), ec);
}

}  // namespace

std::vector<std::string> CartelleDatiCandidate(const std::string &cartellaModulo)
{
    // An empty module folder yields no candidates, so CercaCartellaDati then returns the empty
    // string.
    if (cartellaModulo.empty()) return {};
    return {cartellaModulo, Unisce(cartellaModulo, std::string("../") + kCartellaDatiInstallata),
            Unisce(cartellaModulo, std::string("../../") + kCartellaDatiInstallata)};
}

std::string CercaCartellaDati(const std::string &cartellaModulo)
{
    for (const std::string &cartella : CartelleDatiCandidate(cartellaModulo))
        if (EsisteFile(cartella + kNomeFileGeoDati)) return cartella;
    return cartellaModulo;
}

std::vector<std::string> CartelleModuliCandidate(const std::string &cartellaProgramma)
{
    if (cartellaProgramma.empty()) return {};
    return {cartellaProgramma, Unisce(cartellaProgramma, std::string("../") + kCartellaModuliInstallata)};
}

std::string CercaModulo(const std::string &cartellaProgramma, const std::string &nome)
{
    for (const std::string &cartella : CartelleModuliCandidate(cartellaProgramma))
        if (EsisteFile(cartella + nome)) return cartella + nome;
    return cartellaProgramma + nome;
}

std::string CartellaDatiCorrente() { return CercaCartellaDati(CartellaModuloCorrente()); }

namespace {

bool CartellaDatiDiSistema(const std::string &cartellaDati)
{
    std::filesystem::path cartella = file::PercorsoDaTesto(cartellaDati).lexically_normal();
    // "x/share/zentavo/" normalises with an empty filename; its parent path is the folder itself.
    if (!cartella.has_filename()) cartella = cartella.parent_path();  // the trailing separator
    return cartella.filename() == "zentavo" && cartella.parent_path().filename() == "share";
}

// The user's base folder for application data, or empty when none is known.
std::string CartellaDatiPersonali()
{
#ifdef _WIN32
    const char *appdata = std::getenv("APPDATA");
    if (appdata && *appdata) return Unisce(appdata, "Zentavo");
#else
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base
    // directory rules say.
    const char *xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return Unisce(xdg, "zentavo");
    const char *home = std::getenv("HOME");
    if (home && *home == '/') return Unisce(home, ".local/share/zentavo");
#endif
    return {};
}

}  // namespace

std::string CartellaFileUtente(const std::string &cartellaDati)
{
    // Data outside a system folder keeps the user files beside it.
    if (!CartellaDatiDiSistema(cartellaDati)) return cartellaDati;
    const std::string personale = CartellaDatiPersonali();
    if (personale.empty()) return cartellaDati;
    std::error_code ec;
    // A failed creation is ignored: the error goes into ec and the folder is returned anyway.
    std::filesystem::create_directories(file::PercorsoDaTesto(personale), ec);
    return personale;
}

}  // namespace zentavo::engine
