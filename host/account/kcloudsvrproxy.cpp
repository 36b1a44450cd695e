/*
 * Creates the proxy with its event object as a child.
 */
#include "account/kcloudsvrproxy.h"

KCloudSvrProxy::KCloudSvrProxy(QObject* parent)
    : QObject(parent), m_eventObject(new KVellEventObject(this))
{
}
