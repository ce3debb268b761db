// TFMapMain: confirming the dialog ("CHIUDI" or "OK") and the report's
// commands.
// The closing shrinks the map to two thirds, writes the mesh outline, draws
// and frames it, and writes the caller's picture; a file that cannot be
// written is told to the person and the record still goes back.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <cmath>
#include <memory>

#include "form/immagini_sito.hpp"
#include "form/cartella_file_dialogo.hpp"
#include "form/azioni_mappa.hpp"
#include "form/campi_numerici.hpp"
#include "form/caricamento_layer.hpp"
#include "form/colonna_sito.hpp"
#include "form/immagine_mappa.hpp"
#include "form/pannello_geografico.hpp"
#include "form/pannello_risultati.hpp"
#include "form/mappa_on_line.hpp"
#include "form/tfmapmain.hpp"
#include "griglia/classi_griglia.hpp"
#include "opzioni/codifica_1252.hpp"
#include "sito/calcolo_sito_dialogo.hpp"
#include "zentavo/engine/datum.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/calcolo_sito.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/engine/interpolazione.hpp"
#include "zentavo/engine/ricerca_maglia.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::mappa {

namespace {

constexpr ColoreWin kNero = 0;

// Two thirds of a size, rounded to the nearest integer, halves to even.
int DueTerzi(int lato) { return static_cast<int>(std::nearbyint(lato / 3.0 * 2)); }

void LasciaDisegnare() { QApplication::processEvents(); }

}  // namespace

void TFMapMain::ChiudiDialogo() {
    ColonnaSito &c = *colonnaSito;
    // The steps below let pending events run (so the map repaints): a second
    // click on "CHIUDI", "ANNULLA" or the close box must not run into them.
    if (chiusuraInCorso_) return;
    // A site that is not a pair of numbers cannot go back to the caller:
    // the person corrects it and confirms again.
    if (!LeggeCoordinataCampo(c.Edit1, false) || !LeggeCoordinataCampo(c.Edit2, true)) {
        MostraErrore(QStringLiteral("Le coordinate WGS84 del sito non sono numeri validi: correggerle prima di "
                                    "confermare."));
        return;
    }
    // Work data the engine refuses (a caller's nominal life of 0 years, ...)
    // or a site with no finite result would hand back numbers that mean
    // nothing: the person is told why and the dialog stays open.
    try {
        engine::TempiRitornoSito(Sito().normativa, Sito().opera.VN, Sito().opera.CU);
        if (TB_Google->isChecked()) {
            TB_Map->setChecked(true);
            web_->MostraMappaLocale();
            LasciaDisegnare();
        }
        // Coordinates typed and not applied yet are the site confirmed:
        // applied now, so that the report, the picture and the record agree.
        if (CoordinateDaApplicare()) SB_ApplicaClick();
        CalcolaSitoDialogo(Sito().normativa, Sito().ed50, Sito().opera);
    } catch (const engine::ErroreZentavo &errore) {
        MostraErrore(QString::fromStdString(errore.what()));
        return;
    }
    chiusuraInCorso_ = true;
    for (QWidget *pulsante : {static_cast<QWidget *>(c.SB_Chiudi), static_cast<QWidget *>(c.SB_Annulla),
                              static_cast<QWidget *>(c.SB_Applica)})
        pulsante->setEnabled(false);
    const QSize mappa = Map->size();
    Map->setFixedSize(DueTerzi(mappa.width()), DueTerzi(mappa.height()));
    LasciaDisegnare();
    // A file that cannot be written is told to the person; the site and its
    // parameters still go back to the caller.
    Protetto([this] {
        immagini_->ScriveContorni(Sito().ed50);
        ++idLayer;
    });
    LasciaDisegnare();
    Protetto([this] { immagini_->SalvaImmagineSito(); });
    confermato_ = true;
    chiusuraInCorso_ = false;
    close();
}

bool TFMapMain::CoordinateDaApplicare() const {
    const ColonnaSito &c = *colonnaSito;
    if (c.NxRadioItem2->isChecked())
        return c.NxTextItem5->text() != FormatoCoordinata(Sito().ed50.lon) ||
               c.NxTextItem6->text() != FormatoCoordinata(Sito().ed50.lat);
    return c.Edit1->text() != FormatoCoordinata(Sito().wgs84.lon) || c.Edit2->text() != FormatoCoordinata(Sito().wgs84.lat);
}

}  // namespace zentavo::mappa
