/*
 * Turns a stored index into the core application's present document at each call; without a core
 * application the answer is null.
 */
#include "window/kxcorewindow.h"

#include "window/kxcoreapplication.h"

KxCoreWindow::KxCoreWindow(int documentIndex, QObject* parent)
    : QObject(parent), m_documentIndex(documentIndex)
{
}

KxDocument* KxCoreWindow::document() const
{
    const KxCoreApplication* core = KxCoreApplication::instance();
    return core ? core->document(m_documentIndex) : nullptr;
}
