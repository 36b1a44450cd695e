/*
 * Builds a centred column of an optional image, a message and a retry button, once, in the
 * constructor. A click only leaves as the retry() signal; loading the page again is up to whoever
 * is connected to it.
 */
#include "menu/kaiservicecefviewfailedpage.h"

#include "lite/klitebutton.h"
#include "lite/klitelabel.h"
#include "lite/klitestyle.h"

#include <QIcon>
#include <QVBoxLayout>

KAIServiceCefViewFailedPage::KAIServiceCefViewFailedPage(QWidget* parent) : KLiteWidget(parent)
{
    initUi();
}

void KAIServiceCefViewFailedPage::initUi()
{
    setAccessibleName(tr("Page loading failed"));
    KLiteLabel* image = nullptr;
    // Measured once, so a parent that grows later gets no image. Image, button and the two gaps
    // alone take 100 + 30 + 16 + 16 = 162 scaled pixels before the text; a parent of exactly 200,
    // or none, goes without.
    if (parentWidget() && parentWidget()->height() > KLiteStyle::dpiScaled(200)) {
        const QSize size = KLiteStyle::dpiScaledSize(100, 100);
        image = new KLiteLabel(this);
        image->setFixedSize(size);
        image->setAccessibleName(tr("No network"));
        image->setPixmap(QIcon(QStringLiteral(":/kliteui/placeholder_nointernet_100.svg"))
                             .pixmap(size, QIcon::Normal, QIcon::Off));
    }

    auto* text = new KLiteLabel(this);
    text->setText(tr("Network exception, page loading failed."));
    text->applyThemeClass(QStringLiteral("MainTitle_Of_KLiteContentDlg"), false);

    auto* button = new KLiteButton(2, this);
    button->applyThemeClass(QStringLiteral("KLiteButton_General"));
    button->setText(tr("retry"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(KLiteStyle::dpiScaledSize(70, 30));
    connect(button, &KLiteButton::clicked, this, &KAIServiceCefViewFailedPage::retry);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // This stretch and the one at the end share the spare height equally, which keeps the column
    // in the middle.
    layout->addStretch();
    if (image)
        layout->addWidget(image, 0, Qt::AlignHCenter);
    layout->addSpacing(KLiteStyle::dpiScaled(16));
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addSpacing(KLiteStyle::dpiScaled(16));
    layout->addWidget(button, 0, Qt::AlignHCenter);
    layout->addStretch();
}
