/*
 * Finds icons and theme colours by falling back from one source to the next, and builds rounded
 * outlines. Named icons come from kicons, then from the kit's SVG resources. Colours come from
 * KSkin alone or, with hostTokens, through KDrawHelpFunc, which asks the skin first as well. A
 * miss gives a null icon or the caller's default colour.
 */
#include "lite/kdrawhelper.h"

#include "lite/kdrawhelpfunc.h"
#include "lite/kliteuires.h"
#include "lite/kskin.h"
#include "runtime/khostcontext.h"
#include "runtime/kicons.h"
#include "runtime/kpicture.h"

#include <QFile>
#include <QFileInfo>
#include <QPixmap>

namespace {
constexpr qint64 kMaxIconFileBytes = 4 * 1024 * 1024;
} // namespace

const char* const KDrawHelper::ObjectThemeClassName = "themeClassName";

QIcon KDrawHelper::loadFullPathIcon(const QString& path)
{
    const QFileInfo info(path);
    // The size is tested before the file is decoded; exactly 4 MiB still passes.
    if (path.isEmpty() || !info.isFile() || info.size() > kMaxIconFileBytes)
        return QIcon();
    const QPixmap pixmap = kpicture::readFile(info.absoluteFilePath(), QStringLiteral("icon"));
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QIcon KDrawHelper::loadIcon(const QString& name)
{
    const QIcon icon = kicons::load(name);
    if (!icon.isNull())
        return icon;
    KLiteUiRes::ensureRes();
    const QString kitIcon = QStringLiteral(":/kliteui/%1.svg").arg(name);
    // A QIcon made from a missing file is not null, so existence is tested first to keep a miss
    // recognisable.
    return QFile::exists(kitIcon) ? QIcon(kitIcon) : QIcon();
}

QColor KDrawHelper::getColorFromTheme(const QString& theme, const QString& colorName,
                                      const QColor& defaultColor, bool hostTokens)
{
    if (!hostTokens) {
        const KHostContext* host = KHostContext::instance();
        const KSkin* skin = host ? host->service<KSkin>() : nullptr;
        const QColor color = skin ? skin->customThemeColor(theme, colorName) : QColor();
        return color.isValid() ? color : defaultColor;
    }
    return KDrawHelpFunc::getColorFromTheme(nullptr, theme, colorName, defaultColor, false);
}

QPainterPath KDrawHelper::getBoundPath(const QRectF& rect, int radius, int corners)
{
    const QRectF r = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    // The arc diameter is capped at the shorter side: a 20 x 10 rect with radius 8 leaves 19 x 9
    // after the inset, so d is 9, not 16, and opposite arcs meet without crossing.
    const qreal d = qMin<qreal>(2.0 * radius, qMin(r.width(), r.height()));
    QPainterPath path;
    if (d <= 0) {
        path.addRect(r);
        return path;
    }
    const auto arc = [&](int flag) { return (corners & flag) != 0; };
    // The path runs clockwise from the top edge. Qt counts angles counter-clockwise, hence the
    // sweeps of -90, and arcTo itself draws the straight edge up to where each arc starts.
    path.moveTo(r.left() + (arc(TopLeft) ? d / 2 : 0), r.top());
    if (arc(TopRight))
        path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
    else
        path.lineTo(r.topRight());
    if (arc(BottomRight))
        path.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 0, -90);
    else
        path.lineTo(r.bottomRight());
    if (arc(BottomLeft))
        path.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 270, -90);
    else
        path.lineTo(r.bottomLeft());
    if (arc(TopLeft))
        path.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
    else
        path.lineTo(r.topLeft());
    path.closeSubpath();
    return path;
}
