// The legend strip of the grid colouring (Panel9): a title saying what the
// colours measure ("ag [g], TR 475 anni"), then eleven cells of 69 by 20
// pixels, left-aligned, each with its class colour and a centred caption.
#pragma once

#include <QFrame>
#include <array>

#include "griglia/classi_griglia.hpp"

class QLabel;

namespace zentavo::mappa {

class LegendaGriglia : public QFrame {
    Q_OBJECT

public:
    explicit LegendaGriglia(QWidget *genitore);

    void Imposta(const ColoriClassiT &colori, const std::array<QString, kNumConfini> &testi, const QString &titolo);
    QLabel *Cella(int indice) const { return celle_.at(indice); }
    QLabel *Titolo() const { return titolo_; }

private:
    QLabel *titolo_ = nullptr;
    std::array<QLabel *, kNumConfini> celle_{};
};

}  // namespace zentavo::mappa
