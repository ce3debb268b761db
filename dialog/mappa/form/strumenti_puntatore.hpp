// The dialog's pointer tools over the local map, as the map's own zoom and
// pan tools are: each turns the map's pointer events (pixels) into what it
// reports through its signals. The tool bar and "Calcola Distanza" choose
// which are active; the form decides what their reports do.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <functional>
#include <optional>

namespace zentavo::mappa {

class StrumentoPuntatore : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    bool Attivo() const { return attivo_; }
    void ImpostaAttivo(bool attivo);
    // The map's press or release (both while measuring), and its moves.
    virtual void Clic(QPoint) {}
    virtual void Mosso(QPoint) {}

protected:
    virtual void Disattivato() {}

private:
    bool attivo_ = false;
};

// "Seleziona sito": a click places the site there.
class StrumentoSceltaSito : public StrumentoPuntatore {
    Q_OBJECT

public:
    using StrumentoPuntatore::StrumentoPuntatore;
    void Clic(QPoint punto) override { emit SitoScelto(punto); }

signals:
    void SitoScelto(QPoint punto);
};

// "Seleziona tipologia amministrazione": a click chooses the region,
// province or municipality under it, by the layer shown.
class StrumentoSceltaAmministrativa : public StrumentoPuntatore {
    Q_OBJECT

public:
    using StrumentoPuntatore::StrumentoPuntatore;
    void Clic(QPoint punto) override { emit UnitaScelta(punto); }

signals:
    void UnitaScelta(QPoint punto);
};

// "Attiva calcolo istantaneo": the site follows the pointer. Moves faster
// than the engine are coalesced: the latest position is reported once the
// events queued before it are handled.
class StrumentoCalcoloIstantaneo : public StrumentoPuntatore {
    Q_OBJECT

public:
    using StrumentoPuntatore::StrumentoPuntatore;
    void Mosso(QPoint punto) override;

signals:
    void Calcola(QPoint punto);

protected:
    void Disattivato() override { inAttesa_.reset(); }

private:
    std::optional<QPoint> inAttesa_;
};

// "Calcola Distanza": the first click starts the measurement (at the site,
// when the form has one: `origine`), moves draw it, the second click ends it.
class StrumentoMisura : public StrumentoPuntatore {
    Q_OBJECT

public:
    // Where a measurement starts for a press at `punto` (map coordinates).
    using Origine = std::function<QPointF(QPoint punto)>;
    StrumentoMisura(Origine origine, QObject *genitore) : StrumentoPuntatore(genitore), origine_(std::move(origine)) {}
    void Clic(QPoint punto) override;
    void Mosso(QPoint punto) override;
    bool InCorso() const { return inizio_.has_value(); }

signals:
    void Iniziata(QPointF inizio);
    // The measured segment, from its start to the pointer (pixels).
    void Misurata(QPointF inizio, QPoint punto);
    // `punto`: the end when something was measured.
    void Finita(QPointF inizio, std::optional<QPoint> punto);

protected:
    void Disattivato() override;

private:
    Origine origine_;
    std::optional<QPointF> inizio_;
    bool misurata_ = false;
};

}  // namespace zentavo::mappa
