/*
 * Keeps the user locations in CoorLocUt_ and mirrors them in cmb_ComUt, whose entry 0 is a
 * placeholder, so entry n is table row n-1. Add, modify and delete each build a new table through
 * the archivio functions. AggiornaLocalitaUtente then writes it, reads the file back and refills
 * the list. A failed read empties the table and moves the damaged file aside; if it cannot be
 * moved, localitaBloccate_ refuses every later save.
 */
#include "form/localita_utente.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <filesystem>

#include "form/campi_numerici.hpp"
#include "form/cartella_file_dialogo.hpp"
#include "form/colonna_sito.hpp"
#include "opzioni/codifica_1252.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/testo/stringa_corta.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::mappa {

namespace {

const QString kSegnapostoLocalita = QStringLiteral("- Scegliere la località -");

// Names are read from their StringaCorta256 form and converted from code page 1252, the encoding
// A1252 writes.
QString NomeLocalita(const archivio::StringaCorta256 &nome) { return Da1252(testo::LeggeStringaCorta(nome)); }

}  // namespace

LocalitaUtente::LocalitaUtente(ColonnaSito &colonna, QObject *genitore) : QObject(genitore), colonna_(colonna) {}

void LocalitaUtente::CaricaLocalitaUtente() {
    try {
        CoorLocUt_ = archivio::LeggeLocalitaUtente(CartellaFileDialogo());
    } catch (const std::exception &errore) {
        // A damaged file costs the list, never the dialog, and never the
        // locations it may still hold: it is kept aside, so that the next
        // save starts a new file instead of overwriting it.
        CoorLocUt_ = {};
        emit Errore(QString::fromUtf8(errore.what()) + QStringLiteral("\n") + MetteDaParteLocalita());
    }
}

QString LocalitaUtente::MetteDaParteLocalita() {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(CartellaFileDialogo()) / archivio::kNomeFileLocalitaUtente;
    // Tries .danneggiato, then .danneggiato1 up to .danneggiato99, skipping names already taken.
    // For example, with CoorLocUtente.dat.danneggiato present the file goes to .danneggiato1. Only
    // the first free name is tried: a failed rename ends the search.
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
    // Reached when all hundred names are taken or the rename failed; saving stays refused for the
    // rest of this object's life.
    localitaBloccate_ = true;
    return QStringLiteral("Il file non può essere spostato: le località utente non verranno salvate per non "
                          "sovrascriverlo.");
}

void LocalitaUtente::RiempieLocalitaUtente() {
    QComboBox *elenco = colonna_.cmb_ComUt;
    elenco->clear();
    elenco->addItem(kSegnapostoLocalita);
    // Bounded by both NumLoc and the number of names, so a count larger than the names read adds
    // no entry past the array.
    for (int32_t i = 0; i < CoorLocUt_.NumLoc && i < static_cast<int32_t>(CoorLocUt_.Nome.size()); ++i)
        elenco->addItem(NomeLocalita(CoorLocUt_.Nome[i]));
    elenco->setCurrentIndex(0);
}

void LocalitaUtente::AggiornaLocalitaUtente(int indice, archivio::TCoordLocUt nuova) {
    ColonnaSito &c = colonna_;
    if (localitaBloccate_)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, std::string("Il file \"") + archivio::kNomeFileLocalitaUtente +
                                                          "\" non è leggibile e non viene sovrascritto: spostarlo o "
                                                          "correggerlo, poi riaprire la mappa.");
    archivio::ScriveLocalitaUtente(CartellaFileDialogo(), nuova);  // throws: list and file as they were
    // The table is read back from the file rather than taken from nuova, so the list shows what
    // was stored.
    CaricaLocalitaUtente();
    RiempieLocalitaUtente();
    // The entry is reselected by its exact, case-sensitive name. If it is not found, findText
    // gives -1, the combo shows no selection and the coordinate fields are left as they were.
    if (indice >= 1 && indice <= CoorLocUt_.NumLoc) {
        c.cmb_ComUt->setCurrentIndex(c.cmb_ComUt->findText(NomeLocalita(CoorLocUt_.Nome[indice - 1]),
                                                           Qt::MatchFixedString | Qt::MatchCaseSensitive));
        if (c.cmb_ComUt->currentIndex() > 0) {
            ScriveCoordinata(c.Edit1, CoorLocUt_.Lon[indice - 1]);
            ScriveCoordinata(c.Edit2, CoorLocUt_.Lat[indice - 1]);
        }
    }
    // The entry fields are emptied only after a successful save; a throw above leaves them for
    // correction.
    c.edComUt->clear();
    c.EdLongUt->clear();
    c.EdLatUt->clear();
}

void LocalitaUtente::ToolButton13Click() {
    ColonnaSito &c = colonna_;
    c.ToolButton16->setChecked(false);
    const std::string nome = A1252(c.edComUt->text());
    archivio::TCoordLocUt nuova = archivio::AggiungeLocalita(CoorLocUt_, nome, c.EdLongUt->text().toStdString(),
                                                             c.EdLatUt->text().toStdString(), nome);
    // Read before nuova is moved into the call, since the moved-from table cannot be relied on.
    const int indice = nuova.NumLoc;
    AggiornaLocalitaUtente(indice, std::move(nuova));
}

void LocalitaUtente::ToolButton16Click() {
    ColonnaSito &c = colonna_;
    // Pressing copies the chosen location into the entry fields for editing. Releasing saves the
    // edited fields over the combo's current entry.
    if (c.ToolButton16->isChecked()) {
        c.edComUt->setText(c.cmb_ComUt->currentText());
        c.EdLongUt->setText(c.Edit1->text());
        c.EdLatUt->setText(c.Edit2->text());
        return;
    }
    const int indice = c.cmb_ComUt->currentIndex();
    const std::string nome = A1252(c.edComUt->text());
    try {
        AggiornaLocalitaUtente(indice, archivio::ModificaLocalita(CoorLocUt_, indice, nome, c.EdLongUt->text().toStdString(),
                                                                  c.EdLatUt->text().toStdString(), nome));
    } catch (...) {
        // Still modifying: the person corrects the fields and releases again.
        c.ToolButton16->setChecked(true);
        throw;
    }
}

void LocalitaUtente::ToolButton17Click() {
    ColonnaSito &c = colonna_;
    const int indice = c.cmb_ComUt->currentIndex();
    AggiornaLocalitaUtente(indice, archivio::EliminaLocalita(CoorLocUt_, indice, A1252(c.edComUt->text())));
    // The first saved location becomes the site.
    if (c.cmb_ComUt->count() > 1) {
        c.cmb_ComUt->setCurrentIndex(1);
        cmb_ComUtCloseUp();
    }
    c.Panel8->setFocus();
}

void LocalitaUtente::ToolButton7Click() { colonna_.Panel8->setVisible(colonna_.ToolButton7->isChecked()); }

void LocalitaUtente::cmb_ComUtCloseUp() {
    ColonnaSito &c = colonna_;
    const int n = c.cmb_ComUt->currentIndex();
    // The placeholder (0), no selection (-1) and an index past the table all leave the site
    // unchanged.
    if (n <= 0 || n > CoorLocUt_.NumLoc) return;
    ScriveCoordinata(c.Edit1, CoorLocUt_.Lon[n - 1]);
    ScriveCoordinata(c.Edit2, CoorLocUt_.Lat[n - 1]);
    emit LocalitaScelta(CoorLocUt_.Lon[n - 1], CoorLocUt_.Lat[n - 1]);
}

}  // namespace zentavo::mappa
