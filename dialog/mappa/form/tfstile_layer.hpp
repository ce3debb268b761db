// TFStileLayer: the borderless point-symbol chooser of the grid layer. Its
// buttons set the dialog's indTipoPunto; closing maps the choice to a point
// type and a glyph.
#pragma once

#include <QDialog>

class QKeyEvent;

namespace zentavo::mappa {

// Chooser button 1..7 to point type 0..6, setting `indImm` to the same 0..6;
// any other value gives 0 and leaves `indImm` as it was.
int getTipoStilePunto(int indTipoPunto, int &indImm);

class TFStileLayer : public QDialog {
    Q_OBJECT

public:
    // `indTipoPunto` is the dialog's field; the chooser writes it.
    TFStileLayer(QWidget *genitore, int &indTipoPunto);

    // Button 0 "Chiudi", 1..7 the shapes: the same as clicking it.
    void ButtonGroup1Click(int pulsante);

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    int &indTipoPunto_;
};

}  // namespace zentavo::mappa
