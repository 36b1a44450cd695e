#ifndef KXCOREWINDOW_H
#define KXCOREWINDOW_H

#include "khostglobal.h"

#include <QObject>

class KxDocument;

// The view of one document inside a sub-window. It names its document by its place in the
// profile's "documents", so it never holds a document the core application has replaced.
class KHOST_EXPORT KxCoreWindow : public QObject
{
    Q_OBJECT
public:
    KxCoreWindow(int documentIndex, QObject* parent);

    int documentIndex() const { return m_documentIndex; }
    // The document shown, looked up at each call; null when there is none at that index.
    KxDocument* document() const;

private:
    int m_documentIndex;
};

#endif // KXCOREWINDOW_H
