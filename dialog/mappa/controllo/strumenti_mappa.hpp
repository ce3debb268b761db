// The map's own pointer tools for cursor modes 0 to 2: each turns press, move
// and release into a change of view. The control forwards the events to the
// tool of its mode and keeps no tool state itself.
#pragma once

#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <Qt>
#include <optional>

#include "controllo/vista_mappa.hpp"

namespace zentavo::mappa {

class StrumentoMappa {
public:
    virtual ~StrumentoMappa() = default;
    virtual void Premuto(QPoint) {}
    virtual void Mosso(QPoint) {}
    // Returns true when the view changed.
    virtual bool Rilasciato(QPoint, VistaMappa &) { return false; }
    // What the tool shows over the map while the button is held.
    virtual void DisegnaSopra(QPainter &) const {}
    // Where the cached map picture is drawn while the tool drags it.
    virtual QPointF Spostamento() const { return {}; }
    virtual Qt::CursorShape Cursore() const { return Qt::ArrowCursor; }
};

// Mode 0: a click halves the view around the clicked point; dragging a box
// zooms to the box.
class StrumentoZoomPiu : public StrumentoMappa {
public:
    void Premuto(QPoint punto) override;
    void Mosso(QPoint punto) override;
    bool Rilasciato(QPoint punto, VistaMappa &vista) override;
    void DisegnaSopra(QPainter &pittore) const override;
    Qt::CursorShape Cursore() const override { return Qt::CrossCursor; }

private:
    std::optional<QPoint> inizio_;
    QPoint corrente_;
};

// Mode 1: a click doubles the view around the clicked point.
class StrumentoZoomMeno : public StrumentoMappa {
public:
    bool Rilasciato(QPoint punto, VistaMappa &vista) override;
    Qt::CursorShape Cursore() const override { return Qt::CrossCursor; }
};

// Mode 2: dragging moves the map with the pointer.
class StrumentoPan : public StrumentoMappa {
public:
    void Premuto(QPoint punto) override;
    void Mosso(QPoint punto) override;
    bool Rilasciato(QPoint punto, VistaMappa &vista) override;
    QPointF Spostamento() const override;
    Qt::CursorShape Cursore() const override { return Qt::OpenHandCursor; }

private:
    std::optional<QPoint> inizio_;
    QPoint corrente_;
};

}  // namespace zentavo::mappa
