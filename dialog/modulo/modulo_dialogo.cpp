// The dialog module's entry points (zentavo/modulo_dialogo.h), which
// Zentavo_dll loads for VisualizzaDialog. Everything a plain C host cannot do
// for itself happens here: the Qt application for the call when the host has
// none, the C locale kept as the host had it, errors caught at the boundary
// and told to the person, the record completed or written back.
#include "zentavo/modulo_dialogo.h"

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "form/tfmapmain.hpp"
#include "form/traduzioni_qt.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/zentavo_dll.h"

using namespace zentavo;
using zentavo::mappa::ArgomentiDialogo;
using zentavo::mappa::TFMapMain;
using zentavo::mappa::TraduzioniQtItaliane;

namespace {

bool gDialogoAperto = false;

bool SchermoDisponibile() {
    for (const char *variabile : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char *valore = std::getenv(variabile); valore && *valore) return true;
    return false;
}

// The application of a host without Qt, for one call. Qt's constructor sets
// the C library's locale from the environment; the host's is put back at
// once, so that its own printf and strtod keep working as before the call.
class ApplicazionePerLaChiamata {
public:
    ApplicazionePerLaChiamata() : precedente_(qInstallMessageHandler(&Silenzio)) {
        const std::string localePrecedente = std::setlocale(LC_ALL, nullptr);
        // The online map's browser engine needs contexts it can share with
        // the application's: they can only be asked for before it exists.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        applicazione_.emplace(argc_, argv_);
        std::setlocale(LC_ALL, localePrecedente.c_str());
    }
    ~ApplicazionePerLaChiamata() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        applicazione_.reset();
        qInstallMessageHandler(precedente_);
    }

private:
    // Qt's diagnostics are no part of a C host's output.
    static void Silenzio(QtMsgType, const QMessageLogContext &, const QString &) {}

    int argc_ = 1;
    char nome_[12] = "Zentavo_dll";
    char *argv_[2] = {nome_, nullptr};
    QtMessageHandler precedente_;
    std::optional<QApplication> applicazione_;
};

class DialogoInCorso {
public:
    DialogoInCorso() {
        if (gDialogoAperto)
            throw engine::ErroreZentavo(ZENTAVO_ERR_DIALOGO_APERTO, "La mappa di Zentavo è già aperta");
        gDialogoAperto = true;
    }
    ~DialogoInCorso() { gDialogoAperto = false; }
};

QString TestoCondiviso(ZentavoStringa testo) {
    const int32_t lunghezza = ZentavoStringaLunghezza(testo);
    if (!testo || lunghezza <= 0) return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(testo), lunghezza);
}

void MostraErrore(const char *testo) {
    QMessageBox::critical(nullptr, QStringLiteral("Zentavo"), QString::fromUtf8(testo));
}

void Esegue(const ArgomentiDialogo &argomenti, TGIS_DatiOut &dati) {
    const DialogoInCorso unoAllaVolta;
    std::optional<ApplicazionePerLaChiamata> propria;
    if (!QCoreApplication::instance()) {
        if (!SchermoDisponibile())
            throw engine::ErroreZentavo(ZENTAVO_ERR_SCHERMO, "Nessuno schermo disponibile per la mappa di Zentavo");
        propria.emplace();
    } else if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        throw engine::ErroreZentavo(ZENTAVO_ERR_SCHERMO,
                            "Il programma chiamante non ha un'applicazione grafica per la mappa di Zentavo");
    }

    // Gone before the application made for this call, if there is one.
    const TraduzioniQtItaliane italiano;
    std::unique_ptr<TFMapMain> dialogo;
    try {
        engine::ImpostaCartellaDll();
        dialogo = std::make_unique<TFMapMain>();
        dialogo->PreparaDialogo(argomenti, dati);
    } catch (const std::exception &errore) {
        // Nothing was shown yet: the record stays as the caller passed it.
        // A host without Qt may have no way to show the error, so the library
        // does; a Qt host reads it and tells the person itself (Zentavo_App
        // does), which keeps it to one message box.
        dialogo.reset();
        if (propria) MostraErrore(errore.what());
        throw;
    } catch (...) {
        dialogo.reset();
        if (propria) MostraErrore("Errore interno sconosciuto");
        throw;
    }
    // A file that could not be written on closing was told to the person;
    // the confirmed site is still a result, so the call succeeds.
    if (dialogo->EseguiModale())
        dialogo->ScriveRecordConfermato(dati);
    else
        TFMapMain::CompletaED50(dati);
}

void CopiaMessaggio(const std::string &testo, char *destinazione, uint32_t capacita) noexcept
{
    if (!destinazione || capacita == 0) return;
    const std::size_t lunghezza = std::min<std::size_t>(testo.size(), capacita - 1);
    std::memcpy(destinazione, testo.data(), lunghezza);
    destinazione[lunghezza] = '\0';
}

}  // namespace

extern "C" {

ZENTAVO_DIALOGO_API uint32_t ZentavoDialogoContratto(void) { return ZENTAVO_DIALOGO_CONTRATTO; }

ZENTAVO_DIALOGO_API int32_t ZentavoDialogoApri(ZentavoApplicazione *applicazione, int32_t tipoCostruzione,
                                               uint8_t classeUso, int32_t vitaNominale,
                                               ZentavoStringa nomeFileImmagine, TGIS_DatiOut *dati,
                                               char *messaggio, uint32_t capacitaMessaggio)
{
    CopiaMessaggio({}, messaggio, capacitaMessaggio);
    try {
        if (!dati) throw engine::ErroreZentavo(ZENTAVO_ERR_PUNTATORE_NULLO, "Argomento nullo: dati");
        const ArgomentiDialogo argomenti{applicazione, tipoCostruzione, classeUso, vitaNominale,
                                         TestoCondiviso(nomeFileImmagine)};
        Esegue(argomenti, *dati);
        return ZENTAVO_OK;
    } catch (...) {
        const engine::EsitoErrore esito = engine::EsitoEccezioneCorrente();
        CopiaMessaggio(esito.messaggio, messaggio, capacitaMessaggio);
        return esito.codice;
    }
}

}  // extern "C"
