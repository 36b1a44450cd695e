#include "config/kuiaientryconfig.h"

#include "common/ktalvolog.h"
#include "config/categoryinfo.h"
#include "config/directoryinfo.h"
#include "config/functioninfo.h"
#include "config/kconfigvocabulary.h"
#include "config/ktalvoentrytypes.h"
#include "config/ktalvokeys.h"

#include <QCoreApplication>
#include <QVarLengthArray>
#include <QVariantList>

namespace {
const char kParseListItemLabel[] = "parseListItem";
const char kAssignEquityTypesLabel[] = "assignEquityTypes";

const char kChildListError[] = "parse entry info key child_list error";

bool isList(const QVariant& value)
{
    return !value.isNull() && value.canConvert<QVariantList>();
}

// The keys a node is read from, as indices of the vocabulary's table.
constexpr int AiFuncKeyKey = KConfigVocabulary::indexOf("ai_func_key");
constexpr int AppIdKey = KConfigVocabulary::indexOf("app_id");
constexpr int ButtonTypeKey = KConfigVocabulary::indexOf("button_type");
constexpr int ChildListKey = KConfigVocabulary::indexOf("child_list");
constexpr int CmdIdKey = KConfigVocabulary::indexOf("cmd_id");
constexpr int ContentKey = KConfigVocabulary::indexOf("content");
constexpr int CustomParamsKey = KConfigVocabulary::indexOf("custom_params");
constexpr int EnableKey = KConfigVocabulary::indexOf("enable");
constexpr int EquityTypesKey = KConfigVocabulary::indexOf("equity_types");
constexpr int ExecActionKey = KConfigVocabulary::indexOf("exec_action");
constexpr int HaveSeparatorKey = KConfigVocabulary::indexOf("have_separator");
constexpr int HotKeyKey = KConfigVocabulary::indexOf("hot_key");
constexpr int IconKey = KConfigVocabulary::indexOf("icon");
constexpr int IsSwitchKey = KConfigVocabulary::indexOf("is_switch");
constexpr int PluginNameKey = KConfigVocabulary::indexOf("plugin_name");
constexpr int TipsKey = KConfigVocabulary::indexOf("tips");
constexpr int TitleKey = KConfigVocabulary::indexOf("title");
constexpr int TypeKey = KConfigVocabulary::indexOf("type");
constexpr int VisibleKey = KConfigVocabulary::indexOf("visible");
constexpr int KeyCount = KConfigVocabulary::kKeyCount;

// QString's operator< as a three-way comparison with a Latin-1 name, inlined.
int compareKey(const QString& key, QLatin1String name)
{
    const QChar* text = key.constData();
    const int common = qMin(key.size(), name.size());
    for (int i = 0; i < common; ++i) {
        const int difference = int(text[i].unicode()) - int(uchar(name.data()[i]));
        if (difference != 0)
            return difference;
    }
    return key.size() - name.size();
}

// The value as a key of the type reads it.
QVariant readAs(ConfigValueType type, const QVariant& value)
{
    switch (type) {
    case ConfigValueType::Boolean:
        return value.toBool();
    case ConfigValueType::Object:
        return value.toMap();
    case ConfigValueType::Array:
        return value.toList();
    case ConfigValueType::Text:
        break;
    }
    return value.toString();
}

// A node's values by key, found in one pass over its map alongside the sorted names: looking
// each key up on its own took a third of the parser's time.
class NodeValues
{
public:
    explicit NodeValues(const QVariantMap& map)
    {
        int next = 0;
        for (auto it = map.cbegin(); it != map.cend() && next < KeyCount; ++it) {
            while (next < KeyCount) {
                const int index = KConfigVocabulary::kSorted[next];
                const int order = compareKey(it.key(), KConfigVocabulary::name(index));
                if (order < 0)
                    break; // a key the parser does not read
                ++next;
                if (order == 0) {
                    m_values[index] = &it.value();
                    break;
                }
                // else a key the node lacks
            }
        }
    }

    // The value, or a null one when the node lacks the key; the key counts as read. A key
    // is a constant: a name the vocabulary lacks does not compile.
    template <int Key>
    const QVariant& get() const
    {
        static_assert(Key >= 0 && Key < KeyCount, "not a key of the vocabulary");
        static const QVariant none;
        m_read[Key] = true;
        return m_values[Key] ? *m_values[Key] : none;
    }

    // The keys of the kind's vocabulary that the node has and no field of its record took,
    // as their type reads them: kept in the record and passed on with it.
    QVariantMap unread(ConfigType kind) const
    {
        QVariantMap kept;
        for (int key = 0; key < KeyCount; ++key) {
            const ConfigKey& entry = KConfigVocabulary::kKeys[key];
            if (m_read[key] || !m_values[key] || !(entry.places & (1u << kind)))
                continue;
            kept.insert(QLatin1String(entry.name), readAs(entry.type, *m_values[key]));
        }
        return kept;
    }

private:
    const QVariant* m_values[KeyCount] = {};
    mutable bool m_read[KeyCount] = {};
};

// The value's own string, map or list when it holds one, else the conversion's result, kept in
// scratch: toString(), toMap() and toList() copy even a value of their type, and every copy of
// the document's data costs an atomic count up and down.
template <typename T>
const T& viewOf(const QVariant& value, T (QVariant::*convert)() const, T& scratch)
{
    static const T none;
    if (value.userType() == qMetaTypeId<T>())
        return *static_cast<const T*>(value.constData());
    if (!value.isValid()) // a key the node lacks
        return none;
    scratch = (value.*convert)();
    return scratch;
}

const QString& textOf(const QVariant& value, QString& scratch)
{
    return viewOf(value, &QVariant::toString, scratch);
}

void parseListItem(const QVariantMap& map, ConfigInfo& item, int depth);

// depth: the node level of the list's elements, 1 for the top level.
void parseChildList(const QVariantList& list, QList<ConfigInfo>& out, int depth)
{
    out.reserve(out.size() + qMin(list.size(), KUIAIEntryConfig::kMaxChildren));
    int kept = 0;
    for (const QVariant& element : list) {
        if (!element.canConvert<QVariantMap>())
            continue;
        if (kept++ == KUIAIEntryConfig::kMaxChildren) {
            ktalvolog::parserWarning(
                ktalvolog::localLabel(kParseListItemLabel),
                QStringLiteral("a \"child_list\" of more than %1 nodes is cut to its first %1")
                    .arg(KUIAIEntryConfig::kMaxChildren));
            return;
        }
        // Filled where it stays rather than built aside and copied in.
        out.append(ConfigInfo());
        QVariantMap scratch;
        parseListItem(viewOf(element, &QVariant::toMap, scratch), out.last(), depth);
    }
}

void parseIcon(const QString& text, IconInfo& icon)
{
    // Only the assistant's own icon scheme is read from a configuration.
    static const QString prefix = iconReference(PubClientIcon, QString());
    // The exact prefix first: folding the case of every icon text costs more than the rest.
    if (!text.startsWith(prefix) && !text.startsWith(prefix, Qt::CaseInsensitive))
        return;
    icon.type = PubClientIcon;
    icon.path = text.mid(prefix.size());
}

// A text that no button, row or tooltip can show whole is cut between two characters, with a
// warning naming its key.
QString bounded(const QString& text, QLatin1String name)
{
    const int most = KUIAIEntryConfig::kMaxTextLength;
    // No more UTF-16 units than the bound is no more characters either.
    if (text.size() <= most)
        return text;
    const int characters = KUIAIEntryConfig::characterCount(text);
    if (characters <= most)
        return text;
    ktalvolog::parserWarning(
        ktalvolog::localLabel("parseBaseInfo"),
        QStringLiteral("\"%1\" of %2 characters is cut to %3").arg(name).arg(characters).arg(most));
    int end = 0;
    for (int kept = 0; kept < most; ++kept)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() &&
                       text.at(end + 1).isLowSurrogate()
                   ? 2
                   : 1;
    return text.left(end);
}

// A leading '@' marks a translatable text; it is never part of the source text.
QString translated(const QString& text)
{
    if (!QCoreApplication::instance())
        return text;
    const QStringView source =
        text.startsWith(QLatin1Char('@')) ? QStringView(text).mid(1) : QStringView(text);
    // Source texts are mostly ASCII, which is its own UTF-8: no conversion, no allocation.
    QVarLengthArray<char, 256> ascii;
    for (const QChar c : source) {
        // A catalogue's source texts end at their first NUL, so a text holding one is never
        // among them; passed on, it would come back cut there.
        if (c.isNull())
            return source.toString();
        if (c.unicode() >= 0x80)
            return QCoreApplication::translate("AiEntryContext", source.toUtf8().constData());
        ascii.append(char(c.unicode()));
    }
    ascii.append('\0');
    return QCoreApplication::translate("AiEntryContext", ascii.constData());
}

void parseTips(const QVariant& value, BaseInfo& base)
{
    QVariantMap mapScratch;
    QString scratch;
    const QVariantMap& tips = viewOf(value, &QVariant::toMap, mapScratch);
    for (auto it = tips.cbegin(); it != tips.cend(); ++it) {
        if (compareKey(it.key(), KConfigVocabulary::name(TitleKey)) == 0)
            base.tips.title = bounded(textOf(it.value(), scratch), QLatin1String("tips.title"));
        else if (compareKey(it.key(), KConfigVocabulary::name(ContentKey)) == 0)
            base.tips.content = bounded(textOf(it.value(), scratch), QLatin1String("tips.content"));
    }
}

void assignEquityTypes(const QVariant& value, QList<EquityType>& list)
{
    if (!isList(value)) {
        ktalvolog::parserWarning(ktalvolog::localLabel(kAssignEquityTypesLabel),
                                 QStringLiteral("equity parse failure"));
        list.append(EquityNone);
        return;
    }
    QVariantList listScratch;
    QString scratch;
    const QVariantList& values = viewOf(value, &QVariant::toList, listScratch);
    list.reserve(list.size() + values.size());
    for (const QVariant& element : values)
        list.append(equityTypeFromString(textOf(element, scratch)));
}

void parseBaseInfo(const NodeValues& values, BaseInfo& base)
{
    QString scratch;
    // A node is shown and enabled only when it says so.
    base.visible = values.get<VisibleKey>().toBool();
    base.enable = values.get<EnableKey>().toBool();
    base.title =
        translated(bounded(textOf(values.get<TitleKey>(), scratch), QLatin1String("title")));
    parseIcon(textOf(values.get<IconKey>(), scratch), base.icon);
    base.content =
        translated(bounded(textOf(values.get<ContentKey>(), scratch), QLatin1String("content")));
    base.customParams = values.get<CustomParamsKey>().toMap();
    base.aiFuncKey = textOf(values.get<AiFuncKeyKey>(), scratch);
    base.appId = textOf(values.get<AppIdKey>(), scratch);
    base.cmdId = textOf(values.get<CmdIdKey>(), scratch);
    base.hotKey = textOf(values.get<HotKeyKey>(), scratch);
    parseTips(values.get<TipsKey>(), base);
    assignEquityTypes(values.get<EquityTypesKey>(), base.equityTypes);
}

// The record of the item's kind, default-built in the item and handed out to be filled.
template <typename Record>
Record& emplaceRecord(ConfigInfo& item)
{
    item.info = QVariant::fromValue(Record());
    return *static_cast<Record*>(item.info.data());
}

// Reads the node's "child_list" into childList; depth: the node's own level.
void parseChildren(const NodeValues& values, QList<ConfigInfo>& childList, int depth)
{
    const QVariant& childValue = values.get<ChildListKey>();
    if (!isList(childValue)) {
        ktalvolog::parserWarning(ktalvolog::localLabel(kParseListItemLabel),
                                 QLatin1String(kChildListError));
        return;
    }
    QVariantList scratch;
    const QVariantList& children = viewOf(childValue, &QVariant::toList, scratch);
    if (depth < KUIAIEntryConfig::kMaxNodeDepth) {
        parseChildList(children, childList, depth + 1);
    } else if (!children.isEmpty()) {
        ktalvolog::parserWarning(ktalvolog::localLabel(kParseListItemLabel),
                                 QStringLiteral("nodes nested deeper than %1 levels are left out")
                                     .arg(KUIAIEntryConfig::kMaxNodeDepth));
    }
}

void parseListItem(const QVariantMap& map, ConfigInfo& item, int depth)
{
    const NodeValues values(map);
    QString scratch;
    item.type = configTypeFromString(textOf(values.get<TypeKey>(), scratch));
    switch (item.type) {
    case CategoryType: {
        CategoryInfo& category = emplaceRecord<CategoryInfo>(item);
        parseBaseInfo(values, category.baseInfo);
        category.haveSeparator = values.get<HaveSeparatorKey>().toBool();
        parseChildren(values, category.childList, depth);
        category.baseInfo.otherKeys = values.unread(CategoryType);
        break;
    }
    case DirectoryType: {
        DirectoryInfo& directory = emplaceRecord<DirectoryInfo>(item);
        parseBaseInfo(values, directory.baseInfo);
        directory.buttonType = buttonTypeFromString(textOf(values.get<ButtonTypeKey>(), scratch));
        parseChildren(values, directory.childList, depth);
        directory.baseInfo.otherKeys = values.unread(DirectoryType);
        break;
    }
    case FunctionType: {
        FunctionInfo& function = emplaceRecord<FunctionInfo>(item);
        parseBaseInfo(values, function.baseInfo);
        function.pluginName = textOf(values.get<PluginNameKey>(), scratch);
        function.buttonType = buttonTypeFromString(textOf(values.get<ButtonTypeKey>(), scratch));
        function.execAction = execActionFromString(textOf(values.get<ExecActionKey>(), scratch));
        function.isSwitch = values.get<IsSwitchKey>().toBool();
        function.baseInfo.otherKeys = values.unread(FunctionType);
        break;
    }
    default:
        break;
    }
}
} // namespace

KUIAIEntryConfig::KUIAIEntryConfig(const QVariantMap& document) : m_document(document) {}

int KUIAIEntryConfig::characterCount(QStringView text)
{
    int characters = text.size();
    for (int i = 1; i < text.size(); ++i) {
        if (text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate())
            --characters;
    }
    return characters;
}

EntryInfo& KUIAIEntryConfig::entryInfo()
{
    if (m_entryInfo.childList.isEmpty())
        parseEntryInfo(m_document.value(ktalvokeys::kEntryInfo));
    return m_entryInfo;
}

void KUIAIEntryConfig::parseEntryInfo(const QVariant& entry)
{
    const QString label = QStringLiteral("KUIAIEntryConfig::parseEntryInfo");
    if (entry.isNull() || !entry.canConvert<QVariantMap>()) {
        ktalvolog::parserWarning(label, QStringLiteral("parse entry info key entry error"));
        return;
    }
    const QVariantMap map = entry.toMap();
    const QVariant childValue = map.value(ktalvokeys::kChildList);
    if (isList(childValue))
        parseChildList(childValue.toList(), m_entryInfo.childList, 1);
    else
        ktalvolog::parserWarning(label, QLatin1String(kChildListError));
    m_entryInfo.entryVisible = map.value(ktalvokeys::kEntryVisible, true).toBool();
}
