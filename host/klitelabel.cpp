/*
 * Applies a theme class's style sheet to a label.
 */
#include "klitelabel.h"

#include "klitestyle.h"

KLiteLabel::KLiteLabel(QWidget* parent) : QLabel(parent) {}

void KLiteLabel::applyThemeClass(const QString& themeClass, bool keepOwnStyle)
{
    // Captured only while no class is set, so a later class's sheet isn't mistaken for the label's
    // own.
    if (m_themeClass.isEmpty())
        m_ownStyleSheet = styleSheet();
    m_themeClass = themeClass;
    const QString sheet = KLiteStyle::themeClassStyleSheet(themeClass);
    setStyleSheet(keepOwnStyle ? m_ownStyleSheet + sheet : sheet);
}
