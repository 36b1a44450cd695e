#ifndef KOFFICIALDOCINTEGRATION_H
#define KOFFICIALDOCINTEGRATION_H

#include "khostglobal.h"

#include <QObject>

// The official-document plug-in's instance object "OfficialDocIntegration": whether the active
// document is in official-document mode.
class KHOST_EXPORT KOfficialDocIntegration : public QObject
{
    Q_OBJECT
public:
    KOfficialDocIntegration(bool officialModeUI, bool officialMode, QObject* parent);

    Q_INVOKABLE bool isActiveDocOfficialModeUI() const { return m_officialModeUI; }
    Q_INVOKABLE bool isActiveDocOfficialMode() const { return m_officialMode; }

private:
    bool m_officialModeUI;
    bool m_officialMode;
};

#endif // KOFFICIALDOCINTEGRATION_H
