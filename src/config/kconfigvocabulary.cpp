#include "config/kconfigvocabulary.h"

QStringList KConfigVocabulary::keysOf(unsigned places)
{
    QStringList keys;
    for (const ConfigKey& key : kKeys) {
        if (key.places & places)
            keys << QLatin1String(key.name);
    }
    return keys;
}

const ConfigKey* KConfigVocabulary::find(const QString& name, unsigned places)
{
    for (const ConfigKey& key : kKeys) {
        if ((key.places & places) && name == QLatin1String(key.name))
            return &key;
    }
    return nullptr;
}
