#ifndef CONFIGTREEWALK_H
#define CONFIGTREEWALK_H

#include "config/configinfo.h"

#include <QList>

// What the visitor of walkConfigTree wants after seeing a node.
enum class WalkStep
{
    Descend, // into the node's children (categories and directories have some), then on
    Skip,    // past the node's children, to its next sibling
    Stop     // nowhere: the walk ends
};

// Visits list depth first: each node before its children, siblings in list order. The
// visitor is called as visit(node, parent), parent being the node whose child list holds
// node, null for the elements of list itself. True when the visitor stopped the walk.
// It recurses once per level and sets no limit of its own: the parser keeps at most
// KUIAIEntryConfig::kMaxNodeDepth levels, and records built by hand are as deep as written.
template <typename Visit>
bool walkConfigTree(const QList<ConfigInfo>& list, Visit&& visit,
                    const ConfigInfo* parent = nullptr)
{
    for (const ConfigInfo& node : list) {
        switch (visit(node, parent)) {
        case WalkStep::Stop:
            return true;
        case WalkStep::Skip:
            break;
        case WalkStep::Descend:
            if (walkConfigTree(node.children(), visit, &node))
                return true;
            break;
        }
    }
    return false;
}

#endif // CONFIGTREEWALK_H
