// The "Spettri" view of the results panel: the four horizontal elastic
// spectra of the current site for the soil, topography and damping chosen
// here, with the design spectra of SLV and SLC dashed when q is above 1; and
// the work block and the command that write the site's PDF report.
#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "zentavo/grafico_spettri/grafico_spettri.hpp"
#include "zentavo/grafico_spettri/relazione_pdf.hpp"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace zentavo::mappa {

class CampiLavoro;
class ScelteUtente;

// The chart alone, repainted from its data at any size.
class GraficoSpettriVista : public QWidget {
public:
    explicit GraficoSpettriVista(QWidget *genitore);
    void ImpostaDati(grafico_spettri::DatiGrafico dati);
    const grafico_spettri::DatiGrafico &Dati() const { return dati_; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    grafico_spettri::DatiGrafico dati_;
};

class VistaSpettri : public QWidget {
    Q_OBJECT

public:
    explicit VistaSpettri(QWidget *genitore);

    // The site whose spectra to show (its record with ag in g), or none;
    // `scelte` asks for the report's file and shows its errors.
    void MostraSito(const grafico_spettri::DatiRelazione &sito, std::shared_ptr<ScelteUtente> scelte);
    void Svuota();

    // The choices as the engine takes them.
    engine::DatiSpettro Scelte() const;

    QComboBox *CB_Suolo;
    QComboBox *CB_Topografia;
    QDoubleSpinBox *SE_Smorzamento;
    QDoubleSpinBox *SE_q;
    CampiLavoro *Lavoro;  // the report's work block
    QPushButton *PB_Relazione;
    QLabel *LB_Messaggio;
    GraficoSpettriVista *Grafico;

public slots:
    // Asks for a file name and writes the report there: the site with the
    // choices and the work block of this view, the ag–TR curve and the
    // sensitivity on the engine's grid, the data folder's fingerprints.
    void ScriveRelazione();

private:
    void Aggiorna();

    std::optional<grafico_spettri::DatiRelazione> sito_;
    std::shared_ptr<ScelteUtente> scelte_;
};

}  // namespace zentavo::mappa
