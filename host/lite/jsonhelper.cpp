/*
 * Converts between variant maps and JSON with QJsonDocument; a failed parse gives a null document,
 * whose object() is empty.
 */
#include "lite/jsonhelper.h"

#include <QJsonDocument>
#include <QJsonObject>

QString JsonHelper::variantMapSerialize(const QVariantMap& map)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}

QJsonObject JsonHelper::convertByteArrayToQJson(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}
