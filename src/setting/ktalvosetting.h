#ifndef KTALVOSETTING_H
#define KTALVOSETTING_H

#include "ktalvoentryglobal.h"

#include "lite/klitedialog.h"

#include <QByteArray>
#include <QIcon>
#include <QPoint>
#include <QVariantMap>

class KAIShortcutEdit;
class KLiteLabel;
class KLiteSwitch;
class KLiteToastWidget;
class QBoxLayout;
class QTimer;

// The AI settings dialog: the brand, and the AI settings of the current application (the word
// processor's shortcut and guidance copy, the spreadsheet's cell-entry and assistant switches,
// the cloud upload when the remote configuration asks for it), then, outside the intranet
// edition, the feedback row and the links.
//
// The entry opens it modally (entryintranet.cpp): constructed without a parent, setAppName
// once (which builds everything), then exec(). Spreadsheet switches reach the entry through
// sigSettingChanged; the other settings only write the suite's settings store.
//
// Where each flow lives (src/setting/):
//   ktalvosetting.cpp   construction, brand, contents, shortcut editing, switches, toasts, drag
//   settingcloud.cpp    the cloud section and the start page's cloud documents
//   settinglinks.cpp    the feedback row, the links and how addresses are opened
class KTALVOENTRY_EXPORT KTalvoSetting : public KLiteDialog
{
    Q_OBJECT
public:
    // The three spreadsheet entries of the settings store.
    enum NumoSettingItem
    {
        CellEntryHide = 0,
        CellEnableEnter = 1,
        AssistantShortcut = 2
    };
    Q_ENUM(NumoSettingItem)

    explicit KTalvoSetting(QWidget* parent);
    ~KTalvoSetting() override;

    // Builds the contents for that application ("qor", "numo", or any other); called once (a
    // later call keeps the contents).
    void setAppName(const QString& name);
    void setEntrance(const QString& entrance);
    QString appName() const { return m_appName; }
    QString entrance() const { return m_entrance; }

    // Record 41553 of the remote feature configuration as a map; empty when unreadable.
    QVariantMap readGuidanceConfig() const;
    // The feedback page's address, computed once per process from the first dialog's
    // application.
    QString feedbackUrl() const;
    // Opens a web page in the host or the system's browser; only http and https addresses
    // that the host's check accepts are opened. False when nothing was opened.
    bool openUrl(const QString& address) const;

Q_SIGNALS:
    // Other parties ask for the shortcut toasts; the dialog never emits these itself.
    void showConflictCmdToast(const QString& text);
    void showAssignResultToast();
    void showCompletedShortCutToast();
    // A spreadsheet setting was written: {"key": signal key, "val": the value written}.
    void sigSettingChanged(const QVariantMap& change);

protected Q_SLOTS:
    void onShowConflictCmdToast(const QString& text);
    void onShowAssignResultToast();
    void onShowCompletedShortCutToast();
    // m_timer: the service did not answer in time.
    void onTimeout();
    // The shortcut field gained or lost the focus.
    void onAiShortCutEditFocusChange(bool focused);
    void onGuideSwitchToggled(bool on);
    void onHideCellSwitchToggled(bool on);
    void onEnterCellSwitchToggled(bool on);
    // Companion: its brand changed; stored for contents built later.
    void onAIBrandCfgChanged(const QVariantMap& brand);
    void onAIUseShortcutSwitchToggled(bool on);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void initBrandCfg();
    void initUi();
    void createQorSection(QBoxLayout* layout);
    void createNumoSection(QBoxLayout* layout);
    // A row of the spreadsheet section; *switchOut is its switch, already in its initial state.
    QWidget* createSwitchRow(NumoSettingItem item, KLiteSwitch** switchOut);
    void createCloudSection(QBoxLayout* layout);
    void onCloudUploadSwitchToggled(bool on);
    void openCloudFilesLocation();
    void createFeedbackGroup(QBoxLayout* layout);
    void createLinksGroup(QBoxLayout* layout);
    void commitShortcut();
    void restoreDefaultShortcut();
    void showToast();

    bool readUseAiShortcut() const;
    bool readDisplayAiTextTip() const;
    bool readNumoSetting(NumoSettingItem item) const;
    // Writes the item and tells the listeners; false, with nothing told, when the store did not
    // save it.
    bool writeNumoSetting(NumoSettingItem item, bool value);

    QString m_appName;
    QString m_entrance;
    KLiteSwitch* m_guideSwitch = nullptr;
    KLiteLabel* m_guideLabel = nullptr;
    KAIShortcutEdit* m_shortcutEdit = nullptr;
    QWidget* m_assistantRow = nullptr;
    KLiteToastWidget* m_toast = nullptr;
    bool m_isEditing = false;
    QString m_lastKey;
    bool m_keyModified = false;
    QTimer* m_timer = nullptr;
    KLiteSwitch* m_enterCellSwitch = nullptr;
    QPoint m_dragOffset;
    bool m_dragging = false;
    QByteArray m_guidanceUrl;
    QString m_brandName;
    QIcon m_brandIcon;
    QString m_brandDesc;
};

#endif // KTALVOSETTING_H
