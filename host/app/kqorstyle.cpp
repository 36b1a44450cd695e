/*
 * Passes DPI scaling on to KLiteStyle, so both give equal sizes.
 */
#include "app/kqorstyle.h"

#include "lite/klitestyle.h"

QSize KQORStyle::dpiScaledSize(int width, int height)
{
    return KLiteStyle::dpiScaledSize(width, height);
}
