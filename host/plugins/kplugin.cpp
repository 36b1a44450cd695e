/*
 * Sets no properties, so state() reads 0 until "state" is set.
 */
#include "plugins/kplugin.h"

KPlugin::KPlugin(QObject* parent) : QObject(parent) {}
