/*
 * Defines the key strings shared by the code that reads and writes configuration maps. They are
 * objects constructed during static initialization, so static initializers in other source files
 * must not rely on them.
 */
#include "config/ktalvokeys.h"

namespace ktalvokeys {
const QString kEntryInfo = QStringLiteral("entry_info");
const QString kEntryVisible = QStringLiteral("entry_visible");
// The parser in kuiaientryconfig.cpp holds its own sorted copy of the node keys; a spelling
// changed here must change there too, at its sorted place.
const QString kChildList = QStringLiteral("child_list");
const QString kType = QStringLiteral("type");
const QString kTitle = QStringLiteral("title");
const QString kIcon = QStringLiteral("icon");
const QString kContent = QStringLiteral("content");
const QString kAiFuncKey = QStringLiteral("ai_func_key");
const QString kAppId = QStringLiteral("app_id");
const QString kCmdId = QStringLiteral("cmd_id");
const QString kVisible = QStringLiteral("visible");
const QString kEnable = QStringLiteral("enable");
const QString kHotKey = QStringLiteral("hot_key");
const QString kCustomParams = QStringLiteral("custom_params");
const QString kEquityTypes = QStringLiteral("equity_types");
const QString kTips = QStringLiteral("tips");
const QString kHaveSeparator = QStringLiteral("have_separator");
const QString kButtonType = QStringLiteral("button_type");
const QString kPluginName = QStringLiteral("plugin_name");
const QString kExecAction = QStringLiteral("exec_action");
const QString kIsSwitch = QStringLiteral("is_switch");
} // namespace ktalvokeys
