#ifndef KCONFIGVOCABULARY_H
#define KCONFIGVOCABULARY_H

#include "config/ktalvoentrytypes.h"
#include "ktalvoentryglobal.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <string_view>

// Where a key is read: a bit per kind of node (1 << ConfigType) and per other object.
enum ConfigPlace : unsigned
{
    OnCategory = 1u << CategoryType,
    OnDirectory = 1u << DirectoryType,
    OnFunction = 1u << FunctionType,
    OnEveryNode = OnCategory | OnDirectory | OnFunction,
    OnDocument = 1u << 3,  // the document itself
    OnEntryInfo = 1u << 4, // its "entry_info"
    OnTips = 1u << 5,      // a node's "tips"
};

// The JSON type a key's value is read as.
enum class ConfigValueType
{
    Text,
    Boolean,
    Object,
    Array
};

struct ConfigKey
{
    const char* name;
    ConfigValueType type;
    unsigned places; // ConfigPlace bits
    // The texts the value (each element of an array) may be, or null for any.
    QStringList (*texts)();
};

// Every key of an entry configuration: where it is read, as what, and which texts it takes.
// The parser, lint, the records' maps and the schema's test all take the keys from here, so
// a key is added, retyped or moved to another kind of node in this table and nowhere else.
class KTALVOENTRY_EXPORT KConfigVocabulary
{
public:
    // In the order authors read them (lint lists them so); lookups go through kSorted.
    static constexpr ConfigKey kKeys[] = {
        {"entry_info", ConfigValueType::Object, OnDocument, nullptr},
        {"entry_visible", ConfigValueType::Boolean, OnEntryInfo, nullptr},
        {"type", ConfigValueType::Text, OnEveryNode, configTypeTexts},
        {"visible", ConfigValueType::Boolean, OnEveryNode, nullptr},
        {"enable", ConfigValueType::Boolean, OnEveryNode, nullptr},
        {"title", ConfigValueType::Text, OnEveryNode | OnTips, nullptr},
        {"content", ConfigValueType::Text, OnEveryNode | OnTips, nullptr},
        {"icon", ConfigValueType::Text, OnEveryNode, nullptr},
        {"custom_params", ConfigValueType::Object, OnEveryNode, nullptr},
        {"ai_func_key", ConfigValueType::Text, OnEveryNode, nullptr},
        {"app_id", ConfigValueType::Text, OnEveryNode, nullptr},
        {"cmd_id", ConfigValueType::Text, OnEveryNode, nullptr},
        {"hot_key", ConfigValueType::Text, OnEveryNode, nullptr},
        {"equity_types", ConfigValueType::Array, OnEveryNode, equityTypeTexts},
        {"tips", ConfigValueType::Object, OnEveryNode, nullptr},
        {"child_list", ConfigValueType::Array, OnEntryInfo | OnCategory | OnDirectory, nullptr},
        {"have_separator", ConfigValueType::Boolean, OnCategory, nullptr},
        {"plugin_name", ConfigValueType::Text, OnFunction, nullptr},
        {"button_type", ConfigValueType::Text, OnDirectory | OnFunction, buttonTypeTexts},
        {"exec_action", ConfigValueType::Text, OnFunction, execActionTexts},
        {"is_switch", ConfigValueType::Boolean, OnFunction, nullptr},
    };
    static constexpr int kKeyCount = int(sizeof(kKeys) / sizeof(kKeys[0]));

    // QString's order of two Latin-1 names, as a map of a node holds its keys.
    static constexpr int compareNames(std::string_view a, std::string_view b)
    {
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            if (a[i] != b[i])
                return int(static_cast<unsigned char>(a[i])) -
                       int(static_cast<unsigned char>(b[i]));
        }
        return int(a.size()) - int(b.size());
    }

    // The index of the key in kKeys; used as a constant, a name not in the table does not
    // compile.
    static constexpr int indexOf(std::string_view name)
    {
        for (int i = 0; i < kKeyCount; ++i) {
            if (compareNames(kKeys[i].name, name) == 0)
                return i;
        }
        throw "not a key of the vocabulary";
    }

    // The indices of kKeys in the order of their names.
    static constexpr std::array<int, kKeyCount> sortedKeys()
    {
        std::array<int, kKeyCount> order{};
        for (int i = 0; i < kKeyCount; ++i) {
            int j = i;
            for (; j > 0 && compareNames(kKeys[order[j - 1]].name, kKeys[i].name) > 0; --j)
                order[j] = order[j - 1];
            order[j] = i;
        }
        return order;
    }
    static const std::array<int, kKeyCount> kSorted;

    static constexpr bool namesAreUnique()
    {
        for (int i = 1; i < kKeyCount; ++i) {
            if (compareNames(kKeys[kSorted[i - 1]].name, kKeys[kSorted[i]].name) >= 0)
                return false;
        }
        return true;
    }

    static QLatin1String name(int index) { return QLatin1String(kKeys[index].name); }
    // The keys read on any of the places, in the table's order.
    static QStringList keysOf(unsigned places);
    // The key of that name read on any of the places, or null.
    static const ConfigKey* find(const QString& name, unsigned places);
};

inline constexpr std::array<int, KConfigVocabulary::kKeyCount> KConfigVocabulary::kSorted =
    KConfigVocabulary::sortedKeys();
// The parser's lookup walks a node's keys and kSorted side by side.
static_assert(KConfigVocabulary::namesAreUnique(), "a key is twice in the vocabulary");

#endif // KCONFIGVOCABULARY_H
