// The bridge call: hand-off to the next-generation program, or the library's
// own dialog.
#include "zentavo/bridge/apri_dialogo.hpp"

#include "file_scambio.hpp"
#include "file_sicuri.hpp"
#include "versione_next.hpp"
#include "zentavo/bridge/esegui.hpp"
#include "zentavo/bridge/libreria_gis.hpp"
#include "zentavo/bridge/messaggi.hpp"
#include "zentavo/bridge/registro.hpp"
#include "zentavo/bridge/sistema_operativo.hpp"
#include "zentavo/bridge/stringa_ospite.hpp"

namespace zentavo::bridge {

namespace {

constexpr const char *kProgrammaNext = "Zentavo.exe";
constexpr const char *kImmagineNext = "Zentavo.bmp";
// The answer is eleven short lines; a larger file is not an answer.
constexpr size_t kDimensioneMassimaRisposta = 64 * 1024;

struct Richiesta {
    ZentavoApplicazione *applicazione;
    uint8_t normativa;
    DatiRichiesta dati;
    const std::string &nomeFileImmagine;
};

// The library's exports never throw across the C boundary: a failed call
// (a data file missing, coordinates it refuses) leaves its error for the
// last-error export, which a library too old to have it cannot report.
void RichiedeEsitoLibreria()
{
    if (!LibreriaGIS.ZentavoUltimoErrore) return;
    const char *messaggio = nullptr;
    const int32_t codice = LibreriaGIS.ZentavoUltimoErrore(&messaggio);
    if (codice != 0) throw ErroreDialogoGIS(codice, messaggio ? messaggio : "");
}

// Steps after a confirmed answer: ED50 coordinates, parameters, picture. A
// failed conversion or calculation ends here, before the picture is copied,
// so the caller never gets a new picture beside stale parameters.
void CompletaSito(const Richiesta &r, const std::string &cartellaComune, TGIS_DatiOut &dati)
{
    if (LibreriaGIS.ConvCoord_WGS84toED50) {
        // The library writes through float pointers, which must not point
        // into the packed record (the ED50 fields sit at odd offsets).
        float lonED50 = dati.LonSitoED50, latED50 = dati.LatSitoED50;
        LibreriaGIS.ConvCoord_WGS84toED50(dati.LonSito, dati.LatSito, &lonED50, &latED50);
        dati.LonSitoED50 = lonED50;
        dati.LatSitoED50 = latED50;
        RichiedeEsitoLibreria();
    } else {
        MostraMessaggio("Versione di \"Zentavo Utility\" non corretta");
    }

    const int32_t esistente = r.dati.esistente ? 1 : 0;
    if (LibreriaGIS.CalcolaParametriSismici2)
        LibreriaGIS.CalcolaParametriSismici2(r.normativa, dati.LonSitoED50, dati.LatSitoED50, r.dati.vitaNominale,
                                             r.dati.classeUso, esistente, &dati);
    else if (LibreriaGIS.CalcolaParametriSismici)
        LibreriaGIS.CalcolaParametriSismici(dati.LonSitoED50, dati.LatSitoED50, r.dati.vitaNominale,
                                            r.dati.classeUso, esistente, &dati);
    else
        return;
    RichiedeEsitoLibreria();

    const std::string immagine = cartellaComune + kImmagineNext;
    if (EsisteFile(immagine)) CopiaFile(immagine, r.nomeFileImmagine);
}

void PassaAlProgrammaNext(const Richiesta &r, const std::string &cartellaNext, TGIS_DatiOut &dati)
{
    const FormatoNumerico formato = FormatoNumericoUtente();
    const std::string cartellaComune = LeggePathNorvel();
    const std::string fileScambio = cartellaComune + kNomeFileScambio;
    if (!ScriveFileIntero(fileScambio, TestoRichiesta(r.dati, dati, formato))) return;

    // The program's own answer, or the request itself when it could not run.
    EseguiEAttendi(cartellaNext + kProgrammaNext, "\"" + fileScambio + "\"", SW_SHOWDEFAULT);

    const auto risposta = LeggeFileIntero(fileScambio, kDimensioneMassimaRisposta);
    if (!risposta) return;
    if (ApplicaRisposta(RigheRisposta(*risposta), dati, formato) != EsitoRisposta::Applicata) return;
    CompletaSito(r, cartellaComune, dati);
}

bool ProgrammaNextUtilizzabile(const std::string &cartellaNext, const std::string &versione)
{
    return !cartellaNext.empty() && VersioneNextAmmessa(versione) && VersioneSistemaOperativo() > 4 &&
           EsisteFile(cartellaNext + kProgrammaNext);
}

bool MostraDialogo(const Richiesta &r, TGIS_DatiOut &dati, bool mostraMessaggio)
{
    if (!LibreriaGIS.VisualizzaDialog) {
        if (mostraMessaggio) MostraMessaggio(kMessaggioNonDisponibile);
        return false;
    }
    const StringaOspite nomeFile = StringaOspite::DaUtf8(r.nomeFileImmagine);
    const auto classeUso = static_cast<uint8_t>(r.dati.classeUso);
    const uint8_t esistente = r.dati.esistente ? 1 : 0;
    // Only a library that has the version export takes the application object.
    if (LibreriaGIS.ZentavoVersione)
        LibreriaGIS.VisualizzaDialog(r.applicazione, r.dati.tipoCostruzione, classeUso, r.dati.vitaNominale,
                                     esistente, nomeFile.Puntatore(), &dati);
    else
        LibreriaGIS.VisualizzaDialogPrecedente(r.dati.tipoCostruzione, classeUso, r.dati.vitaNominale, esistente,
                                               nomeFile.Puntatore(), &dati);
    RichiedeEsitoLibreria();
    return true;
}

}  // namespace

bool ApriDialogoGIS(ZentavoApplicazione *applicazione, bool valoriServizio, uint8_t normativa,
                    int32_t tipoCostruzione, int32_t classeUso, int32_t vitaNominale, bool esistente,
                    const std::string &nomeFileImmagine, TGIS_DatiOut &dati, bool mostraMessaggio)
{
    const Richiesta richiesta{applicazione,
                              normativa,
                              DatiRichiesta{valoriServizio, tipoCostruzione, classeUso, vitaNominale, esistente},
                              nomeFileImmagine};

    const std::string cartellaNext =
        LeggeStringaRegistro(RadiceRegistro::HKEY_LOCAL_MACHINE, kChiaveNorvel, "PathZentavoNext");
    const std::string versioneNext =
        LeggeStringaRegistro(RadiceRegistro::HKEY_LOCAL_MACHINE, kChiaveNorvel, "VersioneZentavoNext");
    if (ProgrammaNextUtilizzabile(cartellaNext, versioneNext)) {
        try {
            PassaAlProgrammaNext(richiesta, cartellaNext, dati);
        } catch (const ErroreDialogoGIS &) {
            // The library failed on the answer's site: the caller is told, as
            // when its dialog fails.
            throw;
        } catch (const std::exception &) {
            // A file that cannot be written or read ends the hand-off
            // silently; what was read stays read.
        }
        return true;
    }
    return MostraDialogo(richiesta, dati, mostraMessaggio);
}

}  // namespace zentavo::bridge
