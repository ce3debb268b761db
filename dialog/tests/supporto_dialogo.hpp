// What the dialog tests share: the library loaded from an install folder,
// the open dialog found and driven by its controls' object names, message
// boxes answered, shared strings built, the command's report read.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "zentavo/visualizza_dialog.h"
#include "zentavo/zentavo_dll.h"
#include "zentavo/prova/cartella_temporanea.hpp"
#include "zentavo/prova/file_prova.hpp"

namespace zentavo::prova {

// Zentavo_dll.so of a folder, loaded for the test's life.
class LibreriaDialogo {
public:
    explicit LibreriaDialogo(const std::string &cartella);
    ~LibreriaDialogo();
    bool Caricata() const { return handle_ != nullptr; }

    decltype(&::VisualizzaDialog) VisualizzaDialog = nullptr;
    decltype(&::ZentavoUltimoErrore) ZentavoUltimoErrore = nullptr;
    decltype(&::ConvCoord_WGS84toED50) ConvCoord_WGS84toED50 = nullptr;
    decltype(&::CalcolaParametriSismici2) CalcolaParametriSismici2 = nullptr;

private:
    void *handle_ = nullptr;
};

// A text in the shared string form (UTF-16 with its 12-byte header).
class StringaProva {
public:
    explicit StringaProva(const QString &testo);
    ZentavoStringa Puntatore() const { return testo_.empty() ? nullptr : &testo_[6]; }

private:
    std::vector<uint16_t> testo_;
};

template <class W>
W *Trova(QWidget *radice, const char *nome) {
    W *w = radice->findChild<W *>(QString::fromLatin1(nome));
    if (!w) ADD_FAILURE() << "control " << nome << " not found";
    return w;
}

// Runs `azioni` on the dialog once it is shown (the export is then blocked in
// its modal loop). A watchdog closes every window after a minute, so that a
// failed test never hangs.
void QuandoApertoEsegui(std::function<void(QWidget *dialogo)> azioni);

// Accepts every message box that opens from now until the object goes,
// keeping their texts.
class RispondeAiMessaggi {
public:
    RispondeAiMessaggi();
    ~RispondeAiMessaggi();
    QStringList testi;

private:
    class QTimer *timer_;
};

// Chooses an entry of a list as the user does (the "activated" signal).
void Sceglie(QComboBox *elenco, const QString &voce);

// The report's lines in the results panel.
QStringList RigheRisultati(QWidget *dialogo);

// The report lines the built command `zentavo parametri ARGS --cartella
// CARTELLA` prints below its heading.
QStringList RigheComando(const std::string &cartella, const QStringList &argomenti);

// A copy of the demonstration folder (library included) for one test, so
// that tests writing the closing's files never race each other; removed at
// the end of the test.
class CartellaPropria {
public:
    explicit CartellaPropria(const std::string &nome);
    ~CartellaPropria();
    std::string Percorso() const { return (percorso_ / "").string(); }

private:
    CartellaTemporanea cartella_;
    std::filesystem::path percorso_;
};

// Whether the install folder holds the real municipality lists.
bool DatiReali(const std::string &cartella);

}  // namespace zentavo::prova
