#ifndef KUIAIENTRYCONFIG_H
#define KUIAIENTRYCONFIG_H

#include "config/entryinfo.h"
#include "ktalvoentryglobal.h"

#include <QStringView>
#include <QVariant>
#include <QVariantMap>

// Parses an entry configuration document into an EntryInfo on first demand. Defects never
// fail the parse: each is logged as a warning and the parse goes on with defaults.
class KTALVOENTRY_EXPORT KUIAIEntryConfig
{
public:
    explicit KUIAIEntryConfig(const QVariantMap& document);

    // Node levels kept: the children of a node at this level are left out with a warning, so
    // no walk over the records (rules, lookup, maps) can exhaust the stack.
    static constexpr int kMaxNodeDepth = 64;
    // Nodes kept of one "child_list", and characters of a title, content or tip: far beyond
    // what a ribbon group, a drop-down or a tooltip shows, and bounded so that a configuration
    // cannot make the menu's widgets grow without limit.
    static constexpr int kMaxChildren = 256;
    static constexpr int kMaxTextLength = 1024;
    // Characters as the bound counts them: Unicode code points, a surrogate pair being one.
    static int characterCount(QStringView text);

    // Parses again while the held entry has no nodes, so a configuration that yields none
    // repeats its warnings on every call.
    EntryInfo& entryInfo();

    // Appends the nodes of an "entry_info" value to the held entry.
    void parseEntryInfo(const QVariant& entry);

private:
    QVariantMap m_document;
    EntryInfo m_entryInfo;
};

#endif // KUIAIENTRYCONFIG_H
