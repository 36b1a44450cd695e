#include "config/ktalvokeys.h"

#include "config/kconfigvocabulary.h"

namespace {
// As the vocabulary spells the key; a name it lacks does not compile.
template <int Index>
QString keyName()
{
    return KConfigVocabulary::name(Index);
}
} // namespace

namespace ktalvokeys {
const QString kEntryInfo = keyName<KConfigVocabulary::indexOf("entry_info")>();
const QString kEntryVisible = keyName<KConfigVocabulary::indexOf("entry_visible")>();
const QString kChildList = keyName<KConfigVocabulary::indexOf("child_list")>();
const QString kType = keyName<KConfigVocabulary::indexOf("type")>();
const QString kTitle = keyName<KConfigVocabulary::indexOf("title")>();
const QString kIcon = keyName<KConfigVocabulary::indexOf("icon")>();
const QString kContent = keyName<KConfigVocabulary::indexOf("content")>();
const QString kAiFuncKey = keyName<KConfigVocabulary::indexOf("ai_func_key")>();
const QString kAppId = keyName<KConfigVocabulary::indexOf("app_id")>();
const QString kCmdId = keyName<KConfigVocabulary::indexOf("cmd_id")>();
const QString kVisible = keyName<KConfigVocabulary::indexOf("visible")>();
const QString kEnable = keyName<KConfigVocabulary::indexOf("enable")>();
const QString kHotKey = keyName<KConfigVocabulary::indexOf("hot_key")>();
const QString kCustomParams = keyName<KConfigVocabulary::indexOf("custom_params")>();
const QString kEquityTypes = keyName<KConfigVocabulary::indexOf("equity_types")>();
const QString kTips = keyName<KConfigVocabulary::indexOf("tips")>();
const QString kHaveSeparator = keyName<KConfigVocabulary::indexOf("have_separator")>();
const QString kButtonType = keyName<KConfigVocabulary::indexOf("button_type")>();
const QString kPluginName = keyName<KConfigVocabulary::indexOf("plugin_name")>();
const QString kExecAction = keyName<KConfigVocabulary::indexOf("exec_action")>();
const QString kIsSwitch = keyName<KConfigVocabulary::indexOf("is_switch")>();
} // namespace ktalvokeys
