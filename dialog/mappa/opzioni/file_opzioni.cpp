#include "opzioni/file_opzioni.hpp"

#include <QFile>
#include <QSaveFile>
#include <cstring>

#include "controllo/colore_win.hpp"

namespace zentavo::mappa {

namespace {

// Fields go by byte position and by value: most of them are misaligned in the
// packed record (see campo_impaccato.hpp).
template <typename T>
void SeIncompleto(TOpzVis &opz, const TOpzVis &predefinite, CampoOpz<T> campo, size_t letti) {
    if (campo.posizione + sizeof(T) > letti) libreria::ScriveCampo(opz, campo, libreria::LeggeCampo(predefinite, campo));
}

void ColoreValido(TOpzVis &opz, const TOpzVis &predefinite, CampoOpz<uint32_t> campo) {
    if (libreria::LeggeCampo(opz, campo) > kColoreWinMassimo) libreria::ScriveCampo(opz, campo, libreria::LeggeCampo(predefinite, campo));
}

void NomeValido(StringaCorta50 &nome, const StringaCorta50 &predefinito) {
    if (nome.lunghezza > kLunghezzaNomeCarattere) nome = predefinito;
}

// A value outside [minimo, massimo] would be clamped by its control and then
// saved clamped, or (a pen a thousand pixels wide) stall every render.
template <typename Intero>
void InIntervallo(TOpzVis &opz, const TOpzVis &predefinite, CampoOpz<Intero> campo, Intero minimo,
                  Intero massimo) {
    const Intero valore = libreria::LeggeCampo(opz, campo);
    if (valore < minimo || valore > massimo) libreria::ScriveCampo(opz, campo, libreria::LeggeCampo(predefinite, campo));
}

#define CAMPO(nome) ZENTAVO_CAMPO(TOpzVis, nome)

}  // namespace

bool LeggeFileOpzioni(const std::string &percorso, TOpzVis &opz) {
    const TOpzVis predefinite = OpzioniPredefiniteNuove();
    opz = predefinite;
    QFile file(QString::fromStdString(percorso));
    if (!file.open(QIODevice::ReadOnly)) return false;
    TOpzVis letto = predefinite;
    const qint64 letti = file.read(reinterpret_cast<char *>(&letto), sizeof letto);
    const size_t n = letti > 0 ? static_cast<size_t>(letti) : 0;

    // Every field, in file order, so that a short file keeps what it holds.
    SeIncompleto(letto, predefinite, CAMPO(SpessB_Reg), n);
    SeIncompleto(letto, predefinite, CAMPO(ColB_Reg), n);
    SeIncompleto(letto, predefinite, CAMPO(ColR_Reg), n);
    SeIncompleto(letto, predefinite, CAMPO(NameCar_Reg), n);
    SeIncompleto(letto, predefinite, CAMPO(SizeCar_Reg), n);
    SeIncompleto(letto, predefinite, CAMPO(ColCar_Reg), n);
    SeIncompleto(letto, predefinite, CAMPO(SpessB_Prov), n);
    SeIncompleto(letto, predefinite, CAMPO(ColB_Prov), n);
    SeIncompleto(letto, predefinite, CAMPO(ColR_Prov), n);
    SeIncompleto(letto, predefinite, CAMPO(NameCar_Prov), n);
    SeIncompleto(letto, predefinite, CAMPO(SizeCar_Prov), n);
    SeIncompleto(letto, predefinite, CAMPO(ColCar_Prov), n);
    SeIncompleto(letto, predefinite, CAMPO(SpessB_Com), n);
    SeIncompleto(letto, predefinite, CAMPO(ColB_Com), n);
    SeIncompleto(letto, predefinite, CAMPO(ColR_Com), n);
    SeIncompleto(letto, predefinite, CAMPO(NameCar_Com), n);
    SeIncompleto(letto, predefinite, CAMPO(SizeCar_Com), n);
    SeIncompleto(letto, predefinite, CAMPO(ColCar_Com), n);
    SeIncompleto(letto, predefinite, CAMPO(DimPunti), n);
    SeIncompleto(letto, predefinite, CAMPO(StilePunti), n);
    SeIncompleto(letto, predefinite, CAMPO(indImmPunti), n);
    SeIncompleto(letto, predefinite, CAMPO(indTempoR), n);
    SeIncompleto(letto, predefinite, CAMPO(NameCar), n);
    SeIncompleto(letto, predefinite, CAMPO(SizeCar), n);
    SeIncompleto(letto, predefinite, CAMPO(SpessB_LF), n);
    SeIncompleto(letto, predefinite, CAMPO(ColB_LF), n);
    SeIncompleto(letto, predefinite, CAMPO(ColR_LF), n);
    SeIncompleto(letto, predefinite, CAMPO(Spess_Stra), n);
    SeIncompleto(letto, predefinite, CAMPO(Col_Stra), n);

    for (auto campo : {CAMPO(ColB_Reg), CAMPO(ColR_Reg), CAMPO(ColCar_Reg), CAMPO(ColB_Prov), CAMPO(ColR_Prov),
                       CAMPO(ColCar_Prov), CAMPO(ColB_Com), CAMPO(ColR_Com), CAMPO(ColCar_Com), CAMPO(ColB_LF),
                       CAMPO(ColR_LF), CAMPO(Col_Stra)})
        ColoreValido(letto, predefinite, campo);
    // The names are byte strings (alignment 1): plain members are safe.
    NomeValido(letto.NameCar_Reg, predefinite.NameCar_Reg);
    NomeValido(letto.NameCar_Prov, predefinite.NameCar_Prov);
    NomeValido(letto.NameCar_Com, predefinite.NameCar_Com);
    NomeValido(letto.NameCar, predefinite.NameCar);
    for (auto campo : {CAMPO(SpessB_Reg), CAMPO(SpessB_Prov), CAMPO(SpessB_Com), CAMPO(DimPunti), CAMPO(SpessB_LF),
                       CAMPO(Spess_Stra)})
        InIntervallo(letto, predefinite, campo, kSpessoreMinimo, kSpessoreMassimo);
    for (auto campo : {CAMPO(SizeCar_Reg), CAMPO(SizeCar_Prov), CAMPO(SizeCar_Com), CAMPO(SizeCar)})
        InIntervallo(letto, predefinite, campo, kDimensioneCarattereMinima, kDimensioneCarattereMassima);
    InIntervallo(letto, predefinite, CAMPO(StilePunti), 0u, static_cast<uint32_t>(kNumStiliPunto - 1));
    InIntervallo(letto, predefinite, CAMPO(indImmPunti), 0, kNumStiliPunto - 1);
    InIntervallo(letto, predefinite, CAMPO(indTempoR), 0, kNumVociTempoRitorno - 1);
    opz = letto;
    return true;
}

#undef CAMPO

bool ScriveFileOpzioni(const std::string &percorso, const TOpzVis &opz, std::string &errore) {
    QSaveFile file(QString::fromStdString(percorso));
    // An install folder the user may not write in can still hold an
    // "Opzioni.dat" they may write: then the file is rewritten in place.
    file.setDirectWriteFallback(true);
    // The write only fills Qt's buffer. A disk that takes part of it fails
    // in flush(), and commit() would not notice when it flushes by itself
    // and rename a short file into place; so flush first and check.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char *>(&opz), sizeof opz) != static_cast<qint64>(sizeof opz) ||
        !file.flush() || !file.commit()) {
        errore = file.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace zentavo::mappa
