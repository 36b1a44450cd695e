#ifndef CONFIGBUILDER_H
#define CONFIGBUILDER_H

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// Builds entry configurations in code. A node starts titled by its key, visible, enabled and in
// the public test; overrides replace or add keys, and a null value removes one.
namespace configbuilder {
QJsonObject with(QJsonObject node, const QJsonObject& overrides);
QJsonObject node(const QString& type, const QString& key, const QJsonObject& overrides = {});
QJsonObject function(const QString& key, const QJsonObject& overrides = {});
QJsonObject category(const QString& key, const QJsonArray& children,
                     const QJsonObject& overrides = {});
QJsonObject directory(const QString& key, const QJsonArray& children,
                      const QJsonObject& overrides = {});

// {"entry_info": {"entry_visible": true, "child_list": top}}, as a document and as the parser
// takes it.
QJsonObject document(const QJsonArray& top);
QVariantMap documentMap(const QJsonArray& top);
} // namespace configbuilder

#endif // CONFIGBUILDER_H
