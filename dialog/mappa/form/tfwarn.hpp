// TFWarn: the "Avvertenze" window, a read-only notice on the grid data.
#pragma once

#include <QDialog>

namespace zentavo::mappa {

class TFWarn : public QDialog {
    Q_OBJECT

public:
    explicit TFWarn(QWidget *genitore);
};

// The notice, one line per entry.
QString TestoAvvertenze();

}  // namespace zentavo::mappa
