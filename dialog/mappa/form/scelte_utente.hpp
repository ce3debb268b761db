// The modal choices the map dialog asks of the user (a colour, a font, an
// acknowledgement). Behind one interface so that tests can answer them.
#pragma once

#include <QString>
#include <optional>

#include "controllo/colore_win.hpp"

class QWidget;

namespace zentavo::mappa {

struct SceltaCarattere {
    QString nome;
    int dimensione = 8;
    ColoreWin colore = 0;
};

class ScelteUtente {
public:
    virtual ~ScelteUtente() = default;
    // Empty when the user cancels.
    virtual std::optional<ColoreWin> ScegliColore(QWidget *genitore, ColoreWin iniziale);
    // `conColore` adds the label colour to the choice.
    virtual std::optional<SceltaCarattere> ScegliCarattere(QWidget *genitore, const SceltaCarattere &iniziale,
                                                           bool conColore);
    virtual void Messaggio(QWidget *genitore, const QString &testo);
};

}  // namespace zentavo::mappa
