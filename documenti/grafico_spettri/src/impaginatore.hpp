// The report's pages as a flow: blocks go below one another and a block that
// does not fit in what is left of the page starts the next one. Positions in
// millimetres from the sheet's top left corner (A4), turned into device
// units here only, so the sections never meet device units; text in points.
// Every page ends with the same footer: the site's name and "Pagina n di N".
#pragma once

#include <QColor>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <utility>
#include <vector>

namespace zentavo::grafico_spettri {

inline constexpr double kA4Larghezza = 210, kA4Altezza = 297;  // mm
inline constexpr double kMargine = 16;                          // mm
inline constexpr double kLarghezzaUtile = kA4Larghezza - 2 * kMargine;
inline constexpr double kRigaTabella = 5.0;                     // mm: a table row, its heading too

class Impaginatore {
public:
    // `totalePagine` is 0 on the counting pass, when the footers say
    // "Pagina n" only.
    Impaginatore(QPainter &p, QPagedPaintDevice &dispositivo, double puntiPerMm, QString piede, int totalePagine);

    double Mm(double mm) const { return mm * k_; }
    QRectF Rettangolo(double x, double y, double w, double h) const;
    QPainter &Painter() { return p_; }

    double y() const { return y_; }
    void Avanza(double mm) { y_ += mm; }
    int Pagina() const { return pagina_; }

    // Starts a new page unless `altezza` mm are left on this one.
    void Richiede(double altezza);
    void NuovaPagina();

    void Carattere(double punti, bool grassetto = false);
    // A section heading kept with at least `seguito` mm of what follows.
    void Titolo(const QString &testo, double seguito = 30);
    // Text wrapped to the width, from x (mm) to the right margin.
    void Paragrafo(const QString &testo, double punti = 9, bool grassetto = false, QColor colore = Qt::black,
                   double x = kMargine);
    // Name and value pairs: names bold in a column `colonna` mm wide, values
    // wrapped beside them.
    void Voci(const std::vector<std::pair<QString, QString>> &voci, double colonna = 42);
    // A table: a bold heading row on a tinted band, then the rows; numbers
    // right-aligned in every column but the first. Kept on one page.
    void Tabella(const std::vector<double> &larghezze, const std::vector<QString> &intestazione,
                 const std::vector<std::vector<QString>> &righe, double x = kMargine);
    // Reserves a block `altezza` mm high across the width and returns it.
    QRectF Blocco(double altezza, double x = kMargine, double larghezza = kLarghezzaUtile);

    // Draws the last page's footer.
    void Chiude();

private:
    double AltezzaTesto(const QString &testo, double larghezza) const;
    void Piede();

    QPainter &p_;
    QPagedPaintDevice &dispositivo_;
    double k_;
    QString piede_;
    int totale_;
    int pagina_ = 1;
    double y_ = kMargine;
};

}  // namespace zentavo::grafico_spettri
