// GraphNetwork: node registry, links, scene messages and the path search.
#include "Core/Waypoints/GraphNetwork.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "Core/Engine/DebugPrint.h"
#include "Core/Engine/Engine.h"
#include "Core/Engine/Message.h"
#include "Core/Factory/GameObjectFactory.h"
#include "Core/Objects/ComponentCreator.h"
#include "Core/Waypoints/VertexNode.h"

namespace KiteFramework
{
    // The live graph, set through ClaimGlobal when a GraphNetwork is built and handed back through
    // ReleaseGlobal when it is destroyed.
    GraphNetwork* WAYPOINTSYS = nullptr;

    namespace
    {
        // Marks a node that the current search has not reached. Relax keeps every real distance at
        // or below one less than this value, so a reached node can never carry it.
        constexpr std::uint32_t Unreached = std::numeric_limits<std::uint32_t>::max();

        // The writer is a function-local static, so it is built on first use. It does not depend
        // on the order in which globals in different files are constructed.
        GraphNetwork::ConsoleWriter& ConsoleSink()
        {
            static GraphNetwork::ConsoleWriter writer;
            return writer;
        }
    }

    GraphNetwork::GraphNetwork() : System(ST_GraphNetwork)
    {
        ClaimGlobal(WAYPOINTSYS, this);
    }

    GraphNetwork::~GraphNetwork()
    {
        // Only the map entries are dropped; the VertexNode objects the pointers name are not
        // deleted here.
        nodeList.clear();
        adList.clear();
        ReleaseGlobal(WAYPOINTSYS, this);
    }

    void GraphNetwork::Initialise()
    {
        RegisterComponent<VertexNode>(CT_VertexNode, "VertexNode");
        DebugPrintHandler("System: WaypointSystem initialised.");
        if (ENGINE)
            ENGINE->logMessage("System: WaypointSystem initialised.");
    }

    void GraphNetwork::SendMessage(Message* message)
    {
        if (!message)
            return;
        // ClearScene empties the registry. SceneLoaded adds the stored links and then shows or
        // hides the nodes. Start hides both the edit sprites and the nodes.
        switch (message->id)
        {
        case MsgID::ClearScene:
            ClearWaypoints();
            break;
        case MsgID::SceneLoaded:
            // AddDirectedLink refuses a label it does not know, so the stored links are added once
            // the scene has loaded, not as each node registers.
            PostLoad();
            // In the editor (game not running) the node sprites are shown,
            // without changing what the scene stores.
            if (ENGINE && ENGINE->GetEngineStatus(ES_GAMEPLAYING))
                ToggleNodeVisibility(false);
            else
                ShowNodesForEditing(true);
            break;
        case MsgID::Start:
            ShowNodesForEditing(false);
            ToggleNodeVisibility(false);
            break;
        default:
            break;
        }
    }

    // Both labels must be registered and the target must be active, or the path is empty. For
    // example, with links A->B cost 2, B->C cost 3 and A->C cost 9, the path from A to C pops A,
    // then B, then C.
    GraphNetwork::Path GraphNetwork::GetShortestPath(const std::string& start, const std::string& target)
    {
        auto startIt = nodeList.find(start);
        auto targetIt = nodeList.find(target);
        if (startIt == nodeList.end() || targetIt == nodeList.end())
            return Path();
        const VertexNode* goal = targetIt->second;
        // An inactive target could never be reached: ResetSearch closes it and Relax refuses links
        // into it.
        if (!goal->active)
            return Path();

        // The reset must come first, because the previous search left distances, parents and
        // closed flags on every node.
        ResetSearch();
        const VertexNode* found = SearchFrom(startIt->second, goal);
        // The open set ran out of reachable nodes: an active target is still
        // taken from it in the end, unreached, and is the whole path.
        return TracePath(found ? found : goal);
    }

    // A node's searchIndex is its position in ascending label order, which is the same order
    // IndexForSearch uses. The second field of an open entry therefore indexes searchNodes
    // directly; labels "A", "B", "C" get 0, 1 and 2.
    void GraphNetwork::ResetSearch()
    {
        std::uint32_t index = 0;
        for (auto& entry : nodeList)
        {
            VertexNode* node = entry.second;
            node->distance = Unreached;
            node->parent = nullptr;
            node->searchIndex = index++;
            // Inactive nodes never enter the open set.
            node->searchClosed = !node->active;
        }
    }

    // Entry i of edgeLists holds the links of nodes[i]. It is null when the label has no adList
    // entry, which the search then treats as having no links.
    void GraphNetwork::IndexForSearch(std::vector<VertexNode*>& nodes,
                                      std::vector<const std::list<EdgeLink>*>& edgeLists) const
    {
        nodes.reserve(nodeList.size());
        edgeLists.reserve(nodeList.size());
        // Both maps hold the same labels, so they are walked side by side.
        auto edges = adList.begin();
        for (auto& entry : nodeList)
        {
            nodes.push_back(entry.second);
            // When the two maps are out of step, a lookup puts the iterator back in place, and the
            // walk continues from the entry it found.
            if (edges == adList.end() || edges->first != entry.first)
                edges = adList.find(entry.first);
            edgeLists.push_back(edges == adList.end() ? nullptr : &edges->second);
            if (edges != adList.end())
                ++edges;
        }
    }

    // Returns true only when the link lowered the neighbour's distance. For example, from at 10
    // with cost 5 and the neighbour unreached gives 15, and the neighbour's parent becomes from.
    bool GraphNetwork::Relax(const VertexNode* from, const EdgeLink& link)
    {
        const VertexNode* v = link.node;
        if (!v->active)
            return false;
        // A sum past the largest distance means unreachable, not a
        // wrapped short cut (which could make a parent cycle).
        if (link.cost > Unreached - 1 - from->distance)
            return false;
        // The check above bounds alt at Unreached - 1. For example, with from at Unreached - 5,
        // Unreached - 1 - from->distance is 4, so a cost of 10 is refused instead of wrapping.
        std::uint32_t alt = from->distance + link.cost;
        // On an equal cost the earlier parent stays, so the path found first wins a tie.
        if (alt >= v->distance)
            return false;
        v->distance = alt;
        v->parent = from;
        return true;
    }

    // A shortest-path search using a lazy open set. std::greater turns the std heap functions into
    // a min-heap on (distance, searchIndex). A null goal never matches a popped node, so the
    // search then runs until the open set is empty and leaves distances and parents on every node
    // it reached.
    const VertexNode* GraphNetwork::SearchFrom(VertexNode* start, const VertexNode* goal)
    {
        start->distance = 0;
        // The open set ordered by (distance, label order): the same node is
        // taken next as a linear scan for the first smallest distance in
        // label order would take. Stale entries are skipped when popped.
        const std::greater<OpenEntry> later;
        searchNodes.clear();
        searchEdges.clear();
        searchOpen.clear();
        IndexForSearch(searchNodes, searchEdges);
        auto push = [this, &later](std::uint32_t distance, std::uint32_t index) {
            searchOpen.emplace_back(distance, index);
            std::push_heap(searchOpen.begin(), searchOpen.end(), later);
        };
        // An inactive start is already closed by ResetSearch, so nothing is pushed and nothing is
        // reached.
        if (!start->searchClosed)
            push(0u, start->searchIndex);

        while (!searchOpen.empty())
        {
            // pop_heap moves the smallest (distance, index) pair to the back, where it is read and
            // removed.
            std::pop_heap(searchOpen.begin(), searchOpen.end(), later);
            const OpenEntry top = searchOpen.back();
            searchOpen.pop_back();
            VertexNode* u = searchNodes[top.second];
            // A node pushed at 9 and again at 7 is closed when the 7 entry pops. The later 9 entry
            // then fails both tests and is skipped.
            if (u->searchClosed || top.first != u->distance)
                continue;
            // The goal is tested when it is popped, not when it is relaxed, because only then is
            // its distance final.
            if (u == goal)
                return u;
            u->searchClosed = true;
            if (!searchEdges[top.second])
                continue;
            for (const EdgeLink& link : *searchEdges[top.second])
                if (Relax(u, link) && !link.node->searchClosed)
                    push(link.node->distance, link.node->searchIndex);
        }
        // The open set emptied without popping the goal.
        return nullptr;
    }

    // The start is looked up by its label, so it is used only if it is registered under that
    // label.
    void GraphNetwork::SearchEverywhereFrom(const VertexNode* start)
    {
        ResetSearch();
        auto startIt = start ? nodeList.find(start->Label()) : nodeList.end();
        if (startIt != nodeList.end() && startIt->second->active)
            SearchFrom(startIt->second, nullptr);
    }

    // Reads the distances and parents left by the last search, and gives the path target first. A
    // node still at Unreached was not reached, and its path is empty.
    void GraphNetwork::TraceFromLastSearch(const VertexNode* target, std::vector<const VertexNode*>& path) const
    {
        path.clear();
        auto targetIt = target ? nodeList.find(target->Label()) : nodeList.end();
        if (targetIt == nodeList.end() || targetIt->second->distance == Unreached)
            return;
        // Bounded by the node count, as TracePath is.
        std::size_t guard = nodeList.size();
        for (const VertexNode* n = targetIt->second; n && guard; n = n->parent, --guard)
            path.push_back(n);
    }

    // The chain is walked from the goal back to the start, so the start is pushed last and ends on
    // top. With parents C->B->A, C, B and A are pushed in that order, and A is on top.
    GraphNetwork::Path GraphNetwork::TracePath(const VertexNode* found) const
    {
        Path path;
        // Bounded by the node count, so a corrupted parent chain cannot loop.
        std::size_t guard = nodeList.size();
        for (const VertexNode* n = found; n && guard; n = n->parent, --guard)
            path.push(n);
        return path;
    }

    GraphNetwork::Path GraphNetwork::GetShortestPath(const VertexNode* start, const VertexNode* target)
    {
        // A null end gives an empty path; otherwise the search runs on the ends' labels.
        if (!start || !target)
            return Path();
        return GetShortestPath(start->Label(), target->Label());
    }

    std::vector<const VertexNode*> GraphNetwork::GetAllNodes() const
    {
        std::vector<const VertexNode*> result;
        result.reserve(nodeList.size());
        // A std::map iterates in ascending key order, which gives the label order.
        for (const auto& entry : nodeList)
            result.push_back(entry.second);
        return result;
    }

    std::vector<const VertexNode*> GraphNetwork::GetAllActiveNodes() const
    {
        std::vector<const VertexNode*> result;
        for (const auto& entry : nodeList)
            if (entry.second->active)
                result.push_back(entry.second);
        return result;
    }

    bool GraphNetwork::AreThereActiveNodes() const
    {
        for (const auto& entry : nodeList)
            if (entry.second->active)
                return true;
        return false;
    }

    // As in the destructor, only the entries go; the nodes themselves are not deleted.
    void GraphNetwork::ClearWaypoints()
    {
        nodeList.clear();
        adList.clear();
    }

    void GraphNetwork::PostLoad()
    {
        // A node's PostLoad only adds links, never registers or removes
        // nodes, so the map is stable while it is walked.
        for (auto& entry : nodeList)
            entry.second->PostLoad();
    }

    void GraphNetwork::ToggleNodeVisibility(bool visible) const
    {
        for (const auto& entry : nodeList)
            entry.second->ToggleNodeVisibility(visible);
    }

    void GraphNetwork::ShowNodesForEditing(bool shown) const
    {
        for (const auto& entry : nodeList)
            entry.second->ShowForEditing(shown);
    }

    void GraphNetwork::SetConsoleWriter(ConsoleWriter writer)
    {
        // Replaces the shared writer. An empty function makes WriteConsoleLine drop its lines.
        ConsoleSink() = std::move(writer);
    }

    void GraphNetwork::WriteConsoleLine(const std::string& line)
    {
        // An empty std::function tests false, and calling one would throw std::bad_function_call.
        if (ConsoleSink())
            ConsoleSink()(line);
    }

    // Every registered label also gets an empty link list, so adList always has an entry wherever
    // nodeList does.
    bool GraphNetwork::AddToListOfNodes(const std::string& label, VertexNode* node)
    {
        if (label.empty() || !node)
            return false;
        auto it = nodeList.find(label);
        // Registering the same node under its own label again changes nothing and still reports
        // success.
        if (it != nodeList.end())
            return it->second == node;
        nodeList.emplace(label, node);
        adList.emplace(label, std::list<EdgeLink>());
        return true;
    }

    void GraphNetwork::RemoveFromListOfNodes(const std::string& label, const VertexNode* node)
    {
        auto it = nodeList.find(label);
        // When the label does not name this node, a linear scan by pointer finds any entry the
        // node sits under.
        if (it == nodeList.end() || it->second != node)
        {
            // The node may sit under another label if its label was changed
            // behind the graph's back; it must not be left dangling.
            it = std::find_if(nodeList.begin(), nodeList.end(),
                              [node](const NodeList::value_type& e) { return e.second == node; });
            if (it == nodeList.end())
                return;
        }
        // The label is copied because erasing the entry invalidates it->first.
        const std::string removed = it->first;
        nodeList.erase(it);
        adList.erase(removed);

        // Every edge to the node goes, duplicates included, so no edge can
        // point at a deleted node; the other nodes drop their stored link.
        for (auto& entry : adList)
            entry.second.remove_if([node](const EdgeLink& link) { return link.node == node; });
        // Each remaining node is told to drop its stored link under the removed label.
        for (auto& entry : nodeList)
            entry.second->RemoveLink(removed, false);
    }

    // Map keys cannot change, so the node is erased and then inserted again under the new label,
    // with its links moved along.
    bool GraphNetwork::EditedLabel(const std::string& oldLabel, const std::string& newLabel)
    {
        // Both refusals happen before anything changes, so a failed rename leaves the maps as they
        // were.
        if (newLabel.empty() || nodeList.count(newLabel))
            return false;
        auto nodeIt = nodeList.find(oldLabel);
        if (nodeIt == nodeList.end())
            return false;
        VertexNode* node = nodeIt->second;
        nodeList.erase(nodeIt);
        nodeList.emplace(newLabel, node);
        auto links = adList.find(oldLabel);
        std::list<EdgeLink> moved;
        if (links != adList.end())
        {
            moved = std::move(links->second);
            adList.erase(links);
        }
        // The new label gets a list even when the old one had none, which keeps one adList entry
        // per label.
        adList.emplace(newLabel, std::move(moved));
        for (auto& entry : nodeList)
            entry.second->EditLinkLabel(oldLabel, newLabel);
        return true;
    }

    // The source is looked up in adList and the target in nodeList. There is no duplicate check,
    // so repeated calls add parallel links. The label is held as a pointer to the target node's
    // own label string.
    bool GraphNetwork::AddDirectedLink(const std::string& from, const std::string& to, std::uint32_t cost)
    {
        auto source = adList.find(from);
        auto target = nodeList.find(to);
        if (source == adList.end() || target == nodeList.end())
            return false;
        source->second.emplace_back(target->second, &target->second->Label(), cost);
        return true;
    }

    bool GraphNetwork::AddUndirectedLink(const std::string& a, const std::string& b, std::uint32_t cost)
    {
        // Both ends are checked first so a failure adds neither direction.
        if (!HasNode(a) || !HasNode(b))
            return false;
        AddDirectedLink(a, b, cost);
        AddDirectedLink(b, a, cost);
        return true;
    }

    // Links are matched through their stored label pointer, which names the label that the target
    // node reports.
    GraphNetwork::FoundLink GraphNetwork::FirstLink(const std::string& from, const std::string& to)
    {
        auto source = adList.find(from);
        if (source == adList.end())
            return {nullptr, {}};
        auto& links = source->second;
        return {&links,
                std::find_if(links.begin(), links.end(), [&to](const EdgeLink& l) { return *l.label == to; })};
    }

    // Reports true even when no link to `to` existed. Of several parallel links, only the first is
    // removed.
    bool GraphNetwork::RemoveDirectedLink(const std::string& from, const std::string& to)
    {
        auto [links, it] = FirstLink(from, to);
        if (!links)
            return false;
        if (it != links->end())
            links->erase(it);
        return true;
    }

    // Reports true even when no link to `to` existed. Of several parallel links, only the first
    // gets the new cost.
    bool GraphNetwork::EditLinkCost(const std::string& from, const std::string& to, std::uint32_t cost)
    {
        auto [links, it] = FirstLink(from, to);
        if (!links)
            return false;
        if (it != links->end())
            it->cost = cost;
        return true;
    }

    std::vector<const VertexNode*> GraphNetwork::GetAllNeighbours(const std::string& label) const
    {
        return Neighbours(label, false);
    }

    std::vector<const VertexNode*> GraphNetwork::GetActiveNeighbours(const std::string& label) const
    {
        return Neighbours(label, true);
    }

    // A node reached by parallel links appears once for each link.
    std::vector<const VertexNode*> GraphNetwork::Neighbours(const std::string& label, bool activeOnly) const
    {
        std::vector<const VertexNode*> result;
        auto it = adList.find(label);
        if (it != adList.end())
            for (const EdgeLink& link : it->second)
                if (!activeOnly || link.node->active)
                    result.push_back(link.node);
        return result;
    }
}
