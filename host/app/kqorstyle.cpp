/*
 * Forwards DPI scaling to KLiteStyle, so both give the same sizes.
 */
#include "kqorstyle.h"

#include "klitestyle.h"

QSize KQORStyle::dpiScaledSize(int width, int height)
{
    return KLiteStyle::dpiScaledSize(width, height);
}
