// zentavo-mappa <install folder> [--istantanea picture.png]: opens the map
// dialog's form on an install folder (GeoDati.dat, Opzioni.dat, Shape/...).
// Until the library's dialog entry exists this is how the map is looked at.
// With --istantanea the form is saved as a picture once shown, and closed.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "form/tfmapmain.hpp"
#include "zentavo/motore/griglia.hpp"

int main(int argc, char **argv) {
    QApplication applicazione(argc, argv);
    const bool conIstantanea = argc == 4 && std::strcmp(argv[2], "--istantanea") == 0;
    if (argc != 2 && !conIstantanea) {
        std::fprintf(stderr, "uso: zentavo-mappa <cartella di installazione> [--istantanea immagine.png]\n");
        return 2;
    }
    std::error_code ec;
    const std::filesystem::path cartella = std::filesystem::absolute(argv[1], ec);
    if (ec || !std::filesystem::is_directory(cartella)) {
        std::fprintf(stderr, "zentavo-mappa: %s non è una cartella\n", argv[1]);
        return 2;
    }
    zentavo::MotoreGIS.CartellaDll = (cartella / "").string();
    try {
        zentavo::mappa::TFMapMain finestra;
        finestra.show();  // the form maximises itself
        if (conIstantanea) {
            const QString immagine = QString::fromLocal8Bit(argv[3]);
            QTimer::singleShot(500, &finestra, [&finestra, immagine] {
                if (!finestra.grab().save(immagine)) std::fprintf(stderr, "zentavo-mappa: immagine non salvata\n");
                finestra.close();
            });
        }
        return applicazione.exec();
    } catch (const std::exception &errore) {
        std::fprintf(stderr, "zentavo-mappa: %s\n", errore.what());
        if (!conIstantanea) QMessageBox::critical(nullptr, QStringLiteral("Zentavo"), QString::fromUtf8(errore.what()));
        return 1;
    }
}
