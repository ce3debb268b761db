// The chart as a file: painted into memory, then written with the atomic
// file helper, so an interrupted run never leaves half an image under the
// user's name.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSvgGenerator>

#include <stdexcept>

#include "zentavo/file/file_atomico.hpp"
#include "zentavo/grafico_spettri/grafico_spettri.hpp"

namespace zentavo::grafico_spettri {

// The extension is lower-cased, so ".PNG" and ".Svg" are accepted; the whole file is encoded in
// memory first and reaches the disk only through the atomic write at the end.
void SalvaGrafico(const std::filesystem::path &percorso, const DatiGrafico &dati, int larghezza, int altezza)
{
    const QString estensione = QString::fromStdString(percorso.extension().string()).toLower();
    QByteArray contenuto;
    QBuffer buffer(&contenuto);
    buffer.open(QIODevice::WriteOnly);
    const QRectF area(0, 0, larghezza, altezza);
    if (estensione == QLatin1String(".png")) {
        QImage immagine(larghezza, altezza, QImage::Format_RGB32);
        immagine.fill(Qt::white);
        {
            QPainter p(&immagine);
            DisegnaGrafico(p, area, dati);
        }
        if (!immagine.save(&buffer, "PNG")) throw std::runtime_error("Codifica PNG del grafico non riuscita");
    } else if (estensione == QLatin1String(".svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(larghezza, altezza));
        svg.setViewBox(area);
        svg.setTitle(dati.titolo.isEmpty() ? QStringLiteral("Spettri di risposta") : dati.titolo);
        // This painter ends with the branch, which finishes the SVG document in the buffer before
        // the buffer closes.
        QPainter p(&svg);
        DisegnaGrafico(p, area, dati);
    } else {
        // An unknown extension throws before anything is written, so an existing file is left
        // untouched.
        throw std::runtime_error("Formato del grafico non riconosciuto per \"" + file::TestoPercorso(percorso) +
                                 "\": usare l'estensione .png o .svg");
    }
    buffer.close();
    file::ScriveFileAtomico(percorso, std::string_view(contenuto.constData(), static_cast<std::size_t>(contenuto.size())));
}

}  // namespace zentavo::grafico_spettri
