#include "opzioni/file_opzioni.hpp"

#include <QFile>
#include <QSaveFile>
#include <cstring>

#include "controllo/colore_win.hpp"

namespace zentavo::mappa {

namespace {

template <typename Campo>
void SeIncompleto(TOpzVis &opz, const TOpzVis &predefinite, Campo TOpzVis::*campo, size_t letti) {
    const size_t inizio = reinterpret_cast<const char *>(&(opz.*campo)) - reinterpret_cast<const char *>(&opz);
    if (inizio + sizeof(Campo) > letti) opz.*campo = predefinite.*campo;
}

void ColoreValido(uint32_t &colore, uint32_t predefinito) {
    if (colore > kColoreWinMassimo) colore = predefinito;
}

void NomeValido(StringaCorta50 &nome, const StringaCorta50 &predefinito) {
    if (nome.lunghezza > kLunghezzaNomeCarattere) nome = predefinito;
}

// A value outside [minimo, massimo] would be clamped by its control and then
// saved clamped, or (a pen a thousand pixels wide) stall every render.
template <typename Intero>
void InIntervallo(Intero &valore, Intero predefinito, Intero minimo, Intero massimo) {
    if (valore < minimo || valore > massimo) valore = predefinito;
}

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
    SeIncompleto(letto, predefinite, &TOpzVis::SpessB_Reg, n);
    SeIncompleto(letto, predefinite, &TOpzVis::ColB_Reg, n);
    SeIncompleto(letto, predefinite, &TOpzVis::ColR_Reg, n);
    SeIncompleto(letto, predefinite, &TOpzVis::NameCar_Reg, n);
    SeIncompleto(letto, predefinite, &TOpzVis::SizeCar_Reg, n);
    SeIncompleto(letto, predefinite, &TOpzVis::ColCar_Reg, n);
    SeIncompleto(letto, predefinite, &TOpzVis::SpessB_Prov, n);
    SeIncompleto(letto, predefinite, &TOpzVis::ColB_Prov, n);
    SeIncompleto(letto, predefinite, &TOpzVis::ColR_Prov, n);
    SeIncompleto(letto, predefinite, &TOpzVis::NameCar_Prov, n);
    SeIncompleto(letto, predefinite, &TOpzVis::SizeCar_Prov, n);
    SeIncompleto(letto, predefinite, &TOpzVis::ColCar_Prov, n);
    SeIncompleto(letto, predefinite, &TOpzVis::SpessB_Com, n);
    SeIncompleto(letto, predefinite, &TOpzVis::ColB_Com, n);
    SeIncompleto(letto, predefinite, &TOpzVis::ColR_Com, n);
    SeIncompleto(letto, predefinite, &TOpzVis::NameCar_Com, n);
    SeIncompleto(letto, predefinite, &TOpzVis::SizeCar_Com, n);
    SeIncompleto(letto, predefinite, &TOpzVis::ColCar_Com, n);
    SeIncompleto(letto, predefinite, &TOpzVis::DimPunti, n);
    SeIncompleto(letto, predefinite, &TOpzVis::StilePunti, n);
    SeIncompleto(letto, predefinite, &TOpzVis::indImmPunti, n);
    SeIncompleto(letto, predefinite, &TOpzVis::indTempoR, n);
    SeIncompleto(letto, predefinite, &TOpzVis::NameCar, n);
    SeIncompleto(letto, predefinite, &TOpzVis::SizeCar, n);
    SeIncompleto(letto, predefinite, &TOpzVis::SpessB_LF, n);
    SeIncompleto(letto, predefinite, &TOpzVis::ColB_LF, n);
    SeIncompleto(letto, predefinite, &TOpzVis::ColR_LF, n);
    SeIncompleto(letto, predefinite, &TOpzVis::Spess_Stra, n);
    SeIncompleto(letto, predefinite, &TOpzVis::Col_Stra, n);

    for (auto campo : {&TOpzVis::ColB_Reg, &TOpzVis::ColR_Reg, &TOpzVis::ColCar_Reg, &TOpzVis::ColB_Prov,
                       &TOpzVis::ColR_Prov, &TOpzVis::ColCar_Prov, &TOpzVis::ColB_Com, &TOpzVis::ColR_Com,
                       &TOpzVis::ColCar_Com, &TOpzVis::ColB_LF, &TOpzVis::ColR_LF, &TOpzVis::Col_Stra})
        ColoreValido(letto.*campo, predefinite.*campo);
    for (auto campo : {&TOpzVis::NameCar_Reg, &TOpzVis::NameCar_Prov, &TOpzVis::NameCar_Com, &TOpzVis::NameCar})
        NomeValido(letto.*campo, predefinite.*campo);
    for (auto campo : {&TOpzVis::SpessB_Reg, &TOpzVis::SpessB_Prov, &TOpzVis::SpessB_Com, &TOpzVis::DimPunti,
                       &TOpzVis::SpessB_LF, &TOpzVis::Spess_Stra})
        InIntervallo(letto.*campo, predefinite.*campo, kSpessoreMinimo, kSpessoreMassimo);
    for (auto campo : {&TOpzVis::SizeCar_Reg, &TOpzVis::SizeCar_Prov, &TOpzVis::SizeCar_Com, &TOpzVis::SizeCar})
        InIntervallo(letto.*campo, predefinite.*campo, kDimensioneCarattereMinima, kDimensioneCarattereMassima);
    InIntervallo(letto.StilePunti, predefinite.StilePunti, 0u, static_cast<uint32_t>(kNumStiliPunto - 1));
    InIntervallo(letto.indImmPunti, predefinite.indImmPunti, 0, kNumStiliPunto - 1);
    InIntervallo(letto.indTempoR, predefinite.indTempoR, 0, kNumVociTempoRitorno - 1);
    opz = letto;
    return true;
}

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
