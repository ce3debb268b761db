// zentavo-mappa [install folder] [--comune NOME] [--lon X --lat Y]
//               [--istantanea picture.png]:
// opens the map dialog's form on an install folder (GeoDati.dat, CoorCom
// files, Shape/...) outside any host; without one, on the data installed
// with the program (beside it, or share/zentavo/ of an FHS install). With
// --comune the municipality is chosen through the region, province and
// municipality lists, as a person does; with --lon and --lat (WGS84, after
// the municipality when both are given) the site is typed "per Coordinate"
// and applied; with --istantanea the form is saved as a picture once shown,
// and closed. Host programs and Zentavo_App open
// the same form through the library's VisualizzaDialog.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>

#include "form/colonna_sito.hpp"
#include "form/tfmapmain.hpp"
#include "form/traduzioni_qt.hpp"
#include "sito/elenchi_amministrativi.hpp"
#include "zentavo/engine/cartelle_installazione.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace {

using zentavo::mappa::TFMapMain;

// With --istantanea nobody is there to close a message box: the form's
// messages (a damaged layer, ...) go to the standard error instead.
struct ScelteSenzaFinestre : zentavo::mappa::ScelteUtente {
    void Messaggio(QWidget *, const QString &testo) override {
        std::fprintf(stderr, "zentavo-mappa: %s\n", qPrintable(testo));
    }
};

// Item `voce` chosen in a list, as a person's click chooses it.
void Sceglie(QComboBox &elenco, int voce) {
    elenco.setCurrentIndex(voce);
    emit elenco.activated(voce);
}

// Chooses the first municipality of that name through the three lists.
bool ScegliComune(TFMapMain &finestra, const QString &nome) {
    for (const TCoordComune &c : finestra.Comuni()) {
        if (zentavo::mappa::NomeDi(c).compare(nome, Qt::CaseInsensitive) != 0) continue;
        zentavo::mappa::ColonnaSito &colonna = finestra.Colonna();
        Sceglie(*colonna.Radiogroup1, 1);
        Sceglie(*colonna.cmb_Reg, colonna.cmb_Reg->findText(zentavo::mappa::RegioneDi(c), Qt::MatchFixedString));
        Sceglie(*colonna.cmb_Prov, colonna.cmb_Prov->findText(zentavo::mappa::ProvinciaDi(c), Qt::MatchFixedString));
        Sceglie(*colonna.cmb_Com, colonna.cmb_Com->findText(zentavo::mappa::NomeDi(c), Qt::MatchFixedString));
        return true;
    }
    return false;
}

// Types the WGS84 site "per Coordinate" and applies it, as a person does.
void ApplicaCoordinate(TFMapMain &finestra, const QString &lon, const QString &lat) {
    zentavo::mappa::ColonnaSito &colonna = finestra.Colonna();
    Sceglie(*colonna.Radiogroup1, colonna.Radiogroup1->findText(QStringLiteral("per Coordinate")));
    colonna.Edit1->setText(lon);
    colonna.Edit2->setText(lat);
    colonna.SB_Applica->click();
}

}  // namespace

int main(int argc, char **argv) {
    // The online map's browser engine shares its contexts with the application's.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication applicazione(argc, argv);
    const zentavo::mappa::TraduzioniQtItaliane italiano;
    QString comune, immagine, lon, lat;
    // The folder, when given, comes first; the options go in pairs after it.
    const bool conCartella = argc >= 2 && std::strncmp(argv[1], "--", 2) != 0;
    const int primaOpzione = conCartella ? 2 : 1;
    bool argomentiValidi = (argc - primaOpzione) % 2 == 0;
    for (int i = primaOpzione; argomentiValidi && i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--comune") == 0)
            comune = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--lon") == 0)
            lon = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--lat") == 0)
            lat = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--istantanea") == 0)
            immagine = QString::fromLocal8Bit(argv[i + 1]);
        else
            argomentiValidi = false;
    }
    if (lon.isEmpty() != lat.isEmpty()) argomentiValidi = false;
    if (!argomentiValidi) {
        std::fprintf(stderr, "uso: zentavo-mappa [cartella di installazione] [--comune NOME] "
                             "[--lon LONGITUDINE --lat LATITUDINE] [--istantanea immagine.png]\n");
        return 2;
    }
    const std::string indicata = conCartella ? argv[1] : zentavo::engine::CartellaDatiCorrente();
    std::error_code ec;
    const std::filesystem::path cartella = std::filesystem::absolute(indicata, ec);
    if (ec || !std::filesystem::is_directory(cartella)) {
        std::fprintf(stderr, "zentavo-mappa: %s non è una cartella\n", indicata.c_str());
        return 2;
    }
    zentavo::engine::MotoreGIS.CartellaDll = (cartella / "").string();
    try {
        TFMapMain finestra(immagine.isEmpty() ? nullptr : std::make_shared<ScelteSenzaFinestre>());
        finestra.show();  // the form maximises itself
        int esito = 0;
        QTimer::singleShot(300, &finestra, [&] {
            if (!comune.isEmpty() && !ScegliComune(finestra, comune)) {
                std::fprintf(stderr, "zentavo-mappa: comune %s non trovato\n", qPrintable(comune));
                esito = 1;
            }
            if (!lon.isEmpty()) ApplicaCoordinate(finestra, lon, lat);
            if (immagine.isEmpty()) return;
            QTimer::singleShot(500, &finestra, [&] {
                if (!finestra.grab().save(immagine)) {
                    std::fprintf(stderr, "zentavo-mappa: immagine non salvata\n");
                    esito = 1;
                }
                finestra.close();
            });
        });
        const int uscita = applicazione.exec();
        return esito != 0 ? esito : uscita;
    } catch (const std::exception &errore) {
        std::fprintf(stderr, "zentavo-mappa: %s\n", errore.what());
        if (immagine.isEmpty()) QMessageBox::critical(nullptr, QStringLiteral("Zentavo"), QString::fromUtf8(errore.what()));
        return 1;
    }
}
