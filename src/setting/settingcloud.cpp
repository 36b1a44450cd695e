// KTalvoSetting: the cloud section — storing local files in the user's cloud space, and the
// start page's cloud documents.
#include "ktalvosetting.h"

#include "common/ktalvosdkhostquery.h"

#include "app/kxapplication.h"
#include "config/kfpccomb.h"
#include "config/knc.h"
#include "lite/jsonhelper.h"
#include "lite/kliteclickablelabel.h"
#include "lite/klitelabel.h"
#include "lite/klitestyle.h"
#include "lite/kliteswitch.h"
#include "lite/klitewidget.h"

#include <QBoxLayout>

namespace {
// The read in createCloudSection and the write in onCloudUploadSwitchToggled both go to this
// entry, so the name has to stay the same for the two.
const QString kCloudConfig = QStringLiteral("common_ai");
// Stored the other way round from the switch: true under this key means the switch is off.
const QString kDisableUpload = QStringLiteral("disable_allow_auto_upload");
// The remote feature record that turns the cloud section on.
constexpr int kGuidanceRecord = 41553;
} // namespace

// A lookup that finds nothing ends in an empty map, so a caller sees a missing record and an
// unreadable one alike and finds no key set in either.
QVariantMap KTalvoSetting::readGuidanceConfig() const
{
    const KFpccomb* store = KFpccomb::getInstance();
    if (!store)
        return {};
    const QSharedPointer<KFpccombData> record = store->getData(kGuidanceRecord);
    if (!record)
        return {};
    // The emptiness test has to come before first(), which must not be called on an empty list.
    // The first item alone is read; later ones are ignored.
    const QList<QSharedPointer<KFpccombData::Item>> items = record->items();
    if (items.isEmpty() || !items.first())
        return {};
    return JsonHelper::convertByteArrayToQJson(items.first()->jsonText().toUtf8()).toVariantMap();
}

void KTalvoSetting::createCloudSection(QBoxLayout* layout)
{
    auto* group = new KLiteWidget(this);
    group->applyThemeClass(QStringLiteral("KTalvoSetting_Group"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(12, 14, 12, 14));
    auto* line = new QHBoxLayout;
    groupLayout->addLayout(line);
    auto* texts = new QVBoxLayout;
    line->addLayout(texts);
    auto* title = new KLiteLabel(group);
    title->applyThemeClass(QStringLiteral("KTalvoSetting_Text_Item"));
    title->setPixelSize(12);
    title->setText(tr("Store local files to the cloud"));
    texts->addWidget(title);
    auto* description = new KLiteLabel(group);
    description->applyThemeClass(QStringLiteral("KTalvoSetting_Text_Description"));
    description->setPixelSize(12);
    description->setWordWrap(true);
    description->setText(tr("Some AI services need to be uploaded before they can be resolved "
                            "properly, and will be automatically stored in your cloud space when "
                            "turned on"));
    texts->addWidget(description);
    line->addSpacing(KLiteStyle::dpiScaled(4));
    auto* toggle = new KLiteSwitch(Qt::Horizontal, 1, group);
    toggle->setFixedSize(KLiteStyle::dpiScaledSize(28, 16));
    line->addWidget(toggle);
    // Screen readers name the switch after its title, once, and read the explanation with it.
    title->setBuddy(toggle);
    toggle->setAccessibleDescription(description->text());

    // The same call comes before the write in onCloudUploadSwitchToggled; here it precedes the
    // read of the local cache.
    knc::setVuzeroConfigSwitch(kCloudConfig, true, nullptr, QString());
    const QJsonObject cached =
        knc::getNCDataInLocalCache(kCloudConfig, knc::StringMap(), nullptr, QString());
    // An absent key gives an undefined value, which is not equal to true, so the switch starts on
    // when no choice is stored. A stored true starts it off, a stored false starts it on.
    toggle->setChecked(cached.value(kDisableUpload) != QJsonValue(true));
    // Connected after setChecked: the other way round, setting the initial state could emit
    // toggled and write back what was just read.
    connect(toggle, &QAbstractButton::toggled, this, &KTalvoSetting::onCloudUploadSwitchToggled,
            Qt::DirectConnection);
    layout->addWidget(group);

    layout->addSpacing(KLiteStyle::dpiScaled(4));
    auto* pathRow = new QHBoxLayout;
    pathRow->setAlignment(Qt::AlignLeft);
    pathRow->setContentsMargins(0, 0, 0, 0);
    pathRow->setSpacing(0);
    pathRow->addSpacing(KLiteStyle::dpiScaled(8));
    auto* hint = new KLiteLabel(this);
    hint->applyThemeClass(QStringLiteral("KTalvoSetting_Text_Hint"));
    hint->setPixelSize(12);
    hint->setText(tr("Local Saved Path: "));
    // Both labels of the row get 20 scaled pixels as height and as line height, so the hint and
    // the link sit on one line.
    hint->setFixedHeight(KLiteStyle::dpiScaled(20));
    hint->setLineHeight(KLiteStyle::dpiScaled(20));
    pathRow->addWidget(hint);
    auto* location = new KLiteClickableLabel(this);
    location->applyThemeClass(QStringLiteral("KTalvoSetting_ClickableLabel"));
    location->setPixelSize(12);
    location->setText(tr("My Cloud Document"));
    location->setFixedHeight(KLiteStyle::dpiScaled(20));
    location->setLineHeight(KLiteStyle::dpiScaled(20));
    connect(location, &KLiteClickableLabel::labelClicked, this,
            &KTalvoSetting::openCloudFilesLocation);
    pathRow->addWidget(location);
    layout->addLayout(pathRow);
}

// Turning the switch on stores false under the disable key and turning it off stores true;
// createCloudSection reverses that again when it sets the switch of the next dialog.
void KTalvoSetting::onCloudUploadSwitchToggled(bool on)
{
    knc::setVuzeroConfigSwitch(kCloudConfig, true, nullptr, QString());
    knc::setVuzeroConfigData(kCloudConfig, QStringLiteral("1.0"),
                             QJsonObject{{kDisableUpload, !on}}, knc::StringMap(), nullptr,
                             QString());
}

void KTalvoSetting::openCloudFilesLocation()
{
    // The path is a fixed string that does not go through tr(), unlike the text of the link, so
    // translating the label leaves the request as it is.
    const QVariantMap request{{QStringLiteral("action"), QStringLiteral("loadCloudFiles")},
                              {QStringLiteral("path"), QStringLiteral("我的云文档")},
                              {QStringLiteral("ids"), QStringLiteral("0@virutal_item")}};
    const QString command =
        QStringLiteral("klaunchboard add /") + JsonHelper::variantMapSerialize(request);
    KxApplication* app = KTalvoSdkHostQuery::instance().application();
    if (app && app->SendPromeCommand(command) >= 0)
        app->SendPromeCommand(command);
}
