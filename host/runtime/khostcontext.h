#ifndef KHOSTCONTEXT_H
#define KHOSTCONTEXT_H

#include "khostglobal.h"
#include "runtime/khostprofile.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

// What the application object owns, for the areas below it: the profile, the main window the
// user works in and the services the application made. KCoreApplication makes the one context
// and fills it; an area reaches the application only through here, never by including app/.
class KHOST_EXPORT KHostContext : public QObject
{
    Q_OBJECT
public:
    KHostContext();
    ~KHostContext() override;

    // Null while no application object runs.
    static KHostContext* instance();

    const KHostProfile& profile() const { return m_profile; }
    KHostProfile& profile() { return m_profile; }
    // Stores the profile; the application announces profileChanged once its own services follow.
    void setProfile(const KHostProfile& profile) { m_profile = profile; }

    // The main window the user works in, as a widget; null while none is.
    QWidget* currentWindow() const { return m_currentWindow; }
    // Emits currentWindowChanged when the window differs.
    void setCurrentWindow(QWidget* window);

    // Whether gotoUri hands addresses to the system's browser; only an interactive run does.
    bool opensExternalPages() const { return m_opensExternalPages; }
    void setOpensExternalPages(bool opens) { m_opensExternalPages = opens; }

    // The application's services, one object per class (the account, the skin, the web views).
    void addService(QObject* service);
    // Null when the application made none of that class.
    template <class T>
    T* service() const
    {
        return qobject_cast<T*>(m_services.value(T::staticMetaObject.className()).data());
    }

Q_SIGNALS:
    // After the application's own profileChanged, so that its services (the documents, the
    // assistants) have followed the new profile when an area below reads them.
    void profileChanged();
    void currentWindowChanged();

private:
    KHostProfile m_profile;
    QPointer<QWidget> m_currentWindow;
    QHash<QByteArray, QPointer<QObject>> m_services;
    bool m_opensExternalPages = false;
};

#endif // KHOSTCONTEXT_H
