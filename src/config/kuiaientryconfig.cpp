#include "config/kuiaientryconfig.h"

#include "common/ktalvolog.h"
#include "config/categoryinfo.h"
#include "config/directoryinfo.h"
#include "config/functioninfo.h"
#include "config/ktalvoentrytypes.h"
#include "config/ktalvokeys.h"

#include <QCoreApplication>
#include <QVariantList>

namespace {
const char kParseListItemLabel[] = "parseListItem";
const char kAssignEquityTypesLabel[] = "assignEquityTypes";

const char kChildListError[] = "parse entry info key child_list error";

bool isList(const QVariant& value)
{
    return !value.isNull() && value.canConvert<QVariantList>();
}

void parseListItem(const QVariant& value, ConfigInfo& item, int depth);

// depth: the node level of the list's elements, 1 for the top level.
void parseChildList(const QVariantList& list, QList<ConfigInfo>& out, int depth)
{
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
        ConfigInfo item;
        parseListItem(element, item, depth);
        out.append(item);
    }
}

void parseIcon(const QString& text, IconInfo& icon)
{
    // Only the assistant's own icon scheme is read from a configuration.
    const QString prefix = iconReference(PubClientIcon, QString());
    if (!text.startsWith(prefix, Qt::CaseInsensitive))
        return;
    icon.type = PubClientIcon;
    icon.path = text.mid(prefix.size());
}

// A text that no button, row or tooltip can show whole is cut, with a warning naming its key.
QString boundedText(const QVariantMap& map, const QString& key, const QString& name)
{
    const QString text = map.value(key).toString();
    if (text.size() <= KUIAIEntryConfig::kMaxTextLength)
        return text;
    ktalvolog::parserWarning(ktalvolog::localLabel("parseBaseInfo"),
                             QStringLiteral("\"%1\" of %2 characters is cut to %3")
                                 .arg(name)
                                 .arg(text.size())
                                 .arg(KUIAIEntryConfig::kMaxTextLength));
    return text.left(KUIAIEntryConfig::kMaxTextLength);
}

void translateBaseInfo(BaseInfo& base)
{
    if (!QCoreApplication::instance())
        return;
    // A leading '@' marks a translatable text; it is never part of the source text.
    const auto translate = [](const QString& text) {
        const QString source = text.startsWith(QLatin1Char('@')) ? text.mid(1) : text;
        const QByteArray key = source.toUtf8();
        // A catalogue's source texts end at their first NUL, so a text holding one is never
        // among them; passed on, it would come back cut there.
        if (key.contains('\0'))
            return source;
        return QCoreApplication::translate("AiEntryContext", key.constData());
    };
    base.title = translate(base.title);
    base.content = translate(base.content);
}

void parseTips(const QVariantMap& map, BaseInfo& base)
{
    const QVariantMap tips = map.value(ktalvokeys::kTips).toMap();
    base.tips.title = boundedText(tips, ktalvokeys::kTitle, QStringLiteral("tips.title"));
    base.tips.content = boundedText(tips, ktalvokeys::kContent, QStringLiteral("tips.content"));
}

void assignEquityTypes(const QVariant& value, QList<EquityType>& list)
{
    if (!isList(value)) {
        ktalvolog::parserWarning(ktalvolog::localLabel(kAssignEquityTypesLabel),
                                 QStringLiteral("equity parse failure"));
        list.append(EquityNone);
        return;
    }
    for (const QVariant& element : value.toList())
        list.append(equityTypeFromString(element.toString()));
}

void parseBaseInfo(const QVariantMap& map, BaseInfo& base)
{
    // A node is shown and enabled only when it says so.
    base.visible = map.value(ktalvokeys::kVisible).toBool();
    base.enable = map.value(ktalvokeys::kEnable).toBool();
    base.title = boundedText(map, ktalvokeys::kTitle, ktalvokeys::kTitle);
    parseIcon(map.value(ktalvokeys::kIcon).toString(), base.icon);
    base.content = boundedText(map, ktalvokeys::kContent, ktalvokeys::kContent);
    base.customParams = map.value(ktalvokeys::kCustomParams).toMap();
    base.aiFuncKey = map.value(ktalvokeys::kAiFuncKey).toString();
    base.appId = map.value(ktalvokeys::kAppId).toString();
    base.cmdId = map.value(ktalvokeys::kCmdId).toString();
    base.hotKey = map.value(ktalvokeys::kHotKey).toString();
    translateBaseInfo(base);
    parseTips(map, base);
    assignEquityTypes(map.value(ktalvokeys::kEquityTypes), base.equityTypes);
}

// Fills item.info from the node; true when the node can hold children.
bool parseNodeInfo(ConfigInfo& item, const QVariantMap& map)
{
    switch (item.type) {
    case CategoryType: {
        CategoryInfo category;
        parseBaseInfo(map, category.baseInfo);
        category.haveSeparator = map.value(ktalvokeys::kHaveSeparator).toBool();
        item.info = QVariant::fromValue(category);
        return true;
    }
    case DirectoryType: {
        DirectoryInfo directory;
        parseBaseInfo(map, directory.baseInfo);
        directory.buttonType = buttonTypeFromString(map.value(ktalvokeys::kButtonType).toString());
        item.info = QVariant::fromValue(directory);
        return true;
    }
    case FunctionType: {
        FunctionInfo function;
        parseBaseInfo(map, function.baseInfo);
        function.pluginName = map.value(ktalvokeys::kPluginName).toString();
        function.buttonType = buttonTypeFromString(map.value(ktalvokeys::kButtonType).toString());
        function.execAction = execActionFromString(map.value(ktalvokeys::kExecAction).toString());
        function.isSwitch = map.value(ktalvokeys::kIsSwitch).toBool();
        item.info = QVariant::fromValue(function);
        return false;
    }
    default:
        return false;
    }
}

template <typename Record>
void setChildList(ConfigInfo& item, const QList<ConfigInfo>& childList)
{
    Record record = item.info.value<Record>();
    record.childList = childList;
    item.info = QVariant::fromValue(record);
}

void parseListItem(const QVariant& value, ConfigInfo& item, int depth)
{
    const QVariantMap map = value.toMap();
    item.type = configTypeFromString(map.value(ktalvokeys::kType).toString());
    if (!parseNodeInfo(item, map))
        return;

    const QVariant childValue = map.value(ktalvokeys::kChildList);
    if (!isList(childValue)) {
        ktalvolog::parserWarning(ktalvolog::localLabel(kParseListItemLabel),
                                 QLatin1String(kChildListError));
        return;
    }
    QList<ConfigInfo> childList;
    const QVariantList children = childValue.toList();
    if (depth < KUIAIEntryConfig::kMaxNodeDepth) {
        parseChildList(children, childList, depth + 1);
    } else if (!children.isEmpty()) {
        ktalvolog::parserWarning(ktalvolog::localLabel(kParseListItemLabel),
                                 QStringLiteral("nodes nested deeper than %1 levels are left out")
                                     .arg(KUIAIEntryConfig::kMaxNodeDepth));
    }
    if (item.type == CategoryType)
        setChildList<CategoryInfo>(item, childList);
    else
        setChildList<DirectoryInfo>(item, childList);
}
} // namespace

KUIAIEntryConfig::KUIAIEntryConfig(const QVariantMap& document) : m_document(document) {}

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
