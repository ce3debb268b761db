// The pointer on the local map. The tool buttons ("Attiva calcolo
// istantaneo", "Seleziona sito", "Seleziona tipologia amministrazione",
// "Calcola Distanza") choose which pointer tools (strumenti_puntatore.hpp)
// are active; the map's events go to them. The distance measurement is drawn
// and written to the column here; the administrative pick chooses entries of
// the lists; a site pick and the instant calculation are reported to the form
// as map points. The status bar shows where the pointer is.
//
// The map reports a press (only while measuring) and a release alike: each
// is a click for every active tool, in the order site pick, administrative
// pick, measurement step.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>

#include "form/esegui_protetto.hpp"

class QAction;

namespace zentavo::mappa {

class AzioniMappa;
class BarraStatoMappa;
class ColonnaSito;
class ControlloMappa;
class ElenchiSito;
class MappaOnLine;
class ModelloSito;
class StrumentoCalcoloIstantaneo;
class StrumentoMisura;
class StrumentoSceltaAmministrativa;
class StrumentoSceltaSito;

// The distance the measuring tool shows, km: 69.172 statute miles per degree
// of latitude, the longitude difference scaled by the cosine of the second
// point's latitude.
double DistanzaMisuraKm(double lon1, double lat1, double lon2, double lat2);
// The measurement's label: above one kilometre "55.66 Km" (four significant
// digits, two decimals), otherwise whole metres, "500 m".
QString TestoDistanza(double km);

class PuntatoreMappa : public QObject {
    Q_OBJECT

public:
    // `vistaOnLine` is down while the online map is shown: there "Calcola
    // Distanza" is the page's ruler (`web`).
    PuntatoreMappa(ControlloMappa &mappa, AzioniMappa &azioni, ColonnaSito &colonna, BarraStatoMappa &barraStato,
                   ModelloSito &modello, ElenchiSito &elenchi, MappaOnLine &web, const QAction &vistaOnLine,
                   QObject *genitore);

    // The buttons' clicks.
    void TB_HintClick();
    void TB_PuntClick();
    void TB_AdminClick();
    void SB_CalcDistClick();

signals:
    // "Seleziona sito": the site is the point (lon, lat) of the map.
    void SitoScelto(double lon, double lat);
    // "Seleziona tipologia amministrazione" chose a region, province or
    // municipality in the lists: the site is the one in the coordinate fields.
    void UnitaScelta();
    // "Attiva calcolo istantaneo": the site follows the pointer, at (lon,
    // lat). A handler that fails lets go of the tool, with one message.
    void CalcoloRichiesto(double lon, double lat);
    // The pointer moved: the names shown follow the site.
    void Mosso();
    void Errore(const QString &testo);

private:
    void Collega();
    template <class Azione>
    void Protetto(Azione &&azione) {
        EseguiProtetto(std::forward<Azione>(azione), [this](const QString &testo) { emit Errore(testo); });
    }
    // The tools active for the buttons down.
    void AggiornaStrumenti();
    void PuntatoreMosso(QPoint punto);
    void SelezionaSito(QPoint punto);
    void SelezioneAmministrativa(QPoint punto);
    void CalcoloIstantaneo(QPoint punto);
    QPointF OrigineMisura(QPoint punto) const;
    void DisegnaMisura(QPointF inizio, QPoint punto);
    QPointF InMappa(QPoint punto) const;

    ControlloMappa &mappa_;
    AzioniMappa &azioni_;
    ColonnaSito &colonna_;
    BarraStatoMappa &barraStato_;
    ModelloSito &modello_;
    ElenchiSito &elenchi_;
    MappaOnLine &web_;
    const QAction &vistaOnLine_;
    StrumentoSceltaSito *sceltaSito_;
    StrumentoSceltaAmministrativa *sceltaAmministrativa_;
    StrumentoCalcoloIstantaneo *calcoloIstantaneo_;
    StrumentoMisura *misura_;
};

}  // namespace zentavo::mappa
