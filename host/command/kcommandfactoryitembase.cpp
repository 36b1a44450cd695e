#include "command/kcommandfactoryitembase.h"

KCommandFactoryItemBase::KCommandFactoryItemBase(QStringView className) : m_className(className) {}

KCommandFactoryItemBase::~KCommandFactoryItemBase() = default;
