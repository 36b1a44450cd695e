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

    // Icons from the registered resources, ":/icons/<name>.svg" or ".png"; a name
    // "normal;hover;active;" gives one icon with the active picture for the Selected mode.
    // Icons are shared per name. Null icon for an unknown name.
    static QIcon loadIcon(const QString& name);
    static QObject* getPluginInstanceObject(const QString& name);
};

#endif // KAPPLICATION_H
