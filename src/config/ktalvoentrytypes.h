#ifndef KTALVOENTRYTYPES_H
#define KTALVOENTRYTYPES_H

#include "ktalvoentryglobal.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ConfigInfo;

// The int base lets every enumeration hold -1, the "not given" value of the configuration.
enum ConfigType : int
{
    CategoryType = 0,
    DirectoryType = 1,
    FunctionType = 2
};

enum ButtonType : int
{
    LargeIcon = 0,
    SmallIcon = 1
};

enum ExecAction : int
{
    RunPlugin = 0,
    NotifyBusiness = 1,
    OpenTaskPanel = 2,
    RunApp = 3,
    TriggerCmd = 4
};

// Single bits: the visibility rules test them against the user's equity status as a mask.
enum EquityType : int
{
    EquityNone = 0,
    BetaTest = 1,
    PublicTest = 2,
    CommercialTest = 4
};

enum IconType : int
{
    HttpIcon = 0,
    HttpsIcon = 1,
    PathIcon = 2,
    ClientIcon = 3,
    WebIcon = 4,
    PubClientIcon = 5
};

// Configuration text to value; exact and case-sensitive. Unknown texts give -1, or
// EquityNone for equity texts.
KTALVOENTRY_EXPORT ConfigType configTypeFromString(const QString& text);
KTALVOENTRY_EXPORT ButtonType buttonTypeFromString(const QString& text);
KTALVOENTRY_EXPORT ExecAction execActionFromString(const QString& text);
KTALVOENTRY_EXPORT EquityType equityTypeFromString(const QString& text);

// Value to configuration text; an empty string for a value without a text.
KTALVOENTRY_EXPORT QString configTypeToString(ConfigType type);
KTALVOENTRY_EXPORT QString buttonTypeToString(ButtonType type);
KTALVOENTRY_EXPORT QString execActionToString(ExecAction action);
KTALVOENTRY_EXPORT QString equityTypeToString(EquityType type);

// Every text a configuration may write for the enumeration, in the order of the values.
KTALVOENTRY_EXPORT QStringList configTypeTexts();
KTALVOENTRY_EXPORT QStringList buttonTypeTexts();
KTALVOENTRY_EXPORT QStringList execActionTexts();
KTALVOENTRY_EXPORT QStringList equityTypeTexts();

// An icon as the configuration writes it: the scheme prefix of the type followed by the path,
// or an empty string for an unknown type whatever the path.
KTALVOENTRY_EXPORT QString iconReference(IconType type, const QString& path);

// True when the list holds, at any depth, a function that can be offered: a valid function
// directly or inside a category, or inside a directory that has a title.
KTALVOENTRY_EXPORT bool hasValidFunction(const QList<ConfigInfo>& list);

// Registers FunctionInfo, DirectoryInfo and CategoryInfo by name, so that connections made
// with signature strings can queue them. Safe to call any number of times.
KTALVOENTRY_EXPORT void registerEntryMetaTypes();

#endif // KTALVOENTRYTYPES_H
