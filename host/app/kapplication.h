#ifndef KAPPLICATION_H
#define KAPPLICATION_H

#include "app/kcoreapplication.h"

#include <QIcon>

// The suite's application object, UI part: icons and plug-in objects.
class KHOST_EXPORT KApplication : public KCoreApplication
{
    Q_OBJECT
public:
    KApplication(int& argc, char** argv);

    // The icon of a name, as kicons::load gives it.
    static QIcon loadIcon(const QString& name);
    static QObject* getPluginInstanceObject(const QString& name);
};

#endif // KAPPLICATION_H
