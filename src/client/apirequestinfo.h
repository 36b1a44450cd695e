#ifndef APIREQUESTINFO_H
#define APIREQUESTINFO_H

#include "ktalvoentryglobal.h"

#include <QJsonObject>
#include <QString>

// The description of a pass-through service request, sent as the "ext" of a "__request__" call.
struct KTALVOENTRY_EXPORT ApiRequestInfo
{
    bool useSse = false;
    // -1 leaves the choice to the library; otherwise 0 or 1.
    int useHttp = -1;
    // -1 leaves the library's default.
    int timeoutMs = -1;
    QString apiPath;
    QString apiMethod;
    QString component;
    QJsonObject apiHeader;

    QJsonObject toJsonObject() const;
};

#endif // APIREQUESTINFO_H
