#include "engine/ui/MenuItemImage.h"

#include "engine/ui/Sprite.h"

namespace engine {
namespace {

// Null for an empty name or an image that cannot be had.
Sprite* optionalImage(const std::string& name) {
    return name.empty() ? nullptr : Sprite::create(name);
}

}  // namespace

MenuItemImage* MenuItemImage::create() {
    return createAutoreleased<MenuItemImage>();
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage, Callback callback) {
    return create(normalImage, selectedImage, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const std::string& disabledImage, Callback callback) {
    return createAutoreleased<MenuItemImage>([&](MenuItemImage& item) {
        return item.initWithImages(normalImage, selectedImage, disabledImage, std::move(callback));
    });
}

bool MenuItemImage::initWithImages(const std::string& normalImage, const std::string& selectedImage,
                                   const std::string& disabledImage, Callback callback) {
    Sprite* normal = optionalImage(normalImage);
    // The normal image is required, so its absence makes creation fail; the other two may be
    // missing.
    if (normal == nullptr || !initWithCallback(std::move(callback))) {
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(optionalImage(selectedImage));
    setDisabledImage(optionalImage(disabledImage));
    return true;
}

void MenuItemImage::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // The size must be set before updateImages(), which centres the images by it.
    setContentSize(image != nullptr ? image->getContentSize() : Size());
    updateImages();
}

void MenuItemImage::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
    updateImages();
}

void MenuItemImage::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
    updateImages();
}

// Swaps the child held in a slot. An image that already has a parent is not taken and the slot
// ends up empty, so one node cannot fill two slots. Passing null just clears the slot.
void MenuItemImage::replaceImage(Node*& slot, Node* image) {
    if (slot == image) {
        return;
    }
    if (slot != nullptr) {
        removeChild(slot);
        slot = nullptr;
    }
    if (image != nullptr && image->getParent() == nullptr) {
        addChild(image);
        slot = image;
    }
}

// A disabled item without a disabled image shows the normal one, even if it is also selected,
// because the selected image needs the item enabled.
Node* MenuItemImage::getShownImage() const {
    if (!isEnabled() && disabled_ != nullptr) {
        return disabled_;
    }
    if (isEnabled() && isSelected() && selected_ != nullptr) {
        return selected_;
    }
    return normal_;
}

void MenuItemImage::updateImages() {
    const Node* shown = getShownImage();
    const Point centre(getContentSize().width / 2, getContentSize().height / 2);
    // The hidden images are placed too, so a later state change only has to switch visibility.
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image != nullptr) {
            image->setAnchorPoint(Point(0.5f, 0.5f));
            image->setPosition(centre);
            image->setVisible(image == shown);
        }
    }
}

void MenuItemImage::selected() {
    // The base class goes first, here and in the two methods below, because getShownImage() reads
    // the state it sets; the other way round the image would lag one change behind.
    MenuItem::selected();
    updateImages();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

}  // namespace engine
