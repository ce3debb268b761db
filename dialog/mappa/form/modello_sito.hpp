// The form's site model: one DatiSito, changed only through these calls,
// each telling what changed. The site column, the lists, the report and the
// map are views of it: they show it on its signals and change it through
// the calls below; widget text is never its store.
#pragma once

#include <QObject>

#include "sito/dati_sito.hpp"

namespace zentavo::mappa {

class ModelloSito : public QObject {
    Q_OBJECT

public:
    explicit ModelloSito(QObject *genitore = nullptr) : QObject(genitore) {}

    const DatiSito &Dati() const { return dati_; }

    // The site moves (the ED50 point follows); the altitude is not touched
    // here: see AggiornaAltitudine.
    void ImpostaPosizione(PuntoWgs84 p);
    // The altitude once the site is where it is now (AltitudinePerSito).
    void AggiornaAltitudine(std::optional<float> delComune, bool sceltoComune);
    void ImpostaAltitudine(const AltitudineSito &altitudine);
    void ImpostaDistanzaCosta(std::optional<float> distanza);
    void ImpostaModalita(ModalitaSito modalita);
    void ImpostaDatumED50(bool ed50);
    // Region, province and municipality (shape indices, -1 for none) and
    // their names.
    void ImpostaUnita(int regione, int provincia, int comune, const QString &nomeRegione,
                      const QString &nomeProvincia, const QString &nomeComune);
    // The municipality chosen in the list (DatiSito::nomeLocalita).
    void ImpostaNomeLocalita(const QString &nome);
    void ImpostaOpera(DatiOpera opera);
    // The code the site is computed by; VR's floor follows it (OperaCambiata).
    void ImpostaNormativa(uint8_t normativa);

signals:
    void PosizioneCambiata();
    void AltitudineCambiata();
    void DistanzaCostaCambiata();
    void ModalitaCambiata();
    void UnitaCambiate();
    void OperaCambiata();

private:
    DatiSito dati_;
};

}  // namespace zentavo::mappa
