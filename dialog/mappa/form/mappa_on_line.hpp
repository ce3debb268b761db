// The online map: the page "Norvel.htm" of the install folder in the embedded
// browser, in front of the local map while "Visualizza Mappa On-Line" is
// down; the site sent to the page, the clicked point and the altitude read
// back from it, the address search and the page's ruler.
//
// Every exchange with the page is asynchronous: the dialog asks, and goes on
// when the page answers, so a slow page never freezes the dialog. Each
// answer checks again that the page is still the loaded one.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QWebEnginePage;
class QWidget;

namespace zentavo::mappa {

class ColonnaSito;
class ControlloMappa;
class NavigatoreWeb;
class ScelteUtente;

class MappaOnLine : public QObject {
    Q_OBJECT

public:
    // The browser is made on first use in the local map's place; `vistaLocale`
    // and `vistaOnLine` are TB_Map and TB_Google.
    MappaOnLine(QWidget &finestra, ControlloMappa &mappa, ColonnaSito &colonna, QAction &vistaLocale,
                QAction &vistaOnLine, std::shared_ptr<ScelteUtente> scelte);

    // The view chosen by TB_Map or TB_Google shown (the online one only with
    // a connection).
    void CambiaMappa();
    void TB_GoogleClick();
    // The local map in front, the online map's controls hidden.
    void MostraMappaLocale();
    // The page shows the site, or the address typed in "Indirizzo".
    void VaiAIndirizzo();
    // The page is told to centre on the site once it has reported a click.
    void CentraMappaWeb(double lon, double lat);
    void SB_CalcDistClickWeb();   // the page's ruler
    void SB_AltitudineClick();    // "Calcola Altitudine"
    // The coordinates were typed: "Indirizzo" no longer applies.
    void AnnullaIndirizzo() { indirizzo = false; }

    // Whether the internet can be reached; null asks the system.
    void ImpostaStatoConnessione(std::function<bool()> stato) { statoConnessione = std::move(stato); }
    // The browser, null until the online map was first chosen.
    NavigatoreWeb *Navigatore() const { return WebBrowser1; }
    bool PaginaPronta() const { return WebBrowserDocumentComplete; }
    // The first click after choosing the online map is still to come (it
    // shows the dialog's site), a click was read, the page's altitude,
    // an address typed.
    bool PrimoClickAtteso() const { return bClick; }
    bool ClickRicevuto() const { return bClick1; }
    const QString &AltitudinePagina() const { return sAlt; }
    bool IndirizzoDigitato() const { return indirizzo; }

signals:
    // The clicked point is in the coordinate fields ("0.0000" when it could
    // not be read): the site moves there.
    void PuntoCliccato();
    // "Calcola Altitudine" answered: `letta` when the page's altitude is in
    // the altitude field.
    void AltitudineLetta(bool letta);
    // A click was read to the end.
    void ClickLetto();
    // The page could not reach one of its services.
    void AvvisoPagina(const QString &servizio, const QString &testo);
    void Errore(const QString &testo);

private:
    bool ConnessioneInternet();
    void CreaNavigatore();
    void WebBrowser1BeforeNavigate2();
    void WebBrowser1DocumentComplete(bool riuscito);
    // Every click in the page: reads the page's elements, then goes on below.
    void ClickMappaWeb();
    struct LetturaClick {
        std::optional<QString> clickValido, latLng, altitudine;
    };
    void ClickMappaWeb(const LetturaClick &letti);
    // `latLng`: the text of "latlng-control", none when it could not be read.
    void LeggeCoordinateWeb(const QString &lonTesto, const QString &latTesto, const std::optional<QString> &latLng);
    // `altControl`: the text of "alt-control" as read; true when written.
    bool LeggeAltitudine(const std::optional<QString> &altControl);
    void Edit3Change();
    template <class Azione>
    void Protetto(Azione &&azione);

    QWidget &finestra_;
    ControlloMappa &Map;
    ColonnaSito &colonna_;
    QAction &TB_Map;
    QAction &TB_Google;
    std::shared_ptr<ScelteUtente> scelte_;
    NavigatoreWeb *WebBrowser1 = nullptr;
    QWebEnginePage *htmlDoc = nullptr;
    bool WebBrowserDocumentComplete = false;
    bool bClick = false;
    bool bClick1 = false;
    QString sAlt;
    bool indirizzo = false;
    std::function<bool()> statoConnessione;
};

}  // namespace zentavo::mappa
