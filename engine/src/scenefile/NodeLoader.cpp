/*
 * Turns a node kind into a new node of the matching class, and into the name of that class. A
 * loader carries one kind and createNode() picks the factory by it; a subclass can override
 * createNode() to make another class while still being read as that kind.
 */
#include "engine/scenefile/NodeLoader.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"

namespace engine {

// The loader is autoreleased, so whoever keeps it must retain it. Returns null when the allocation
// fails.
NodeLoader* NodeLoader::create(NodeKind kind) {
    NodeLoader* loader = new (std::nothrow) NodeLoader(kind);
    if (loader != nullptr) {
        loader->autorelease();
    }
    return loader;
}

// A kind without a case here yields null, so a new kind needs a case in this switch as well as in
// nodeKindName().
Node* NodeLoader::createNode() {
    switch (kind_) {
        case NodeKind::Node:
            return Node::create();
        case NodeKind::Layer:
            return Layer::create();
        case NodeKind::Sprite:
            return Sprite::create();
        case NodeKind::Label:
            return Label::create();
        case NodeKind::BitmapFontLabel:
            return BitmapFontLabel::create();
        case NodeKind::Scale9Sprite:
            return Scale9Sprite::create();
        case NodeKind::Menu:
            return Menu::create();
        case NodeKind::MenuItemImage:
            return MenuItemImage::create();
        case NodeKind::MenuItemToggle:
            // The reader adds the sub-items before anything else touches it.
            return createAutoreleased<MenuItemToggle>(
                [](MenuItemToggle& toggle) { return toggle.init(); });
        case NodeKind::Button:
            return Button::create();
    }
    return nullptr;
}

// These strings are more than labels for messages: NodeLoaderLibrary registers its loaders under
// them, so changing one changes the class name by which the loader is found.
const char* nodeKindName(NodeKind kind) {
    switch (kind) {
        case NodeKind::Node:
            return "Node";
        case NodeKind::Layer:
            return "Layer";
        case NodeKind::Sprite:
            return "Sprite";
        case NodeKind::Label:
            return "Label";
        case NodeKind::BitmapFontLabel:
            return "BitmapFontLabel";
        case NodeKind::Scale9Sprite:
            return "Scale9Sprite";
        case NodeKind::Menu:
            return "Menu";
        case NodeKind::MenuItemImage:
            return "MenuItemImage";
        case NodeKind::MenuItemToggle:
            return "MenuItemToggle";
        case NodeKind::Button:
            return "Button";
    }
    return "?";
}

}  // namespace engine
