/*
 * Behaviour of the pointer tools that keep state: activation, coalescing of instant-calculation
 * moves, and the two-click measurement.
 */
#include "form/strumenti_puntatore.hpp"

#include <QTimer>

namespace zentavo::mappa {

void StrumentoPuntatore::ImpostaAttivo(bool attivo) {
    if (attivo_ == attivo) return;
    attivo_ = attivo;
    // Disattivato runs only on a change to inactive, letting a tool drop a pending move or a
    // half-made measurement.
    if (!attivo) Disattivato();
}

void StrumentoCalcoloIstantaneo::Mosso(QPoint punto) {
    const bool giaInAttesa = inAttesa_.has_value();
    inAttesa_ = punto;
    if (giaInAttesa) return;
    // The zero-delay shot runs after the events already queued; moves arriving meanwhile only
    // overwrite inAttesa_. If the tool was turned off first, the pending point is dropped and
    // nothing is emitted.
    QTimer::singleShot(0, this, [this] {
        if (!inAttesa_ || !Attivo()) {
            inAttesa_.reset();
            return;
        }
        const QPoint ultimo = *inAttesa_;
        inAttesa_.reset();
        emit Calcola(ultimo);
    });
}

void StrumentoMisura::Clic(QPoint punto) {
    if (!inizio_) {
        inizio_ = origine_(punto);
        misurata_ = false;
        emit Iniziata(*inizio_);
        return;
    }
    const QPointF inizio = *inizio_;
    const bool misurata = misurata_;
    inizio_.reset();
    misurata_ = false;
    // Finita carries the end point only when at least one move came between the two clicks;
    // otherwise it gets nullopt.
    emit Finita(inizio, misurata ? std::optional<QPoint>(punto) : std::nullopt);
}

void StrumentoMisura::Mosso(QPoint punto) {
    if (!inizio_) return;
    misurata_ = true;
    emit Misurata(*inizio_, punto);
}

void StrumentoMisura::Disattivato() {
    inizio_.reset();
    misurata_ = false;
}

}  // namespace zentavo::mappa
