// The batch's writers fed by its reader: every field the CSV reader gives is
// written as the CSV shapes write it and as the JSON lines write it, and must
// come back. A CSV field reads back as it went in (with the apostrophe when
// it looked like a formula, and only then); a JSON line parses, with the text
// as it went in or, when that was not UTF-8, as its Windows-1252 reading. A
// row's error message, which the output carries too, stays short, printable
// UTF-8. Any broken promise aborts, which the fuzzer reports.
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "zentavo/cli/csv.hpp"
#include "zentavo/cli/scrittore_csv.hpp"
#include "zentavo/cli/testa_jsonl.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/testo/codifiche.hpp"

namespace {

using namespace zentavo::cli;

void Richiede(bool condizione)
{
    if (!condizione) std::abort();
}

// A message fit for a terminal line, a CSV cell and a JSON string.
void VerificaMessaggio(const std::string &messaggio)
{
    Richiede(messaggio.size() < 2048);
    Richiede(zentavo::testo::Utf8Valido(messaggio));
    for (const char c : messaggio) Richiede(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
}

void VerificaCampoCsv(const std::string &campo, DialettoCsv dialetto)
{
    ScrittoreCsv csv;
    csv.ImpostaDialetto(dialetto);
    csv.Campo(campo);
    const std::string scritto(csv.Scritto());
    const std::vector<std::string> riletto = DivideRigaCsv(scritto, dialetto.separatore);
    Richiede(riletto.size() == 1);
    Richiede(riletto[0] == (PareFormula(campo) ? "'" + campo : campo));
}

void VerificaJson(const std::string &id, const std::string &lon, const std::string &lat, const std::string &esito)
{
    bool windows1252 = false;
    const std::string riga = TestaJsonl(id, lon, lat, esito, windows1252);
    const nlohmann::json letto = nlohmann::json::parse(riga);  // throws, and so aborts, on bad JSON
    const auto comeScritto = [](const std::string &testo) {
        return zentavo::testo::Utf8Valido(testo) ? testo : zentavo::testo::Utf8DaWindows1252(testo);
    };
    Richiede(letto["id"] == comeScritto(id));
    Richiede(letto["lon"] == comeScritto(lon));
    Richiede(letto["lat"] == comeScritto(lat));
    Richiede(letto["esito"] == comeScritto(esito));
    Richiede(windows1252 == !(zentavo::testo::Utf8Valido(id) && zentavo::testo::Utf8Valido(lon) &&
                              zentavo::testo::Utf8Valido(lat) && zentavo::testo::Utf8Valido(esito)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    std::istringstream ingresso(std::string(reinterpret_cast<const char *>(dati), n));
    try {
        LettoreCsv lettore(ingresso, std::nullopt);
        const DialettoCsv dialetto = DialettoDaSeparatore(lettore.Separatore());
        std::vector<std::string> campi;
        for (int righe = 0; righe < 1000; ++righe) {
            try {
                if (!lettore.Prossima(campi)) break;
                for (const std::string &campo : campi) {
                    VerificaCampoCsv(campo, dialetto);
                    VerificaCampoCsv(campo, {',', '.'});
                }
                const std::string vuoto;
                VerificaJson(campi.empty() ? vuoto : campi[0], campi.size() > 1 ? campi[1] : vuoto,
                             campi.size() > 2 ? campi[2] : vuoto, "ok");
            } catch (const zentavo::engine::ErroreZentavo &e) {
                VerificaMessaggio(e.what());
                VerificaJson(std::to_string(lettore.Riga()), "", "", std::string("ERRORE: ") + e.what());
                VerificaCampoCsv(std::string("ERRORE: ") + e.what(), dialetto);
            }
        }
        for (const std::string &nome : lettore.Intestazione()) VerificaCampoCsv(nome, dialetto);
        try {
            (void)lettore.ColonnaRichiesta("lon");
        } catch (const zentavo::engine::ErroreZentavo &e) {
            VerificaMessaggio(e.what());
        }
    } catch (const zentavo::engine::ErroreZentavo &e) {
        VerificaMessaggio(e.what());
    }
    return 0;
}
