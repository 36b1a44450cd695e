#ifndef KAPPMGR_H
#define KAPPMGR_H

#include "khostglobal.h"

#include <QMap>
#include <QObject>

// The app-centre's application manager: the applications the suite can start, by id.
class KHOST_EXPORT KAppMgr : public QObject
{
    Q_OBJECT
public:
    explicit KAppMgr(QObject* parent = nullptr);
    ~KAppMgr() override;

    // Null while no application object runs.
    static KAppMgr* getInstance();

    // Null for an unknown id.
    QObject* getApp(const QString& appId) const;
    void setApps(const QStringList& appIds);

private:
    QMap<QString, QObject*> m_apps;
};

#endif // KAPPMGR_H
