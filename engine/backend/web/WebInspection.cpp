// Read-only questions the browser tests ask the running game through the page, so that they
// can click what the player would click without knowing the layout.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "web/WebBackend.h"
#include "web/WebLibrary.h"

namespace {

using engine::Node;

// Whether the node answers to a path part: its name, or "@Kind" for a node whose class name
// holds Kind (e.g. "@MenuItemToggle").
bool matches(Node* node, const std::string& part) {
    if (part.size() > 1 && part[0] == '@') {
        return std::string(typeid(*node).name()).find(part.substr(1)) != std::string::npos;
    }
    return node->getName() == part;
}

// The skip-th node below `from` (depth first, `from` itself excluded) that matches.
Node* findBelow(Node* from, const std::string& part, int& skip) {
    for (Node* child : from->getChildren()) {
        if (matches(child, part) && skip-- == 0) {
            return child;
        }
        if (Node* found = findBelow(child, part, skip)) {
            return found;
        }
    }
    return nullptr;
}

// "a/b#1/2": the first node called a in the running scene, then the second called b below it,
// then its child at index 2.
Node* findByPath(const std::string& path) {
    Node* node = engine::Director::getInstance()->getRunningScene();
    std::size_t start = 0;
    while (node != nullptr && start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        std::string part = path.substr(start, end - start);
        start = end + 1;
        char* rest = nullptr;
        const long index = std::strtol(part.c_str(), &rest, 10);
        if (!part.empty() && *rest == '\0') {
            const auto& children = node->getChildren();
            node = index >= 0 && static_cast<std::size_t>(index) < children.size()
                       ? children.at(static_cast<std::size_t>(index))
                       : nullptr;
            continue;
        }
        int skip = 0;
        const std::size_t hash = part.find('#');
        if (hash != std::string::npos) {
            skip = std::atoi(part.c_str() + hash + 1);
            part.resize(hash);
        }
        node = findBelow(node, part, skip);
    }
    return node;
}

bool shown(const Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The node's box on the canvas in CSS pixels from its top-left and whether it is shown (it and
// every parent visible), as JSON; "" when the running scene has no such node.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sorvelWebNodeRect(const char* path) {
    static std::string answer;
    answer.clear();
    const engine::View* view = engine::Director::getInstance()->getView();
    Node* node = path != nullptr ? findByPath(path) : nullptr;
    if (view == nullptr || node == nullptr) {
        return answer.c_str();
    }
    const engine::Rect box = node->getNodeToWorldTransform().apply(
        engine::Rect(engine::Point(), node->getContentSize()));
    const engine::Rect viewport = view->getViewportRect();
    const float toCss = 1.0f / sorvelWebCanvasScale(engine::web::WebBackend::kCanvas);
    const float frameHeight = view->getFrameSize().height;
    const float left = (viewport.origin.x + box.getMinX() * view->getScaleX()) * toCss;
    const float top = (frameHeight - viewport.origin.y - box.getMaxY() * view->getScaleY()) * toCss;
    answer = engine::formatString(R"({"x":%.2f,"y":%.2f,"width":%.2f,"height":%.2f,"shown":%s})",
                                  left, top, box.size.width * view->getScaleX() * toCss,
                                  box.size.height * view->getScaleY() * toCss,
                                  shown(node) ? "true" : "false");
    return answer.c_str();
}
