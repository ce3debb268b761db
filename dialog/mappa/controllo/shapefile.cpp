/*
 * Holds a shapefile's content in memory and loads and saves it through the OGR reader and writer.
 * Editing works on that same content: StartEditingShapes takes a snapshot, the Edit methods change
 * the content and refuse unless editing is on, and StopEditingShapes either puts the snapshot back
 * or writes the content to the current path. Failures leave their reason in the last error string.
 * A process-wide counter hands out revision numbers on open, close, shape insertion and undo, so
 * outlines drawn from an older content can be detected.
 */
#include "controllo/shapefile.hpp"

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "controllo/shapefile_ogr.hpp"

namespace zentavo::mappa {

// The counter is a function-local static shared by every instance, and atomic, so two objects
// never get the same number even across threads; pre-increment makes the first number 1.
std::uint64_t Shapefile::NuovaRevisione() {
    static std::atomic<std::uint64_t> ultima{0};
    return ++ultima;
}

// Returning false lets each edit method record the reason and fail in one statement.
bool Shapefile::Fallisce(const std::string &messaggio) {
    errore_ = messaggio;
    return false;
}

bool Shapefile::Open(const std::string &percorso) {
    // Closing first means a failed open leaves the object empty, with a new revision.
    Close();
    ContenutoShapefile letto;
    if (!LeggeShapefileOgr(percorso, letto, errore_, danno_)) {
        // A file that is there but cannot be read is damaged, not missing.
        std::error_code ec;
        // The error_code overload does not throw; a file system error counts as the file not being
        // there.
        if (std::filesystem::exists(percorso, ec)) {
            danno_ = errore_;
            percorso_ = percorso;
        }
        return false;
    }
    dati_ = std::move(letto);
    percorso_ = percorso;
    revisione_ = NuovaRevisione();
    return true;
}

// Nothing touches the disk here: the path is only remembered for StopEditingShapes or SaveAs. No
// snapshot is taken, so cancelling the edit returns to the empty content Close left.
bool Shapefile::CreateNew(const std::string &percorso, int tipoForma) {
    Close();
    dati_.tipo = tipoForma;
    percorso_ = percorso;
    inModifica_ = true;
    return true;
}

// On failure the previous path is kept and errore_ holds the writer's message.
bool Shapefile::SaveAs(const std::string &percorso) {
    if (!ScriveShapefileOgr(percorso, dati_, errore_)) return false;
    percorso_ = percorso;
    return true;
}

void Shapefile::Close() {
    dati_ = {};
    primaDellaModifica_ = {};
    percorso_.clear();
    errore_.clear();
    danno_.clear();
    inModifica_ = false;
    revisione_ = NuovaRevisione();
}

bool Shapefile::StartEditingShapes() {
    // A repeated call keeps the first snapshot, so cancelling goes back to the state before the
    // earliest call.
    if (!inModifica_) {
        primaDellaModifica_ = dati_;
        inModifica_ = true;
    }
    return true;
}

bool Shapefile::StopEditingShapes(bool applica) {
    if (!inModifica_) return Fallisce("Lo shapefile non è in modifica");
    inModifica_ = false;
    if (!applica) {
        dati_ = std::move(primaDellaModifica_);
        // The moved-from snapshot is reset explicitly, so it never holds a leftover content.
        primaDellaModifica_ = {};
        revisione_ = NuovaRevisione();
        return true;
    }
    primaDellaModifica_ = {};
    // Content with no path, never opened nor created, keeps the changes only in memory.
    if (percorso_.empty()) return true;
    return ScriveShapefileOgr(percorso_, dati_, errore_);
}

bool Shapefile::EditInsertField(const CampoShape &campo, int &posizione) {
    if (!inModifica_) return Fallisce("Lo shapefile non è in modifica");
    // The position is clamped and written back, so the caller learns where the field went: with 4
    // fields, -3 becomes 0 and 99 becomes 4, an append. Every row then gets a null value at the
    // same place, keeping one value per field.
    posizione = std::clamp(posizione, 0, NumFields());
    dati_.campi.insert(dati_.campi.begin() + posizione, campo);
    for (auto &riga : dati_.valori) riga.insert(riga.begin() + posizione, QVariant());
    return true;
}

bool Shapefile::EditInsertShape(const Forma &forma, int &indice) {
    if (!inModifica_) return Fallisce("Lo shapefile non è in modifica");
    indice = std::clamp(indice, 0, NumShapes());
    dati_.forme.insert(dati_.forme.begin() + indice, forma);
    // A row of nulls, one per field, keeps valori aligned with forme index for index.
    dati_.valori.insert(dati_.valori.begin() + indice, std::vector<QVariant>(dati_.campi.size()));
    revisione_ = NuovaRevisione();
    return true;
}

bool Shapefile::EditCellValue(int campo, int forma, const QVariant &valore) {
    if (!inModifica_) return Fallisce("Lo shapefile non è in modifica");
    if (campo < 0 || campo >= NumFields() || forma < 0 || forma >= NumShapes())
        return Fallisce("Cella fuori dalla tabella");
    dati_.valori[forma][campo] = valore;
    return true;
}

QVariant Shapefile::CellValue(int campo, int forma) const {
    if (campo < 0 || campo >= NumFields() || forma < 0 || forma >= NumShapes()) return {};
    return dati_.valori[forma][campo];
}

Estensione Shapefile::Extents() const {
    Estensione totale;
    // Starts from a default Estensione and widens it by each shape's extents; with no shapes the
    // default comes back.
    for (const auto &forma : dati_.forme) totale.Includi(forma.Extents());
    return totale;
}

bool Shapefile::PointInShape(int forma, double x, double y) const {
    if (forma < 0 || forma >= NumShapes()) return false;
    return PuntoInForma(dati_.forme[forma], x, y);
}

}  // namespace zentavo::mappa
