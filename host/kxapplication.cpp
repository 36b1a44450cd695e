/*
 * Creates the application-wide services, tracks the current main window and finds the window an
 * object belongs to. Objects are traced upwards one link at a time until a main window turns up or
 * the chain ends.
 */
#include "kxapplication.h"

#include "kcloudsvrproxy.h"
#include "kcommand.h"
#include "kloginnotifier.h"
#include "ktipsclientmgr.h"
#include "kxmainwindow.h"

#include <QWidget>

KxApplication::KxApplication(int& argc, char** argv)
    : KApplication(argc, argv)
    , m_cloud(new KCloudSvrProxy(this))
    , m_loginNotifier(new KLoginNotifier(this))
    , m_tips(new KTipsClientMgr(this))
{
}

KxApplication::~KxApplication() = default;

KxApplication* KxApplication::instance()
{
    // The cast gives null when there is no application object or it is of another class.
    return qobject_cast<KxApplication*>(QCoreApplication::instance());
}

KxMainWindow* KxApplication::currentMainWindow() const
{
    return m_currentMainWindow;
}

void KxApplication::setCurrentMainWindow(KxMainWindow* window)
{
    m_currentMainWindow = window;
}

KxMainWindow* KxApplication::findRelativeMainWindowX(QObject* object) const
{
    QObject* current = object;
    // Bounded walk: a command's host chain could in principle loop back on itself.
    for (int depth = 0; current && depth < 256; ++depth) {
        if (auto* window = qobject_cast<KxMainWindow*>(current))
            return window;
        // A command goes to its host before its parent, and a widget jumps straight to its window.
        // A widget that is its own window() must go on to parent(), or the walk would stay on it.
        if (auto* command = qobject_cast<KCommand*>(current); command && command->host())
            current = command->host();
        else if (auto* widget = qobject_cast<QWidget*>(current);
                 widget && widget->window() != widget)
            current = widget->window();
        else
            current = current->parent();
    }
    return nullptr;
}

KCloudSvrProxy* KxApplication::getCloudSvrProxy() const
{
    // The proxy exists either way; the profile is asked at each call.
    return profile().cloudService() ? m_cloud : nullptr;
}

void KxApplication::notifyCoreElements(int flag)
{
    Q_EMIT coreElementsNotified(flag);
}
