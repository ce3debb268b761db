// Answers the save and print questions as a test tells it to, and keeps what
// the code asked and said.
#pragma once

#include <QPrinter>
#include <optional>
#include <vector>

#include "form/scelte_utente.hpp"

namespace zentavo::mappa::prova {

struct ScelteFileProva : ScelteUtente {
    std::optional<SceltaFile> file;  // empty: the user cancels
    // The printer is a PDF file at this path; empty: the user cancels.
    std::optional<QString> pdf;
    std::vector<RichiestaFile> richieste;
    QStringList messaggi;

    std::optional<SceltaFile> ScegliFileDaSalvare(QWidget *, const RichiestaFile &richiesta) override {
        richieste.push_back(richiesta);
        return file;
    }
    bool ScegliStampante(QWidget *, QPrinter &stampante) override {
        if (!pdf) return false;
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(*pdf);
        return true;
    }
    void Messaggio(QWidget *, const QString &testo) override { messaggi << testo; }
};

}  // namespace zentavo::mappa::prova
