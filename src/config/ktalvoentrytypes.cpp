#include "config/ktalvoentrytypes.h"

#include "config/categoryinfo.h"
#include "config/configinfo.h"
#include "config/configtreewalk.h"
#include "config/directoryinfo.h"
#include "config/functioninfo.h"

#include <QHash>
#include <QMetaType>

namespace {
template <typename Enum>
struct EnumName
{
    const char* text;
    Enum value;
};

// One table per enumeration serves both directions, so a text cannot drift between them.
const EnumName<ConfigType> kConfigTypeNames[] = {
    {"category", CategoryType},
    {"directory", DirectoryType},
    {"function", FunctionType},
};

const EnumName<ButtonType> kButtonTypeNames[] = {
    {"largeIcon", LargeIcon},
    {"smallIcon", SmallIcon},
};

const EnumName<ExecAction> kExecActionNames[] = {
    {"run_plugin", RunPlugin},         {"notify_business", NotifyBusiness},
    {"open_taskpanel", OpenTaskPanel}, {"run_app", RunApp},
    {"trigger_cmd", TriggerCmd},
};

const EnumName<EquityType> kEquityTypeNames[] = {
    {"beta_test", BetaTest},
    {"public_test", PublicTest},
    {"commercial_test", CommercialTest},
};

const EnumName<IconType> kIconPrefixes[] = {
    {"http://", HttpIcon},         {"https://", HttpsIcon}, {"", PathIcon},
    {"clientIcon://", ClientIcon}, {"webIcon://", WebIcon}, {"pubclientIcon://", PubClientIcon},
};

// Taking the array by reference lets N be deduced, so a table can gain a row without a count to
// update. Texts must be unique within a table: insert replaces, and the last row would win.
template <typename Enum, std::size_t N>
QHash<QString, Enum> lookupOf(const EnumName<Enum> (&names)[N])
{
    QHash<QString, Enum> lookup;
    for (const EnumName<Enum>& name : names)
        lookup.insert(QString::fromLatin1(name.text), name.value);
    return lookup;
}

// Returns a pointer into the static table, which stays valid, or null when no row holds the value,
// so callers can tell a missing row from one with a short text.
template <typename Enum, std::size_t N>
const EnumName<Enum>* findValue(const EnumName<Enum> (&names)[N], Enum value)
{
    for (const EnumName<Enum>& name : names) {
        if (name.value == value)
            return &name;
    }
    return nullptr;
}

template <typename Enum, std::size_t N>
QString textOf(const EnumName<Enum> (&names)[N], Enum value)
{
    const EnumName<Enum>* name = findValue(names, value);
    return name ? QString::fromLatin1(name->text) : QString();
}

template <typename Enum, std::size_t N>
QStringList textsOf(const EnumName<Enum> (&names)[N])
{
    QStringList texts;
    for (const EnumName<Enum>& name : names)
        texts << QString::fromLatin1(name.text);
    return texts;
}
} // namespace

ConfigType configTypeFromString(const QString& text)
{
    static const QHash<QString, ConfigType> lookup = lookupOf(kConfigTypeNames);
    return lookup.value(text, ConfigType(-1));
}

ButtonType buttonTypeFromString(const QString& text)
{
    static const QHash<QString, ButtonType> lookup = lookupOf(kButtonTypeNames);
    return lookup.value(text, ButtonType(-1));
}

ExecAction execActionFromString(const QString& text)
{
    static const QHash<QString, ExecAction> lookup = lookupOf(kExecActionNames);
    return lookup.value(text, ExecAction(-1));
}

EquityType equityTypeFromString(const QString& text)
{
    static const QHash<QString, EquityType> lookup = lookupOf(kEquityTypeNames);
    // Not -1 as in the other lookups: equity values are tested as masks, and -1 has every bit set,
    // so -1 & 4 would give 4 and match a status it should not.
    return lookup.value(text, EquityNone);
}

QString configTypeToString(ConfigType type)
{
    return textOf(kConfigTypeNames, type);
}

QString buttonTypeToString(ButtonType type)
{
    return textOf(kButtonTypeNames, type);
}

QString execActionToString(ExecAction action)
{
    return textOf(kExecActionNames, action);
}

// Takes a single bit. EquityNone and combinations such as BetaTest | PublicTest, which is 3, have
// no row and give an empty string.
QString equityTypeToString(EquityType type)
{
    return textOf(kEquityTypeNames, type);
}

QStringList configTypeTexts()
{
    return textsOf(kConfigTypeNames);
}

QStringList buttonTypeTexts()
{
    return textsOf(kButtonTypeNames);
}

QStringList execActionTexts()
{
    return textsOf(kExecActionNames);
}

QStringList equityTypeTexts()
{
    return textsOf(kEquityTypeNames);
}

QString iconReference(IconType type, const QString& path)
{
    // Uses findValue instead of textOf, whose empty result for an unknown type would let the bare
    // path through.
    const EnumName<IconType>* prefix = findValue(kIconPrefixes, type);
    return prefix ? QLatin1String(prefix->text) + path : QString();
}

bool hasValidFunction(const QList<ConfigInfo>& list)
{
    return walkConfigTree(list, [](const ConfigInfo& node, const ConfigInfo*) {
        switch (node.type) {
        case CategoryType:
            return WalkStep::Descend;
        case DirectoryType:
            // An untitled directory is never offered, nor is anything inside it.
            return node.directoryRecord().baseInfo.title.isEmpty() ? WalkStep::Skip
                                                                   : WalkStep::Descend;
        case FunctionType:
            return node.functionRecord().isValid() ? WalkStep::Stop : WalkStep::Skip;
        // The parser gives a node with an unknown type text the type -1 and no record, so no
        // record may be read here.
        default:
            return WalkStep::Skip;
        }
    });
}

void registerEntryMetaTypes()
{
    // Queued connections find a type by the name in the signature, so each string must be spelled
    // as the signals and slots spell it.
    qRegisterMetaType<FunctionInfo>("FunctionInfo");
    qRegisterMetaType<DirectoryInfo>("DirectoryInfo");
    qRegisterMetaType<CategoryInfo>("CategoryInfo");
}
