// The base layers whose files are damaged: the map shows what could be read
// of them, and the person is told which files are partial, in the status
// line for as long as the form is open and once in a message.
#pragma once

#include <QString>

#include "form/caricamento_layer.hpp"

namespace zentavo::mappa {

struct AvvisoLayerDanneggiati {
    QString barraStato;  // the damaged files' names; empty when all are sound
    QString messaggio;   // each file's full path and what is wrong with it
};

AvvisoLayerDanneggiati AvvisoDanni(const ShapefileBase &base);

}  // namespace zentavo::mappa
