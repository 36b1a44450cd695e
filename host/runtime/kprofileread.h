#ifndef KPROFILEREAD_H
#define KPROFILEREAD_H

#include "khostglobal.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cmath>
#include <limits>

// How the host profile's sections are read: each reader takes the value it expects and warns,
// under "khost" as "host profile: ...", of what it cannot take. A reader leaves *out as it is
// (the default) when the key is absent; name is how the warning names the key.
namespace kprofileread {
void warn(const QString& text);
void reportUnknownKeys(const QJsonObject& object, const QSet<QString>& known, const QString& where);
void reportWrongType(const QString& key, const char* expected);
// An element of an array of objects that is not an object.
void reportNotAnObject(const QString& array, int index);
// A value as it stands in the document, for warnings.
QString jsonText(const QJsonValue& value);

void readBool(const QJsonObject& object, const QString& key, const QString& name, bool* out);
void readString(const QJsonObject& object, const QString& key, const QString& name, QString* out);
// A whole number in T's range, checked before the double is converted (out of range it is
// undefined).
template <typename T>
void readWholeNumber(const QJsonObject& object, const QString& key, const QString& name, T* out);
// An object of name -> bool; name is how warnings name a key, %1 standing for the key.
QVariantMap boolMap(const QJsonObject& object, const QString& name);
QStringList stringList(const QJsonObject& object, const QString& key);
// An object whose keys each take one JSON type: an unknown key and a value of another type
// are warned of and left out. path names its keys in the type warnings
// ("instanceObjects.OfficialDocIntegration"), where names it in the unknown-key ones.
QJsonObject typedObject(const QJsonObject& object, const QString& path, const QString& where,
                        const QHash<QString, QJsonValue::Type>& keys);
// An object-valued key; absent or of another type (with a warning) gives an empty object.
QJsonObject objectOf(const QJsonObject& document, const QString& key, bool* present = nullptr);
// A whole number from low to high, or fallback with a warning.
int boundedInt(const QJsonObject& object, const char* key, const char* where, int low, int high,
               int fallback);
// A relative path of the document, against the document's folder.
QString resolvePath(const QString& path, const QString& baseDir);

void reportOutOfRange(const QString& name, const QString& low, const QString& high,
                      const QJsonValue& value);

template <typename T>
void readWholeNumber(const QJsonObject& object, const QString& key, const QString& name, T* out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return;
    if (!value.isDouble()) {
        reportWrongType(name, "an integer");
        return;
    }
    const double number = value.toDouble();
    // The upper bound is exclusive: max() + 1 is a power of two, which a double holds exactly.
    const double low = double(std::numeric_limits<T>::min());
    // NOLINTNEXTLINE(bugprone-integer-division): halved in T, so that max() + 1 cannot overflow
    const double beyond = double(std::numeric_limits<T>::max() / 2 + 1) * 2;
    if (std::trunc(number) != number || number < low || number >= beyond) {
        reportOutOfRange(name, QString::number(std::numeric_limits<T>::min()),
                         QString::number(std::numeric_limits<T>::max()), value);
        return;
    }
    *out = static_cast<T>(number);
}
} // namespace kprofileread

#endif // KPROFILEREAD_H
