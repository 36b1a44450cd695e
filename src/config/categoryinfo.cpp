/*
 * Judges a category by its children alone, whatever its own visible flag says.
 */
#include "config/categoryinfo.h"

bool CategoryInfo::isValid() const
{
    return hasValidFunction(childList);
}
