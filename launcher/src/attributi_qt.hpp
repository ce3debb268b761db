// What the launcher's application must be told before it exists.
#pragma once

#include <QCoreApplication>

namespace zentavo::launcher {

// The online map's browser engine lives in the dialog module, which the
// library loads long after the application started; it can only share its
// drawing contexts with the application's (or it crashes on the first page)
// if the application was made with shared contexts. Call before the
// QApplication is constructed.
inline void PreparaAttributiQt()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace zentavo::launcher
