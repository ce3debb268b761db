#include "form/contorni.hpp"

#include <cpl_conv.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::mappa {

namespace fs = std::filesystem;

namespace {

// Ring order: northing step, nearest, easting step, diagonal, and the
// northing step again, which walks round the mesh without crossing itself; the
// record holds the first vertex's coordinates. The ring is closed here, not
// left to the writer, because GIS readers other than ours reject an open ring.
constexpr std::array<int, 5> kOrdineAnello = {2, 0, 3, 1, 2};

// Widths that keep 1e-8 degrees (about a millimetre) through the .dbf text.
constexpr int kLarghezzaCoordinata = 18;
constexpr int kDecimaliCoordinata = 8;

[[noreturn]] void Fallisce(const std::string &messaggio) { throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, messaggio); }

// GDAL turns outer rings clockwise on write. Depending on the quadrant the
// site lies in, this ring runs either way, and a rewound ring would no longer
// start from the ring's own order; a lone ring is an outer ring for every
// reader whichever way it runs, so it is written as it is.
class SenzaRiorientamento {
public:
    SenzaRiorientamento() {
        if (const char *valore = CPLGetThreadLocalConfigOption(kOpzione, nullptr)) precedente_ = valore;
        CPLSetThreadLocalConfigOption(kOpzione, "NO");
    }
    ~SenzaRiorientamento() {
        CPLSetThreadLocalConfigOption(kOpzione, precedente_ ? precedente_->c_str() : nullptr);
    }
    SenzaRiorientamento(const SenzaRiorientamento &) = delete;
    SenzaRiorientamento &operator=(const SenzaRiorientamento &) = delete;

private:
    static constexpr const char *kOpzione = "SHAPE_REWIND_ON_WRITE";
    std::optional<std::string> precedente_;
};

void EliminaShapefile(const fs::path &shp) {
    for (const char *estensione : {".shp", ".shx", ".dbf"}) {
        const fs::path file = fs::path(shp).replace_extension(estensione);
        std::error_code ec;
        fs::remove(file, ec);
        if (ec) Fallisce("Impossibile eliminare il file " + file.string() + ": " + ec.message());
    }
}

void Verifica(bool riuscito, const Shapefile &shapefile, const std::string &percorso) {
    if (!riuscito)
        Fallisce("Impossibile scrivere il contorno della maglia " + percorso + ": " + shapefile.UltimoErrore());
}

}  // namespace

std::shared_ptr<Shapefile> ScriveContorniFile(const std::string &cartella,
                                              const std::array<VerticeContorno, 4> &vertici) {
    const fs::path cartellaShape = cartella + "Shape";
    const std::string principale = (cartellaShape / "Contorni.shp").string();
    const std::string copia = cartella + "Contorni.shp";

    std::error_code ec;
    fs::create_directory(cartellaShape, ec);
    if (ec) Fallisce("Impossibile creare la cartella " + cartellaShape.string() + ": " + ec.message());
    EliminaShapefile(principale);

    Forma anello(kFormaPoligono);
    for (int k : kOrdineAnello) anello.InsertPoint(vertici[k].lon, vertici[k].lat);
    const VerticeContorno &primo = vertici[kOrdineAnello.front()];

    auto contorni = std::make_shared<Shapefile>();
    Verifica(contorni->CreateNew(principale, kFormaPoligono), *contorni, principale);
    int posizione = 0;
    Verifica(contorni->EditInsertField({"Lon", kCampoDouble, kLarghezzaCoordinata, kDecimaliCoordinata}, posizione),
             *contorni, principale);
    posizione = 1;
    Verifica(contorni->EditInsertField({"Lat", kCampoDouble, kLarghezzaCoordinata, kDecimaliCoordinata}, posizione),
             *contorni, principale);
    int indice = 0;
    Verifica(contorni->EditInsertShape(anello, indice), *contorni, principale);
    Verifica(contorni->EditCellValue(0, 0, primo.lon) && contorni->EditCellValue(1, 0, primo.lat), *contorni,
             principale);

    const SenzaRiorientamento senzaRiorientamento;
    Verifica(contorni->StopEditingShapes(true), *contorni, principale);
    // The copy is saved from a second object so that the returned one keeps
    // its name under "Shape/".
    EliminaShapefile(copia);
    Shapefile duplicato = *contorni;
    Verifica(duplicato.SaveAs(copia), duplicato, copia);
    return contorni;
}

}  // namespace zentavo::mappa
