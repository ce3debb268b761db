#include "zentavo/cli/comandi.hpp"


#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/cli/barra_avanzamento.hpp"
#include "zentavo/cli/cerca_comune.hpp"
#include "zentavo/cli/formato_file_lotto.hpp"
#include "zentavo/cli/moduli_comando.hpp"
#include "zentavo/cli/lotto.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/file/file_atomico.hpp"
#include "zentavo/cli/rapporto.hpp"
#include "zentavo/engine/datum.hpp"
#include "zentavo/engine/limiti.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace fs = std::filesystem;
namespace {


// The output named by -o (file::FlussoUscita), with the command's error code.
void ApreUscita(std::optional<file::FlussoUscita> &uscita, const fs::path &percorso, bool forza)
{
    try {
        uscita.emplace(percorso, forza);
    } catch (const file::ErroreFile &e) {
        const bool protetto = e.guasto() == file::Guasto::SolaLettura;
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE,
                                    e.what() + std::string(protetto ? " (--forza per sostituirlo)" : ""));
    }
}

void ConfermaUscita(file::FlussoUscita &uscita)
{
    try {
        uscita.Conferma();
    } catch (const file::ErroreFile &e) {
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, e.what());
    }
}

}  // namespace

void VerificaScrittura(std::ostream &s, const std::string &dove)
{
    s.flush();
    if (!s) throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Scrittura non riuscita su " + dove);
}

int ComandoLotto(const ArgomentiLotto &a, std::ostream &standard)
{
    // Workbooks go in and out as the CSV text the batch reads and writes,
    // converted by the spreadsheets module; named by their content first.
    const FormatoFile formatoIngresso = a.ingresso == "-" ? FormatoFile::Csv : FormatoIngresso(a.ingresso);
    const FormatoFile formatoUscita = a.uscita == "-" ? FormatoFile::Csv : FormatoUscita(a.uscita);
    if (formatoUscita == FormatoFile::Xlsx && a.forma == FormaLotto::Jsonl)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO,
                                    "--formato jsonl scrive righe JSON, non una cartella di lavoro: usare "
                                    "--formato breve o lungo con un file .xlsx");
    Calcolatore calcolatore(a.cartella);
    std::istringstream foglioIngresso;
    if (formatoIngresso == FormatoFile::Xlsx) foglioIngresso.str(Fogli().foglioInCsv(a.ingresso));
    std::ifstream fileIngresso;
    std::uintmax_t dimensione = 0;
    if (a.ingresso != "-" && formatoIngresso == FormatoFile::Csv) {
        fileIngresso.open(a.ingresso);
        if (!fileIngresso)
            throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile aprire il file dei siti \"" + a.ingresso + "\"");
        std::error_code e;
        dimensione = fs::file_size(a.ingresso, e);
        if (e) dimensione = 0;
    }
    std::istream &ingresso = formatoIngresso == FormatoFile::Xlsx ? static_cast<std::istream &>(foglioIngresso)
                             : a.ingresso == "-"                   ? std::cin
                                                                   : fileIngresso;

    // A named file is written beside its final name and renamed at the end,
    // so an interrupted batch never leaves a file that looks complete; a
    // device or a pipe (/dev/null, /dev/stdout) is written into as it is. A
    // workbook is made whole in memory at the end, then written the same way.
    std::optional<file::FlussoUscita> fileUscita;
    if (a.uscita != "-" && formatoUscita == FormatoFile::Csv) ApreUscita(fileUscita, a.uscita, a.forza);
    std::ostringstream foglioUscita;
    std::ostream &uscita = formatoUscita == FormatoFile::Xlsx ? static_cast<std::ostream &>(foglioUscita)
                           : fileUscita                       ? static_cast<std::ostream &>(*fileUscita)
                                                              : standard;

    OpzioniLotto opzioni{a.opera, a.ed50, a.thread, a.separatore, a.decimale, a.stile, a.forma, a.campi, a.vertici};
    if (formatoIngresso == FormatoFile::Xlsx) {
        // The sheet comes as ';'-separated text whose numbers have decimal
        // points; text cells may have decimal commas, which ';' lets through.
        opzioni.separatore = ';';
        if (opzioni.stile == StileUscita::ComeIngresso) opzioni.stile = StileUscita::Internazionale;
    }
    if (formatoUscita == FormatoFile::Xlsx) opzioni.stile = StileUscita::Internazionale;
    BarraAvanzamento barra(fileIngresso.is_open() ? &fileIngresso : nullptr, dimensione);
    const EsitoLotto esito = EseguiLotto(calcolatore, ingresso, uscita, opzioni, std::ref(barra));
    barra.Termina();
    if (formatoUscita == FormatoFile::Xlsx) Fogli().csvInFoglio(foglioUscita.str(), a.uscita, a.forza);
    else if (fileUscita) ConfermaUscita(*fileUscita);
    else VerificaScrittura(uscita, "standard output");
    if (barra.Attiva()) std::cerr << RiepilogoLotto(esito) << '\n';
    // The default work's clamps (rows with their own vn, cu have the
    // SLx_TR_calcolato_anni columns of --campi and the JSON's TR_calcolato).
    for (const std::string &nota : NoteTRLimitati(a.opera)) std::cerr << "zentavo: nota: " << nota << '\n';
    if (esito.windows1252 > 0)
        std::cerr << "zentavo: " << esito.windows1252
                  << " righe con testo non UTF-8, lette come Windows-1252 (la codifica dei fogli di calcolo "
                     "italiani)\n";
    if (esito.errori > 0) {
        const char *dove = a.forma == FormaLotto::Lungo ? "righe ERRORE" : a.forma == FormaLotto::Jsonl ? "campo esito"
                                                                                                      : "colonna esito";
        std::cerr << "zentavo: " << esito.errori << " siti su " << esito.siti << " non calcolati (" << dove << ")\n";
        return 1;
    }
    return 0;
}

int ComandoConverti(const ArgomentiConverti &a, std::ostream &uscita)
{
    engine::RichiedeCoordinateConvertibili(a.lon, a.lat);
    const engine::CoordGeo r = a.verso == "ed50" ? engine::ConvCoordWGS84toED50(a.lon, a.lat) : engine::ConvCoordED50toWGS84(a.lon, a.lat);
    uscita << (a.verso == "ed50" ? "ED50" : "WGS84") << ": Longitudine = " << Formatta("%.6f", r.lon)
           << " ; Latitudine = " << Formatta("%.6f", r.lat) << '\n';
    VerificaScrittura(uscita, "standard output");
    return 0;
}

}  // namespace zentavo::cli
