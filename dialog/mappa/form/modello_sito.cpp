/*
 * Holds the site's data in dati_ and emits a signal for each group of fields a setter changes.
 * Most setters return early on an equal value. ImpostaPosizione, ImpostaDistanzaCosta and
 * ImpostaUnita emit every time. ImpostaModalita and ImpostaDatumED50 share ModalitaCambiata,
 * ImpostaUnita and ImpostaNomeLocalita share UnitaCambiate, and ImpostaOpera and ImpostaNormativa
 * share OperaCambiata.
 */
#include "form/modello_sito.hpp"

namespace zentavo::mappa {

void ModelloSito::ImpostaPosizione(PuntoWgs84 p) {
    ::zentavo::mappa::ImpostaPosizione(dati_, p);
    emit PosizioneCambiata();
}

void ModelloSito::AggiornaAltitudine(std::optional<float> delComune, bool sceltoComune) {
    // The new altitude is derived from the current one, the WGS84 position and the municipality's
    // value. It goes through ImpostaAltitudine, so an unchanged result emits nothing.
    ImpostaAltitudine(AltitudinePerSito(dati_.altitudine, dati_.wgs84, delComune, sceltoComune));
}

void ModelloSito::ImpostaAltitudine(const AltitudineSito &altitudine) {
    const AltitudineSito prima = dati_.altitudine;
    dati_.altitudine = altitudine;
    // Only a change of value or source is news: the same altitude bound to
    // its site again leaves the field as the person left it.
    if (prima.metri != altitudine.metri || prima.fonte != altitudine.fonte) emit AltitudineCambiata();
}

void ModelloSito::ImpostaDistanzaCosta(std::optional<float> distanza) {
    dati_.distanzaCosta = distanza;
    emit DistanzaCostaCambiata();
}

void ModelloSito::ImpostaModalita(ModalitaSito modalita) {
    if (dati_.modalita == modalita) return;
    dati_.modalita = modalita;
    emit ModalitaCambiata();
}

void ModelloSito::ImpostaDatumED50(bool ed50) {
    if (dati_.datumED50 == ed50) return;
    dati_.datumED50 = ed50;
    emit ModalitaCambiata();
}

void ModelloSito::ImpostaUnita(int regione, int provincia, int comune, const QString &nomeRegione,
                               const QString &nomeProvincia, const QString &nomeComune) {
    dati_.regione = regione;
    dati_.provincia = provincia;
    dati_.comune = comune;
    dati_.nomeRegione = nomeRegione;
    dati_.nomeProvincia = nomeProvincia;
    dati_.nomeComune = nomeComune;
    emit UnitaCambiate();
}

void ModelloSito::ImpostaNomeLocalita(const QString &nome) {
    if (dati_.nomeLocalita == nome) return;
    dati_.nomeLocalita = nome;
    emit UnitaCambiate();
}

void ModelloSito::ImpostaOpera(DatiOpera opera) {
    // Only VN and CU are compared: an opera that differs in other fields alone is not stored.
    if (dati_.opera.VN == opera.VN && dati_.opera.CU == opera.CU) return;
    dati_.opera = opera;
    emit OperaCambiata();
}

void ModelloSito::ImpostaNormativa(uint8_t normativa) {
    if (dati_.normativa == normativa) return;
    dati_.normativa = normativa;
    emit OperaCambiata();
}

}  // namespace zentavo::mappa
