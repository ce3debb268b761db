// C exports of the municipality database. Each one null-checks its pointers,
// runs its body through EseguiEsportazione (no exception crosses the C
// boundary) and records the outcome for ZentavoUltimoErrore. Nothing is
// written to the caller's count or table until every check has passed.
#include <algorithm>
#include <filesystem>
#include <string>

#include "zentavo/archivio/database_comuni.hpp"
#include "zentavo/archivio/tabella_condivisa.hpp"
#include "zentavo/coorcom.h"
#include "ultimo_errore.hpp"
#include "zentavo/testo/codifiche.hpp"

using namespace zentavo;
using namespace zentavo::libreria;

namespace {

// The folder of a shared string as a file-system path (UTF-8). An embedded
// NUL would silently cut the path short and an unpaired surrogate would name
// a folder that does not exist, so both are refused.
std::filesystem::path CartellaDaStringa(ZentavoStringa cartella)
{
    const int32_t lunghezza = ZentavoStringaLunghezza(cartella);
    if (lunghezza < 0) throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Nome della cartella non valido: lunghezza negativa");
    const auto *testo = reinterpret_cast<const char16_t *>(cartella);
    if (std::find(testo, testo + lunghezza, u'\0') != testo + lunghezza)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Nome della cartella non valido: contiene un carattere nullo");
    const std::u16string_view unita(testo, static_cast<std::size_t>(lunghezza));
    if (const auto posizione = testo::SurrogatoIsolato(unita))
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO,
                            "Testo UTF-16 non valido: surrogato isolato in posizione " + std::to_string(*posizione));
    const std::string utf8 = testo::Utf8DaUtf16(unita);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

[[noreturn]] void TabellaEstranea(const char *azione)
{
    throw engine::ErroreZentavo(ZENTAVO_ERR_TABELLA_ESTRANEA,
                        std::string("La tabella dei comuni non è stata allocata dalla libreria: impossibile ") +
                            azione + " (dimensionarla con GIS_LeggeDatabaseCoorComSize o passare una tabella vuota)");
}

// Reads the files, then places the records: in the caller's table when it
// already has the right length, otherwise in a new library table that takes
// the place of the old handle (a library table is released, a caller's table
// is refused before anything changes).
void LeggeInTabella(const std::filesystem::path &cartella, TCoordComuni &tabella, bool ridimensiona)
{
    const int32_t lunghezza = GIS_LunghezzaDatabaseCoorCom(tabella);
    if (lunghezza < 0) throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Lunghezza della tabella dei comuni negativa");
    if (!ridimensiona) {
        const auto comuni = archivio::LeggeDatabaseComuni(cartella, lunghezza);
        std::copy(comuni.begin(), comuni.end(), tabella);
        return;
    }
    const auto comuni = archivio::LeggeDatabaseComuni(cartella);
    if (comuni.size() == static_cast<std::size_t>(lunghezza)) {
        std::copy(comuni.begin(), comuni.end(), tabella);
        return;
    }
    if (tabella && !archivio::TabellaDellaLibreria(tabella)) TabellaEstranea("ridimensionarla");
    TCoordComune *nuova = archivio::NuovaTabellaComuni(comuni.size());
    std::copy(comuni.begin(), comuni.end(), nuova);
    archivio::RilasciaTabellaComuni(tabella);
    tabella = nuova;
}

}  // namespace

extern "C" {

ZENTAVO_API void ZENTAVO_CALL GIS_LeggeDatabaseCoorComSize(ZentavoStringa cartella, int32_t *count)
{
    EseguiEsportazione([&] {
        RichiedePuntatore(count, "count");
        *count = archivio::LeggeNumeroComuni(CartellaDaStringa(cartella));
    });
}

ZENTAVO_API void ZENTAVO_CALL GIS_LeggeDatabaseCoorCom(ZentavoStringa cartella, TCoordComuni *tabella,
                                                       uint8_t resize)
{
    EseguiEsportazione([&] {
        RichiedePuntatore(tabella, "tabella");
        LeggeInTabella(CartellaDaStringa(cartella), *tabella, resize != 0);
    });
}

ZENTAVO_API void ZENTAVO_CALL GIS_SalvaDatabaseCoorCom(ZentavoStringa cartella, const TCoordComuni *tabella)
{
    EseguiEsportazione([&] {
        RichiedePuntatore(tabella, "tabella");
        if (GIS_LunghezzaDatabaseCoorCom(*tabella) < 0)
            throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Lunghezza della tabella dei comuni negativa");
        archivio::ScriveDatabaseComuni(CartellaDaStringa(cartella), archivio::RecordTabella(*tabella));
    });
}

ZENTAVO_API void ZENTAVO_CALL GIS_NuovoDatabaseCoorCom(int32_t n, TCoordComuni *tabella)
{
    EseguiEsportazione([&] {
        RichiedePuntatore(tabella, "tabella");
        if (n < 0) throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Numero di comuni negativo: " + std::to_string(n));
        *tabella = archivio::NuovaTabellaComuni(static_cast<std::size_t>(n));
    });
}

ZENTAVO_API void ZENTAVO_CALL GIS_LiberaDatabaseCoorCom(TCoordComuni *tabella)
{
    EseguiEsportazione([&] {
        if (!tabella) return;
        if (!archivio::RilasciaTabellaComuni(*tabella)) TabellaEstranea("liberarla");
        *tabella = nullptr;
    });
}

}  // extern "C"
