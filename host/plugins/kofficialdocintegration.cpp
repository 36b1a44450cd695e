/*
 * Both flags are fixed at construction; the object does not track later document changes.
 */
#include "plugins/kofficialdocintegration.h"

KOfficialDocIntegration::KOfficialDocIntegration(bool officialModeUI, bool officialMode,
                                                 QObject* parent)
    : QObject(parent), m_officialModeUI(officialModeUI), m_officialMode(officialMode)
{
}
