#ifndef KCEFVIEWMANAGER_H
#define KCEFVIEWMANAGER_H

#include "khostglobal.h"

#include <QMap>
#include <QObject>
#include <QPointer>

class KCefViewWidget;

// The application's web views by name, so that drop-downs and panes share one view. A view
// that is destroyed drops out.
class KHOST_EXPORT KCefViewManager : public QObject
{
    Q_OBJECT
public:
    explicit KCefViewManager(QObject* parent = nullptr);

    // Null when no live view has that name.
    KCefViewWidget* getWebviewWidget(const QString& name) const;
    // Replaces an earlier view of the same name; an empty name registers nothing.
    void registerWebviewWidget(const QString& name, KCefViewWidget* widget);
    void unregisterWebviewWidget(const QString& name);

private:
    QMap<QString, QPointer<KCefViewWidget>> m_views;
};

#endif // KCEFVIEWMANAGER_H
