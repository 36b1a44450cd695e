/*
 * Returns an entry to its initial state: visible and without nodes.
 */
#include "config/entryinfo.h"

void EntryInfo::reset()
{
    entryVisible = true;
    childList.clear();
}
