#include "kaishortcutedit.h"

#include "setting/kaishortcutsequenceedit.h"

#include "lite/kdrawhelper.h"
#include "lite/kdrawhelpfunc.h"
#include "lite/klitebutton.h"
#include "lite/klitelabel.h"
#include "lite/klitestyle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVariant>

KAIShortcutEdit::KAIShortcutEdit(QWidget* parent) : QWidget(parent)
{
    initUi();
}

KAIShortcutEdit::~KAIShortcutEdit() = default;

void KAIShortcutEdit::initUi()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(12, 8, 12, 8));

    m_label = new KLiteLabel(this);
    m_label->applyThemeClass(QStringLiteral("KTalvoSetting_Text_Item"));
    m_label->setPixelSize(12);
    // One line of 20 pixels; a caption too long for it (a long brand name, a translation)
    // wraps, and the field grows with it.
    m_label->setMinimumHeight(KLiteStyle::dpiScaled(20));
    m_label->setLineHeight(KLiteStyle::dpiScaled(20));
    m_label->setWordWrap(true);
    m_label->setText(tr("Invoke QOR AI shortcut keys"));
    layout->addWidget(m_label, 0, Qt::AlignLeft);

    m_seqEdit = new KAIShortcutSequenceEdit(this);
    // Screen readers name the field after the caption, once.
    m_label->setBuddy(m_seqEdit);
    m_seqEdit->setFont(m_label->font());
    m_seqEdit->setProperty("fundamentalStyleHint", true);
    // 240 pixels where the caption leaves them, else what is left, but never less than a
    // four-key combination takes: the caption and the clear button never cover it.
    m_seqEdit->setFixedHeight(KLiteStyle::dpiScaled(20));
    m_seqEdit->setMinimumWidth(m_seqEdit->sizeHint().width() + 5);
    m_seqEdit->setMaximumWidth(KLiteStyle::dpiScaled(240));
    m_seqEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_seqEdit);

    layout->setSpacing(0);
    layout->addSpacing(KLiteStyle::dpiScaled(4));

    m_clearBtn = new KLiteButton(2, this);
    m_clearBtn->setFixedSize(KLiteStyle::dpiScaledSize(24, 24));
    m_clearBtn->setIconSize(KLiteStyle::dpiScaledSize(16, 16));
    m_clearBtn->applyThemeClass(QStringLiteral("VellCloseButton"));
    m_clearBtn->setIcon(KDrawHelper::loadIcon(QStringLiteral("key_clear")));
    m_clearBtn->setFocusProxy(m_seqEdit);
    // Never the dialog's default button: Enter after a typed combination would clear it and
    // record the next key instead.
    m_clearBtn->setAutoDefault(false);
    m_clearBtn->setAccessibleName(tr("Clear shortcut keys"));
    m_clearBtn->setToolTip(m_clearBtn->accessibleName());
    m_clearBtn->hide();
    layout->addWidget(m_clearBtn);

    connect(m_clearBtn, &QAbstractButton::clicked, this, [this] {
        m_seqEdit->setDefaultText(QString());
        m_seqEdit->setString(QString());
        Q_EMIT isEditting(true);
        m_seqEdit->setFocus();
        m_clearBtn->hide();
    });
    connect(m_seqEdit, &KxKeySequenceEdit::keyChanged, this, &KAIShortcutEdit::keyChanged);
    connect(m_seqEdit, &KxKeySequenceEdit::keyModified, this, &KAIShortcutEdit::keyModified);
    connect(m_seqEdit, &KAIShortcutSequenceEdit::notifyFocus, this,
            &KAIShortcutEdit::onNotifyFocus);
    connect(m_seqEdit, &KAIShortcutSequenceEdit::notifyFocus, this, &KAIShortcutEdit::focusChange);
    connect(m_seqEdit, &KxKeySequenceEdit::keyChanged, this,
            &KAIShortcutEdit::updateClearBtnVisible);
    connect(m_seqEdit, &KxKeySequenceEdit::keyModified, this,
            &KAIShortcutEdit::updateClearBtnVisible);
    connect(this, &KAIShortcutEdit::keyInited, this, &KAIShortcutEdit::updateClearBtnVisible);
}

void KAIShortcutEdit::setBrandName(const QString& name)
{
    if (!m_label)
        return;
    m_label->setText(tr("Invoke %1 shortcut keys").arg(name));
}

QString KAIShortcutEdit::defaultText() const
{
    return m_seqEdit->defaultText();
}

// Does not refresh the clear button; that waits for keyInited or one of the field's key signals.
void KAIShortcutEdit::setDefaultText(const QString& text)
{
    m_seqEdit->setDefaultText(text);
}

QString KAIShortcutEdit::toString() const
{
    return m_seqEdit->toString();
}

void KAIShortcutEdit::clearEditFocus()
{
    m_seqEdit->clearFocus();
}

void KAIShortcutEdit::onNotifyFocus(bool focused)
{
    m_focused = focused;
    update();
}

// Goes by the default text and not by toString(), so keys in the field do not bring up the button
// while the default text is empty.
void KAIShortcutEdit::updateClearBtnVisible()
{
    m_clearBtn->setVisible(!defaultText().isEmpty());
}

void KAIShortcutEdit::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.save();
    // Focused, the frame is the kit's focus colour, two pixels wide: the line colour of the
    // resting frame is too faint (1.5:1) to show where the keys go.
    const int line = m_focused ? KLiteStyle::dpiScaled(2) : 1;
    painter.setPen(QPen(m_focused ? KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-focus"))
                                  : KDrawHelper::getColorFromTheme(
                                        QStringLiteral("CommonThemePalette"),
                                        QStringLiteral("tq-color-line-regular"), QColor(), true),
                        line));
    painter.setBrush(Qt::NoBrush);
    const int radius = int(KLiteStyle::dpiScaled(8));
    if (radius != 0)
        painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = m_focused ? line / 2.0 : 0.0;
    painter.drawPath(KDrawHelper::getBoundPath(
        QRectF(0, 0, width(), height()).adjusted(inset, inset, -inset, -inset), radius, 15));
    painter.restore();
}
