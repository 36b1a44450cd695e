/*
 * Tests the title first, so an untitled directory is rejected without searching its children.
 */
#include "config/directoryinfo.h"

bool DirectoryInfo::isValid() const
{
    return !baseInfo.title.isEmpty() && hasValidFunction(childList);
}
