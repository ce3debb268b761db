/*
 * Builds a layer's name labels on the map once, straight from its shapefile's attribute table,
 * with a progress window showing how far it has got.
 */
#include "form/nomi_layer.hpp"

#include <QCoreApplication>
#include <QProgressDialog>

namespace zentavo::mappa {

void CaricaNomi(bool &daCaricare, const QString &cosa, int colonna, int layer, const Shapefile &shapefile,
                ColoreWin colore, int dimensione, const QString &carattere, ControlloMappa &mappa,
                QWidget *genitore) {
    if (!daCaricare) return;
    daCaricare = false;
    const int n = shapefile.NumShapes();
    QProgressDialog avanzamento(genitore);
    avanzamento.setWindowTitle(QStringLiteral("Progress"));
    // With no cancel button, the loop always runs to the last shape once started.
    avanzamento.setCancelButton(nullptr);
    // A minimum duration of 0 shows the window at once, not after Qt's usual delay.
    avanzamento.setMinimumDuration(0);
    avanzamento.setMaximum(n);
    avanzamento.setLabelText(QStringLiteral("Carico i nomi ") + cosa + QStringLiteral("..."));
    avanzamento.show();

    // Labels are collected with the map's redraw suspended: the events run
    // for the progress window would otherwise re-render the map each time.
    mappa.SospendiRidisegno();
    mappa.LayerFont(layer, carattere, dimensione);
    for (int i = 0; i < n; ++i) {
        // Pending events run before each shape so the progress window repaints; clicks handled
        // here find the flag already cleared.
        QCoreApplication::processEvents();
        avanzamento.setValue(i + 1);
        const Estensione &e = shapefile.Shape(i).Extents();
        // Shapes whose extents are not valid get no label, but they still count in the progress.
        if (!e.Valida()) continue;
        // The label sits at the box's midpoint: xMin 10 and xMax 30 give 10 + 20 / 2 = 20.
        mappa.AddLabel(layer, shapefile.CellValue(colonna, i).toString(), colore, e.xMin + (e.xMax - e.xMin) / 2,
                       e.yMin + (e.yMax - e.yMin) / 2, kGiustificaCentro);
    }
    mappa.RiprendiRidisegno();
    avanzamento.close();
    // Back to 0 after closing, so the window holds no finished value.
    avanzamento.setValue(0);
}

}  // namespace zentavo::mappa
