/*
 * Writes the request as JSON with use_sse always present and each other key only when its field
 * was set, so a missing key leaves the default in force.
 */
#include "apirequestinfo.h"

QJsonObject ApiRequestInfo::toJsonObject() const
{
    QJsonObject object;
    object.insert(QStringLiteral("use_sse"), useSse);
    // 0 is written as false and any value other than 0 and -1 as true.
    if (useHttp != -1)
        object.insert(QStringLiteral("use_http"), useHttp != 0);
    if (timeoutMs != -1)
        object.insert(QStringLiteral("timeout_ms"), timeoutMs);
    if (!apiPath.isEmpty())
        object.insert(QStringLiteral("api_path"), apiPath);
    if (!apiMethod.isEmpty())
        object.insert(QStringLiteral("api_method"), apiMethod);
    if (!component.isEmpty())
        object.insert(QStringLiteral("component"), component);
    if (!apiHeader.isEmpty())
        object.insert(QStringLiteral("api_header"), apiHeader);
    return object;
}
