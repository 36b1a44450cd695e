#include "runtime/kprofileread.h"

#include "logger/kxloggerlite.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

namespace kprofileread {
void warn(const QString& text)
{
    KxLoggerLite::writeWarning(QStringLiteral("khost"), QStringLiteral("host profile: ") + text);
}

void reportUnknownKeys(const QJsonObject& object, const QSet<QString>& known, const QString& where)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key())) {
            warn(QStringLiteral("unknown key %1 in %2 ignored")
                     .arg(KxLoggerLite::quoted(it.key()), where));
        }
    }
}

void reportWrongType(const QString& key, const char* expected)
{
    warn(QStringLiteral("\"%1\" must be %2; ignored").arg(key, QLatin1String(expected)));
}

QString jsonText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        // Whole numbers as written, not in exponent form, as far as a double holds them.
        const double number = value.toDouble();
        if (std::trunc(number) == number && std::fabs(number) < 1e21)
            return QString::number(number, 'f', 0);
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::String:
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        return QStringLiteral("null");
    }
}

void readBool(const QJsonObject& object, const QString& key, const QString& name, bool* out)
{
    const QJsonValue value = object.value(key);
    if (value.isBool())
        *out = value.toBool();
    else if (!value.isUndefined())
        reportWrongType(name, "a bool");
}

void readString(const QJsonObject& object, const QString& key, const QString& name, QString* out)
{
    const QJsonValue value = object.value(key);
    if (value.isString())
        *out = value.toString();
    else if (!value.isUndefined())
        reportWrongType(name, "a string");
}

QJsonObject typedObject(const QJsonObject& object, const QString& path, const QString& where,
                        const QHash<QString, QJsonValue::Type>& keys)
{
    QJsonObject kept;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const auto type = keys.constFind(it.key());
        if (type == keys.constEnd()) {
            reportUnknownKeys(QJsonObject{{it.key(), it.value()}}, {}, where);
        } else if (it.value().type() != *type) {
            reportWrongType(path + QLatin1Char('.') + it.key(),
                            *type == QJsonValue::Bool ? "a bool" : "a string");
        } else {
            kept.insert(it.key(), it.value());
        }
    }
    return kept;
}

QVariantMap boolMap(const QJsonObject& object, const QString& name)
{
    QVariantMap out;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isBool())
            out.insert(it.key(), it.value().toBool());
        else
            reportWrongType(name.arg(it.key()), "a bool");
    }
    return out;
}

void reportNotAnObject(const QString& array, int index)
{
    warn(QStringLiteral("element %1 of \"%2\" must be an object; ignored").arg(index).arg(array));
}

QStringList stringList(const QJsonObject& object, const QString& key)
{
    QStringList out;
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return out;
    if (!value.isArray()) {
        reportWrongType(key, "an array of strings");
        return out;
    }
    for (const QJsonValue& element : value.toArray()) {
        if (element.isString())
            out << element.toString();
    }
    return out;
}

QJsonObject objectOf(const QJsonObject& document, const QString& key, bool* present)
{
    const QJsonValue value = document.value(key);
    if (present)
        *present = value.isObject();
    if (!value.isObject() && !value.isUndefined())
        reportWrongType(key, "an object");
    return value.toObject();
}

int boundedInt(const QJsonObject& object, const char* key, const char* where, int low, int high,
               int fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return fallback;
    const double number = value.toDouble(-1.0);
    if (!value.isDouble() || number < low || number > high || number != double(int(number))) {
        warn(QStringLiteral("\"%1\".\"%2\" must be a whole number from %3 to %4; ignored")
                 .arg(QLatin1String(where), QLatin1String(key))
                 .arg(low)
                 .arg(high));
        return fallback;
    }
    return int(number);
}

QString resolvePath(const QString& path, const QString& baseDir)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(QDir(baseDir).absoluteFilePath(path));
}

void reportOutOfRange(const QString& name, const QString& low, const QString& high,
                      const QJsonValue& value)
{
    warn(QStringLiteral("\"%1\" must be a whole number from %2 to %3, not %4; ignored")
             .arg(name, low, high, jsonText(value)));
}
} // namespace kprofileread
