#include "window/kxcorewindow.h"

#include "app/kxapplication.h"
#include "window/kxcoreapplication.h"

KxCoreWindow::KxCoreWindow(int documentIndex, QObject* parent)
    : QObject(parent), m_documentIndex(documentIndex)
{
}

KxDocument* KxCoreWindow::document() const
{
    const KxApplication* app = KxApplication::instance();
    const KxCoreApplication* core = app ? app->coreApplication() : nullptr;
    return core ? core->document(m_documentIndex) : nullptr;
}
