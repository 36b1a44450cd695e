/*
 * Makes the document's core window as a child, deleted with the sub-window.
 */
#include "window/kxsubwindow.h"

#include "window/kxcorewindow.h"

KxSubWindow::KxSubWindow(int documentIndex, QObject* parent)
    : QObject(parent), m_coreWindow(new KxCoreWindow(documentIndex, this))
{
}
