/*
 * Builds and runs the AI settings dialog. The constructor loads the brand and wires the signals;
 * the first setAppName call builds the contents, and the app name given then decides which
 * sections exist. Widgets of a section that was not built stay null, which is why the mouse and
 * toast code tests for them. Switches follow one pattern: read the stored flag, show it, connect
 * the handler, and on a toggle write the flag or put the stored state back. The shortcut field is
 * tracked by m_isEditing, which is set when editing starts and cleared once a press elsewhere or a
 * focus loss has run commitShortcut.
 */
#include "ktalvosetting.h"

#include "common/ktalvocompanion.h"
#include "common/ktalvodeployment.h"
#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "rules/ktalvoentrykcommonaiutil.h"
#include "setting/kaishortcutedit.h"

#include "account/kaccountsdk.h"
#include "app/kcoreapplication.h"
#include "config/ksettingsstore.h"
#include "lite/kdrawhelper.h"
#include "lite/kliteclickablelabel.h"
#include "lite/kliteclosebutton.h"
#include "lite/kliteiconwidget.h"
#include "lite/klitelabel.h"
#include "lite/klitestyle.h"
#include "lite/kliteswitch.h"
#include "lite/klitetoastwidget.h"
#include "lite/klitewidget.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>
#include <QtMath>
#include <memory>

namespace {
// On the heap, not literals: the settings store keeps the keys it wrote until the process
// ends, after the module is unloaded.
const QString kUseAiShortcut = QString::fromLatin1("6.0/qor/UseAiShortcut");
const QString kDisplayAiTextTip = QString::fromLatin1("6.0/qor/DisplayAiTextTip");
// Compared literally with the field's default text in mousePressEvent, so the spaces around the
// plus sign matter.
const QString kDefaultShortcut = QStringLiteral("Ctrl + Ctrl");
constexpr int kTimeoutMs = 3000;

// Both names select the store; with either one changed, flags saved earlier would no longer be
// found and the fallbacks would apply.
const QString kOrganization = QStringLiteral("Varlo");
const QString kApplication = QStringLiteral("Vodeve");

// The suite's per-user settings store; null, with a warning naming the file, when it is not a
// file that can be read without waiting.
std::unique_ptr<QSettings> openStore(const QString& label)
{
    QString problem;
    if (!ksettingsstore::canOpen(QSettings::NativeFormat, QSettings::UserScope, kOrganization,
                                 kApplication, &problem)) {
        ktalvolog::warning(label, problem);
        return nullptr;
    }
    // Each call opens a store of its own, which the caller owns and closes by letting the pointer
    // go.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kOrganization,
                                       kApplication);
}

// The fallback serves both a store that cannot be opened and a key that is absent. A fallback of 1
// becomes the text "1" and reads as true, 0 reads as false, and so does a stored 2.
bool readFlag(const QString& label, const QString& key, int fallback)
{
    const std::unique_ptr<QSettings> store = openStore(label);
    const QVariant value = store ? store->value(key, fallback) : QVariant(fallback);
    // The integer 1 only: the store gives back the text "1"; "true" or "1.0" are not 1.
    return value.toString() == QLatin1String("1");
}

// Writes key as 0 or 1 into the open store; false, with a warning naming the file, when the
// value was not saved.
bool writeFlag(QSettings* store, const QString& label, const QString& key, bool on)
{
    // No warning here: openStore has already logged why there is no store.
    if (!store)
        return false;
    QString problem;
    // Written as the integer 1 or 0, the only form in which readFlag recognises a set flag.
    if (ksettingsstore::write(store, key, on ? 1 : 0, &problem))
        return true;
    ktalvolog::warning(label, problem);
    return false;
}

// Shows the stored state again after a change that was not saved, without running the
// switch's handler a second time.
void showStored(QObject* toggle, bool checked)
{
    // Takes a QObject so that handlers can pass sender() straight in; null or anything that is not
    // a button is ignored.
    auto* button = qobject_cast<QAbstractButton*>(toggle);
    if (!button)
        return;
    // Silences every signal of the button, toggled included, until the function returns.
    const QSignalBlocker quiet(button);
    button->setChecked(checked);
}

// The two names of one numo setting: key is its place in the store, signalKey the name that
// listeners of sigSettingChanged receive.
struct NumoEntry
{
    QString key;
    QString signalKey;
};

// Maps an item to its names for both reading and writing, so the two cannot drift apart.
NumoEntry numoEntry(int item)
{
    const QString group = QStringLiteral("6.0/numo/Application Settings/");
    switch (item) {
    case KTalvoSetting::CellEntryHide:
        return {group + QStringLiteral("AICellEntryHide"),
                QStringLiteral("NumoEntryHideSwitchChange")};
    case KTalvoSetting::AssistantShortcut:
        return {group + QStringLiteral("AIUseShortcut"),
                QStringLiteral("NumoAIUseShortcutSwitchChange")};
    // Serves CellEnableEnter. A new item without a case of its own would land here too and share
    // that setting's key.
    default:
        return {group + QStringLiteral("AICellEnableEnter"),
                QStringLiteral("NumoEnaableEnterSwitchChange")};
    }
}

KLiteLabel* themedLabel(const QString& themeClass, const QString& text, QWidget* parent)
{
    auto* label = new KLiteLabel(parent);
    label->applyThemeClass(themeClass);
    label->setText(text);
    return label;
}

// The size is fixed so that a layout cannot stretch the switch; the parent owns it.
KLiteSwitch* newSwitch(QWidget* parent)
{
    auto* toggle = new KLiteSwitch(Qt::Horizontal, 1, parent);
    toggle->setFixedSize(KLiteStyle::dpiScaledSize(28, 16));
    return toggle;
}

KLiteLabel* groupLabel(const QString& text, QWidget* parent)
{
    KLiteLabel* label = themedLabel(QStringLiteral("KTalvoSetting_Text_Group"), text, parent);
    // One line of 22 pixels; a longer brand name wraps.
    label->setMinimumHeight(KLiteStyle::dpiScaled(22));
    label->setLineHeight(KLiteStyle::dpiScaled(22));
    label->setWordWrap(true);
    return label;
}
} // namespace

KTalvoSetting::KTalvoSetting(QWidget* parent)
    : KLiteDialog(parent, Qt::WindowFlags(2051)), m_timer(new QTimer(this))
{
    // Must come first: the title and the icon below use the brand values it fills in.
    initBrandCfg();
    setWindowTitle(tr("%1 Setting").arg(m_brandName));
    setWindowIcon(m_brandIcon);
    // The mouse handlers of this class move the dialog instead.
    setAreaDragable(false);
    // Without an application object there is no account to follow; with one, a change of account
    // closes the dialog.
    if (KCoreApplication* app = KCoreApplication::instance())
        connect(app->getAccountSDK(), &KAccountSDK::currentAccountChanged, this, &QWidget::close);
    // The toasts are requested through the dialog's own signals, which may be emitted before the
    // contents are built; the slots then return without showing anything.
    connect(this, &KTalvoSetting::showConflictCmdToast, this,
            &KTalvoSetting::onShowConflictCmdToast);
    connect(this, &KTalvoSetting::showAssignResultToast, this,
            &KTalvoSetting::onShowAssignResultToast);
    connect(this, &KTalvoSetting::showCompletedShortCutToast, this,
            &KTalvoSetting::onShowCompletedShortCutToast);
    m_timer->setInterval(kTimeoutMs);
    connect(m_timer, &QTimer::timeout, this, &KTalvoSetting::onTimeout);
}

KTalvoSetting::~KTalvoSetting()
{
    // The base dialog hides itself once this part is gone; the field's focus loss then must
    // not reach the commit logic.
    if (m_shortcutEdit)
        disconnect(m_shortcutEdit, nullptr, this, nullptr);
}

void KTalvoSetting::initBrandCfg()
{
    // May be null. The brand is then filled from an empty map, which selects the built-in name,
    // icon and description.
    QObject* companion = KTalvoSdkHostQuery::instance().companion();
    // Connected by signature text, because the companion is known here only as a QObject. The
    // compiler does not check the text, so a mismatch shows up only at run time.
    if (companion)
        connect(companion, SIGNAL(sigAiBrandCfgMapChanged(const QVariantMap&)), this,
                SLOT(onAIBrandCfgChanged(const QVariantMap&)));
    // Called directly once for the initial values; later changes arrive through the signal.
    onAIBrandCfgChanged(companion ? ktalvocompanion::getAIBrandCfgMap(companion) : QVariantMap());
}

void KTalvoSetting::onAIBrandCfgChanged(const QVariantMap& brand)
{
    const QString name = brand.value(QStringLiteral("name")).toString();
    const QString logo = brand.value(QStringLiteral("logo")).toString();
    const QString desc = brand.value(QStringLiteral("desc")).toString();
    // Each value falls back on its own: a map holding only a name keeps that name and takes the
    // themed icon and the standard description. The values are only stored here; initUi reads them
    // when it builds the contents.
    m_brandName = name.isEmpty() ? tr("QOR AI") : name;
    m_brandIcon = KDrawHelper::loadFullPathIcon(logo);
    if (m_brandIcon.isNull())
        m_brandIcon = KTalvoSdkHostQuery::instance().themedIcon(
            this, QStringLiteral("ai_setting_qor_ai_logo"));
    m_brandDesc = desc.isEmpty() ? tr("QOR AI is an intelligent office assistant under Varlo "
                                      "Vodeve based on the large language model")
                                 : desc;
}

void KTalvoSetting::setAppName(const QString& name)
{
    // Stored before initUi runs, because initUi picks the sections by this name. A later call
    // changes the name but not the sections.
    m_appName = name;
    // The contents are built once; they never change shape afterwards.
    if (!layout())
        initUi();
}

void KTalvoSetting::setEntrance(const QString& entrance)
{
    m_entrance = entrance;
}

void KTalvoSetting::initUi()
{
    applyThemeClass(QStringLiteral("KTalvoSetting"));
    // A press on the dialog's own surface can thus take the keyboard focus away from the shortcut
    // field.
    setFocusPolicy(Qt::ClickFocus);
    // Read before the margins are zeroed, since the same value is put back and also added to the
    // layout's margins below.
    const QMargins shadow = shadowContentsMargins();
    setShadowContentsMargins(QMargins());
    setShadowContentsMargins(shadow);
    setShadowOverlapped(true);
    setFrameSize(KLiteStyle::dpiScaledSize(480, 0), false);
    setDefaultCloseButtonGaps(KLiteStyle::dpiScaled(23), KLiteStyle::dpiScaled(24));
    // The title row below has its own close button, so the built-in one would be a second.
    setDefaultCloseButtonVisible(false);

    // Installing this layout makes layout() non-null, which is what setAppName tests to build the
    // contents only once.
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // The shadow lies inside the widget, so it is added to the padding: at 100% scaling, a shadow
    // of 10 puts the contents 34 pixels in.
    layout->setContentsMargins(shadow + KLiteStyle::dpiScaledMargins(24, 24, 24, 24));

    auto* titleRow = new QHBoxLayout;
    KLiteLabel* title = themedLabel(QStringLiteral("KTalvoSetting_Text_Title"),
                                    tr("%1 Setting").arg(m_brandName), this);
    // One line of 24 pixels; a longer brand name wraps.
    title->setMinimumHeight(KLiteStyle::dpiScaled(24));
    title->setLineHeight(KLiteStyle::dpiScaled(24));
    title->setWordWrap(true);
    titleRow->addWidget(title, 0, Qt::AlignLeft);
    auto* closeButton = new KLiteCloseButton(this);
    closeButton->applyThemeClass(QStringLiteral("VellCloseButton"));
    connect(closeButton, &QAbstractButton::clicked, this, &QWidget::close);
    titleRow->addWidget(closeButton, 0, Qt::AlignRight);
    layout->addLayout(titleRow);

    layout->addSpacing(KLiteStyle::dpiScaled(20));
    auto* logo = new KLiteIconWidget(this);
    logo->setAccessibleName(tr("%1 logo").arg(m_brandName));
    logo->setIcon(m_brandIcon);
    logo->setIconSize(KLiteStyle::dpiScaledSize(36, 36));
    logo->setFixedSize(KLiteStyle::dpiScaledSize(36, 36));
    layout->addWidget(logo, 0, Qt::AlignHCenter);

    KLiteLabel* name = groupLabel(m_brandName, this);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    layout->addSpacing(KLiteStyle::dpiScaled(4));

    KLiteLabel* description =
        themedLabel(QStringLiteral("KTalvoSetting_Text_Description"), m_brandDesc, this);
    description->setPixelSize(12);
    description->setLineHeight(KLiteStyle::dpiScaled(20));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignCenter);
    layout->addWidget(description);
    layout->addStretch();

    // The comparison is exact and case-sensitive; any other name builds neither section.
    const bool isQor = m_appName == QLatin1String("qor");
    const bool isNumo = m_appName == QLatin1String("numo");
    // An absent entry gives an invalid variant, which reads as false and leaves the cloud section
    // out.
    const bool upload =
        readGuidanceConfig().value(QStringLiteral("enable_guidance_upload")).toBool();
    // Decides both headings: "Settings" needs at least one section below it, and "More" appears
    // only when "Settings" stands above it.
    const bool anySetting = isQor || isNumo || upload;
    if (anySetting)
        layout->addWidget(groupLabel(tr("Settings"), this));
    if (isQor)
        createQorSection(layout);
    if (isNumo)
        createNumoSection(layout);
    if (upload)
        createCloudSection(layout);

    // Feedback and links are left out in an intranet deployment.
    if (!ktalvodeployment::isIntranet(KTalvoSdkHostQuery::instance())) {
        layout->addSpacing(KLiteStyle::dpiScaled(16));
        if (anySetting) {
            layout->addWidget(groupLabel(tr("More"), this));
            layout->addSpacing(KLiteStyle::dpiScaled(8));
        }
        createFeedbackGroup(layout);
        layout->addSpacing(KLiteStyle::dpiScaled(8));
        createLinksGroup(layout);
    }
}

void KTalvoSetting::createQorSection(QBoxLayout* layout)
{
    layout->addSpacing(KLiteStyle::dpiScaled(8));
    m_shortcutEdit = new KAIShortcutEdit(this);
    m_shortcutEdit->setBrandName(m_brandName);
    // 40 pixels, taller when its caption wraps.
    m_shortcutEdit->setMinimumHeight(KLiteStyle::dpiScaled(40));
    // Remembered until onShowCompletedShortCutToast, which shows its message only after such a
    // change.
    connect(m_shortcutEdit, &KAIShortcutEdit::keyModified, this, [this] { m_keyModified = true; });
    connect(m_shortcutEdit, &KAIShortcutEdit::focusChange, this,
            &KTalvoSetting::onAiShortCutEditFocusChange);
    // Pressing the clear button counts as editing, so the next press outside the field or loss of
    // focus commits the result.
    connect(m_shortcutEdit, &KAIShortcutEdit::isEditting, this, [this] { m_isEditing = true; });
    // A shortcut that is switched off in the store is shown as an empty field.
    if (!readUseAiShortcut())
        m_shortcutEdit->setDefaultText(QString());
    layout->addWidget(m_shortcutEdit);
    layout->addSpacing(KLiteStyle::dpiScaled(4));

    auto* restore = new KLiteClickableLabel(this);
    restore->applyThemeClass(QStringLiteral("KTalvoSetting_ClickableLabel"));
    restore->setContentsMargins(KLiteStyle::dpiScaledMargins(6, 5, 6, 5));
    restore->setPixelSize(12);
    restore->setText(tr("Restore default shortcut keys"));
    // At least 96 x 24 pixels, and never smaller than its text: a translation may be longer,
    // a large font taller.
    const QMargins margins = restore->contentsMargins();
    // Measured after the pixel size and the text are set; earlier metrics would belong to another
    // font.
    const QFontMetricsF metrics(restore->font());
    restore->setFixedHeight(qMax(KLiteStyle::dpiScaled(24),
                                 qCeil(metrics.height()) + margins.top() + margins.bottom()));
    // At 100% scaling a text 120.3 wide needs 121 + 6 + 6 + 1 = 134 and gets it, while one 70 wide
    // needs only 83 and gets the minimum of 96.
    restore->setFixedWidth(
        qMax(KLiteStyle::dpiScaled(96), qCeil(metrics.horizontalAdvance(restore->text())) +
                                            margins.left() + margins.right() + 1));
    restore->setLineHeight(KLiteStyle::dpiScaled(24));
    connect(restore, &KLiteClickableLabel::labelClicked, this,
            &KTalvoSetting::restoreDefaultShortcut);
    layout->addWidget(restore);
    layout->addSpacing(KLiteStyle::dpiScaled(8));

    auto* row = new KLiteWidget(this);
    row->applyThemeClass(QStringLiteral("KTalvoSetting_Group"));
    auto* rowLayout = new QHBoxLayout(row);
    // One line of 20 pixels in a 40-pixel row, unless the text needs more: then it wraps and
    // the row grows with it.
    row->setMinimumHeight(KLiteStyle::dpiScaled(40));
    rowLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(12, 8, 12, 8));
    m_guideLabel =
        themedLabel(QStringLiteral("KTalvoSetting_Text_Item"),
                    tr("Display the AI entrance guidance copy on the blank document"), row);
    m_guideLabel->setPixelSize(12);
    m_guideLabel->setMinimumHeight(KLiteStyle::dpiScaled(20));
    m_guideLabel->setLineHeight(KLiteStyle::dpiScaled(20));
    m_guideLabel->setWordWrap(true);
    rowLayout->addWidget(m_guideLabel);
    rowLayout->addSpacing(KLiteStyle::dpiScaled(4));
    m_guideSwitch = newSwitch(row);
    // The switch is named after its label, once: the row itself stays unnamed.
    m_guideLabel->setBuddy(m_guideSwitch);
    rowLayout->addWidget(m_guideSwitch);
    // The guide switch depends on the shortcut: with the shortcut off, the switch and its label
    // are disabled but still show the stored state.
    const bool useShortcut = readUseAiShortcut();
    m_guideLabel->setEnabled(useShortcut);
    m_guideSwitch->setEnabled(useShortcut);
    // Set before the handler is connected, so showing the stored state does not write it back.
    m_guideSwitch->setChecked(readDisplayAiTextTip());
    connect(m_guideSwitch, &QAbstractButton::toggled, this, &KTalvoSetting::onGuideSwitchToggled);
    layout->addWidget(row);

    // Created in this section only, hence the null checks in the toast slots. The dialog owns it
    // as its parent.
    m_toast = new KLiteToastWidget(this, Qt::Tool, QString());
    m_toast->setShowStayDuration(2200);
    m_toast->applyThemeClass(QStringLiteral("KToast"));
    m_toast->setAutoHide(true);
    m_toast->setAutoVisible(true);
    m_toast->setAnchorOffset(KLiteStyle::dpiScaledPoint(0, 36));
}

void KTalvoSetting::createNumoSection(QBoxLayout* layout)
{
    layout->addSpacing(KLiteStyle::dpiScaled(4));
    // The assistant shortcut row exists only in an intranet deployment.
    if (ktalvodeployment::isIntranet(KTalvoSdkHostQuery::instance())) {
        KLiteSwitch* assistantSwitch = nullptr;
        m_assistantRow = createSwitchRow(AssistantShortcut, &assistantSwitch);
        layout->addWidget(m_assistantRow);
        layout->addSpacing(KLiteStyle::dpiScaled(8));
        m_assistantRow->show();
        connect(assistantSwitch, &QAbstractButton::toggled, this,
                &KTalvoSetting::onAIUseShortcutSwitchToggled);
    }
    KLiteSwitch* hideSwitch = nullptr;
    layout->addWidget(createSwitchRow(CellEntryHide, &hideSwitch));
    layout->addSpacing(KLiteStyle::dpiScaled(8));
    layout->addWidget(createSwitchRow(CellEnableEnter, &m_enterCellSwitch));
    layout->addSpacing(KLiteStyle::dpiScaled(4));
    // Pressing Enter can only act on an entry that is shown. The hide switch is checked when the
    // entry is visible, so a stored AICellEntryHide of 1 leaves it unchecked and disables this
    // one.
    m_enterCellSwitch->setEnabled(hideSwitch->isChecked());
    connect(hideSwitch, &QAbstractButton::toggled, this, &KTalvoSetting::onHideCellSwitchToggled);
    connect(m_enterCellSwitch, &QAbstractButton::toggled, this,
            &KTalvoSetting::onEnterCellSwitchToggled);
}

// Builds a row with title, description and switch, already showing the stored value. The caller
// connects the handler afterwards, so filling the row saves nothing. switchOut must not be null.
QWidget* KTalvoSetting::createSwitchRow(NumoSettingItem item, KLiteSwitch** switchOut)
{
    auto* row = new KLiteWidget(this);
    row->applyThemeClass(QStringLiteral("KTalvoSetting_Group"));
    auto* rowLayout = new QVBoxLayout(row);
    rowLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(12, 14, 12, 14));
    auto* line = new QHBoxLayout;
    rowLayout->addLayout(line);
    auto* texts = new QVBoxLayout;
    line->addLayout(texts);
    line->addSpacing(KLiteStyle::dpiScaled(4));
    KLiteSwitch* toggle = newSwitch(this);
    // This layout already belongs to the row, so adding the switch moves it from the dialog to the
    // row as its parent.
    line->addWidget(toggle);

    QString title;
    QString description;
    bool checked = false;
    switch (item) {
    case CellEntryHide:
        title = tr("Show cell shortcut entry");
        description = tr("Enter the equal sign in the cell to display the quick entry to the "
                         "AI-generated formula");
        // The store says "hide" while the switch says "show", so the value is inverted. A missing
        // key reads as not hidden and gives a checked switch.
        checked = !readNumoSetting(CellEntryHide);
        break;
    case CellEnableEnter:
        title = tr("Triggered by entering the equal sign and pressing Enter");
        description = tr("After the AI generated formula shortcut entry appears, press Enter to "
                         "expand the dialog box");
        checked = readNumoSetting(CellEnableEnter);
        break;
    case AssistantShortcut:
        title = tr("Trigger AI NUMO Assistant Shortcut");
        description = tr("Ctrl+Ctrl, quickly call up the \"AI NUMO Assistant\"");
        checked = readNumoSetting(AssistantShortcut);
        break;
    }
    KLiteLabel* titleLabel = themedLabel(QStringLiteral("KTalvoSetting_Text_Item"), title, row);
    titleLabel->setPixelSize(12);
    texts->addWidget(titleLabel);
    KLiteLabel* descriptionLabel =
        themedLabel(QStringLiteral("KTalvoSetting_Text_Description"), description, row);
    descriptionLabel->setPixelSize(12);
    descriptionLabel->setWordWrap(true);
    texts->addWidget(descriptionLabel);
    toggle->setChecked(checked);
    // The switch is named after its title, once: the row itself stays unnamed.
    titleLabel->setBuddy(toggle);
    // Lets assistive tools read the explanation along with the name.
    toggle->setAccessibleDescription(description);
    *switchOut = toggle;
    return row;
}

// Does two jobs: it starts a drag of the dialog, and it opens or ends the editing of the shortcut,
// depending on where the press falls.
void KTalvoSetting::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QMargins m = shadowContentsMargins();
        const QRect whole = rect();
        // The part inside the shadow. Both corners are inclusive: a dialog 500 wide with margins
        // of 10 runs from 10 to 489, which is 480 pixels.
        const QRect content(QPoint(whole.left() + m.left(), whole.top() + m.top()),
                            QPoint(whole.right() - m.right(), whole.bottom() - m.bottom()));
        // The press point in dialog coordinates. Pressed at (300, 200) with the dialog at (100,
        // 50), it is (200, 150); moving the mouse to (310, 205) then puts the dialog at (110, 55).
        m_dragOffset = mapFromGlobal(event->globalPos());
        // A press that a child widget passed on does not start a drag, because the widget under
        // the mouse is then the child.
        if (QApplication::widgetAt(event->globalPos()) == this && content.contains(event->pos()))
            m_dragging = true;
    }
    if (m_shortcutEdit) {
        if (m_shortcutEdit->geometry().contains(event->pos()) &&
            event->button() == Qt::LeftButton) {
            // With nothing recorded, any text other than the default shortcut is emptied for the
            // new entry; "Ctrl + Ctrl" stays visible.
            if (m_shortcutEdit->toString().isEmpty() &&
                m_shortcutEdit->defaultText() != kDefaultShortcut)
                m_shortcutEdit->setDefaultText(QString());
            m_isEditing = true;
        } else if (!m_shortcutEdit->geometry().contains(event->pos()) && m_isEditing) {
            // If dropping the focus reports back through onAiShortCutEditFocusChange, the commit
            // has already run there, and the one below finds the key equal to m_lastKey and
            // returns.
            m_shortcutEdit->clearEditFocus();
            commitShortcut();
            m_isEditing = false;
        }
    }
    // The dialog's own drag stands in for the kit dialog's, which is passed over.
    QWidget::mousePressEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

void KTalvoSetting::mouseMoveEvent(QMouseEvent* event)
{
    // The flag is needed as well as the button: a press on a child or on the shadow leaves it
    // unset, and the dialog stays put.
    if (event->buttons() & Qt::LeftButton && m_dragging) {
        move(event->globalPos() - m_dragOffset);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

void KTalvoSetting::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the left button ends the drag; releasing another one during it changes nothing.
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

void KTalvoSetting::onAiShortCutEditFocusChange(bool focused)
{
    // Reached with Tab, the field edits as after a click in it.
    if (focused) {
        m_isEditing = true;
        return;
    }
    // Editing may already have been ended by a press outside the field; this focus loss then has
    // nothing to commit.
    if (!m_isEditing)
        return;
    m_shortcutEdit->clearEditFocus();
    commitShortcut();
    m_isEditing = false;
}

void KTalvoSetting::commitShortcut()
{
    const QString key = m_shortcutEdit->toString();
    // Nothing to do when the recorded key is the last one, or when none is recorded and the field
    // still shows the last one. With m_lastKey "Alt+Q", no recorded key and the text "Alt+Q", the
    // early return keeps m_lastKey from being emptied.
    if (key == m_lastKey || (key.isEmpty() && m_shortcutEdit->defaultText() == m_lastKey))
        return;
    m_toast->setMessageType(4);
    m_lastKey = key;
}

void KTalvoSetting::restoreDefaultShortcut()
{
    const QString label = QStringLiteral("KTalvoSetting::restoreDefaultShortcut");
    // Nothing changes on screen when the store keeps its old value.
    if (!writeFlag(openStore(label).get(), label, kUseAiShortcut, true))
        return;
    // From here on the screen follows the saved flag: the shortcut is on again, so the guide
    // switch and its label become usable.
    m_shortcutEdit->setDefaultText(kDefaultShortcut);
    m_guideSwitch->setEnabled(true);
    // The handler is connected by now, so if the stored state differs from the shown one, toggled
    // fires and writes that same state back.
    m_guideSwitch->setChecked(readDisplayAiTextTip());
    m_guideLabel->setEnabled(true);
    // Comes after the new default text, since the button's visibility is derived from it.
    m_shortcutEdit->updateClearBtnVisible();
}

void KTalvoSetting::onGuideSwitchToggled(bool on)
{
    const QString label = QStringLiteral("KTalvoSetting::onGuideSwitchToggled");
    // The temporary store lives until the whole condition is evaluated, so the pointer stays valid
    // during the write and the store is closed before the state is read back.
    if (!writeFlag(openStore(label).get(), label, kDisplayAiTextTip, on))
        showStored(m_guideSwitch, readDisplayAiTextTip());
}

void KTalvoSetting::onHideCellSwitchToggled(bool on)
{
    // The switch means "show" and the store means "hide": switching it off stores 1. The read-back
    // below is inverted in the same way.
    if (!writeNumoSetting(CellEntryHide, !on)) {
        showStored(sender(), !readNumoSetting(CellEntryHide));
        return;
    }
    // Reached only after a successful save, so the dependent switch never follows a state that was
    // put back.
    m_enterCellSwitch->setEnabled(on);
}

void KTalvoSetting::onEnterCellSwitchToggled(bool on)
{
    if (!writeNumoSetting(CellEnableEnter, on))
        showStored(m_enterCellSwitch, readNumoSetting(CellEnableEnter));
}

void KTalvoSetting::onAIUseShortcutSwitchToggled(bool on)
{
    // The assistant switch is not kept in a member, so it is reached through sender(), which is
    // set only while a signal is calling this slot.
    if (!writeNumoSetting(AssistantShortcut, on))
        showStored(sender(), readNumoSetting(AssistantShortcut));
}

bool KTalvoSetting::readUseAiShortcut() const
{
    // On unless the store says otherwise: a missing key or an unreadable store counts as 1.
    return readFlag(QStringLiteral("KTalvoSetting::readUseAiShortcut"), kUseAiShortcut, 1);
}

bool KTalvoSetting::readDisplayAiTextTip() const
{
    return readFlag(QStringLiteral("KTalvoSetting::readDisplayAiTextTip"), kDisplayAiTextTip, 1);
}

bool KTalvoSetting::readNumoSetting(NumoSettingItem item) const
{
    // Off by default, unlike the qor flags, so a fresh store hides no cell entry.
    return readFlag(QStringLiteral("KTalvoSetting::readNumoSetting"), numoEntry(item).key, 0);
}

bool KTalvoSetting::writeNumoSetting(NumoSettingItem item, bool value)
{
    const QString label = QStringLiteral("KTalvoSetting::writeNumoSetting");
    const NumoEntry entry = numoEntry(item);
    // The store stays open until the listeners have heard of the change.
    const std::unique_ptr<QSettings> store = openStore(label);
    // Listeners are told only of values that were saved; on a failure the caller puts its switch
    // back.
    if (!writeFlag(store.get(), label, entry.key, value))
        return false;
    // Hiding the cell entry, for instance, sends key "NumoEntryHideSwitchChange" with val true.
    // The value is the stored one, so for this item it is the opposite of the switch.
    Q_EMIT sigSettingChanged(
        {{QStringLiteral("key"), entry.signalKey}, {QStringLiteral("val"), value}});
    return true;
}

// Uses m_toast unchecked; every caller has to test it first.
void KTalvoSetting::showToast()
{
    m_toast->show(this, Qt::AlignTop);
}

void KTalvoSetting::onShowConflictCmdToast(const QString& text)
{
    // There is no toast when the qor section was not built, and the request is dropped.
    if (!m_toast)
        return;
    m_toast->setText(text);
    m_toast->setMessageType(3);
    showToast();
}

void KTalvoSetting::onShowAssignResultToast()
{
    if (!m_toast)
        return;
    // Sets neither text nor type, so the toast appears with whatever was last given to it.
    showToast();
}

void KTalvoSetting::onShowCompletedShortCutToast()
{
    if (!m_toast)
        return;
    m_toast->setText(tr("Standard shortcut key combinations have been completed for you"));
    m_toast->setMessageType(4);
    // The text is prepared in any case, but shown only if the key was modified since the last such
    // notice. Clearing the flag below keeps a repeated signal from showing it again.
    if (m_keyModified)
        showToast();
    m_keyModified = false;
}

void KTalvoSetting::onTimeout()
{
    if (!m_toast)
        return;
    m_toast->setText(tr("Service abnormality, please restart QOR and set up"));
    m_toast->setMessageType(3);
    showToast();
    // The timer repeats by default; stopping it keeps the message from returning every three
    // seconds.
    m_timer->stop();
}
