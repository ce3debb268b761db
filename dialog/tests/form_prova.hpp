// The map form opened in the test process on an install folder, with the
// person's answers (messages, files) given by the test.
#pragma once

#include <QComboBox>
#include <memory>
#include <optional>
#include <string>

#include "form/scelte_utente.hpp"
#include "form/tfmapmain.hpp"

namespace zentavo::prova {

struct ScelteProva : mappa::ScelteUtente {
    QStringList messaggi;
    std::optional<mappa::SceltaFile> file;
    void Messaggio(QWidget *, const QString &testo) override { messaggi << testo; }
    std::optional<mappa::SceltaFile> ScegliFileDaSalvare(QWidget *, const mappa::RichiestaFile &) override {
        return file;
    }
};

// Opens the form on `cartella` (ending in '/') and shows it.
std::unique_ptr<mappa::TFMapMain> ApreForm(const std::string &cartella, std::shared_ptr<ScelteProva> scelte);

// Chooses a municipality through "per Località", region, province and
// municipality, as a person does.
void ScegliePerLocalita(mappa::TFMapMain &form, const QString &regione, const QString &provincia,
                        const QString &comune);

}  // namespace zentavo::prova
