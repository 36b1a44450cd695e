/*
 * Assembles nested JSON for entry configurations by value. The node builders lay down defaults and
 * merge the caller's overrides through with(), and document() wraps the finished nodes in the
 * outer object.
 */
#include "configbuilder.h"

namespace configbuilder {
QJsonObject with(QJsonObject node, const QJsonObject& overrides)
{
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        // The merge is shallow: an override holding an object replaces the whole old value.
        // {"title": null} drops "title", while a null for an absent key changes nothing.
        if (it.value().isNull())
            node.remove(it.key());
        else
            node.insert(it.key(), it.value());
    }
    return node;
}

QJsonObject node(const QString& type, const QString& key, const QJsonObject& overrides)
{
    return with({{"type", type},
                 {"ai_func_key", key},
                 {"title", key},
                 {"visible", true},
                 {"enable", true},
                 {"equity_types", QJsonArray{"public_test"}}},
                overrides);
}

QJsonObject function(const QString& key, const QJsonObject& overrides)
{
    return node("function", key, overrides);
}

QJsonObject category(const QString& key, const QJsonArray& children, const QJsonObject& overrides)
{
    // Children go in before the overrides, so an override of "child_list" wins over the children
    // argument.
    return with(node("category", key, {{"child_list", children}}), overrides);
}

QJsonObject directory(const QString& key, const QJsonArray& children, const QJsonObject& overrides)
{
    return with(node("directory", key, {{"child_list", children}}), overrides);
}

QJsonObject document(const QJsonArray& top)
{
    return {{"entry_info", QJsonObject{{"entry_visible", true}, {"child_list", top}}}};
}

QVariantMap documentMap(const QJsonArray& top)
{
    return document(top).toVariantMap();
}
} // namespace configbuilder
