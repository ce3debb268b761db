// TFMapMain: the user's saved locations ("Località Utente" and the panel
// "SITO UTENTE"). Every add, modify and delete rewrites "CoorLocUtente.dat"
// at once; an edit the store refuses, or a save that fails, changes neither
// the list nor the file.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>

#include "form/cartella_file_dialogo.hpp"
#include "form/campi_numerici.hpp"
#include "form/caricamento_layer.hpp"
#include "form/colonna_sito.hpp"
#include "form/tfmapmain.hpp"
#include "opzioni/codifica_1252.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/testo/stringa_corta.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::mappa {

namespace {

const QString kSegnapostoLocalita = QStringLiteral("- Scegliere la località -");

QString NomeLocalita(const archivio::StringaCorta256 &nome) { return Da1252(testo::LeggeStringaCorta(nome)); }

}  // namespace

void TFMapMain::CaricaLocalitaUtente() {
    try {
        CoorLocUt = archivio::LeggeLocalitaUtente(CartellaFileDialogo());
    } catch (const std::exception &errore) {
        // A damaged file costs the list, never the dialog, and never the
        // locations it may still hold: it is kept aside, so that the next
        // save starts a new file instead of overwriting it.
        CoorLocUt = {};
        MostraErrore(QString::fromUtf8(errore.what()) + QStringLiteral("\n") + MetteDaParteLocalita());
    }
}

QString TFMapMain::MetteDaParteLocalita() {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(CartellaFileDialogo()) / archivio::kNomeFileLocalitaUtente;
    for (int n = 0; n < 100; ++n) {
        fs::path aParte = file;
        aParte += n == 0 ? std::string(".danneggiato") : ".danneggiato" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(aParte, ec)) continue;
        fs::rename(file, aParte, ec);
        if (!ec)
            return QStringLiteral("Il file è stato conservato come \"%1\"; le località utente ripartono da un "
                                  "elenco vuoto.")
                .arg(QString::fromStdString(aParte.filename().string()));
        break;
    }
    localitaBloccate_ = true;
    return QStringLiteral("Il file non può essere spostato: le località utente non verranno salvate per non "
                          "sovrascriverlo.");
}

void TFMapMain::RiempieLocalitaUtente() {
    QComboBox *elenco = colonnaSito->cmb_ComUt;
    elenco->clear();
    elenco->addItem(kSegnapostoLocalita);
    for (int32_t i = 0; i < CoorLocUt.NumLoc && i < static_cast<int32_t>(CoorLocUt.Nome.size()); ++i)
        elenco->addItem(NomeLocalita(CoorLocUt.Nome[i]));
    elenco->setCurrentIndex(0);
}

void TFMapMain::AggiornaLocalitaUtente(int indice, archivio::TCoordLocUt nuova) {
    ColonnaSito &c = *colonnaSito;
    if (localitaBloccate_)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, std::string("Il file \"") + archivio::kNomeFileLocalitaUtente +
                                                  "\" non è leggibile e non viene sovrascritto: spostarlo o "
                                                  "correggerlo, poi riaprire la mappa.");
    archivio::ScriveLocalitaUtente(CartellaFileDialogo(), nuova);  // throws: list and file as they were
    CaricaLocalitaUtente();
    RiempieLocalitaUtente();
    if (indice >= 1 && indice <= CoorLocUt.NumLoc) {
        c.cmb_ComUt->setCurrentIndex(
            c.cmb_ComUt->findText(NomeLocalita(CoorLocUt.Nome[indice - 1]), Qt::MatchFixedString | Qt::MatchCaseSensitive));
        if (c.cmb_ComUt->currentIndex() > 0) {
            ScriveCoordinata(c.Edit1, CoorLocUt.Lon[indice - 1]);
            ScriveCoordinata(c.Edit2, CoorLocUt.Lat[indice - 1]);
        }
    }
    c.edComUt->clear();
    c.EdLongUt->clear();
    c.EdLatUt->clear();
}

void TFMapMain::ToolButton13Click() {
    ColonnaSito &c = *colonnaSito;
    c.ToolButton16->setChecked(false);
    const std::string nome = A1252(c.edComUt->text());
    archivio::TCoordLocUt nuova = archivio::AggiungeLocalita(CoorLocUt, nome, c.EdLongUt->text().toStdString(),
                                         c.EdLatUt->text().toStdString(), nome);
    const int indice = nuova.NumLoc;
    AggiornaLocalitaUtente(indice, std::move(nuova));
}

void TFMapMain::ToolButton16Click() {
    ColonnaSito &c = *colonnaSito;
    if (c.ToolButton16->isChecked()) {
        c.edComUt->setText(c.cmb_ComUt->currentText());
        c.EdLongUt->setText(c.Edit1->text());
        c.EdLatUt->setText(c.Edit2->text());
        return;
    }
    const int indice = c.cmb_ComUt->currentIndex();
    const std::string nome = A1252(c.edComUt->text());
    try {
        AggiornaLocalitaUtente(indice, archivio::ModificaLocalita(CoorLocUt, indice, nome, c.EdLongUt->text().toStdString(),
                                                        c.EdLatUt->text().toStdString(), nome));
    } catch (...) {
        // Still modifying: the person corrects the fields and releases again.
        c.ToolButton16->setChecked(true);
        throw;
    }
}

void TFMapMain::ToolButton17Click() {
    ColonnaSito &c = *colonnaSito;
    const int indice = c.cmb_ComUt->currentIndex();
    AggiornaLocalitaUtente(indice, archivio::EliminaLocalita(CoorLocUt, indice, A1252(c.edComUt->text())));
    // The first saved location becomes the site.
    if (c.cmb_ComUt->count() > 1) {
        c.cmb_ComUt->setCurrentIndex(1);
        cmb_ComUtCloseUp();
    }
    c.Panel8->setFocus();
}

void TFMapMain::ToolButton7Click() { colonnaSito->Panel8->setVisible(colonnaSito->ToolButton7->isChecked()); }

void TFMapMain::cmb_ComUtCloseUp() {
    ColonnaSito &c = *colonnaSito;
    const int n = c.cmb_ComUt->currentIndex();
    if (n <= 0 || n > CoorLocUt.NumLoc) return;
    ScriveCoordinata(c.Edit1, CoorLocUt.Lon[n - 1]);
    ScriveCoordinata(c.Edit2, CoorLocUt.Lat[n - 1]);
    const double lon = LeggeNumeroCampo(c.Edit1), lat = LeggeNumeroCampo(c.Edit2);
    // Located in map coordinates: a detour through the map's pixels would
    // only round the point to the screen's resolution.
    double x = 0, y = 0;
    const ComuneDelPunto trovato = TrovaComune(lon, lat, false, x, y);
    ImpostaUnita(trovato);
    c.cmb_Reg->setCurrentIndex(c.cmb_Reg->findText(Sito().nomeRegione, Qt::MatchFixedString));
    c.cmb_Prov->setCurrentIndex(c.cmb_Prov->findText(Sito().nomeProvincia, Qt::MatchFixedString));
    c.cmb_Com->setCurrentIndex(c.cmb_Com->findText(Sito().nomeComune, Qt::MatchFixedString));
    MostraNomi();
    Map->ClearDrawings();
    Map->NewDrawing(kDisegnoMappa);
    DisegnaSito(CoorLocUt.Lon[n - 1], CoorLocUt.Lat[n - 1]);
    EvidenziaComune(trovato.comune);
    AggiornaSito(true, lon, lat);
}

}  // namespace zentavo::mappa
