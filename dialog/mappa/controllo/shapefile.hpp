// The map control's shapefile object: a shapefile read into memory, which the
// map draws as a layer and the dialog queries, creates and edits.
#pragma once

#include <QVariant>
#include <cstdint>
#include <string>

#include "controllo/contenuto_shapefile.hpp"

namespace zentavo::mappa {

class Shapefile {
public:
    // Opens an existing shapefile for display. On failure the object stays
    // empty and UltimoErrore says why. A damaged file opens with what could
    // be read, and Danno says so (see LeggeShapefileOgr); a file that is
    // there but cannot be opened is damaged too (and Filename names it).
    bool Open(const std::string &percorso);
    // Starts a new, empty shapefile of the given shape type that will be saved
    // under `percorso`; the new shapefile is in editing mode.
    bool CreateNew(const std::string &percorso, int tipoForma);
    // Writes the shapefile under a new name, which becomes its file name.
    bool SaveAs(const std::string &percorso);
    void Close();

    bool StartEditingShapes();
    // With `applica` the changes are kept and written to the file name;
    // without, the content before StartEditingShapes comes back.
    bool StopEditingShapes(bool applica);
    bool EditInsertField(const CampoShape &campo, int &posizione);
    bool EditInsertShape(const Forma &forma, int &indice);
    bool EditCellValue(int campo, int forma, const QVariant &valore);

    // Null QVariant for an index out of range.
    QVariant CellValue(int campo, int forma) const;
    int NumShapes() const { return static_cast<int>(dati_.forme.size()); }
    int NumFields() const { return static_cast<int>(dati_.campi.size()); }
    const CampoShape &Field(int campo) const { return dati_.campi.at(campo); }
    const Forma &Shape(int forma) const { return dati_.forme.at(forma); }
    int ShapeType() const { return dati_.tipo; }
    Estensione Extents() const;
    bool PointInShape(int forma, double x, double y) const;

    // Changes whenever the shapes may have changed (opened, closed, created,
    // a shape inserted, an edit undone); never the same number for two
    // different contents in one process, so a cache of drawn outlines can
    // tell it still matches.
    std::uint64_t Revisione() const { return revisione_; }

    const std::string &Filename() const { return percorso_; }
    bool InModifica() const { return inModifica_; }
    const std::string &UltimoErrore() const { return errore_; }
    // Empty unless the last Open met a damaged file: then it names the file
    // and says what is missing.
    const std::string &Danno() const { return danno_; }

private:
    bool Fallisce(const std::string &messaggio);
    static std::uint64_t NuovaRevisione();

    ContenutoShapefile dati_;
    ContenutoShapefile primaDellaModifica_;
    std::string percorso_;
    std::string errore_;
    std::string danno_;
    bool inModifica_ = false;
    std::uint64_t revisione_ = NuovaRevisione();
};

}  // namespace zentavo::mappa
