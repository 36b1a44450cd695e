#ifndef KXSUBWINDOW_H
#define KXSUBWINDOW_H

#include "khostglobal.h"

#include <QObject>

class KxCoreWindow;

// A document's sub-window in a main window; it holds the document's view.
class KHOST_EXPORT KxSubWindow : public QObject
{
    Q_OBJECT
public:
    // documentIndex: the place of the document in the profile's "documents".
    KxSubWindow(int documentIndex, QObject* parent);

    KxCoreWindow* coreWindow() const { return m_coreWindow; }

private:
    KxCoreWindow* m_coreWindow;
};

#endif // KXSUBWINDOW_H
